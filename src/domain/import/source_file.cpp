/*
 * Checks and reads the file to import, turning each failure it detects into a ValidationError with
 * the file's name. check_source_file looks at the path and size without opening the file;
 * read_source_file runs it first, then takes in all the bytes.
 */
#include "domain/import/source_file.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <system_error>

#include "util/errors.h"
#include "util/path_text.h"

namespace plumaris::bird_import {

namespace fs = std::filesystem;

namespace {

std::string read_reason(const std::error_code& error) {
    // The portable condition lets the error codes of different systems be compared with the same
    // names.
    const std::error_condition condition = error.default_error_condition();
    if (condition == std::errc::no_such_file_or_directory ||
        condition == std::errc::not_a_directory) {
        return "o ficheiro não existe";
    }
    if (condition == std::errc::permission_denied ||
        condition == std::errc::operation_not_permitted) {
        return "sem permissão para o ler";
    }
    if (condition == std::errc::is_a_directory) {
        return "é uma pasta, não um ficheiro";
    }
    return "o sistema recusou a leitura (erro " + std::to_string(error.value()) + ")";
}

}  // namespace

void refuse_source(const fs::path& path, const std::string& reason) {
    throw ValidationError("Não foi possível ler o ficheiro " + utf8_of(path.filename()) + ": " +
                          reason + ".");
}

std::uintmax_t check_source_file(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (error) {
        refuse_source(path, read_reason(error));
    }
    // A folder's status is no error, so it is caught here, before asking for a file size that it
    // does not have.
    if (fs::is_directory(status)) {
        refuse_source(path, read_reason(std::make_error_code(std::errc::is_a_directory)));
    }
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) {
        refuse_source(path, read_reason(error));
    }
    if (size > MAX_FILE_BYTES) {
        throw ValidationError("O ficheiro " + utf8_of(path.filename()) +
                              " é demasiado grande para importar (mais de 100 MB).");
    }
    return size;
}

std::string read_source_file(const fs::path& path) {
    check_source_file(path);
    // A stream gives no reason of its own, so errno is cleared before the open and read after it.
    // If it is still 0, the failure is reported as one of permission.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        refuse_source(
            path, read_reason(std::error_code(errno ? errno : EACCES, std::generic_category())));
    }
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) {
        refuse_source(path, "a leitura falhou a meio");
    }
    return bytes;
}

}  // namespace plumaris::bird_import
