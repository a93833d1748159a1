/*
 * Gives the program named loggers that all write through one shared set of outputs. A record
 * passes from its source's logger to the distributing sink, which hands it to the console and,
 * where the log folder can be written, to a file sink that rotates by size. Loggers hold the
 * distributing sink and not the outputs behind it, so one obtained before set-up reaches the
 * outputs attached later; what it logs before then goes nowhere. Set-up may run again, as it swaps
 * the outputs and leaves the loggers alone.
 */
#include "util/logging.h"

#include <spdlog/details/file_helper.h>
#include <spdlog/details/null_mutex.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <mutex>

#include "util/clock.h"
#include "util/errors.h"
#include "util/path_text.h"
#include "util/paths.h"
#include "util/platform.h"

namespace plumaris::logging {

namespace {

namespace fs = std::filesystem;

// Rotates before a record would bring a non-empty file to max_bytes or more;
// copies are named "<file>.1" (newest) to "<file>.<backup_count>".
class RotatingFileSink final : public spdlog::sinks::base_sink<std::mutex> {
  public:
    RotatingFileSink(fs::path file, std::size_t max_bytes, std::size_t backup_count)
        : file_(std::move(file)), max_bytes_(max_bytes), backup_count_(backup_count) {
        // Opened for appending: the records of earlier runs stay, and their bytes count towards
        // the limit from the start.
        helper_.open(file_.string(), false);
        size_ = helper_.size();
    }

  protected:
    // The base sink calls this and flush_ with its mutex held, so the file and size_ need no lock
    // of their own.
    void sink_it_(const spdlog::details::log_msg& msg) override {
        spdlog::memory_buf_t formatted;
        formatter_->format(msg, formatted);
        // With a limit of 1000 and 950 bytes in the file, a record of 49 bytes is still appended,
        // while one of 50 rotates first. A record longer than the limit goes whole into an empty
        // file.
        if (size_ > 0 && size_ + formatted.size() >= max_bytes_) {
            rotate();
        }
        helper_.write(formatted);
        size_ += formatted.size();
        helper_.flush();
    }
    void flush_() override { helper_.flush(); }

  private:
    fs::path copy_name(std::size_t n) const {
        fs::path name = file_;
        return name += "." + std::to_string(n);
    }

    // When the live file cannot be moved aside, writing goes on at its end: a
    // file that outgrows the limit loses nothing, a truncated one would.
    void rotate() {
        // Closed before the renaming, since an open handle would go on writing to the file under
        // its new name.
        helper_.close();
        std::error_code ec;
        if (backup_count_ == 0) {
            fs::remove(file_, ec);
        } else {
            // The oldest copy goes first, then the others move up from the highest number down, so
            // that none lands on a copy still to be moved. With three copies: .3 is removed, .2
            // becomes .3, .1 becomes .2, and the live file becomes .1.
            fs::remove(copy_name(backup_count_), ec);
            for (std::size_t n = backup_count_; n > 1; --n) {
                if (fs::exists(copy_name(n - 1), ec)) {
                    fs::rename(copy_name(n - 1), copy_name(n), ec);
                }
            }
            fs::rename(file_, copy_name(1), ec);
        }
        helper_.open(file_.string(), false);
        // Zero after a successful move; the old length when the file stayed in place.
        size_ = helper_.size();
    }

    fs::path file_;
    std::size_t max_bytes_;
    std::size_t backup_count_;
    spdlog::details::file_helper helper_;
    std::size_t size_ = 0;
};

// Writes INFO, WARNING, ERROR rather than spdlog's own level names.
class LevelNameFlag final : public spdlog::custom_flag_formatter {
  public:
    void format(const spdlog::details::log_msg& msg, const std::tm&,
                spdlog::memory_buf_t& dest) override {
        const char* name = "INFO";
        switch (msg.level) {
            case spdlog::level::trace:
            case spdlog::level::debug:
                name = "DEBUG";
                break;
            case spdlog::level::info:
                name = "INFO";
                break;
            case spdlog::level::warn:
                name = "WARNING";
                break;
            case spdlog::level::err:
                name = "ERROR";
                break;
            case spdlog::level::critical:
                name = "CRITICAL";
                break;
            default:
                break;
        }
        // The end pointer leaves out the terminating zero, which would otherwise end up in the log
        // line.
        dest.append(name, name + std::char_traits<char>::length(name));
    }
    // spdlog copies a formatter by cloning its custom flags.
    std::unique_ptr<custom_flag_formatter> clone() const override {
        return std::make_unique<LevelNameFlag>();
    }
};

// The local time from the program clock, "%Y-%m-%d %H:%M:%S".
class LocalTimeFlag final : public spdlog::custom_flag_formatter {
  public:
    void format(const spdlog::details::log_msg&, const std::tm&,
                spdlog::memory_buf_t& dest) override {
        std::string text = clock::format_local("%Y-%m-%d %H:%M:%S");
        dest.append(text.data(), text.data() + text.size());
    }
    std::unique_ptr<custom_flag_formatter> clone() const override {
        return std::make_unique<LocalTimeFlag>();
    }
};

std::unique_ptr<spdlog::formatter> make_formatter() {
    auto formatter = std::make_unique<spdlog::pattern_formatter>();
    // Both flags are registered before set_pattern, which compiles the pattern with the flags
    // known at that moment.
    formatter->add_flag<LocalTimeFlag>('&');
    formatter->add_flag<LevelNameFlag>('*');
    formatter->set_pattern("%& | %* | %n | %v");
    return formatter;
}

// The mutex guards the map of loggers; the distributing sink does its own locking.
struct Registry {
    std::mutex mutex;
    std::shared_ptr<spdlog::sinks::dist_sink_mt> outputs =
        std::make_shared<spdlog::sinks::dist_sink_mt>();
    std::map<std::string, std::shared_ptr<spdlog::logger>> loggers;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

std::shared_ptr<spdlog::logger> get(const std::string& source) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    // An unknown source gets an empty slot here, filled below; later calls return that same
    // logger.
    auto& slot = r.loggers[source];
    if (!slot) {
        slot = std::make_shared<spdlog::logger>(source, r.outputs);
        slot->set_level(spdlog::level::info);
        // Every record that passes the level is flushed at once, so little is lost if the process
        // dies.
        slot->flush_on(spdlog::level::info);
    }
    return slot;
}

fs::path setup_logging(const fs::path& log_dir, std::size_t max_bytes, std::size_t backup_count) {
    fs::create_directories(log_dir);
    fs::path log_file = log_dir / "plumaris.log";

    auto console_sink = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    console_sink->set_level(spdlog::level::info);
    console_sink->set_formatter(make_formatter());
    // A data folder that may only be read (a read-only disk, no permission) still
    // opens its register to be read; the log then goes to the console alone.
    std::error_code ec;
    // An existing log file is tested itself; otherwise the folder is, because the file would have
    // to be created there. A result of 0 matches none of the refusals below, and other errors are
    // left for the opening to report.
    const std::error_code refused(
        platform::write_access_error(fs::exists(log_file, ec) ? log_file : log_dir),
        std::generic_category());
    if (refused == std::errc::read_only_file_system || refused == std::errc::permission_denied ||
        refused == std::errc::operation_not_permitted) {
        // The console is attached before the warning is logged, or the warning would reach no
        // output.
        registry().outputs->set_sinks({console_sink});
        get(APP_SOURCE)
            ->warn("O log não pode ser escrito em {} ({}); segue só para a consola.",
                   utf8_of(log_file), refused.message());
        return log_file;
    }
    std::shared_ptr<RotatingFileSink> file_sink;
    try {
        file_sink = std::make_shared<RotatingFileSink>(log_file, max_bytes, backup_count);
    } catch (const spdlog::spdlog_ex&) {
        // With the system's reason, so the start-up box can say what to do (a
        // folder named plumaris.log, a full disk).
        const int error = errno != 0 ? errno : EIO;
        throw fs::filesystem_error("Não foi possível abrir o log", log_file,
                                   std::error_code(error, std::generic_category()));
    }
    file_sink->set_level(spdlog::level::info);
    file_sink->set_formatter(make_formatter());

    // Replacing the outputs (not adding to them) keeps a second set-up from doubling lines.
    registry().outputs->set_sinks({file_sink, console_sink});
    get(APP_SOURCE)->info("Logging iniciado em {}", utf8_of(log_file));
    return log_file;
}

// Reads the process's paths when called, so they must have been set by then.
fs::path setup_logging() {
    return setup_logging(app_paths().LOG_DIR);
}

void log_exception(const std::string& source, const std::string& message,
                   const std::exception_ptr& error) noexcept {
    try {
        // Message and trace form one record, so a rotation cannot part them. Building the text is
        // inside the try as well, since it may run out of memory.
        std::string text = message;
        for (const auto& line : describe_exception(error)) {
            text += '\n';
            text += line;
        }
        get(source)->error(text);
    } catch (...) {
        std::fputs("plumaris: não foi possível escrever um erro no log\n", stderr);
    }
}

void flush() noexcept {
    try {
        registry().outputs->flush();
    } catch (...) {
        std::fputs("plumaris: não foi possível esvaziar o log\n", stderr);
    }
}

}  // namespace plumaris::logging
