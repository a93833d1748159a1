#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// The breeder's file as the readers take it in, with the sentences that say why
// it could not be.
namespace plumaris::bird_import {

// Far beyond any breeder's register, and within what the program can hold at once.
inline constexpr std::uintmax_t MAX_FILE_BYTES = std::uintmax_t{100} * 1024 * 1024;

// Raises ValidationError "Não foi possível ler o ficheiro {name}: {reason}." when
// the file is missing, a folder or unreadable, and "O ficheiro {name} é demasiado
// grande para importar (mais de 100 MB)." past MAX_FILE_BYTES. Returns its size.
std::uintmax_t check_source_file(const std::filesystem::path& path);

// The whole file, after check_source_file.
std::string read_source_file(const std::filesystem::path& path);

// Raises "Não foi possível ler o ficheiro {name}: {reason}.".
[[noreturn]] void refuse_source(const std::filesystem::path& path, const std::string& reason);

}  // namespace plumaris::bird_import
