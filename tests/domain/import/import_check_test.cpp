/*
 * Runs check_import over small CSV texts and pins what it refuses, in which words, and what it
 * lets through and in what order. A text becomes a table through table_of, check guesses the
 * column mapping from its header, and the result is read back as refused lines and ready birds.
 * ListRegister plays the part of the stored birds and counts its reads, which shows when and how
 * often the check turns to the register. Progress and cancelling have their own test, and the last
 * test writes the refused lines to a file and reads it with Python.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "domain/import/csv_table.h"
#include "domain/import/import_check.h"
#include "domain/import/refused_lines.h"
#include "support/message_of.h"
#include "support/test_support.h"
#include "util/clock.h"
#include "util/errors.h"
#include "util/progress.h"

namespace plumaris::bird_import {
namespace {

namespace fs = std::filesystem;
using plumaris::testing::message_of;

// The register as a list, counting how often it is read.
class ListRegister : public ImportRegister {
  public:
    std::vector<RegisteredBird> birds;
    std::vector<std::string> other_rings;
    // One counter serves both methods, so a check that asks for the species' birds once and for
    // the other rings once leaves it at 2.
    int reads = 0;

    std::vector<RegisteredBird> species_birds() override {
        ++reads;
        return birds;
    }
    std::vector<std::string> other_species_rings() override {
        ++reads;
        return other_rings;
    }
};

// Goes through the same byte reader as a real file, so quoting, separators and line numbers are
// those of the reader and not of the test.
ImportTable table_of(const std::string& csv) {
    return read_csv_bytes(csv).table;
}

// The register is taken by non-const reference because reading it changes its counter. A null
// progress means that nobody follows the check.
ImportCheck check(const ImportTable& table, ImportRegister& stored,
                  const Progress* progress = nullptr) {
    return check_import(table, guess_mapping(table.header), stored, progress);
}

// Keeps the order of result.refused, so a comparison with ElementsAre also checks that refusals
// come in file order.
std::vector<std::pair<std::size_t, std::string>> refusals(const ImportCheck& result) {
    std::vector<std::pair<std::size_t, std::string>> out;
    for (const auto& line : result.refused) {
        out.emplace_back(line.line, line.reason);
    }
    return out;
}

// Gives file lines in the order of result.ready, which puts parents first and so need not rise.
std::vector<std::size_t> ready_lines(const ImportCheck& result) {
    std::vector<std::size_t> lines;
    for (const auto& bird : result.ready) {
        lines.push_back(bird.line);
    }
    return lines;
}

// Gives each test a register with one male, one female and one bird of unknown sex, ids 10 to 12,
// and one ring held by another species. The tests refer to these ids and rings by value, so
// changing them here changes what is expected below.
class ImportCheckTest : public ::testing::Test {
  protected:
    ImportCheckTest() {
        stored_.birds = {{10, "PT-100", "M"}, {11, "PT-101", "F"}, {12, "PT-102", "U"}};
        stored_.other_rings = {"ES-1"};
    }

    // Holds today at 10 May 2026, so that a short year such as 05/03/24 reads the same on whatever
    // day the tests run.
    clock::FrozenClock clock_{2026, 5, 10};
    ListRegister stored_;
};

TEST_F(ImportCheckTest, EachRefusedRowHasItsLineAndReason) {
    const std::vector<std::string> lines = {
        "Anilha;Nome;Sexo;Nascimento;Pai;Mãe;Preço compra;Data compra;Origem;Notas",
        "PT-1;Rei;M;2024-03-05;;;;;;",                                                    // 2
        "PT-3;Data;M;31/02/2024;;;;;;",                                                   // 3
        "PT-4;Sexo;X;;;;;;;",                                                             // 4
        "pt-100;Já registada;M;;;;;;;",                                                   // 5
        "ES-1;Noutra espécie;F;;;;;;;",                                                   // 6
        "PT-7;Primeira;F;;;;;;;",                                                         // 7
        "pt-7;Segunda;F;;;;;;;",                                                          // 8
        "PT-9;Sem pai;M;;PT-404;;;;;",                                                    // 9
        "PT-10;" + std::string(201, 'n') + ";F;;;;;;;",                                   // 10
        "PT-11;Preço;F;;;;12,50;;;",                                                      // 11
        "PT-12;Grátis;F;;;;grátis;;;",                                                    // 12
        "PT-13;Pai fêmea;F;;PT-101;;;;;",                                                 // 13
        "PT-14;Mãe macho;F;;;PT-1;;;;",                                                   // 14
        "PT-15;Próprio pai;M;;pt-15;;;;;",                                                // 15
        "PT-16;Pai e mãe;M;;PT-1;pt-1;;;;",                                               // 16
        "PT-17;Filho recusado;M;;PT-3;;;;;",                                              // 17
        "PT-18;Mãe dupla;M;;;PT-7;;;;",                                                   // 18
        std::string("PT-19;Nulo;M;;;;;;;a\0b", 22),                                       // 19
        "PT-20;Antiga;M;1899-05-01;;;;;;",                                                // 20
        "PT-21;Comprada;M;;;;;;Comprada;",                                                // 21
        "PT-22;Filha do registo;F;05/03/24;pt-100;PT-101;1.200,50;2025-01-02;Comprada;",  // 22
        ";;;;;;;;;",                         // 23, blank
        ";Sem anilha;;;;;;;;",               // 24
        "PT-25;Desconhecido;;;PT-102;;;;;",  // 25
    };
    // Each entry gets its own line ending and none holds a line break, so entry n of the list,
    // counted from 1, is line n of the file.
    std::string csv;
    for (const auto& line : lines) {
        csv += line + "\r\n";
    }
    const ImportCheck result = check(table_of(csv), stored_);
    using Refusal = std::pair<std::size_t, std::string>;
    EXPECT_THAT(
        refusals(result),
        ::testing::ElementsAre(
            Refusal{3, "A data de nascimento \"31/02/2024\" não existe no calendário."},
            Refusal{4,
                    "O sexo \"X\" não se lê: usa M ou F, Macho ou Fêmea, 1.0 ou 0.1, ou deixa em "
                    "branco se não for conhecido."},
            Refusal{5, "Já existe uma ave com a anilha pt-100."},
            Refusal{6, "Já existe uma ave com a anilha ES-1 noutra espécie do registo."},
            Refusal{7, "A anilha PT-7 aparece também na linha 8 do ficheiro."},
            Refusal{8, "A anilha pt-7 aparece também na linha 7 do ficheiro."},
            Refusal{9, "O pai, anilha PT-404, não está no ficheiro nem no registo."},
            Refusal{10, "O campo \"Nome\" é demasiado longo."},
            Refusal{11, "Se existe preço de compra, indica também a data de compra."},
            Refusal{12, "Preço de compra inválido."},
            Refusal{13, "O pai, anilha PT-101, está registado como fêmea."},
            Refusal{14, "A mãe, anilha PT-1 (linha 2), é macho."},
            Refusal{15, "A ave não pode ser o seu próprio pai."},
            Refusal{16, "O pai e a mãe não podem ter a mesma anilha, PT-1."},
            Refusal{17, "O pai, anilha PT-3 (linha 3), foi recusado."},
            Refusal{18,
                    "A mãe, anilha PT-7, aparece em mais de uma linha do ficheiro (linhas 7 "
                    "e 8)."},
            Refusal{19, "O campo \"Notas\" contém caracteres que não podem ser guardados."},
            Refusal{20, "A data de nascimento parece inválida."},
            Refusal{21, "Se a origem for compra, indica um valor de compra."}));
    EXPECT_EQ(ready_lines(result), (std::vector<std::size_t>{2, 22, 24, 25}));
    // The register was read once, whatever the number of rows.
    EXPECT_EQ(stored_.reads, 2);

    const BirdData& registered = result.ready[1].data;
    EXPECT_EQ(registered.ring_number, "PT-22");
    EXPECT_EQ(registered.sex, "F");
    EXPECT_EQ(registered.birth_date, "2024-03-05");
    EXPECT_EQ(registered.purchase_price, "1200,50");
    EXPECT_EQ(registered.purchase_date, "2025-01-02");
    EXPECT_EQ(registered.father_bird_id, 10);
    EXPECT_EQ(registered.mother_bird_id, 11);
    // A parent from the register is named by its id. The index is for parents that are themselves
    // being imported and have no id yet.
    EXPECT_EQ(result.ready[1].father_index, std::nullopt);
    EXPECT_EQ(result.ready[3].data.sex, "U");
    EXPECT_EQ(result.ready[3].data.father_bird_id, 12);  // a bird of unknown sex may be a father
    // A refused line keeps the row as the file held it.
    EXPECT_EQ(result.refused[0].cells,
              (std::vector<std::string>{"PT-3", "Data", "M", "31/02/2024"}));
}

TEST_F(ImportCheckTest, ParentsComeBeforeTheirYoung) {
    const ImportCheck result = check(table_of("Anilha;Sexo;Pai;Mãe\n"
                                              "NETA;F;FILHO;\n"          // 2
                                              "FILHO;M;AVO;\n"           // 3
                                              "AVO;M;;\n"                // 4
                                              "SOLTA;F;;\n"              // 5
                                              "BISNETO;M;;NETA\n"        // 6
                                              "IRMA;F;FILHO;pt-101\n"),  // 7
                                     stored_);
    EXPECT_TRUE(result.refused.empty());
    EXPECT_EQ(ready_lines(result), (std::vector<std::size_t>{4, 3, 2, 5, 6, 7}));
    // Each parent of the file is named by its place among the ready birds.
    EXPECT_EQ(result.ready[0].father_index, std::nullopt);
    // The places are AVO 0, FILHO 1, NETA 2, SOLTA 3, BISNETO 4 and IRMA 5. An index always points
    // to an earlier place, so a writer going through the list in order has the parent's new id
    // before it is needed.
    EXPECT_EQ(result.ready[1].father_index, 0u);
    EXPECT_EQ(result.ready[2].father_index, 1u);
    EXPECT_EQ(result.ready[4].mother_index, 2u);
    EXPECT_EQ(result.ready[5].father_index, 1u);
    // IRMA has one parent of each kind: FILHO is in the file and gets an index, pt-101 is in the
    // register and gets an id. For each parent only one of the two is set.
    EXPECT_EQ(result.ready[5].mother_index, std::nullopt);
    EXPECT_EQ(result.ready[5].data.mother_bird_id, 11);
    EXPECT_EQ(result.ready[5].data.father_bird_id, std::nullopt);
}

TEST_F(ImportCheckTest, ABirdCannotBeItsOwnAncestor) {
    const ImportCheck result = check(table_of("Anilha;Pai;Mãe\n"
                                              "X;Y;\n"   // 2
                                              "Y;Z;\n"   // 3
                                              "Z;;X\n"   // 4
                                              "W;X;\n"   // 5: a young of the loop
                                              "P;Q;\n"   // 6
                                              "Q;;P\n"   // 7
                                              "R;;\n"),  // 8
                                     stored_);
    using Refusal = std::pair<std::size_t, std::string>;
    const std::string loop = "A ave seria antepassada de si própria: ";
    EXPECT_THAT(refusals(result),
                ::testing::ElementsAre(
                    Refusal{2, loop + "X descende de Y, que descende de Z, que descende de X."},
                    Refusal{3, loop + "Y descende de Z, que descende de X, que descende de Y."},
                    Refusal{4, loop + "Z descende de X, que descende de Y, que descende de Z."},
                    Refusal{5, "O pai, anilha X (linha 2), foi recusado."},
                    Refusal{6, loop + "P descende de Q, que descende de P."},
                    Refusal{7, loop + "Q descende de P, que descende de Q."}));
    EXPECT_EQ(ready_lines(result), (std::vector<std::size_t>{8}));
}

// A long line of descent (each bird the young of the next row) is walked
// without running out of stack, and put in order from its oldest bird.
TEST_F(ImportCheckTest, ALongLineOfDescentIsOrdered) {
    std::string csv = "Anilha;Pai\n";
    // Deep enough that a walk calling itself once per generation would risk the stack.
    const int generations = 20000;
    for (int i = 0; i < generations; ++i) {
        // Bird i names bird i + 1 as its father, and the last one, G19999, names none. The file
        // therefore runs from youngest to oldest, the reverse of the order wanted.
        csv += "G" + std::to_string(i) + ";" +
               (i + 1 < generations ? "G" + std::to_string(i + 1) : "") + "\n";
    }
    const ImportCheck result = check(table_of(csv), stored_);
    ASSERT_EQ(result.ready.size(), static_cast<std::size_t>(generations));
    EXPECT_EQ(result.ready.front().data.ring_number, "G19999");
    EXPECT_EQ(result.ready.back().data.ring_number, "G0");
    // G0 is last, at place 19999, and its father G1 is just before it, at 19998, which is
    // generations - 2.
    EXPECT_EQ(result.ready.back().father_index, static_cast<std::size_t>(generations - 2));
}

// Calls check_import directly, because guess_mapping would choose the mapping itself and the test
// needs one that gives the same field to both columns.
TEST_F(ImportCheckTest, TheMappingIsCheckedFirst) {
    const ImportTable table = table_of("Anilha;Anel\nPT-1;PT-2\n");
    ColumnMapping mapping{{BirdField::ring_number, BirdField::ring_number}};
    EXPECT_EQ(message_of([&] { check_import(table, mapping, stored_); }),
              "O campo \"Anilha\" está associado a mais de uma coluna.");
    // No read at all shows that a bad mapping is refused before the register is touched.
    EXPECT_EQ(stored_.reads, 0);
}

TEST_F(ImportCheckTest, ProgressIsToldAndCancelStopsTheCheck) {
    std::string csv = "Anilha;Sexo\n";
    for (int i = 0; i < 5000; ++i) {
        csv += "CN-" + std::to_string(i) + ";M\n";
    }
    const ImportTable table = table_of(csv);

    std::vector<double> shares;
    std::vector<std::string> stages;
    // Keeps every share but a stage only when it differs from the one before. A stage that came
    // back later would be listed again, so the two entries expected below also show that the check
    // does not return to the first stage.
    Progress told([&](double done, const std::string& stage) {
        shares.push_back(done);
        if (stages.empty() || stages.back() != stage) {
            stages.push_back(stage);
        }
    });
    EXPECT_EQ(check(table, stored_, &told).ready.size(), 5000u);
    // Without a fair number of reports the checks on order and range below would prove little.
    ASSERT_GT(shares.size(), 10u);
    EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    EXPECT_EQ(shares.front(), 0.0);
    EXPECT_GT(shares.back(), 0.85);
    EXPECT_LE(shares.back(), 1.0);
    EXPECT_EQ(stages, (std::vector<std::string>{"A verificar as linhas do ficheiro…",
                                                "A ligar cada ave aos pais…"}));

    int calls = 0;
    std::unique_ptr<Progress> cancelling;
    // The callback has to cancel the very object that calls it, so it captures the pointer by
    // reference. The pointer is declared first and filled before the check makes its first report.
    cancelling = std::make_unique<Progress>([&](double, const std::string&) {
        if (++calls == 3) {
            cancelling->cancel();
        }
    });
    // Cancelling from inside the third report ends the check with Cancelled, and the count staying
    // at 3 shows that no further report is made.
    EXPECT_THROW(check(table, stored_, cancelling.get()), Cancelled);
    EXPECT_EQ(calls, 3);

    // Has no callback, and is cancelled before the start: the check must look at the cancel mark
    // even when nobody listens.
    Progress cancelled;
    cancelled.cancel();
    EXPECT_THROW(check(table, stored_, &cancelled), Cancelled);
}

class RefusedLinesTest : public testing::ProgramDirTest {};

// The refused lines, read back by Python's csv module: the header, each line's
// number and reason, and its cells as they were, a formula-like one kept as text.
TEST_F(RefusedLinesTest, TheRefusedLinesAreACsvFileToCorrect) {
    clock::FrozenClock frozen(2026, 5, 10);
    ListRegister stored;
    const ImportTable table = table_of(
        "Anilha;Nome;Nascimento;Notas\n"
        "PT-1;\"Piu; \"\"o\"\"\";ontem;\"duas\nlinhas\"\n"
        "PT-2;=SOMA(A1);32/01/2024\n"
        "PT-3;Bem;2024-01-01;\n");
    const ImportCheck result = check_import(table, guess_mapping(table.header), stored);
    const fs::path file = dir_.path() / "recusadas" / "linhas_recusadas.csv";
    write_refused_lines(file, table.header, result.refused);

    // The command goes through a shell, so both paths stand in single quotes to stay whole if they
    // hold spaces. The test needs Python at this fixed place.
    const std::string command = "/usr/bin/python3 '" + std::string(PLUMARIS_SOURCE_DIR) +
                                "/tests/domain/export/read_csv.py' '" + file.string() + "'";
    // pclose is the deleter, so the pipe is closed and the child waited for however the test ends.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string output;
    char buffer[4096];
    // fread gives 0 at the end of the output, which ends the loop; a shorter read before that is
    // still added by its real length.
    while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe.get())) {
        output.append(buffer, got);
    }
    using Rows = std::vector<std::vector<std::string>>;
    // The script's output is parsed as a JSON list of rows, each a list of texts. The cell
    // =SOMA(A1) comes back with an apostrophe in front, which keeps a spreadsheet from running it
    // as a formula.
    EXPECT_EQ(nlohmann::json::parse(output).get<Rows>(),
              (Rows{{"Linha", "Motivo", "Anilha", "Nome", "Nascimento", "Notas"},
                    {"2",
                     "A data de nascimento \"ontem\" não é uma data: usa AAAA-MM-DD, DD/MM/AAAA "
                     "ou DD-MM-AA.",
                     "PT-1", "Piu; \"o\"", "ontem", "duas\nlinhas"},
                    {"3", "A data de nascimento \"32/01/2024\" não existe no calendário.", "PT-2",
                     "'=SOMA(A1)", "32/01/2024"}}));
}

}  // namespace
}  // namespace plumaris::bird_import
