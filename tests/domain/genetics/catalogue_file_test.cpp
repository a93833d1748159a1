/*
 * Checks how genetic catalogues are read from text files and how a catalogue held in memory
 * accepts changes. The shipped folder is loaded and compared with a table of species, mutations
 * and modes. The failure tests append broken lines to one small valid text and compare the
 * complete Portuguese error message, so wording and line numbers are part of what is tested.
 * Further tests write files to a temporary folder, or edit copies of a shipped catalogue and
 * confirm that a refused edit leaves it unchanged.
 */
#include <fstream>

#include "genetics_fixture.h"
#include "support/test_support.h"

namespace plumaris::genetics::testing {
namespace {

// The mutations each shipped catalogue must hold, with how they are inherited.
struct Expected {
    std::string species;
    std::vector<std::pair<std::string, Mode>> mutations;
};

const std::vector<Expected>& expected_catalogues() {
    constexpr Mode SL = Mode::sex_linked_recessive;
    constexpr Mode AR = Mode::autosomal_recessive;
    constexpr Mode AD = Mode::autosomal_dominant;
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid and the loop can hold references to its rows.
    static const std::vector<Expected> rows{
        {CANARY,
         {{"canela", SL},
          {"ágata", SL},
          {"pastel", SL},
          {"satiné", SL},
          {"marfim", SL},
          {"ino", AR},
          {"opala", AR},
          {"topázio", AR},
          {"ónix", AR},
          {"eumo", AR},
          {"mosaico", AR},
          {"branco recessivo", AR},
          {"branco dominante", AD}}},
        {BUDGERIGAR,
         {{"cinnamon", SL},
          {"ino", SL},
          {"opaline", SL},
          {"slate", SL},
          {"Texas clearbody", SL},
          {"blue", AR},
          {"recessive pied", AR},
          {"greywing", AR},
          {"clearwing", AR},
          {"dilute", AR},
          {"grey", AD},
          {"violet", AD},
          {"spangle", AD},
          {"dominant pied", AD}}},
        {COCKATIEL,
         {{"lutino", SL},
          {"cinnamon", SL},
          {"pearl", SL},
          {"yellowcheek", SL},
          {"pallid", SL},
          {"platinum", SL},
          {"whiteface", AR},
          {"pastelface", AR},
          {"pied", AR},
          {"fallow", AR},
          {"recessive silver", AR},
          {"dominant silver", AD}}},
        {LOVEBIRD,
         {{"lutino", SL},
          {"aqua", AR},
          {"turquoise", AR},
          {"dark factor", Mode::incomplete_dominant},
          {"violet", AD}}},
    };
    return rows;
}

TEST(CatalogueFile, EveryShippedFileLoadsWithItsSourcesAndMutations) {
    const std::vector<Catalogue> catalogues = load_catalogues(shipped_folder());
    // Equal counts, together with the lookup of each expected species below, mean that a file
    // added to the folder without a row here fails the test, as does a missing file.
    ASSERT_EQ(catalogues.size(), expected_catalogues().size());
    for (const Expected& expected : expected_catalogues()) {
        SCOPED_TRACE(expected.species);
        const auto catalogue = catalogue_for(catalogues, expected.species);
        // An ASSERT rather than an EXPECT, because the following lines dereference the optional.
        ASSERT_TRUE(catalogue.has_value());
        EXPECT_FALSE(catalogue->sources.empty());
        EXPECT_FALSE(catalogue->common_name.empty());
        // The comparison runs one way: a listed mutation must exist with its mode, but an extra
        // mutation in the file passes unnoticed. Names go through find_mutation, so a row may use
        // another name of a mutation than its main one.
        for (const auto& [name, mode] : expected.mutations) {
            const auto index = find_mutation(*catalogue, name);
            ASSERT_TRUE(index.has_value()) << name;
            EXPECT_EQ(catalogue->mutations[*index].mode, mode) << name;
        }
        // Reading a file and building a calculator from it are separate steps, so a catalogue that
        // loads must also be accepted here.
        EXPECT_NO_THROW(Calculator{*catalogue});
    }
}

TEST(CatalogueFile, FindsTheCatalogueOfASpeciesAsTheRegisterWritesIt) {
    const std::vector<Catalogue> catalogues = load_catalogues(shipped_folder());
    // The query has blanks at both ends and unusual capitals, so the match has to ignore both.
    EXPECT_EQ(catalogue_for(catalogues, "  nymphicus HOLLANDICUS ")->common_name, "caturra");
    // A species without a catalogue is an ordinary result, an empty optional, and not an error.
    EXPECT_FALSE(catalogue_for(catalogues, "Taeniopygia guttata").has_value());
}

const char* const GOOD = R"(espécie: Testus testus
fonte: um livro
mutação: azul
locus: azul
modo: recessiva autossómica
)";

struct Malformed {
    std::string name;
    std::string text;
    std::string message;
};

const std::vector<Malformed>& malformed_files() {
    // Prefix for errors tied to a line. The missing species belongs to the whole file, so its row
    // spells out a message with no line number.
    const std::string head = "Erro no catálogo genético «teste.txt», ";
    static const std::vector<Malformed> rows{
        {"unknown mode", std::string(GOOD) + "mutação: ino\nlocus: ino\nmodo: recesiva\n",
         head + "linha 8. Modo desconhecido «recesiva»; os modos são «recessiva autossómica», "
                "«dominante autossómica», «dominante incompleta» e «recessiva ligada ao sexo»."},
        {"a line without a key", std::string(GOOD) + "\n# nota\nazul claro\n",
         head + "linha 8. Falta «:» nesta linha; cada linha escreve-se «chave: valor»."},
        {"unknown key", std::string(GOOD) + "cor: azul\n",
         head + "linha 6. Chave desconhecida «cor»."},
        {"a key without a value", std::string(GOOD) + "outros nomes:\n",
         head + "linha 6. A chave «outros nomes» não tem valor."},
        {"a mutation's key before any mutation", "espécie: Testus testus\nlocus: azul\n",
         head + "linha 2. A chave «locus» só pode vir depois de «mutação: nome»."},
        {"a key given twice", std::string(GOOD) + "modo: dominante autossómica\n",
         head + "linha 6. A mutação «azul» já tem «modo»."},
        {"a mutation without its mode", std::string(GOOD) + "mutação: ino\nlocus: ino\n",
         head + "linha 6. A mutação «ino» não indica o modo."},
        {"no species", "mutação: azul\nlocus: azul\nmodo: recessiva autossómica\n",
         "Erro no catálogo genético «teste.txt». O catálogo não indica a espécie (uma linha "
         "«espécie: nome científico»)."},
        {"a name given twice",
         std::string(GOOD) + "mutação: ino\noutros nomes: azul\nlocus: ino\n"
                             "modo: recessiva autossómica\n",
         head + "linha 6. O nome «azul» é dado a mais de uma mutação."},
        {"two alleles without a series",
         std::string(GOOD) + "mutação: turquesa\nlocus: azul\nmodo: recessiva autossómica\n",
         head + "linha 6. O locus «azul» tem várias mutações («azul», «turquesa»); falta a série "
                "que as ordena."},
        {"a series missing an allele",
         std::string(GOOD) + "mutação: turquesa\nlocus: azul\nmodo: recessiva autossómica\n"
                             "série: azul: normal > azul\n",
         head + "linha 9. A série do locus «azul» não inclui «turquesa»."},
        {"a recessive above normal",
         std::string(GOOD) + "mutação: turquesa\nlocus: azul\nmodo: recessiva autossómica\n"
                             "série: azul: turquesa > normal > azul\n",
         head + "linha 9. Na série do locus «azul», «turquesa» é recessiva e tem de ficar abaixo "
                "de «normal»."},
        {"a locus mixing sex-linked and autosomal",
         std::string(GOOD) + "mutação: turquesa\nlocus: azul\nmodo: recessiva ligada ao sexo\n",
         head + "linha 6. O locus «azul» junta mutações ligadas ao sexo e autossómicas."},
        {"a combination of an unknown mutation", std::string(GOOD) + "combinação: x = azul + ino\n",
         head + "linha 6. A combinação «x» inclui «ino», que não é uma mutação do catálogo."},
        {"a linkage of loci, which the calculator does not take",
         std::string(GOOD) + "mutação: ino\nlocus: ino\nmodo: recessiva ligada ao sexo\n"
                             "ligação: ino | 3% | canela\n",
         head + "linha 9. Chave desconhecida «ligação»."},
        {"text that is not UTF-8", std::string(GOOD) + "mutação: \xE1gata\n",
         head + "linha 6. A linha não está escrita em UTF-8."},
    };
    return rows;
}

TEST(CatalogueFile, RefusesAMalformedFileNamingItAndTheLine) {
    // The base text must load by itself first; otherwise a row could be refused for a fault in the
    // base and not for its own appended lines.
    EXPECT_NO_THROW(read_catalogue(GOOD, "teste.txt"));
    for (const Malformed& row : malformed_files()) {
        SCOPED_TRACE(row.name);
        try {
            read_catalogue(row.text, "teste.txt");
            // Reached when nothing was thrown. ADD_FAILURE records the failure without leaving the
            // loop, so the remaining rows still run.
            ADD_FAILURE() << "accepted";
        } catch (const CatalogueError& e) {
            EXPECT_EQ(std::string(e.what()), row.message);
        }
    }
}

// Windows line ends and the byte-order mark of some editors read as any file.
TEST(CatalogueFile, ReadsWindowsLineEndsAndAByteOrderMark) {
    std::string text = "\xEF\xBB\xBF";
    for (char c : std::string(GOOD)) {
        // Each line feed becomes a carriage return and line feed; both branches build a string so
        // that the conditional has one type.
        text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    const Catalogue catalogue = read_catalogue(text, "teste.txt");
    // The species sits on the first line, so this fails if the mark stays stuck to the first key,
    // or if a carriage return is left at the end of the value.
    EXPECT_EQ(catalogue.species, "Testus testus");
    EXPECT_EQ(catalogue.mutations.at(0).locus, "azul");
}

TEST(CatalogueFile, RefusesAFolderWithTwoFilesOfOneSpecies) {
    plumaris::testing::TempDir dir;
    for (const char* name : {"a.txt", "b.txt"}) {
        // The stream is a temporary, closed at the end of the statement, so the content is on disk
        // before the folder is read.
        std::ofstream(dir.path() / name) << GOOD;
    }
    // This text has no colon and would be malformed as a catalogue; the error expected below must
    // still be the one about the two .txt files.
    std::ofstream(dir.path() / "notas.md") << "not a catalogue";
    try {
        load_catalogues(dir.path());
        ADD_FAILURE() << "accepted";
    } catch (const CatalogueError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Os catálogos genéticos «a.txt» e «b.txt» são da mesma espécie, Testus testus.");
    }
    // A single file that was not written is an error, while a folder that does not exist gives an
    // empty list.
    EXPECT_THROW(load_catalogue(dir.path() / "c.txt"), CatalogueError);
    EXPECT_TRUE(load_catalogues(dir.path() / "nenhuma").empty());
}

// A breeder's own mutation is refused where it would make the catalogue
// inconsistent, and the catalogue is then as it was.
TEST(CatalogueFile, RefusesABreedersMutationThatDoesNotFit) {
    struct Row {
        Mutation mutation;
        std::string message;
    };
    // These messages carry no file name or line, since the mutation comes from a call. The second
    // row clashes because the mutations already on the budgerigar's «ino» locus are sex-linked.
    const std::vector<Row> rows{
        {{"azul", {}, "outro", Mode::autosomal_recessive},
         "O nome «azul» é dado a mais de uma mutação."},
        {{"ino dominante", {}, "ino", Mode::autosomal_dominant},
         "O locus «ino» junta mutações ligadas ao sexo e autossómicas."},
        {{"", {}, "x", Mode::autosomal_recessive}, "Uma mutação não tem nome."},
        {{"sem locus", {}, "", Mode::autosomal_recessive},
         "A mutação «sem locus» não indica o locus."},
    };
    const Catalogue shipped_budgerigar = shipped(BUDGERIGAR);
    for (const Row& row : rows) {
        // A fresh copy for each row, so that one attempt cannot influence the next.
        Catalogue catalogue = shipped_budgerigar;
        try {
            add_mutation(catalogue, row.mutation);
            ADD_FAILURE() << "accepted " << row.mutation.name;
        } catch (const CatalogueError& e) {
            EXPECT_EQ(std::string(e.what()), row.message);
        }
        EXPECT_EQ(catalogue.mutations.size(), shipped_budgerigar.mutations.size());
        EXPECT_EQ(catalogue.series.size(), shipped_budgerigar.series.size());
    }
    Catalogue catalogue = shipped_budgerigar;
    // Lutino shares its locus with the sex-linked Texas clearbody, so making it autosomal would
    // mix both kinds on one locus. The old mode must survive the refusal.
    EXPECT_THROW(set_mode(catalogue, "lutino", Mode::autosomal_recessive), CatalogueError);
    EXPECT_EQ(catalogue.mutations[*find_mutation(catalogue, "lutino")].mode,
              Mode::sex_linked_recessive);
}

}  // namespace
}  // namespace plumaris::genetics::testing
