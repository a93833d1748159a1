/*
 * Exports birds, clutches and finances as CSV and as Excel and checks that both hold the same
 * rows, then tests the workbook writer on its own. The fixture stores a small set of records whose
 * number and amounts the tests count on. Python readers load both files; each workbook cell is
 * turned into the text the CSV should have and compared with it. Cell types are checked
 * separately, because a number stored as text could otherwise pass.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "domain/clutches/clutch_service.h"
#include "domain/files/file_error.h"
#include "domain/finance/expense_service.h"
#include "domain/finance/revenue_service.h"
#include "domain/pairs/pair_service.h"
#include "domain/xlsx/package_xml.h"
#include "domain/xlsx/workbook_writer.h"
#include "export_fixture.h"
#include "support/records.h"
#include "util/clock.h"
#include "util/errors.h"
#include "workbook_fixture.h"

namespace plumaris {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using Rows = std::vector<std::vector<std::string>>;
using testing::entry;

// On unreadable output the fallback still has an empty "rows" array, so callers find no rows
// instead of a missing key.
json table_of(const fs::path& workbook) {
    const std::string raw = testing::openpyxl_table(workbook);
    try {
        return json::parse(raw);
    } catch (const std::exception&) {
        ADD_FAILURE() << "openpyxl failed: " << raw;
        return json::object({{"rows", json::array()}});
    }
}

Rows csv_rows(const fs::path& file) {
    const std::string raw = testing::python_csv_rows(file);
    try {
        // The conversion is inside the try as well: JSON that is not a list of rows of texts fails
        // the test in the same way as broken JSON.
        return json::parse(raw).get<Rows>();
    } catch (const std::exception&) {
        ADD_FAILURE() << "the CSV reader failed: " << raw;
        return {};
    }
}

// What the CSV file writes of a cell the workbook holds: a number as the
// export's money ("12.50") or count ("3"), a date as its ISO text.
std::string as_csv_text(const json& cell, bool money) {
    if (cell.is_null()) {
        return "";
    }
    // The reader reports a date as an object with a "date" key, which keeps it apart from a text
    // that merely looks like one.
    if (cell.is_object()) {
        return cell.at("date").get<std::string>();
    }
    if (cell.is_number()) {
        char text[64];
        // A number alone does not tell money from a count, so the caller says which: 12.5 becomes
        // "12.50" as money, while 3.0 becomes "3" as a count.
        if (money) {
            std::snprintf(text, sizeof text, "%.2f", cell.get<double>());
        } else {
            std::snprintf(text, sizeof text, "%.0f", cell.get<double>());
        }
        return text;
    }
    return cell.get<std::string>();
}

class WorkbookExportTest : public testing::ExportTest {
  protected:
    // The tests rely on these numbers. Two birds and one clutch give 3 and 2 rows with the header.
    // The year 2024 has three expenses, the bird's purchase and one revenue, so 6 rows with the
    // header. Its expenses are 40 + 0.10 + 0.20 + 12.50 = 52.80. A record added here changes those
    // expectations.
    WorkbookExportTest() {
        BirdData bought = testing::bird_data("Azulão", "M", "PT-AB-12");
        bought.species = "Serinus canaria";
        bought.mutation_visual = "Pérola × Canela";
        bought.birth_date = "2023-04-02";
        bought.origin = "Comprada";
        bought.purchase_price = "12.5";
        bought.purchase_date = "2024-03-01";
        // The line break shows how a list puts a note of several lines into one row.
        bought.notes = "linha 1\nlinha 2";
        male_ = add_bird(bought);
        female_ = add_bird(testing::bird_data("Lua", "F", ""));
        // The order is fixed by the ids: a pair needs both birds, and a clutch needs the pair.
        const auto pair =
            *ctx().pair_service().create_pair(testing::pair_input(male_, female_, "2024-01-10")).id;
        ClutchInput clutch;
        clutch.pair_id = pair;
        clutch.lay_date = "2024-04-05";
        clutch.reg_number = "R-3";
        ctx().clutch_service().create_clutch(clutch);
        auto& expenses = ctx().expense_service();
        auto& revenues = ctx().revenue_service();
        // The semicolon is the CSV separator, so this description only survives if the field is
        // quoted.
        expenses.create_expense(entry("2024-05-01", "Ração", "40", "Sementes; mistura"));
        // A decimal comma is accepted on entry, as a point is in the revenue below.
        expenses.create_expense(entry("2024-12-31", "Veterinário", "0,10"));
        expenses.create_expense(entry("2024-12-31", "Veterinário", "0,20", "Vacina"));
        revenues.create_revenue(entry("2024-06-15", "Prémios", "7.25"));
        // The last day before 2024, to catch a year filter that is off by one day.
        revenues.create_revenue(entry("2023-12-31", "Outros", "99"));
    }

    // The folder is not created here; the exports have to do it.
    fs::path out(const std::string& name) { return dir_.path() / "saida" / name; }

    std::int64_t male_ = 0;
    std::int64_t female_ = 0;
};

// Each list written both ways holds the same rows: the workbook's numbers and
// dates are what the CSV file writes as text, its texts the same texts.
TEST_F(WorkbookExportTest, EachListIsAlsoAWorkbookOfTheCsvRowsWithRealNumbersAndDates) {
    struct Case {
        const char* what;
        std::function<fs::path(const fs::path&)> csv;
        std::function<fs::path(const fs::path&)> xlsx;
        const char* sheet;
        // Counts the header row as well.
        std::size_t rows;
        // Column positions here and in date_columns count from zero, as in the parsed rows.
        std::vector<std::size_t> money_columns;
        std::vector<std::size_t> date_columns;
    };
    const Case cases[] = {
        {"birds",
         [&](const fs::path& f) { return exports().export_birds_csv(f); },
         [&](const fs::path& f) { return exports().export_birds_xlsx(f); },
         "Aves",
         3,
         {10, 12},
         {7, 11, 13}},
        {"clutches",
         [&](const fs::path& f) { return exports().export_clutches_csv(f); },
         [&](const fs::path& f) { return exports().export_clutches_xlsx(f); },
         "Posturas",
         2,
         {},
         {5, 10}},
        {"finances",
         [&](const fs::path& f) { return exports().export_finances_csv(f, 2024); },
         [&](const fs::path& f) { return exports().export_finances_xlsx(f, 2024); },
         "Finanças 2024",
         6,
         {5},
         {2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path csv_file = c.csv(out(std::string(c.what) + ".csv"));
        const fs::path workbook = out(std::string(c.what) + ".xlsx");
        ASSERT_EQ(c.xlsx(workbook), workbook);

        const Rows csv = csv_rows(csv_file);
        const json table = table_of(workbook);
        EXPECT_EQ(table["sheets"], json::array({c.sheet}));
        EXPECT_EQ(table["frozen"], "A2") << "the header stays in sight";
        EXPECT_TRUE(table["header_bold"].get<bool>());
        const json& rows = table["rows"];
        // Both sizes are asserted, not just expected, because the loop below indexes the two
        // tables side by side.
        ASSERT_EQ(rows.size(), c.rows);
        ASSERT_EQ(csv.size(), c.rows);
        // The filter must span header and data. The last column's letter is counted on from 'A',
        // so 17 columns end at Q; this works for up to 26 columns.
        EXPECT_EQ(table["filter"],
                  "A1:" + std::string(1, char('A' + csv[0].size() - 1)) + std::to_string(c.rows));
        for (std::size_t r = 0; r < rows.size(); ++r) {
            ASSERT_EQ(rows[r].size(), csv[r].size()) << "row " << r;
            for (std::size_t col = 0; col < csv[r].size(); ++col) {
                const json& cell = rows[r][col];
                const bool money = std::count(c.money_columns.begin(), c.money_columns.end(), col);
                const bool date = std::count(c.date_columns.begin(), c.date_columns.end(), col);
                // Headers are texts in every column and empty cells have no type, so both are left
                // out. The date check works in both directions: a date column must hold dates, and
                // no other column may.
                if (r > 0 && !cell.is_null()) {
                    EXPECT_EQ(cell.is_object(), date) << "row " << r << " column " << col;
                    if (money) {
                        EXPECT_TRUE(cell.is_number()) << "row " << r << " column " << col;
                    }
                }
                EXPECT_EQ(as_csv_text(cell, money), csv[r][col]) << "row " << r << " col " << col;
            }
        }
    }
}

// The accountant's year: the amounts of the year sum in the workbook as
// numbers, to the cent, and by type; other years stay out.
TEST_F(WorkbookExportTest, TheYearsAmountsSumAsNumbers) {
    const fs::path workbook = out("financas_2024.xlsx");
    exports().export_finances_xlsx(workbook, 2024);
    const json rows = table_of(workbook)["rows"];
    std::map<std::string, double> sums;
    // Row 0 is the header. Column 1 holds the type, 2 the date and 5 the amount.
    for (std::size_t r = 1; r < rows.size(); ++r) {
        ASSERT_TRUE(rows[r][5].is_number()) << rows[r].dump();
        sums[rows[r][1].get<std::string>()] += rows[r][5].get<double>();
        EXPECT_EQ(rows[r][2]["date"].get<std::string>().substr(0, 4), "2024");
    }
    // The bird's purchase is an expense of the year too.
    EXPECT_NEAR(sums["Despesa"], 52.80, 1e-9);
    // The 99 of 31 December 2023 would show up here if the year filter let it in.
    EXPECT_NEAR(sums["Receita"], 7.25, 1e-9);
    // The workbook and the program's own yearly summary must agree on the total.
    EXPECT_NEAR(sums["Despesa"], ctx().expense_service().get_summary(2024).total_amount, 1e-9);
    // Two expenses share this date, so only the date is checked and not which of them comes first.
    EXPECT_EQ(rows[1][2], json::object({{"date", "2024-12-31"}})) << "latest first";
}

// What another program stored where a number or a date belongs is written as
// the text it is, not lost and not turned into a wrong figure.
TEST_F(WorkbookExportTest, TextsStoredWhereNumbersOrDatesBelongStayTexts) {
    // Written straight to the database, past the service and its input checks. The price has a
    // decimal comma, the date is not in ISO form, and the sale price is a plain number as a
    // contrast.
    ctx().db().connect()->exec(
        "UPDATE birds SET purchase_price = '12,5', sale_price = 40, "
        "birth_date = '02/04/2023' WHERE id = " +
        std::to_string(male_));
    const fs::path workbook = out("aves.xlsx");
    exports().export_birds_xlsx(workbook);
    const json rows = table_of(workbook)["rows"];
    const json* azulao = nullptr;
    // Looked up by name, so the test does not depend on the order of the list.
    for (const auto& row : rows) {
        if (row[1] == "Azulão") {
            azulao = &row;
        }
    }
    ASSERT_NE(azulao, nullptr);
    EXPECT_EQ((*azulao)[7], "02/04/2023");
    // Stays text: reading it as 12 or as 125 would put a wrong amount in the list.
    EXPECT_EQ((*azulao)[10], "12,5");
    EXPECT_EQ((*azulao)[12], 40);
    EXPECT_EQ((*azulao)[3], "Serinus canaria");
    // In the list the line break becomes a space, which keeps the note on one line.
    EXPECT_EQ((*azulao)[16], "linha 1 linha 2");
}

// The spreadsheet calendar counts a 29 February 1900 that never existed as day 60, so numbering is
// only reliable from 1 March 1900, day 61, and earlier dates are refused. From there it is plain
// counting: 2024-01-01 is 45292, and 59 days later 2024-02-29 is 45351. Blanks around a date are
// accepted; impossible days, missing zeros and other orders are not.
TEST(WorkbookWriter, DatesCountFromTheSpreadsheetsEpoch) {
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"1900-03-01", 61},           {"1970-01-01", 25569},      {"2024-01-01", 45292},
        {"2024-02-29", 45351},        {" 2024-12-31 ", 45657},    {"1900-02-28", std::nullopt},
        {"2024-02-30", std::nullopt}, {"2024-3-5", std::nullopt}, {"01/02/2024", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, serial] : cases) {
        EXPECT_EQ(xlsx::date_serial(text), serial) << text;
    }
}

// A workbook that cannot be written leaves the earlier file and no temporary.
TEST(WorkbookWriter, AFailedWriteLeavesTheEarlierFile) {
    testing::TempDir dir;
    const fs::path target = dir.path() / "livro.xlsx";
    std::ofstream(target) << "anterior";
    const xlsx::Table table{"Aves", {{"ID", xlsx::ColumnKind::whole, 6}}, {{1.0}}};
    // Without write permission on the folder, no file can be created in it or renamed into place.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    const bool root = ::geteuid() == 0;  // root writes anyway: nothing to prove there
    if (!root) {
        EXPECT_THROW(xlsx::write_table(target, table), FileError);
    }
    // Given back before the checks and whether or not the write was tried, since the rest of the
    // test and the removal of the folder need it.
    fs::permissions(dir.path(), fs::perms::owner_all);
    if (!root) {
        EXPECT_EQ(testing::read_bytes(target), "anterior");
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    }
    // A folder in the target's place cannot become a workbook either.
    fs::create_directory(dir.path() / "pasta.xlsx");
    EXPECT_THROW(xlsx::write_table(dir.path() / "pasta.xlsx", table), FileError);
    // The workbook and the folder "pasta.xlsx", with no temporary beside them.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
    // The same table now succeeds, which shows that the failures above came from the target and
    // not from the data.
    xlsx::write_table(target, table);
    EXPECT_EQ(table_of(target)["rows"], json::parse(R"([["ID"], [1]])"));
}

}  // namespace
}  // namespace plumaris
