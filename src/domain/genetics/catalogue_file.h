#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/genetics/catalogue.h"

// The catalogue files shipped in assets/genetics, one per species: UTF-8 text of
// "chave: valor" lines, "#" starting a comment line.
//
//   espécie: Nymphicus hollandicus          the scientific name, once
//   nome comum: caturra                      optional
//   fonte: ...                               each source of the facts, one a line
//
//   mutação: pérola                          starts a mutation; the lines below
//   outros nomes: pearl, opalino             describe it, until the next one
//   locus: pérola
//   modo: recessiva ligada ao sexo           or recessiva autossómica, dominante
//                                            autossómica, dominante incompleta
//   factor simples: jade                     an incomplete dominant's looks
//   factor duplo: oliva                      ("letal": two factors kill the embryo)
//
//   série: cara branca: normal > cara pastel > cara branca
//                                            the alleles of one locus, most dominant
//                                            first; "=" between codominant ones
//   composto: asa cinza de corpo intenso = asa cinza + asa clara
//   combinação: isabel = canela + ágata
namespace plumaris::genetics {

// The folder of the catalogues under the program's assets folder.
inline constexpr const char* CATALOGUE_FOLDER = "genetics";
inline constexpr const char* CATALOGUE_EXTENSION = ".txt";

// Reads one catalogue. A malformed or inconsistent text is refused with a
// CatalogueError whose message names the file and the line: "O catálogo genético
// «caturra.txt» tem um erro na linha 12: modo desconhecido «recesiva» (...)".
Catalogue read_catalogue(std::string_view text, const std::string& file_name);
Catalogue load_catalogue(const std::filesystem::path& file);

// Every catalogue of the folder (assets/genetics), in the order of their species;
// the first file refused stops the reading with its error.
std::vector<Catalogue> load_catalogues(const std::filesystem::path& folder);

// The catalogue of the species, compared without regard to case or surrounding
// blanks; none when the folder has no file for it.
std::optional<Catalogue> catalogue_for(const std::vector<Catalogue>& catalogues,
                                       std::string_view species);

}  // namespace plumaris::genetics
