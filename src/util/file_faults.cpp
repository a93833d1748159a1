/*
 * Works out why a file or the database cannot be used and words the reason in Portuguese.
 * diagnose() sorts an exception by type: system errors are mapped from their error number,
 * database errors by SQLite's primary code, and the codes that leave the cause open lead to a look
 * at the files. read_only_reason() needs no error: it probes the database and its folder and pairs
 * a reason with a remedy. Both probe the file before the folder and report the first obstacle
 * found.
 */
#include "util/file_faults.h"

#include <sqlite3.h>

#include <cerrno>
#include <system_error>

#include "util/errors.h"
#include "util/path_text.h"
#include "util/platform.h"

namespace plumaris::file_faults {

namespace fs = std::filesystem;

namespace {

// Below this, SQLite cannot be expected to write its journal and the new pages.
constexpr std::uintmax_t LOW_SPACE_BYTES = std::uintmax_t{256} * 1024;

// What stops a write into this existing file or folder, if anything.
std::optional<Fault> write_fault(const fs::path& path) {
    const int error = platform::write_access_error(path);
    // A missing path is no obstacle in itself: for a database not yet created, the probe of its
    // folder decides.
    if (error == 0 || error == ENOENT) {
        return std::nullopt;
    }
    return fault_of_system_error(error);
}

bool low_on_space(const fs::path& folder) {
    std::error_code ec;
    const auto space = fs::space(folder, ec);
    // When the free space cannot be measured, the disk is not taken for full.
    return !ec && space.available < LOW_SPACE_BYTES;
}

// SQLite says "unable to open database file" or "attempt to write a readonly
// database" whatever stopped it; the files tell which.
Diagnosis look_at_database_files(int code, const AppPaths& paths) {
    std::error_code ec;
    // Looked at first, because a folder standing in the file's place can be writable and would
    // then pass the probe below.
    if (fs::is_directory(paths.DB_PATH, ec)) {
        return {Fault::folder_in_place, paths.DB_PATH};
    }
    for (const fs::path& path : {paths.DB_PATH, paths.DATA_DIR}) {
        if (auto fault = write_fault(path)) {
            return {*fault, path};
        }
    }
    // Space is checked before the I/O code, so an I/O error on a nearly full disk is reported as a
    // full disk, which the user can act on.
    if ((code & 0xff) == SQLITE_FULL || low_on_space(paths.DATA_DIR)) {
        return {Fault::disk_full, paths.DATA_DIR};
    }
    if ((code & 0xff) == SQLITE_IOERR) {
        return {Fault::disk_error, paths.DB_PATH};
    }
    return {Fault::other, paths.DB_PATH};
}

Diagnosis diagnose_database(const DatabaseError& error, const AppPaths& paths) {
    // The low byte is the primary code, and extended codes add detail above it. SQLITE_IOERR_WRITE
    // is 778, or 3 * 256 + 10, and the mask leaves 10, SQLITE_IOERR.
    switch (error.code() & 0xff) {
        case SQLITE_FULL:
            return {Fault::disk_full, paths.DATA_DIR};
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return {Fault::damaged, paths.DB_PATH};
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return {Fault::busy, paths.DB_PATH};
        case SQLITE_READONLY:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_IOERR:
            return look_at_database_files(error.code(), paths);
        default:
            return {Fault::other, paths.DB_PATH};
    }
}

}  // namespace

Fault fault_of_system_error(int error) {
    switch (error) {
        case ENOSPC:
        // A used-up quota counts as a full disk: this user can write no more, even if the disk has
        // room left.
        case EDQUOT:
            return Fault::disk_full;
        case EROFS:
            return Fault::read_only_disk;
        // Linux answers EPERM for a file marked immutable and EACCES when the permission bits
        // refuse, so the two lead to different advice.
        case EPERM:
            return Fault::protected_file;
        case EACCES:
            return Fault::no_permission;
        case EISDIR:
            return Fault::folder_in_place;
        case ENOTDIR:
        // EEXIST is grouped with ENOTDIR, as both can mean that a file stands where a folder was
        // to be made or entered.
        case EEXIST:
            return Fault::file_in_place;
        case EIO:
            return Fault::disk_error;
        default:
            return Fault::other;
    }
}

std::string describe(Fault fault) {
    switch (fault) {
        case Fault::disk_full:
            return "não há espaço livre no disco";
        case Fault::read_only_disk:
            return "o disco só permite leitura";
        case Fault::protected_file:
            return "o ficheiro ou a pasta tem uma proteção contra alterações";
        case Fault::no_permission:
            return "o teu utilizador não tem permissão para o ler ou escrever";
        case Fault::folder_in_place:
            return "existe uma pasta onde devia estar um ficheiro";
        case Fault::file_in_place:
            return "existe um ficheiro onde devia estar uma pasta";
        case Fault::damaged:
            return "o ficheiro da base de dados está danificado";
        case Fault::busy:
            return "a base de dados está a ser usada por outro programa";
        case Fault::disk_error:
            return "o disco devolveu um erro de leitura ou escrita";
        case Fault::other:
            // Fault::other has no sentence of its own, so callers get an empty text and must be
            // ready for it.
            break;
    }
    return {};
}

// The pointer must hold an exception, since rethrowing a null one is undefined.
Diagnosis diagnose(const std::exception_ptr& error, const AppPaths& paths) {
    try {
        // The order of the handlers matters: filesystem_error derives from system_error and,
        // caught as that, would lose the path it names.
        std::rethrow_exception(error);
    } catch (const fs::filesystem_error& e) {
        // A filesystem error may carry no path; the data folder is then named instead.
        return {fault_of_system_error(e.code().value()),
                e.path1().empty() ? paths.DATA_DIR : e.path1()};
    } catch (const std::system_error& e) {
        return {fault_of_system_error(e.code().value()), paths.DATA_DIR};
    } catch (const DatabaseError& e) {
        return diagnose_database(e, paths);
    } catch (...) {
        // Other exceptions give a Diagnosis with its default values.
        return {};
    }
}

std::optional<ReadOnlyReason> read_only_reason(const fs::path& db_path) {
    const fs::path folder = db_path.parent_path();
    // The folder counts as well as the file, because SQLite creates its journal beside the
    // database: a writable file in a locked folder still gives a reason. Nothing is returned when
    // neither probe finds an obstacle.
    for (const fs::path& path : {db_path, folder}) {
        const auto fault = write_fault(path);
        if (!fault) {
            continue;
        }
        // Tells which of the two failed, since the Portuguese article, preposition and gender in
        // the sentences below depend on it.
        const bool is_file = path == db_path;
        // "no ficheiro app.db" / "na pasta …": the object with its preposition.
        const std::string in_it = is_file ? "no ficheiro " + utf8_of(db_path.filename())
                                          : "na pasta " + utf8_of(folder) +
                                                ", onde o programa guarda o diário de cada "
                                                "gravação";
        switch (*fault) {
            case Fault::read_only_disk:
                return ReadOnlyReason{
                    "o disco onde está só permite leitura",
                    "torna esse disco gravável (volta a montá-lo com escrita, ou desliga a "
                    "proteção contra escrita do cartão ou da pen)"};
            // The command shown names the path that failed, so for a protected folder it is the
            // folder's flag that gets removed, not the file's.
            case Fault::protected_file:
                return ReadOnlyReason{
                    std::string(is_file ? "o ficheiro " + utf8_of(db_path.filename()) +
                                              " está protegido"
                                        : "a pasta " + utf8_of(folder) + " está protegida") +
                        " contra alterações",
                    "pede a quem gere o computador que retire essa proteção (chattr -i " +
                        utf8_of(path) + ")"};
            case Fault::no_permission:
                return ReadOnlyReason{
                    "o teu utilizador não tem permissão para escrever " + in_it,
                    "pede a quem gere o computador que dê ao teu utilizador permissão de escrita "
                    "em " +
                        utf8_of(path)};
            // Other faults, such as a disk error met while probing, get a general sentence rather
            // than a precise cause.
            default:
                return ReadOnlyReason{"o sistema não deixa escrever " + in_it,
                                      "confirma as permissões de " + utf8_of(path)};
        }
    }
    return std::nullopt;
}

}  // namespace plumaris::file_faults
