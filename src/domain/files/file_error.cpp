/*
 * Turns a failed write's error code into the sentence the user sees, with the reason taken from
 * the first matching group of conditions and only the last part of the path named.
 */
#include "domain/files/file_error.h"

#include "util/path_text.h"

namespace plumaris {

std::string file_error_reason(const std::error_code& error) {
    // System codes differ between platforms; their default condition is the portable errc value,
    // so one list of comparisons serves them.
    const std::error_condition condition = error.default_error_condition();
    if (condition == std::errc::permission_denied ||
        condition == std::errc::operation_not_permitted) {
        return "sem permissão para escrever nessa pasta";
    }
    if (condition == std::errc::read_only_file_system) {
        return "o disco só permite leitura";
    }
    if (condition == std::errc::no_space_on_device) {
        return "o disco está cheio";
    }
    if (condition == std::errc::is_a_directory) {
        return "já existe uma pasta com esse nome";
    }
    if (condition == std::errc::no_such_file_or_directory ||
        condition == std::errc::not_a_directory) {
        return "a pasta não existe";
    }
    if (condition == std::errc::filename_too_long) {
        return "o nome é demasiado longo";
    }
    if (condition == std::errc::file_too_large) {
        return "o ficheiro ficaria demasiado grande";
    }
    // A code outside the groups above keeps its raw system value, the one clue left for support.
    return "o sistema recusou a escrita (erro " + std::to_string(error.value()) + ")";
}

void throw_write_error(const std::filesystem::path& path, const std::error_code& error) {
    throw FileError("Não foi possível gravar o ficheiro " + utf8_of(path.filename()) + ": " +
                    file_error_reason(error) + ".");
}

}  // namespace plumaris
