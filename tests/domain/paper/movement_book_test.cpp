/*
 * Checks the yearly book of birds that enter and leave the aviary, as data, as CSV and as a
 * workbook. The fixture fills a database through the bird, pair and clutch services, then rewrites
 * record timestamps by SQL, since some movements take their date from them. The tests read the
 * book for the active species and compare order, dates, prices and balances with values worked out
 * by hand. Both exports are read back by Python scripts, so they have to satisfy a reader outside
 * the program. The row numbers expected of them follow from the fixture's nine movements of 2024.
 */
#include "domain/paper/movement_book.h"

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "domain/birds/bird_service.h"
#include "domain/clutches/clutch_service.h"
#include "domain/pairs/pair_service.h"
#include "store/database.h"
#include "support/message_of.h"
#include "support/records.h"
#include "support/test_support.h"
#include "util/clock.h"

namespace plumaris::testing {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;

// What one of the export tests' Python readers reports of a file, as JSON: an
// oracle beside our own writers.
nlohmann::json python_report(const char* script, const fs::path& file) {
    // Standard error is merged into the output, so a Python traceback ends up in the failure
    // message below. The quotes let the paths contain spaces.
    const std::string command = std::string("/usr/bin/python3 '") + PLUMARIS_SOURCE_DIR +
                                "/tests/domain/export/" + script + "' '" + file.string() + "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string output;
    std::array<char, 4096> buffer;
    while (std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) {
        output.append(buffer.data(), got);
    }
    try {
        return nlohmann::json::parse(output);
    } catch (const std::exception&) {
        ADD_FAILURE() << script << " failed: " << output;
        return {};
    }
}

// The CSV as Python's csv module reads it.
Rows python_rows(const fs::path& file) {
    const nlohmann::json rows = python_report("read_csv.py", file);
    // A script that failed has already been recorded as a failure and gives a JSON null. It
    // becomes an empty table here, so the size assertions stop a test before it indexes a row.
    return rows.is_array() ? rows.get<Rows>() : Rows{};
}

std::string bytes_of(const fs::path& file) {
    // Binary mode keeps the line endings and the byte order mark as they are on disk.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A species on 10 June 2024 with one bird for each way in and out, the years
// around it included.
class MovementBookTest : public ContextTest {
  protected:
    MovementBookTest() : species_(add_species("Caturras")) {}

    std::int64_t add(BirdData data) { return *ctx().bird_service().create_bird(data).id; }
    // The scientific name set here is what the book's species column shows for a bird without a
    // CITES name, as for PT-YOUNG.
    BirdData bird(const std::string& ring, const std::string& sex = "M") {
        BirdData data = bird_data("Ave " + ring, sex, ring);
        data.species = "Nymphicus hollandicus";
        return data;
    }
    // What the database would hold had the bird been registered on that day.
    void registered_on(std::int64_t bird_id, const std::string& day_sql) {
        // The time follows a space here and a T in changed_on; the book is expected to give the
        // plain day for both, 2024-04-20 for PT-GIVEN and 2024-07-07 for =PT-DEAD.
        exec("UPDATE birds SET created_at = '" + day_sql +
             " 09:00:00' WHERE id = " + std::to_string(bird_id));
    }
    // The dead and the transferred bird are given no date for leaving, so the book dates their
    // exit by the last change of the record. Call this after the last service call on the bird, so
    // that no later write replaces the day.
    void changed_on(std::int64_t bird_id, const std::string& day_sql) {
        exec("UPDATE birds SET updated_at = '" + day_sql +
             "T18:00:00' WHERE id = " + std::to_string(bird_id));
    }
    void exec(const std::string& sql) {
        ctx().db().transaction([&](SQLite::Database& conn) { conn.exec(sql); });
    }
    MovementBookService& book() { return ctx().movement_book(); }

    // Fills the aviary; returns the ids by role.
    void fill() {
        // For the services it is 10 June 2024 while the birds are entered; the sale of 1 August
        // lies after that day and is still expected in the book.
        clock::FrozenClock frozen(2024, 6, 10);
        BirdData home = bird("PT-HOME");
        home.origin = "Criada";
        home.birth_date = "2023-06-01";
        home_ = add(home);

        BirdData bought = bird("PT-BUY", "F");
        bought.origin = "Comprada";
        bought.purchase_price = "30";
        bought.purchase_date = "2024-02-01";
        bought.cites_name = "Calopsita";
        bought_ = add(bought);

        // Bought in 2023 and sold this year.
        BirdData sold = bird("PT-SOLD");
        sold.origin = "Comprada";
        sold.purchase_price = "20";
        sold.purchase_date = "2023-03-01";
        sold_ = add(sold);
        sold.status = "Vendida";
        sold.sale_price = "50";
        sold.sale_date = "2024-08-01";
        ctx().bird_service().update_bird(sold_, sold);

        // Hatched in the aviary: a pair, a clutch whose egg hatched, closed.
        const auto father = add(bird("PT-F", "M"));
        const auto mother = add(bird("PT-M", "F"));
        pair_ = *ctx().pair_service().create_pair(pair_input(father, mother, "2024-01-01")).id;
        ClutchInput clutch;
        clutch.pair_id = pair_;
        clutch.lay_date = "2024-05-01";
        clutch.eggs = {EggInput{.lay_date = "2024-05-01",
                                .hatch_date = "2024-05-19",
                                .ring_number = "PT-YOUNG",
                                .sex = "F",
                                .egg_status = "Fecundado",
                                .bird_status = "Nasceu"}};
        clutch_ = *ctx().clutch_service().create_clutch(clutch).id;
        ctx().clutch_service().close_clutch(clutch_);
        // The hatched bird is found by the ring its egg was given; front() needs that bird to
        // exist, so this comes after the clutch is closed.
        young_ = *ctx().bird_service().list_birds("PT-YOUNG").front().id;

        // Received without a date, and later dead and transferred.
        BirdData given = bird("PT-GIVEN");
        given.origin = "Cedida";
        given_ = add(given);
        // The leading equals sign matters to the exports: the CSV has to defuse it, the workbook
        // keeps it.
        BirdData dead = bird("=PT-DEAD");
        dead.origin = "Criada";
        dead.birth_date = "2022-04-04";
        dead_ = add(dead);
        dead.status = "Falecida";
        ctx().bird_service().update_bird(dead_, dead);
        BirdData moved = bird("PT-MOVED", "U");
        moved.origin = "Criada";
        moved.birth_date = "2024-03-03";
        moved_ = add(moved);
        moved.status = "Transferida";
        ctx().bird_service().update_bird(moved_, moved);
        // This day lies in 2024 even for birds born or bought earlier, so a book that preferred it
        // to their own dates would count PT-HOME, PT-SOLD and =PT-DEAD as entries of the year.
        for (auto id : {home_, bought_, sold_, father, mother, young_, given_, dead_, moved_}) {
            registered_on(id, "2024-01-15");
        }
        // Has to follow the loop, which also sets given_ and would overwrite this day.
        registered_on(given_, "2024-04-20");
        changed_on(dead_, "2024-07-07");
        changed_on(moved_, "2024-09-09");

        // Another species' bird is no part of this book.
        add_species("Periquitos");
        BirdData stranger = bird("PT-OTHER");
        // Born within the year, so it would show up as a tenth movement if the book did not keep
        // to one species.
        stranger.birth_date = "2024-05-05";
        add(stranger);
        // Adding the second species made it the active one, so the first is selected again before
        // a book is read.
        ctx().set_current_collection(species_);
    }

    std::int64_t species_;
    std::int64_t home_ = 0, bought_ = 0, sold_ = 0, pair_ = 0, clutch_ = 0, young_ = 0, given_ = 0,
                 dead_ = 0, moved_ = 0;
};

TEST_F(MovementBookTest, EachWayInAndOutInDateOrderWithTheYearsBalance) {
    fill();
    const MovementBook year = book().read(2024);
    EXPECT_EQ(year.species, "Caturras");
    struct Expected {
        const char* date;
        const char* movement;
        const char* ring;
        // True where the date comes from the record's own timestamps, since the bird has none for
        // that movement.
        bool from_record;
    };
    const Expected expected[] = {
        {"2024-01-15", "Nascimento", "PT-F", true},  // bred at home, no birth date
        {"2024-01-15", "Nascimento", "PT-M", true},
        {"2024-02-01", "Compra", "PT-BUY", false},
        {"2024-03-03", "Nascimento", "PT-MOVED", false},
        {"2024-04-20", "Entrada", "PT-GIVEN", true},
        {"2024-05-19", "Nascimento", "PT-YOUNG", false},
        {"2024-07-07", "Óbito", "=PT-DEAD", true},
        {"2024-08-01", "Venda", "PT-SOLD", false},
        {"2024-09-09", "Transferência", "PT-MOVED", true},
    };
    // A wrong count stops the test here, because the loop and the checks after it index by
    // position.
    ASSERT_EQ(year.movements.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const Movement& m = year.movements[i];
        EXPECT_EQ(m.date, expected[i].date) << i;
        EXPECT_EQ(m.movement, expected[i].movement) << i;
        EXPECT_EQ(m.ring_number, expected[i].ring) << i;
        EXPECT_EQ(m.date_from_record, expected[i].from_record) << i;
    }
    const Movement& bought = year.movements[2];
    EXPECT_EQ(bought.species_name, "Calopsita");  // the CITES name first
    EXPECT_EQ(bought.sex, "F");
    EXPECT_EQ(bought.origin_or_destination, "Comprada");
    EXPECT_EQ(bought.price, 30.0);
    // Index 5 is PT-YOUNG: a bird hatched here names its clutch and pair as its origin.
    EXPECT_EQ(year.movements[5].origin_or_destination,
              "Postura #" + std::to_string(clutch_) + " do casal #" + std::to_string(pair_));
    EXPECT_EQ(year.movements[5].species_name, "Nymphicus hollandicus");
    EXPECT_EQ(year.movements[7].price, 50.0);
    EXPECT_EQ(year.movements[7].kind, MovementKind::exit);
    EXPECT_FALSE(year.movements[6].price);

    // Held on 1 January: the bird bred in 2023, the one bought in 2023, the one
    // born in 2022 (it died this year).
    EXPECT_EQ(year.held_at_start, 3);
    // PT-F, PT-M, PT-BUY, PT-MOVED, PT-GIVEN and PT-YOUNG come in; =PT-DEAD, PT-SOLD and PT-MOVED
    // go out, so the year ends with 3 + 6 - 3 = 6.
    EXPECT_EQ(year.entries, 6);
    EXPECT_EQ(year.exits, 3);
    EXPECT_EQ(year.held_at_end, year.held_at_start + year.entries - year.exits);

    // At the start of 2023 only =PT-DEAD, born in 2022, is held; the purchase of March and the
    // birth of June bring the count to 3.
    const MovementBook before = book().read(2023);
    ASSERT_EQ(before.movements.size(), 2u);
    EXPECT_EQ(before.movements[0].ring_number, "PT-SOLD");
    EXPECT_EQ(before.movements[1].ring_number, "PT-HOME");
    EXPECT_EQ(before.held_at_start, 1);
    EXPECT_EQ(before.held_at_end, 3);

    const MovementBook after = book().read(2025);
    EXPECT_TRUE(after.movements.empty());
    EXPECT_EQ(after.held_at_start, year.held_at_end);
    EXPECT_EQ(after.held_at_end, year.held_at_end);
}

// A bird that arrives and leaves on one day is counted in and then out.
TEST_F(MovementBookTest, ASameDayEntryComesBeforeItsExit) {
    clock::FrozenClock frozen(2024, 6, 10);
    BirdData bought = bird("PT-FLIP");
    bought.origin = "Comprada";
    bought.purchase_price = "10";
    bought.purchase_date = "2024-05-05";
    bought.status = "Vendida";
    bought.sale_price = "15";
    bought.sale_date = "2024-05-05";
    // The bird is created already sold, with no update in between. With the sale listed first, a
    // running count would drop to -1 before it returned to 0.
    add(bought);
    const MovementBook year = book().read(2024);
    ASSERT_EQ(year.movements.size(), 2u);
    EXPECT_EQ(year.movements[0].movement, "Compra");
    EXPECT_EQ(year.movements[1].movement, "Venda");
    EXPECT_EQ(year.held_at_end, 0);
}

TEST_F(MovementBookTest, CsvInTheExportsConventions) {
    fill();
    // The folder saida is not created here, so the export has to make it.
    const fs::path target = dir_.path() / "saida" / "livro_2024.csv";
    EXPECT_EQ(book().export_csv(target, 2024), target);
    const std::string bytes = bytes_of(target);
    // The UTF-8 byte order mark, from which spreadsheet programs recognise the encoding of the
    // accented text.
    EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    const Rows rows = python_rows(target);
    // Header, opening balance, nine movements, closing balance: movement i of the book, counted
    // from 0, is row i + 2.
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[0],
              (std::vector<std::string>{"Data", "Movimento", "Anilha", "Espécie", "Sexo",
                                        "Origem / destino", "Preço", "Existência", "Nota"}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"2024-01-01", "Existência no início do ano", "",
                                                 "", "", "", "", "3", ""}));
    EXPECT_EQ(rows[2][8], MovementBookService::NO_DATE_ENTRY);
    EXPECT_EQ(rows[4], (std::vector<std::string>{"2024-02-01", "Compra", "PT-BUY", "Calopsita", "F",
                                                 "Comprada", "30.00", "", ""}));
    // A ring that would run as a formula is written as text.
    EXPECT_EQ(rows[8][2], "'=PT-DEAD");
    EXPECT_EQ(rows[8][8], MovementBookService::NO_DATE_EXIT);
    EXPECT_EQ(rows[11][0], "2024-12-31");
    EXPECT_EQ(rows[11][1], "Existência no fim do ano");
    EXPECT_EQ(rows[11][7], "6");

    // Refused before anything is written: the program's own files, a bad year,
    // no species.
    const auto size = fs::file_size(paths_.DB_PATH);
    EXPECT_EQ(message_of([&] { book().export_csv(paths_.DB_PATH, 2024); }),
              "O ficheiro app.db é a base de dados do programa e não pode ser substituído por "
              "uma exportação.");
    EXPECT_EQ(fs::file_size(paths_.DB_PATH), size);
    // Both refused calls below use this path, so one check at the end covers them.
    const fs::path other = dir_.path() / "saida" / "zero.csv";
    EXPECT_EQ(message_of([&] { book().export_csv(other, 0); }), "Ano inválido.");
    ctx().set_current_collection(std::nullopt);
    EXPECT_EQ(message_of([&] { book().export_csv(other, 2024); }),
              "Nenhuma espécie ativa selecionada.");
    EXPECT_FALSE(fs::exists(other));
}

// The same book as a workbook, as openpyxl reads it: dates, the price and the
// balances as numbers, every text as it is (no apostrophe is needed there).
TEST_F(MovementBookTest, TheWorkbookHoldsTheSameRowsWithDatesAndNumbers) {
    fill();
    const fs::path target = dir_.path() / "saida" / "livro_2024.xlsx";
    EXPECT_EQ(book().export_xlsx(target, 2024), target);
    const nlohmann::json table = python_report("read_table.py", target);
    EXPECT_EQ(table["title"], "Livro de registo 2024");
    const nlohmann::json& rows = table["rows"];
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[0][6], "Preço");
    // The script gives a date cell as an object with a date key and an empty cell as null, so a
    // date stored as plain text would not match.
    EXPECT_EQ(rows[1], nlohmann::json::parse(R"([{"date": "2024-01-01"},
        "Existência no início do ano", null, null, null, null, null, 3, null])"));
    EXPECT_EQ(rows[4], nlohmann::json::parse(R"([{"date": "2024-02-01"}, "Compra", "PT-BUY",
        "Calopsita", "F", "Comprada", 30, null, null])"));
    EXPECT_EQ(rows[8][2], "=PT-DEAD");
    EXPECT_EQ(rows[8][8], MovementBookService::NO_DATE_EXIT);
    EXPECT_EQ(rows[11][7], 6);
    EXPECT_EQ(message_of([&] { book().export_xlsx(paths_.DB_PATH, 2024); }),
              "O ficheiro app.db é a base de dados do programa e não pode ser substituído por "
              "uma exportação.");
}

}  // namespace
}  // namespace plumaris::testing
