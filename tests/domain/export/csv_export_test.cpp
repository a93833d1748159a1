/*
 * Exports birds, clutches and finances to CSV and checks the bytes and the parsed rows. Most tests
 * store records through the services, sometimes alter them with SQL to reach values the services
 * would not store, export to a temporary folder and read the file back with a separate CSV reader.
 * Others check that an export is refused when its target belongs to the program or no species is
 * selected. The last group tests the field rules and the file writer directly, including that a
 * target is replaced only by a finished file.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>

#include "domain/clutches/breeding_figures.h"
#include "domain/clutches/clutch_service.h"
#include "domain/files/csv_writer.h"
#include "domain/files/file_error.h"
#include "domain/finance/expense_service.h"
#include "domain/finance/revenue_service.h"
#include "domain/pairs/pair_service.h"
#include "export_fixture.h"
#include "support/records.h"
#include "util/clock.h"
#include "util/errors.h"
#include "util/path_text.h"
#include "workbook_fixture.h"

namespace plumaris {
namespace {

namespace fs = std::filesystem;
using ::testing::StartsWith;
using Rows = std::vector<std::vector<std::string>>;
using testing::entry;

// Expects the reader to answer with JSON, an array of rows that are arrays of strings. If that
// cannot be parsed, the raw answer is reported and no rows are returned, so the caller's check on
// the row count stops the test.
Rows parsed_rows(const fs::path& file) {
    std::string raw = testing::python_csv_rows(file);
    try {
        return nlohmann::json::parse(raw).get<Rows>();
    } catch (const std::exception&) {
        ADD_FAILURE() << "the CSV reader failed: " << raw;
        return {};
    }
}

// Every record ends in CRLF and no line feed stands alone outside quotes.
void expect_crlf_records(const std::string& bytes) {
    // Each quote flips the state. A doubled quote inside a field flips it twice and so changes
    // nothing, which lets this simple toggle follow escaped text.
    bool quoted = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '"') {
            quoted = !quoted;
        } else if (bytes[i] == '\n' && !quoted) {
            // A fatal assertion leaves only this helper, not the test that called it.
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare line feed at " << i;
        }
    }
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
}

class CsvExportTest : public testing::ExportTest {
  protected:
    // Only builds the path and does not create the folder "saida". The test without a species
    // relies on that: it checks that a refused export has not made the folder.
    fs::path out(const std::string& name) { return dir_.path() / "saida" / name; }
};

TEST_F(CsvExportTest, BirdsFileHoldsTheActiveStockWithQuotingMoneyAndFlatNotes) {
    BirdData quoted;
    // Holds both the separator and quotes, so the field has to be quoted as a whole with each
    // inner quote doubled.
    quoted.name = "Piu; o \"Rei\"";
    quoted.ring_number = "PT-001";
    quoted.sex = "M";
    quoted.origin = "Comprada";
    quoted.purchase_price = "12.5";
    quoted.purchase_date = "2024-03-01";
    quoted.notes = "  primeira linha\nsegunda linha \n";
    std::int64_t first = add_bird(quoted);
    BirdData plain;
    plain.name = "Amarelo";
    plain.species = "Serinus canaria";
    std::int64_t second = add_bird(plain);
    // A copy of the plain bird that differs by being sold. It must stay out of the file, which
    // leaves the header and two rows.
    BirdData sold = plain;
    sold.name = "Vendido";
    sold.status = "Vendida";
    sold.sale_price = "40";
    sold.sale_date = "2024-05-01";
    add_bird(sold);

    fs::path file = out("aves.csv");
    EXPECT_EQ(exports().export_birds_csv(file), file);

    std::string bytes = testing::read_bytes(file);
    // The three bytes in front are the UTF-8 byte order mark, by which spreadsheets recognise the
    // encoding. The fields are separated by semicolons, not commas.
    EXPECT_THAT(bytes, StartsWith("\xEF\xBB\xBF"
                                  "ID;Nome;Anilha;Espécie;Mutação visual;Mutação genética;Sexo;"
                                  "Nascimento;Estado;Origem;Preço compra;Data compra;Preço venda;"
                                  "Data venda;Nº gaiola;CITES;Notas\r\n"));
    EXPECT_NE(bytes.find(";\"Piu; o \"\"Rei\"\"\";PT-001;"), std::string::npos) << bytes;
    expect_crlf_records(bytes);

    Rows rows = parsed_rows(file);
    ASSERT_EQ(rows.size(), 3u) << "header and the two active birds";
    // Keyed by the id in column 0, so the test does not depend on the order of the birds in the
    // file.
    std::map<std::string, std::vector<std::string>> by_id;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 17u);
        by_id[rows[i][0]] = rows[i];
    }
    const auto& a = by_id[std::to_string(first)];
    EXPECT_EQ(a[1], "Piu; o \"Rei\"");
    EXPECT_EQ(a[6], "M");
    // Stored from "12.5" and written with two decimals.
    EXPECT_EQ(a[10], "12.50");
    EXPECT_EQ(a[11], "2024-03-01");
    // The outer blanks and the last line break are trimmed, and the inner break becomes one space,
    // so a note stays on one line.
    EXPECT_EQ(a[16], "primeira linha segunda linha");
    const auto& b = by_id[std::to_string(second)];
    EXPECT_EQ(b[3], "Serinus canaria");
    EXPECT_EQ(b[10], "") << "no purchase price, no money";
    EXPECT_EQ(b[12], "");
}

TEST_F(CsvExportTest, ClutchesFileCarriesTheListFiguresNewestFirst) {
    // Fixes today at 10 June 2025, so the expected hatch on 20 June below stays in the future
    // whenever the test runs.
    clock::FrozenClock frozen(2025, 6, 10);
    auto bird = [&](const std::string& name, const std::string& sex) {
        return add_bird(testing::bird_data(name, sex));
    };
    auto pair = [&](std::int64_t male, std::int64_t female) {
        return *ctx()
                    .pair_service()
                    .create_pair(testing::pair_input(male, female, "2025-01-01"))
                    .id;
    };
    std::int64_t unnamed = bird("Sem nome", "M");
    std::int64_t first_pair = pair(bird("Zeus", "M"), bird("Hera", "F"));
    std::int64_t second_pair = pair(unnamed, bird("Íris", "F"));
    // The name is emptied in the table after the pair is made. The pair column then falls back to
    // "Macho" for the nameless male, giving "Macho x Íris".
    ctx().db().connect()->exec("UPDATE birds SET name = '' WHERE id = " + std::to_string(unnamed));

    ClutchInput older;
    older.pair_id = first_pair;
    older.reg_number = "R1";
    older.viveiro_no = "V2";
    older.ninhada_no = "3";
    older.lay_date = "2025-05-01";
    older.incubation_days = "18";
    older.notes = "ovos claros\nvigiar";
    // Three eggs in different states: one hatched, one with an expected hatch date and one with
    // only a lay date. The row below must count 3 eggs and 1 hatched.
    older.eggs = {EggInput{.lay_date = "2025-05-01",
                           .hatch_date = "2025-05-19",
                           .ring_number = "PT-Y-1",
                           .sex = "M",
                           .egg_status = "Fecundado",
                           .bird_status = "Nasceu"},
                  EggInput{.lay_date = "2025-05-03", .expected_hatch_date = "2025-06-20"},
                  EggInput{.lay_date = "2025-05-05"}};
    auto& clutches = ctx().clutch_service();
    std::int64_t older_id = *clutches.create_clutch(older).id;
    ClutchInput newer;
    newer.pair_id = second_pair;
    newer.lay_date = "2025-06-01";
    std::int64_t newer_id = *clutches.create_clutch(newer).id;
    // Stores a zero period directly in the table; the export has to leave that column blank
    // instead of writing 0.
    ctx().db().connect()->exec("UPDATE clutches SET incubation_days = 0 WHERE id = " +
                               std::to_string(newer_id));

    fs::path file = out("posturas.csv");
    exports().export_clutches_csv(file);

    Rows rows = parsed_rows(file);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"ID postura", "Casal", "Registo", "Viveiro",
                                                 "Ninhada", "Data postura", "Incubação (dias)",
                                                 "Nº ovos", "Nº nascidos", "Por criar",
                                                 "Próx. eclosão", "Estado", "Notas"}));
    // The clutch laid later was also stored later, so its lay date and its id both put it first.
    EXPECT_EQ(rows[1][0], std::to_string(newer_id));
    EXPECT_EQ(rows[1][1], "Macho x Íris");
    EXPECT_EQ(rows[1][6], "") << "no incubation days";
    EXPECT_EQ(rows[1][7], "0");

    // The figures are those the service gives for that clutch on its own.
    ClutchListMetrics metrics =
        ctx().breeding_figures().get_clutch_list_metrics(*clutches.get_clutch(older_id));
    EXPECT_EQ(rows[2],
              (std::vector<std::string>{std::to_string(older_id), "Zeus x Hera", "R1", "V2", "3",
                                        "2025-05-01", "18", "3", "1", "1", metrics.next_hatch_date,
                                        metrics.status, "ovos claros vigiar"}));
    // Without these two checks the comparison above would also pass if the service and the file
    // both gave empty text.
    EXPECT_FALSE(metrics.status.empty());
    EXPECT_FALSE(metrics.next_hatch_date.empty());
    expect_crlf_records(testing::read_bytes(file));
}

TEST_F(CsvExportTest, FinancesAreOrderedByDateThenIdWithExpensesFirstOnTies) {
    auto& expenses = ctx().expense_service();
    auto& revenues = ctx().revenue_service();
    // Expenses and revenues are numbered separately, so both have an id 1 and an id 2. That is
    // what makes the ties below possible.
    expenses.create_expense(entry("2024-05-01", "Ração", "40", "Sementes; mistura"));
    revenues.create_revenue(entry("2024-05-01", "Outros", "7.25"));
    expenses.create_expense(entry("2024-06-01", "Veterinário", "12.3"));
    revenues.create_revenue(entry("2024-05-01", "Outros", "3"));
    // Falls in 2023 and is left out by the export for 2024, so four movements remain under the
    // header.
    expenses.create_expense(entry("2023-12-31", "Ração", "1"));

    fs::path file = out("financas.csv");
    exports().export_finances_csv(file, 2024);

    Rows rows = parsed_rows(file);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"ID", "Tipo", "Data", "Categoria", "Descrição",
                                                 "Valor", "Ave associada", "Anilha", "Notas"}));
    std::vector<std::string> order;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        order.push_back(rows[i][1] + " " + rows[i][0] + " " + rows[i][2] + " " + rows[i][5]);
    }
    // The newest date comes first. Within 1 May the higher id leads, so revenue 2 stands before
    // both records with id 1. Only that last pair ties on date and id, and there the expense goes
    // before the revenue.
    EXPECT_EQ(order, (std::vector<std::string>{
                         "Despesa 2 2024-06-01 12.30", "Receita 2 2024-05-01 3.00",
                         "Despesa 1 2024-05-01 40.00", "Receita 1 2024-05-01 7.25"}));
    // Row 3 is expense 1. Its semicolon must come back as text and not split the field.
    EXPECT_EQ(rows[3][4], "Sementes; mistura");
    expect_crlf_records(testing::read_bytes(file));
}

TEST_F(CsvExportTest, FinanceRowsNameTheirBird) {
    BirdData bought;
    bought.name = "Azul";
    bought.ring_number = "A-7";
    bought.origin = "Comprada";
    bought.purchase_price = "25";
    bought.purchase_date = "2024-02-02";
    // No expense is entered by hand. The purchase price and date alone must give the expense row
    // checked below, carrying the bird's name and ring.
    add_bird(bought);

    fs::path file = out("financas.csv");
    exports().export_finances_csv(file, 2024);
    Rows rows = parsed_rows(file);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][1], "Despesa");
    EXPECT_EQ(rows[1][5], "25.00");
    EXPECT_EQ(rows[1][6], "Azul");
    EXPECT_EQ(rows[1][7], "A-7");
}

TEST_F(CsvExportTest, AYearWithoutMovementsGivesTheHeaderOnly) {
    clock::FrozenClock frozen(2025, 7, 1);
    ctx().expense_service().create_expense(entry("2024-05-01", "Ração", "40"));
    // Neither a missing year nor 0 means all years: with today in 2025 the expense of 2024 stays
    // out both times. The second pass writes over the file of the first.
    for (std::optional<int> year : {std::optional<int>(), std::optional<int>(0)}) {
        fs::path file = out("financas.csv");
        exports().export_finances_csv(file, year);
        EXPECT_EQ(testing::read_bytes(file),
                  "\xEF\xBB\xBF"
                  "ID;Tipo;Data;Categoria;Descrição;Valor;Ave associada;Anilha;Notas\r\n");
    }
}

// A spreadsheet runs a field that starts like a formula; every text column is
// given a leading apostrophe then, while ids, money and dates stay as they are.
TEST_F(CsvExportTest, FormulaLikeTextIsNeutralisedAndNumbersAndDatesAreNot) {
    BirdData hostile;
    hostile.name = "=1+1";
    hostile.ring_number = "+351 PT";
    hostile.mutation_visual = "@SUM(A1)";
    // The equals sign is not at the start, so this one must come out unchanged.
    hostile.mutation_genetic = "a=b";
    hostile.birth_date = "2024-03-01";
    hostile.notes = "-2+3\nsegunda";
    std::int64_t id = add_bird(hostile);
    // Older data may keep what the form trims away; and a negative price is no text.
    ctx().db().connect()->exec(
        "UPDATE birds SET cites_name = char(9) || '=cmd', cage_no = "
        "char(13) || '-1', purchase_price = -5 WHERE id = " +
        std::to_string(id));
    ctx().expense_service().create_expense(entry("2024-05-01", "Ração", "5", "=HYPERLINK(\"x\")"));

    fs::path birds_file = out("aves.csv");
    exports().export_birds_csv(birds_file);
    Rows birds_rows = parsed_rows(birds_file);
    ASSERT_EQ(birds_rows.size(), 2u);
    // The price is a stored number, so -5.00 keeps its minus without an apostrophe, while the note
    // starting with -2 gets one. The note is also flattened, its line break turned into a space.
    EXPECT_EQ(birds_rows[1],
              (std::vector<std::string>{std::to_string(id), "'=1+1", "'+351 PT", "", "'@SUM(A1)",
                                        "a=b", "U", "2024-03-01", "Ativa", "", "-5.00", "", "", "",
                                        "'\r-1", "'\t=cmd", "'-2+3 segunda"}));

    fs::path finances_file = out("financas.csv");
    exports().export_finances_csv(finances_file, 2024);
    Rows finance_rows = parsed_rows(finances_file);
    ASSERT_EQ(finance_rows.size(), 2u);
    EXPECT_EQ(finance_rows[1][2], "2024-05-01");
    EXPECT_EQ(finance_rows[1][4], "'=HYPERLINK(\"x\")");
    EXPECT_EQ(finance_rows[1][5], "5.00");
}

// A register written by another program: prices kept as text, an incubation
// period left empty, notes with Windows line breaks. Each value is written as it
// lies in the file, not as the records would default it.
TEST_F(CsvExportTest, ValuesStoredByAnotherProgramAreWrittenAsTheyAre) {
    const std::int64_t bird = add_bird(testing::bird_data("Kiwi", "M", "PT-1"));
    const std::int64_t other = add_bird(testing::bird_data("Lima", "F", "PT-2"));
    const std::int64_t third = add_bird(testing::bird_data("Mel", "F", "PT-3"));
    auto exec = [&](const std::string& sql) { ctx().db().connect()->exec(sql); };
    // Written first: pairing the birds rewrites them through the program.
    const std::int64_t pair_id =
        *ctx().pair_service().create_pair(testing::pair_input(bird, other, "2025-01-01")).id;
    ClutchInput clutch;
    clutch.pair_id = pair_id;
    clutch.lay_date = "2025-05-01";
    const std::int64_t clutch_id = *ctx().clutch_service().create_clutch(clutch).id;
    // '12,5' and 'abc' are text in money columns and must come out unchanged, not converted or
    // dropped. The note mixes CRLF with a lone CR, and each counts as one break and gives one
    // space.
    exec(
        "UPDATE birds SET purchase_price = '12,5', sale_price = 'abc', notes = "
        "'linha 1' || char(13, 10) || 'linha 2' || char(13) || 'linha 3' WHERE id = " +
        std::to_string(bird));
    // 40 is a real number, so unlike the text prices it is written with two decimals. An empty
    // text price stays empty.
    exec("UPDATE birds SET purchase_price = '', sale_price = 40 WHERE id = " +
         std::to_string(other));
    // Text in a money column is still text: '=1+1' gets the apostrophe that a negative number does
    // not.
    exec("UPDATE birds SET purchase_price = NULL, sale_price = '=1+1' WHERE id = " +
         std::to_string(third));
    exec("UPDATE clutches SET incubation_days = NULL WHERE id = " + std::to_string(clutch_id));

    fs::path birds_file = out("aves.csv");
    exports().export_birds_csv(birds_file);
    Rows rows = parsed_rows(birds_file);
    ASSERT_EQ(rows.size(), 4u);
    // The header lands here too, under "Nome", which does no harm because the birds are looked up
    // by their own names.
    std::map<std::string, std::vector<std::string>> by_name;
    for (const auto& row : rows) {
        by_name[row[1]] = row;
    }
    EXPECT_EQ(by_name["Kiwi"][10], "12,5");
    EXPECT_EQ(by_name["Kiwi"][12], "abc");
    EXPECT_EQ(by_name["Kiwi"][16], "linha 1 linha 2 linha 3");
    EXPECT_EQ(by_name["Lima"][10], "");
    EXPECT_EQ(by_name["Lima"][12], "40.00");
    EXPECT_EQ(by_name["Mel"][10], "");
    EXPECT_EQ(by_name["Mel"][12], "'=1+1");

    fs::path clutches_file = out("posturas.csv");
    exports().export_clutches_csv(clutches_file);
    Rows clutch_rows = parsed_rows(clutches_file);
    ASSERT_EQ(clutch_rows.size(), 2u);
    EXPECT_EQ(clutch_rows[1][6], "");
}

// Text stored before the services refused it reaches the file as valid UTF-8.
TEST_F(CsvExportTest, BytesThatAreNoTextAreWrittenAsReplacementCharacters) {
    BirdData bird;
    bird.name = "Kiwi";
    std::int64_t id = add_bird(bird);
    // The cast from a blob puts raw bytes into a text column. In the note, ff never occurs in
    // UTF-8 and the final c3 announces a second byte that does not follow; 41 and 42 are the
    // letters A and B.
    ctx().db().connect()->exec(
        "UPDATE birds SET notes = CAST(x'41ff42c3' AS TEXT), name = "
        "CAST(x'4b00' AS TEXT) || 'iwi' WHERE id = " +
        std::to_string(id));
    fs::path file = out("aves.csv");
    exports().export_birds_csv(file);
    Rows rows = parsed_rows(file);  // the reader decodes UTF-8 strictly
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][16], "A\uFFFDB\uFFFD");
    // A NUL is valid UTF-8, yet it is replaced as well. The letters after it must survive, so the
    // name may not be cut off at the NUL.
    EXPECT_EQ(rows[1][1], "K\uFFFDiwi") << "a NUL byte";
}

// An export never replaces the program's own data, however the path names it.
TEST_F(CsvExportTest, TargetsThatAreTheProgramsOwnFilesAreRefused) {
    const fs::path elsewhere = dir_.path() / "outra";
    fs::create_directories(elsewhere);
    fs::create_directories(paths_.BACKUP_DIR / "antigos");
    // These links give the database, the backups and the logs a second path outside the data
    // folder. A check that only compared path text would let them through.
    fs::create_symlink(paths_.DB_PATH, elsewhere / "ligacao.csv");
    fs::create_directory_symlink(paths_.BACKUP_DIR, elsewhere / "copias");
    fs::create_directory_symlink(paths_.LOG_DIR, elsewhere / "registos");
    // The program's own files as a running program leaves them.
    std::ofstream(paths_.LOCK_PATH) << "1\n";
    std::ofstream(paths_.DATA_DIR / "window_state.json") << "{}";
    std::ofstream(paths_.LOG_DIR / "plumaris.log") << "registo\n";
    std::ofstream(paths_.PHOTO_DIR / "ave_1.png") << "png";
    fs::create_directories(paths_.ASSETS_DIR / "templates");
    // The bird sheet export looks a bird up by its ring, so PT-1 has to exist for that export to
    // have something to write.
    BirdData ringed;
    ringed.ring_number = "PT-1";
    add_bird(ringed);
    const auto db_size = fs::file_size(paths_.DB_PATH);

    const std::string database =
        " é a base de dados do programa e não pode ser substituído por "
        "uma exportação.";
    const std::string journal =
        " pertence à base de dados do programa e não pode ser "
        "substituído por uma exportação.";
    const std::string backups =
        " ficaria na pasta das cópias de segurança, que não pode receber "
        "exportações.";
    const std::string data =
        " ficaria na pasta de dados do programa, que não pode receber exportações. Escolhe "
        "outra pasta.";
    const std::string program =
        " ficaria numa pasta do próprio programa, que não pode receber exportações. Escolhe "
        "outra pasta.";
    // Each target is paired with its whole message. The message names the file as the caller wrote
    // it: the link to app.db is reported as ligacao.csv. The -journal, -wal and -shm names are
    // those SQLite gives the files it keeps beside a database. Several targets do not exist yet,
    // such as plumaris.log.3, and are refused for the folder they would be in.
    const std::pair<fs::path, std::string> cases[] = {
        {paths_.DB_PATH, "O ficheiro app.db" + database},
        {paths_.DATA_DIR / "backups" / ".." / "app.db", "O ficheiro app.db" + database},
        {elsewhere / "ligacao.csv", "O ficheiro ligacao.csv" + database},
        {paths_.DB_PATH.string() + "-journal", "O ficheiro app.db-journal" + journal},
        {paths_.DB_PATH.string() + "-wal", "O ficheiro app.db-wal" + journal},
        {paths_.DB_PATH.string() + "-shm", "O ficheiro app.db-shm" + journal},
        {paths_.BACKUP_DIR / "aves.csv", "O ficheiro aves.csv" + backups},
        {paths_.BACKUP_DIR / "antigos" / "aves.csv", "O ficheiro aves.csv" + backups},
        {elsewhere / "copias" / "aves.csv", "O ficheiro aves.csv" + backups},
        // Over the lock a second copy of the program could open the same register.
        {paths_.LOCK_PATH, "O ficheiro plumaris.lock" + data},
        {paths_.DATA_DIR / "window_state.json", "O ficheiro window_state.json" + data},
        {paths_.LOG_DIR / "plumaris.log", "O ficheiro plumaris.log" + data},
        {paths_.LOG_DIR / "plumaris.log.3", "O ficheiro plumaris.log.3" + data},
        {elsewhere / "registos" / "plumaris.log", "O ficheiro plumaris.log" + data},
        {paths_.PHOTO_DIR / "ave_1.png", "O ficheiro ave_1.png" + data},
        {paths_.EXPORT_DIR / "aves.csv", "O ficheiro aves.csv" + data},
        {paths_.DATA_DIR / "nova" / "aves.csv", "O ficheiro aves.csv" + data},
        {paths_.DATA_DIR, "O ficheiro data" + data},
        {paths_.ASSETS_DIR / "templates" / "aves.csv", "O ficheiro aves.csv" + program},
    };
    // Runs every target through five exports, CSV, workbook and bird sheet, so that no format
    // skips the check. A different kind of exception is not caught here and fails the test.
    for (const auto& [target, message] : cases) {
        SCOPED_TRACE(target.string());
        for (const auto& run : std::vector<std::function<void()>>{
                 [&] { exports().export_birds_csv(target); },
                 [&] { exports().export_finances_csv(target); },
                 [&] { exports().export_birds_xlsx(target); },
                 [&] { exports().export_finances_xlsx(target, 2024); },
                 [&] {
                     exports().export_bird_template_by_ring("PT-1", target, default_template());
                 }}) {
            try {
                run();
                ADD_FAILURE() << "exported";
            } catch (const ValidationError& e) {
                EXPECT_EQ(e.what(), message);
            }
        }
    }
    // The message alone does not prove that nothing was written, so the size of the database and
    // the content of the backup folder are compared too.
    EXPECT_EQ(fs::file_size(paths_.DB_PATH), db_size);
    EXPECT_FALSE(fs::exists(paths_.DB_PATH.string() + "-wal"));
    EXPECT_EQ(std::distance(fs::recursive_directory_iterator(paths_.BACKUP_DIR),
                            fs::recursive_directory_iterator()),
              1)
        << "only the folder made above";
    EXPECT_NO_THROW(exports().export_birds_csv(elsewhere / "app.db")) << "another folder's app.db";
}

TEST_F(CsvExportTest, WithoutASpeciesNothingIsWritten) {
    // Leaves no species selected, the state in which each of the exports below must refuse to
    // start.
    ctx().set_current_collection(std::nullopt);
    struct Case {
        std::string label;
        std::function<void(const fs::path&)> run;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"birds, no species", [&](const fs::path& f) { exports().export_birds_csv(f); },
         "Nenhuma espécie ativa selecionada."},
        {"clutches, no species", [&](const fs::path& f) { exports().export_clutches_csv(f); },
         "Nenhuma espécie ativa selecionada."},
        {"finances, no species", [&](const fs::path& f) { exports().export_finances_csv(f); },
         "Nenhuma espécie ativa selecionada."},
        {"birds workbook", [&](const fs::path& f) { exports().export_birds_xlsx(f); },
         "Nenhuma espécie ativa selecionada."},
        {"clutches workbook", [&](const fs::path& f) { exports().export_clutches_xlsx(f); },
         "Nenhuma espécie ativa selecionada."},
        {"finances workbook", [&](const fs::path& f) { exports().export_finances_xlsx(f); },
         "Nenhuma espécie ativa selecionada."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        fs::path file = out("nada.csv");
        try {
            c.run(file);
            ADD_FAILURE() << "exported";
        } catch (const ValidationError& e) {
            EXPECT_STREQ(e.what(), c.message.c_str());
        }
        // Not even the target folder may appear, so the species has to be checked before anything
        // is created on disk.
        EXPECT_FALSE(fs::exists(file.parent_path()));
    }
}

TEST(CsvFormat, FieldsAreQuotedOnlyWhenNeeded) {
    // A semicolon, a quote, a line feed or a carriage return each bring quotes around the field.
    // Plain and empty fields stay bare.
    const std::pair<std::string, std::string> cases[] = {
        {"simples", "simples"},
        {"a;b", "\"a;b\""},
        {"diz \"olá\"", "\"diz \"\"olá\"\"\""},
        {"um\ndois", "\"um\ndois\""},
        {"um\rdois", "\"um\rdois\""},
        {"", ""},
    };
    for (const auto& [field, written] : cases) {
        EXPECT_EQ(csv::quote_field(field), written);
    }
    EXPECT_EQ(csv::money(40.0), "40.00");
    EXPECT_EQ(csv::money(12.5), "12.50");
    // A missing amount gives an empty field, not 0.00.
    EXPECT_EQ(csv::money(std::nullopt), "");
    EXPECT_EQ(csv::flatten_notes("\t a\nb\n\n"), "a b");
    // CRLF counts as one break and gives one space. In "\n\r" the order is reversed, so these are
    // two breaks and give the two spaces before d.
    EXPECT_EQ(csv::flatten_notes("a\r\nb\rc\n\rd"), "a b c  d");
}

TEST(CsvFormat, TextThatWouldStartAFormulaGetsAnApostrophe) {
    // Leading blanks and tabs are looked through: " \t=x" gets its apostrophe at the very front
    // and keeps its blanks. "-5.00" is marked here because it is passed as text; amounts go
    // through csv::money instead.
    const std::pair<std::string, std::string> texts[] = {
        {"=1+1", "'=1+1"},   {"+351", "'+351"}, {"-5.00", "'-5.00"}, {"@x", "'@x"},
        {" \t=x", "' \t=x"}, {"\r-1", "'\r-1"}, {"a=b", "a=b"},      {"", ""},
        {"5", "5"},
    };
    for (const auto& [value, written] : texts) {
        EXPECT_EQ(csv::text(value), written) << value;
    }
    EXPECT_EQ(csv::date("2024-03-01"), "2024-03-01");
    EXPECT_EQ(csv::date(""), "");
    EXPECT_EQ(csv::date("=1"), "'=1") << "a free text in a date column is text";
}

TEST(CsvFormat, AFileThatCannotBeWrittenGivesAPortugueseSentenceAndNoLeftover) {
    testing::TempDir dir;
    fs::create_directory(dir.path() / "pasta");
    // A regular file that two of the cases use as if it were a folder, so the path below it cannot
    // be opened.
    std::ofstream(dir.path() / "ficheiro") << "x";
    // The last name mixes accents, Greek and a symbol, and must come back unharmed in the message.
    const std::pair<fs::path, std::string> cases[] = {
        {dir.path() / "pasta",
         "Não foi possível gravar o ficheiro pasta: já existe uma pasta "
         "com esse nome."},
        {dir.path() / "ficheiro" / "aves.csv",
         "Não foi possível gravar o ficheiro aves.csv: a pasta não existe."},
        {dir.path() / "ficheiro" / path_of_utf8("Criação β ✓.csv"),
         "Não foi possível gravar o ficheiro Criação β ✓.csv: a pasta não existe."},
    };
    for (const auto& [target, message] : cases) {
        try {
            // Opening, writing and closing share one try block, so the test does not fix which of
            // them reports the failure, only that the message is right.
            csv::Writer writer(target);
            writer.write_record({"1"});
            writer.close();
            ADD_FAILURE() << "written";
        } catch (const FileError& e) {
            EXPECT_EQ(e.what(), message);
        }
    }
    // Only "pasta" and "ficheiro" remain, so a failed write leaves no temporary file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{}), 2);
}

TEST(CsvFormat, AnInterruptedExportLeavesTheEarlierFileWhole) {
    testing::TempDir dir;
    const fs::path file = dir.path() / "aves.csv";
    {
        csv::Writer writer(file);
        writer.write_record({"id", "nome"});
        writer.close();
    }
    const auto complete = fs::file_size(file);
    {
        csv::Writer writer(file);
        // This record is one character shorter than "id;nome", so the size check below would
        // notice if it had replaced the first file.
        writer.write_record({"1", "Kiwi"});
        // Abandoned before close, as when reading the next rows fails.
    }
    EXPECT_EQ(fs::file_size(file), complete);
    // One entry means that the abandoned writer also removed whatever it had written on the side.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator{}), 1);
}

}  // namespace
}  // namespace plumaris
