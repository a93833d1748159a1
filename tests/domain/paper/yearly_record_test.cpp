/*
 * Checks the yearly record of bird movements in three forms: rows from the service, a workbook and
 * a CSV file. The fixture fills the database through the ordinary services, and the tests expect
 * the same five movements of 2024 in each form. Exported files are read back by Python scripts
 * that print JSON, so the writer is judged by a separate reader. The expected counts of rows and
 * sheets follow from the birth, purchase, sale and exit dates in the fixture, so a bird added
 * there can change several tests.
 */
#include "domain/paper/yearly_record.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>

#include "domain/birds/bird_service.h"
#include "domain/contacts/contact_service.h"
#include "domain/paper/bird_papers_service.h"
#include "support/message_of.h"
#include "support/records.h"
#include "support/test_support.h"
#include "util/clock.h"

namespace plumaris::testing {
namespace {

namespace fs = std::filesystem;

// What a Python reader of the export tests reports of a file, as JSON.
nlohmann::json python_report(const char* script, const fs::path& file) {
    // Standard error joins the output, so a Python traceback ends up in the text that the failure
    // message prints.
    const std::string command = std::string("/usr/bin/python3 '") + PLUMARIS_SOURCE_DIR +
                                "/tests/domain/export/" + script + "' '" + file.string() + "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string output;
    std::array<char, 4096> buffer;
    // fread returns 0 at the end of the output, which ends the loop; a report longer than 4096
    // bytes arrives in several pieces.
    while (std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) {
        output.append(buffer.data(), got);
    }
    try {
        return nlohmann::json::parse(output);
    } catch (const std::exception&) {
        // Failure is judged by whether the output parses, not by the script's exit status. It is
        // recorded without stopping the test, and the caller gets a JSON null, whose size is 0.
        ADD_FAILURE() << script << " failed: " << output;
        return {};
    }
}

// A small register whose movements of 2024 are known: a bird born, one bought
// from a contact, one sold to another, one dead and one escaped; and a bird of
// another species bought in 2023.
class YearlyRecordTest : public ContextTest {
  protected:
    YearlyRecordTest() {
        clock::FrozenClock frozen(2025, 1, 20);
        const auto seller = contact("Ana Sousa", "STAM 4B21");
        const auto buyer = contact("Rui Costa", "");
        add_species("Periquitos");
        // Created while Periquitos is the current species. Adding Agapornis below makes that one
        // current, so the order of these calls decides where a bird lands.
        add("PT-OLD", "Ativa", [](BirdData& b) {
            b.origin = "Comprada";
            b.purchase_price = "10";
            b.purchase_date = "2023-05-05";
        });
        species_ = add_species("Agapornis");
        // Applies to the current species, so it has to follow the adding of Agapornis; the
        // expected rows of 2024 all show this annex.
        ctx().bird_papers().set_species_annex("B");
        add("PT-BORN", "Ativa", [](BirdData& b) {
            b.origin = "Criada";
            b.birth_date = "2024-04-10";
        });
        const auto bought = add("PT-BUY", "Ativa", [](BirdData& b) {
            b.origin = "Comprada";
            b.purchase_price = "60";
            b.purchase_date = "2024-02-02";
        });
        papers(bought, [&](BirdPapers& p) {
            p.seller_contact_id = seller;
            p.origin_code = "C";
            p.document_number = "21PT000123";
        });
        // Without a ring, this bird is listed by the microchip saved below. Born in 2023 and sold
        // in 2024, it gives a row to each of those years.
        const auto sold = add("", "Vendida", [](BirdData& b) {
            b.origin = "Criada";
            b.birth_date = "2023-06-06";
            b.sale_price = "80";
            b.sale_date = "2024-09-09";
        });
        papers(sold, [&](BirdPapers& p) {
            p.buyer_contact_id = buyer;
            p.microchip = "941000012345678";
            p.origin_code = "C";
        });
        const auto dead = add("PT-DEAD", "Falecida", [](BirdData& b) {
            b.origin = "Criada";
            b.birth_date = "2022-03-03";
        });
        // The bird's own data holds no date of death here; the exit date in its papers is what
        // places the row in 2024.
        papers(dead, [](BirdPapers& p) { p.exit_date = "2024-11-11"; });
        const auto fled = add("PT-FLED", "Transferida", [](BirdData& b) {
            b.origin = "Criada";
            b.birth_date = "2022-03-04";
        });
        // With the escaped mark set, a bird of status Transferida is listed as Fuga, on its exit
        // date.
        papers(fled, [](BirdPapers& p) {
            p.exit_date = "2024-07-07";
            p.escaped = true;
        });
    }

    std::int64_t contact(const std::string& name, const std::string& number) {
        Contact typed;
        typed.name = name;
        typed.breeder_number = number;
        return *ctx().contact_service().create_contact(typed).id;
    }
    // Creates the bird in the current species and, for a status other than Ativa, saves the same
    // data again with that status. The returned id is what papers() needs, so it comes first.
    template <class Change>
    std::int64_t add(const std::string& ring, const std::string& status, Change change) {
        BirdData data = bird_data("Ave " + ring, "M", ring);
        data.species = "Agapornis roseicollis";
        change(data);
        const auto id = *ctx().bird_service().create_bird(data).id;
        if (status != "Ativa") {
            data.status = status;
            ctx().bird_service().update_bird(id, data);
        }
        return id;
    }
    // Reads the papers, lets the caller change some fields and saves them whole, so fields not
    // named by the caller keep what get_papers returned, the link to the bird included.
    template <class Change>
    void papers(std::int64_t bird, Change change) {
        BirdPapers typed = ctx().bird_papers().get_papers(bird);
        change(typed);
        ctx().bird_papers().save_papers(typed);
    }
    YearlyRecordService& record() { return ctx().yearly_record(); }

    std::int64_t species_ = 0;
};

TEST_F(YearlyRecordTest, TheYearsMovementsInTheAuthoritysColumns) {
    using Row = std::array<std::string, 9>;
    // In order of date, not of creation: PT-BORN is created before PT-BUY but follows it here. The
    // buyer has no breeder number, so his name stands without brackets.
    const Row expected[] = {
        {"Agapornis roseicollis", "Compra", "2024-02-02", "1", "PT-BUY", "Ana Sousa (STAM 4B21)",
         "B", "C", "21PT000123"},
        {"Agapornis roseicollis", "Nascimento", "2024-04-10", "1", "PT-BORN", "", "B", "", ""},
        {"Agapornis roseicollis", "Fuga", "2024-07-07", "1", "PT-FLED", "", "B", "", ""},
        {"Agapornis roseicollis", "Venda/Cedência", "2024-09-09", "1", "941000012345678",
         "Rui Costa", "B", "C", ""},
        {"Agapornis roseicollis", "Óbito", "2024-11-11", "1", "PT-DEAD", "", "B", "", ""},
    };
    const auto rows = record().rows(2024);
    ASSERT_EQ(rows.size(), std::size(expected));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const YearlyRecordRow& r = rows[i];
        EXPECT_EQ((Row{r.species, r.movement, r.date, std::to_string(r.quantity), r.registration,
                       r.counterpart, r.annex, r.origin_code, r.document}),
                  expected[i])
            << i;
    }
    // The other species' purchase of 2023 is in its own year, across species.
    const auto earlier = record().rows(2023);
    // The purchase of PT-OLD on 2023-05-05 and the birth on 2023-06-06 of the bird sold a year
    // later.
    ASSERT_EQ(earlier.size(), 2u);
    EXPECT_EQ(earlier[0].movement + " " + earlier[0].registration, "Compra PT-OLD");
    // A bird without a ring is registered by its microchip.
    EXPECT_EQ(earlier[1].movement + " " + earlier[1].registration, "Nascimento 941000012345678");
    EXPECT_EQ(message_of([&] { record().rows(0); }), "Ano inválido.");
}

TEST_F(YearlyRecordTest, TheWorkbookHasASheetPerYearAndReadsBackAsWritten) {
    // Nothing here creates the folder "registo", so the export has to make it.
    const fs::path target = dir_.path() / "registo" / "movimentos.xlsx";
    EXPECT_EQ(record().export_xlsx(target, 2024), target);
    const nlohmann::json book = python_report("read_sheets.py", target);
    EXPECT_EQ(book["active"], "Movimentos 2024");
    // Newest year first. The sheet of 2022 exists because the dead and the escaped bird were born
    // then.
    EXPECT_EQ(book["order"], nlohmann::json::parse(
                                 R"(["Movimentos 2024", "Movimentos 2023", "Movimentos 2022"])"));
    const nlohmann::json& year = book["sheets"]["Movimentos 2024"];
    ASSERT_EQ(year.size(), 6u);
    EXPECT_EQ(year[0], nlohmann::json(YearlyRecordService::headings()));
    // Dates and quantities come back as typed cells, a date object and the number 1, where the CSV
    // gives plain text.
    EXPECT_EQ(year[1], nlohmann::json::parse(R"j(["Agapornis roseicollis", "Compra",
        {"date": "2024-02-02"}, 1, "PT-BUY", "Ana Sousa (STAM 4B21)", "B", "C", "21PT000123"])j"));
    // The headings and two movements.
    EXPECT_EQ(book["sheets"]["Movimentos 2023"].size(), 3u);
    EXPECT_EQ(book["sheets"]["Movimentos 2022"].size(), 3u);
}

TEST_F(YearlyRecordTest, TheCsvHoldsTheYearAndAProgramFileIsRefused) {
    const fs::path target = dir_.path() / "movimentos_2024.csv";
    record().export_csv(target, 2024);
    const nlohmann::json rows = python_report("read_csv.py", target);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0][5], "Fornecedor / Destinatário");
    // Row 0 holds the headings, so index 4 is the year's fourth movement, the sale.
    EXPECT_EQ(rows[4], nlohmann::json::parse(R"(["Agapornis roseicollis", "Venda/Cedência",
        "2024-09-09", "1", "941000012345678", "Rui Costa", "B", "C", ""])"));
    EXPECT_EQ(message_of([&] { record().export_csv(paths_.DB_PATH, 2024); }),
              "O ficheiro app.db é a base de dados do programa e não pode ser substituído por "
              "uma exportação.");
}

}  // namespace
}  // namespace plumaris::testing
