#pragma once

#include <filesystem>
#include <string>
#include <system_error>

#include "util/errors.h"

namespace plumaris {

// A file the user asked for could not be written; the message is one Portuguese
// sentence naming the file and the reason, with no path or system English.
class FileError : public TracedError {
  public:
    using TracedError::TracedError;
};

// The reason of a file-system failure in Portuguese ("sem permissão para
// escrever nessa pasta", "o disco está cheio"…).
std::string file_error_reason(const std::error_code& error);

// Raises "Não foi possível gravar o ficheiro {name}: {reason}.".
[[noreturn]] void throw_write_error(const std::filesystem::path& path,
                                    const std::error_code& error);

}  // namespace plumaris
