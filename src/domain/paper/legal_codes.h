#pragma once

#include <array>
#include <string>
#include <string_view>

// The codes the papers of a protected bird carry.
namespace plumaris::legal {

struct OriginCode {
    std::string_view code;
    std::string_view meaning;
};

// The source codes of Regulation (EC) 865/2006, annex IX, in the order the
// forms offer them.
inline constexpr std::array<OriginCode, 8> ORIGIN_CODES = {{
    {"C", "Criado em cativeiro"},
    {"F", "Nascido em cativeiro (sem os requisitos de C)"},
    {"W", "Capturado na natureza"},
    {"R", "Criado em rancho"},
    {"D", "Anexo A, criado para fins comerciais em estabelecimento registado"},
    {"U", "Origem desconhecida"},
    {"I", "Apreendido ou confiscado"},
    {"O", "Pré-Convenção"},
}};

// The annexes of Regulation (EC) 338/97 a species may be listed in.
inline constexpr std::array<std::string_view, 4> ANNEXES = {"A", "B", "C", "D"};

bool is_origin_code(const std::string& code);
bool is_annex(const std::string& annex);
// "C — Criado em cativeiro"; the code alone when it is none of them.
std::string origin_label(const std::string& code);
// Fifteen digits (ISO 11784).
bool is_microchip(const std::string& text);

}  // namespace plumaris::legal
