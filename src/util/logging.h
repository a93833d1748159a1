#pragma once

#include <spdlog/logger.h>

#include <cstddef>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

// The program's log: one rotating file "plumaris.log" with numbered copies and a
// console copy on standard error, shared by every logging source.
namespace plumaris::logging {

inline constexpr std::size_t DEFAULT_MAX_BYTES = 1'500'000;
inline constexpr std::size_t DEFAULT_BACKUP_COUNT = 5;

// Source names (the third field of a log line).
inline constexpr const char* APP_SOURCE = "plumaris";
inline constexpr const char* DATABASE_SOURCE = "plumaris.database";
inline constexpr const char* BACKUP_SOURCE = "plumaris.backup";
inline constexpr const char* UI_SOURCE = "plumaris.ui";
inline constexpr const char* EVENTS_SOURCE = "plumaris.events";

// The logger of one source; every source writes to the outputs of setup_logging.
std::shared_ptr<spdlog::logger> get(const std::string& source);

// Attaches the file and console outputs (replacing any earlier ones), logs
// "Logging iniciado em %s" and returns the log file's path.
std::filesystem::path setup_logging(const std::filesystem::path& log_dir,
                                    std::size_t max_bytes = DEFAULT_MAX_BYTES,
                                    std::size_t backup_count = DEFAULT_BACKUP_COUNT);
// The same, under LOG_DIR of the application paths.
std::filesystem::path setup_logging();

// Logs at ERROR the message followed by the error's trace lines. Never raises:
// it is called from error paths, and when the log itself fails the record goes to
// standard error.
void log_exception(const std::string& source, const std::string& message,
                   const std::exception_ptr& error) noexcept;

// Flushes every output (before the process ends abnormally); never raises.
void flush() noexcept;

}  // namespace plumaris::logging
