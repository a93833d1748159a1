/*
 * Holds the constant lists the generator draws from, each built on first use and then shared by
 * reference for the rest of the program. Order has meaning only for the species, which are taken
 * from the front; names are shuffled per species, while codes and notes are picked at random. The
 * code that draws from these lists expects entries to be there, so a list it uses must not become
 * empty.
 */
#include "demo/demo_catalogue.h"

namespace plumaris::demo {

// SpeciesBuilder keeps a reference to one of these profiles while it works, which holds because
// the vector is static and const. A run takes the first N entries, so the first four appear at
// every scale; a new species added at the end leaves the choice made at small scales unchanged.
const std::vector<SpeciesProfile>& species_profiles() {
    // Values are matched to the fields of SpeciesProfile by position, so reordering the struct
    // would silently shift numbers of the same type. The first entry reads as 19 days of
    // incubation, 3 to 6 eggs laid 2 days apart, bought for 35 to 90 and sold for 40 to 120. Keep
    // each minimum at or below its maximum, and min_eggs at 3 or more: the dead_in_shell clutch
    // gives its second and third eggs outcomes of their own.
    static const std::vector<SpeciesProfile> profiles = {
        {"Caturras",
         "Nymphicus hollandicus",
         "",
         19,
         3,
         6,
         2,
         35,
         90,
         40,
         120,
         {"Ancestral", "Lutino", "Pérola", "Canela", "Cara branca", "Arlequim", "Albino",
          "Pastel"}},
        {"Agapornis",
         "Agapornis roseicollis",
         "Agapornis roseicollis",
         23,
         3,
         6,
         2,
         25,
         70,
         30,
         90,
         {"Verde ancestral", "Lutino", "Opalino", "Violeta", "Pastel azul", "Fallow", "Arlequim"}},
        {"Periquitos",
         "Melopsittacus undulatus",
         "",
         18,
         4,
         7,
         2,
         10,
         35,
         12,
         40,
         {"Verde claro", "Azul celeste", "Violeta", "Opalino", "Arlequim", "Lutino", "Canela",
          "Cinzento"}},
        {"Canários",
         "Serinus canaria domestica",
         "",
         13,
         3,
         5,
         1,
         20,
         60,
         25,
         80,
         {"Amarelo intenso", "Branco dominante", "Vermelho mosaico", "Ágata", "Isabel", "Bronze",
          "Pastel"}},
        {"Diamantes de Gould",
         "Erythrura gouldiae",
         "",
         14,
         4,
         6,
         1,
         40,
         110,
         45,
         130,
         {"Cabeça preta", "Cabeça vermelha", "Peito branco", "Pastel", "Azul"}},
        {"Mandarins",
         "Taeniopygia guttata",
         "",
         14,
         4,
         6,
         1,
         8,
         25,
         10,
         30,
         {"Cinzento", "Branco", "Bochechas pretas", "Pinta peito", "Castanho", "Dorso claro"}},
        {"Rosellas",
         "Platycercus eximius",
         "Platycercus eximius",
         20,
         4,
         7,
         2,
         90,
         220,
         100,
         260,
         {"Ancestral", "Opalina", "Lutina", "Canela", "Vermelha"}},
        {"Periquitos-de-colar",
         "Psittacula krameri",
         "Psittacula krameri",
         23,
         3,
         5,
         2,
         80,
         250,
         90,
         300,
         {"Verde", "Azul", "Lutino", "Turquesa", "Cinzento", "Canela"}},
        {"Bourkes",
         "Neopsephotus bourkii",
         "Neopsephotus bourkii",
         18,
         3,
         6,
         2,
         45,
         120,
         50,
         140,
         {"Ancestral", "Rosa", "Opalino", "Lutino", "Fallow"}},
        {"Catarinas",
         "Bolborhynchus lineola",
         "Bolborhynchus lineola",
         18,
         3,
         6,
         2,
         50,
         130,
         55,
         150,
         {"Verde", "Azul", "Lutino", "Cobalto", "Turquesa"}},
        {"Pintassilgos",
         "Carduelis carduelis",
         "",
         13,
         3,
         5,
         1,
         30,
         90,
         35,
         110,
         {"Ancestral", "Ágata", "Isabel", "Pastel", "Bruno"}},
        {"Kakarikis",
         "Cyanoramphus novaezelandiae",
         "Cyanoramphus novaezelandiae",
         20,
         4,
         7,
         2,
         60,
         160,
         70,
         180,
         {"Verde", "Arlequim", "Canela", "Lutino"}},
    };
    return profiles;
}

// SpeciesBuilder shuffles a copy and hands the names out in turn. After all 32 are used it starts
// again with a number added, so a longer list only delays names such as "Apolo 2".
const std::vector<std::string>& male_names() {
    static const std::vector<std::string> names = {
        "Apolo",  "Zeus",   "Tejo", "Douro",  "Simão",  "Chico",   "Tobias", "Faísca",
        "Sol",    "Trovão", "Kiko", "Nico",   "Bento",  "Lírio",   "Pintas", "Orfeu",
        "Vasco",  "Gaspar", "Tomé", "Zico",   "Rubi",   "Mondego", "Sado",   "Jasmim",
        "Tarzan", "Pimpão", "Gil",  "Duarte", "Afonso", "Ícaro",   "Piloto", "Leão"};
    return names;
}

// Kept apart from the male names because each sex has its own counter. The size is used as a
// divisor when a name is chosen, so the list needs at least one entry.
const std::vector<std::string>& female_names() {
    static const std::vector<std::string> names = {
        "Hera",    "Lua",     "Pérola",   "Mimi",  "Bela",    "Luna",   "Estrela", "Canela",
        "Amora",   "Flor",    "Rosa",     "Nina",  "Íris",    "Safira", "Jade",    "Alegria",
        "Aurora",  "Brisa",   "Matilde",  "Maria", "Pipoca",  "Clara",  "Tília",   "Violeta",
        "Gaivota", "Açucena", "Madalena", "Inês",  "Beatriz", "Joana",  "Faia",    "Serra"};
    return names;
}

// A bought or gifted bird that has a ring gets one of these codes, while young hatched here are
// ringed with OWN_BREEDER_CODE.
const std::vector<std::string>& breeder_codes() {
    static const std::vector<std::string> codes = {"FOP 2K41", "FOP 7B12", "FOP 3M08",
                                                   "FOP 9C77", "FOP 1T35", "FOP 5V63"};
    return codes;
}

const std::vector<std::string>& pair_notes() {
    // The blank entries are deliberate weights: two of the eight leave a pair without a note.
    // Removing them as duplicates would give every pair a remark.
    static const std::vector<std::string> notes = {
        "",
        "",
        "Casal calmo, bons pais.",
        "Fêmea arranca penas às crias; vigiar.",
        "Primeira época juntos.",
        "Casal de exposição.",
        "Macho muito territorial.",
        "Trocar ninho na próxima época.",
    };
    return notes;
}

const std::vector<std::string>& clutch_notes() {
    // Three of the seven entries are blank, for the same reason as in the pair notes.
    static const std::vector<std::string> notes = {"",
                                                   "",
                                                   "",
                                                   "Ninho de madeira novo.",
                                                   "Fêmea saiu do ninho dois dias.",
                                                   "Reforçar papa de criação.",
                                                   "Ovos virados à mão."};
    return notes;
}

const std::vector<std::string>& exhibitions() {
    static const std::vector<std::string> names = {
        "Exposição Ornitológica de Aveiro", "Campeonato Nacional de Ornitologia",
        "Mostra de Aves de Leiria", "Exposição Regional do Porto",
        "Concurso Ornitológico de Setúbal"};
    return names;
}

}  // namespace plumaris::demo
