/*
 * Checks the small readers that turn one cell into a value: dates, spreadsheet day numbers, sex,
 * prices, formula-like text and workbook number formats. Each test goes through a table of inputs
 * and expected results, and names the input when one fails. Readers that refuse a cell do so by
 * throwing, and message_of turns that into a text to compare, empty when nothing was thrown.
 */
#include <gtest/gtest.h>

#include <string>

#include "domain/import/import_values.h"
#include "domain/import/number_formats.h"
#include "support/message_of.h"
#include "util/errors.h"

namespace plumaris::bird_import {
namespace {

using plumaris::testing::message_of;

// Decides the century of a two-digit year: 26 gives 2026, while 27 would lie ahead and gives 1927.
constexpr int THIS_YEAR = 2026;
// Starts with a space because it follows the quoted value in the message. The date test also uses
// that space to tell a refusal from a date.
const std::string FORMS = " não é uma data: usa AAAA-MM-DD, DD/MM/AAAA ou DD-MM-AA.";

TEST(ImportValues, DatesInTheFormsBreedersWrite) {
    struct Case {
        std::string text;
        std::string expected;  // the ISO date, or the sentence after the quoted value
    };
    // Plain numbers are split by size. 2019 is taken for a year without day and month, 10000 and
    // 45356 for day numbers, and 999 and 2958466 for neither. Text after the date is accepted when
    // it is a time of day, but not when it is a word such as depois.
    const Case cases[] = {
        {"", ""},
        {"   ", ""},
        {"2024-03-05", "2024-03-05"},
        {"2024-3-5", "2024-03-05"},
        {"2024/03/05", "2024-03-05"},
        {"05/03/2024", "2024-03-05"},
        {"5/3/2024", "2024-03-05"},
        {"05-03-2024", "2024-03-05"},
        {"05.03.2024", "2024-03-05"},
        {" 05/03/2024 ", "2024-03-05"},
        {"05-03-24", "2024-03-05"},
        {"05/03/26", "2026-03-05"},  // this year
        {"05-03-27", "1927-03-05"},  // a year ahead would be no birth date
        {"05-03-98", "1998-03-05"},
        {"29/02/2024", "2024-02-29"},
        {"2024-03-05 00:00:00", "2024-03-05"},  // as some programs write a date cell
        {"05/03/2024 14:30", "2024-03-05"},
        {"2024-03-05T10:00:00.000", "2024-03-05"},
        {"45356", "2024-03-05"},     // a spreadsheet's day number
        {"45356,75", "2024-03-05"},  // with the time of day
        {"10000", "1927-05-18"},
        {"31/02/2024", " não existe no calendário."},
        {"29-02-23", " não existe no calendário."},
        {"2024-13-01", " não existe no calendário."},
        {"00/01/2024", " não existe no calendário."},
        {"0000-01-01", " não existe no calendário."},
        {"2019", " tem só o ano: indica o dia, o mês e o ano."},
        {"05/03", FORMS},
        {"05/03-2024", FORMS},
        {"03/2024", FORMS},
        {"5 de março de 2024", FORMS},
        {"ontem", FORMS},
        {"999", FORMS},
        {"2958466", FORMS},  // past 9999-12-31
        {"-45356", FORMS},
        {"2024-03-05 depois", FORMS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const bool refused = c.expected.starts_with(" ");
        // When read_date throws, the comparison inside is never reached and only the message
        // counts. When it returns, the value is compared there and the message stays empty, so
        // both outcomes pass through one call.
        const std::string message = message_of(
            [&] { EXPECT_EQ(read_date(c.text, "A data de nascimento", THIS_YEAR), c.expected); });
        if (refused) {
            // The message quotes the cell without its outer spaces, so the expected text is
            // trimmed as well.
            EXPECT_EQ(message, "A data de nascimento \"" +
                                   std::string(validation::trimmed(c.text)) + "\"" + c.expected);
        } else {
            EXPECT_EQ(message, "");
        }
    }
}

TEST(ImportValues, SerialDaysOfBothDateSystems) {
    struct Case {
        double serial;
        bool date1904;
        std::string expected;  // empty when no day
    };
    // Day 60 of the 1900 system is 29 February 1900, which spreadsheets count although it never
    // existed. It gives no date, and the days on either side are 28 February and 1 March. The 1904
    // system starts at 0 and runs 1462 days behind: 43894 there and 45356 here are the same day. A
    // fraction is the time of day and is dropped.
    const Case cases[] = {
        {1, false, "1900-01-01"},
        {59, false, "1900-02-28"},
        {60, false, ""},
        {61, false, "1900-03-01"},
        {45356, false, "2024-03-05"},
        {45356.99, false, "2024-03-05"},
        {2958465, false, "9999-12-31"},
        {2958466, false, ""},
        {0, false, ""},
        {-1, false, ""},
        {0, true, "1904-01-01"},
        {43894, true, "2024-03-05"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.serial);
        const auto date = serial_date(c.serial, c.date1904);
        EXPECT_EQ(date ? validation::format_iso(*date) : "", c.expected);
    }
}

TEST(ImportValues, SexNotations) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // The pairs with a dot or comma count males first and females second, so 1.0 is a male and 0.1
    // a female. A blank cell and the marks for an unknown sex give U.
    const Case cases[] = {
        {"M", "M"},       {"m", "M"},
        {"Macho", "M"},   {"MACHO", "M"},
        {" macho ", "M"}, {"Male", "M"},
        {"1.0", "M"},     {"1,0", "M"},
        {"1", "M"},       {"♂", "M"},
        {"F", "F"},       {"f", "F"},
        {"Fêmea", "F"},   {"FÊMEA", "F"},
        {"femea", "F"},   {"Fémea", "F"},
        {"Female", "F"},  {"0.1", "F"},
        {"0,1", "F"},     {"♀", "F"},
        {"", "U"},        {"  ", "U"},
        {"U", "U"},       {"?", "U"},
        {"0.0.1", "U"},   {"Indeterminado", "U"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(read_sex(c.text), c.expected);
    }
    // An unreadable sex has to be refused and not quietly stored as U. 1.1 stands for a male and a
    // female together, so it names no single bird.
    for (const char* refused : {"X", "1.1", "0", "Machos", "MF", "casal"}) {
        EXPECT_EQ(message_of([&] { read_sex(refused); }),
                  std::string("O sexo \"") + refused +
                      "\" não se lê: usa M ou F, Macho ou Fêmea, 1.0 ou 0.1, ou deixa em branco "
                      "se não for conhecido.");
    }
}

TEST(ImportValues, PricesWithEitherDecimalMark) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // When both marks occur, the last one is the decimal mark and is kept as written, so 1.200,50
    // becomes 1200,50. A mark that repeats can only part thousands and goes. Other text is just
    // trimmed: grátis passes through here and is left for the price rules to refuse.
    const Case cases[] = {
        {"12,50", "12,50"},           {"12.50", "12.50"},
        {"1.200,50", "1200,50"},      {"1,200.50", "1200.50"},
        {"1.200.000", "1200000"},     {"1,200,000", "1200000"},
        {" € 1 200,5 ", "€ 1 200,5"}, {"", ""},
        {"grátis", "grátis"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(price_text(c.text), c.expected) << c.text;
    }
}

// The apostrophe goes only when the text after it, leading spaces aside, starts with =, -, + or @.
// In front of an ordinary word such as Tó it belongs to the value and stays, as does an apostrophe
// alone.
TEST(ImportValues, TheExportsApostropheBeforeAFormulaGoes) {
    EXPECT_EQ(unprotected("'=SOMA(A1)"), "=SOMA(A1)");
    EXPECT_EQ(unprotected("'-vermelho"), "-vermelho");
    EXPECT_EQ(unprotected("'  +351"), "  +351");
    EXPECT_EQ(unprotected("'@casa"), "@casa");
    EXPECT_EQ(unprotected("'Tó"), "'Tó");
    EXPECT_EQ(unprotected("'"), "'");
    EXPECT_EQ(unprotected("=1"), "=1");
}

TEST(ImportValues, DateFormatsOfAWorkbook) {
    for (int id : {14, 15, 16, 17, 22, 27, 36, 50, 58}) {
        EXPECT_TRUE(is_builtin_date_format(id)) << id;
    }
    // Formats 18 to 21 and 45 to 47 show only a time, so they do not make a number a date. 164 is
    // where a workbook's own formats begin, and those are judged by their code.
    for (int id : {0, 1, 2, 10, 11, 18, 19, 20, 21, 37, 45, 46, 47, 49, 164}) {
        EXPECT_FALSE(is_builtin_date_format(id)) << id;
    }
    for (const char* code : {"dd/mm/yyyy", "DD/MM/YYYY", "yyyy-mm-dd", "[$-816]dd/mm/yyyy;@",
                             "d \"de\" mmmm \"de\" yyyy", "mmm yy", "dd/mm/yyyy hh:mm"}) {
        EXPECT_TRUE(is_date_format_code(code)) << code;
    }
    // Letters count only outside quotes, brackets and escapes: the d in "dias", in [Red] and after
    // a backslash is no day. The mm in h:mm and mm:ss means minutes, so an m beside hours or
    // seconds does not make a date.
    for (const char* code : {"General", "0.00", "#,##0.00 €", "h:mm", "[h]:mm:ss", "mm:ss",
                             "#,##0 \"dias\"", "[Red]0.00", "0\\d", "_-* #,##0_-", "@"}) {
        EXPECT_FALSE(is_date_format_code(code)) << code;
    }
}

}  // namespace
}  // namespace plumaris::bird_import
