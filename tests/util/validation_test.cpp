#include <gtest/gtest.h>

#include "support/message_of.h"
#include "util/errors.h"
#include "util/utf8.h"
#include "util/validation.h"

namespace plumaris::validation {
namespace {

using plumaris::testing::message_of;

TEST(Validation, CleanText) {
    EXPECT_EQ(clean_text("  Kiwi  "), "Kiwi");
    EXPECT_EQ(clean_text(std::optional<std::string>{}), "");
    EXPECT_EQ(clean_text(std::int64_t{0}), "");
    EXPECT_EQ(clean_text(0.0), "");
    EXPECT_EQ(clean_text(std::int64_t{12}), "12");
    EXPECT_EQ(clean_text(12.5), "12.5");
    EXPECT_EQ(clean_text("   \t "), "");
    // Every blank of the C locale, at both ends; the letters of a UTF-8 text stay.
    EXPECT_EQ(clean_text("\n\v\f\r Pássaro ç\t"), "Pássaro ç");
    // Unicode's white space too: the no-break spaces a copied text carries, the
    // typographic spaces, the ideographic one; never a space inside, nor a letter
    // whose bytes resemble one.
    EXPECT_EQ(clean_text("\u00a0Caturras\u00a0"), "Caturras");
    EXPECT_EQ(clean_text("\u202f\u2009\u3000Ring\u00a0Neck\u2028\u0085"), "Ring\u00a0Neck");
    EXPECT_EQ(clean_text("\u00c2\u00e0\u20ac"), "\u00c2\u00e0\u20ac");
    EXPECT_EQ(clean_text("\u00a0"), "");
    EXPECT_EQ(validation::normalize_iso_date("2024-03-05\u00a0"), "2024-03-05");
}

// The list of the white space (what SQLite's trim() is given) holds exactly the
// characters the program's own trimming takes for white space.
TEST(Validation, TheWhiteSpaceListIsTheWhiteSpaceTrimmed) {
    std::size_t listed = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        bool in_list = false;
        for (char32_t space : utf8::WHITE_SPACE) {
            in_list |= space == c;
        }
        listed += in_list ? 1 : 0;
        ASSERT_EQ(in_list, utf8::is_white_space(c)) << std::hex << static_cast<unsigned>(c);
        if (in_list) {
            EXPECT_EQ(trimmed(utf8::encode(c) + "x" + utf8::encode(c)), "x")
                << std::hex << static_cast<unsigned>(c);
        }
    }
    EXPECT_EQ(listed, std::size(utf8::WHITE_SPACE));  // each once
}

// Only A to Z fold: the bytes of a UTF-8 letter stay as they are.
TEST(Validation, AsciiLower) {
    EXPECT_EQ(ascii_lower("PT-ÇANÁRIO 12b"), "pt-ÇanÁrio 12b");
}

TEST(Validation, NormalizeIsoDate) {
    struct Case {
        std::string input;
        std::string expected;  // "!" marks a refused value
    };
    const Case cases[] = {
        {"2024-3-5", "2024-03-05"},
        {"", ""},
        {"  ", ""},
        {" 2024-02-29 ", "2024-02-29"},
        {"0001-01-01", "0001-01-01"},
        {"9999-12-31", "9999-12-31"},
        {"05-03-2024", "!"},
        {"2024/03/05", "!"},
        {"24-03-05", "!"},
        {"2024-02-30", "!"},
        {"2023-02-29", "!"},
        {"0000-01-01", "!"},
        {"2024-13-01", "!"},
        {"2024-001-05", "!"},
        {"2024-03-05x", "!"},
        {"2024-03-05 10:00", "!"},
        {"x2024-03-05", "!"},
        {"2024--05", "!"},
    };
    for (const auto& c : cases) {
        if (c.expected == "!") {
            EXPECT_EQ(message_of([&] { normalize_iso_date(c.input); }),
                      "Data inválida. Usa o formato AAAA-MM-DD.")
                << c.input;
        } else {
            EXPECT_EQ(normalize_iso_date(c.input), c.expected) << c.input;
        }
    }
}

TEST(Validation, RequireIsoDateUsesTheLabelAsGiven) {
    EXPECT_EQ(message_of([] { require_iso_date("", "Data"); }), "Data é obrigatória.");
    EXPECT_EQ(message_of([] { require_iso_date("ontem", "A data da despesa"); }),
              "A data da despesa inválida. Usa o formato AAAA-MM-DD.");
    EXPECT_EQ(require_iso_date("2024-3-5", "Data"), "2024-03-05");
}

TEST(Validation, EnsureDateOrder) {
    EXPECT_EQ(message_of([] {
                  ensure_date_order("2024-05-10", "2024-05-09", "data de início", "data de fim");
              }),
              "data de fim não pode ser anterior a data de início.");
    EXPECT_NO_THROW(ensure_date_order("2024-05-10", "2024-05-10", "a", "b"));
    EXPECT_NO_THROW(ensure_date_order("", "2024-05-09", "a", "b"));
    EXPECT_NO_THROW(ensure_date_order("2024-05-10", "", "a", "b"));
    EXPECT_EQ(message_of([] { ensure_date_order("2024-05-10", "10/05/2024", "a", "b"); }),
              "Data inválida. Usa o formato AAAA-MM-DD.");
}

TEST(Validation, RequireText) {
    EXPECT_EQ(message_of([] { require_text(" ", "Nome"); }), "Nome é obrigatório.");
    EXPECT_EQ(message_of([] { require_text("abcdef", "Nome", 5); }), "Nome é demasiado longo.");
    EXPECT_EQ(require_text("ãéíõú", "Nome", 5), "ãéíõú");  // characters, not bytes
    EXPECT_EQ(require_text(std::string(500, 'a'), "Nome"), std::string(500, 'a'));
}

TEST(Validation, CheckTextRefusesWhatCannotBeKeptAndCountsCharacters) {
    const std::string label = "O campo \"Notas\"";
    const std::string refused = label + " contém caracteres que não podem ser guardados.";
    const std::pair<std::string, std::string> cases[] = {
        {"é ç €", ""},
        {"\xF0\x9F\x90\xA6 ave", ""},       // a four-byte character
        {std::string("a\0b", 3), refused},  // NUL
        {"a\xFF", refused},                 // never in UTF-8
        {"\x80", refused},                  // a lone continuation byte
        {"\xC3", refused},                  // cut short
        {"\xC0\xAF", refused},              // an overlong "/"
        {"\xED\xA0\x80", refused},          // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", refused},      // beyond U+10FFFF
        {std::string(5, 'x'), ""},
        {"  " + std::string(5, 'x') + "\n", ""},    // trimmed first
        {"çççççç", label + " é demasiado longo."},  // six characters, twelve bytes
    };
    for (const auto& [value, message] : cases) {
        EXPECT_EQ(message_of([&] { check_text(value, label, 5); }), message) << value;
    }
}

TEST(Validation, ParsePositiveInt) {
    const std::string label = "Dias de incubação";
    EXPECT_EQ(parse_positive_int("", label, 18), 18);
    EXPECT_EQ(parse_positive_int(" 21 ", label), 21);
    EXPECT_EQ(parse_positive_int("+7", label), 7);
    EXPECT_EQ(message_of([&] { parse_positive_int("", label); }), label + " é obrigatório.");
    for (const char* bad : {"0", "-2", "-0"}) {
        EXPECT_EQ(message_of([&] { parse_positive_int(bad, label); }),
                  label + " deve ser superior a zero.")
            << bad;
    }
    for (const char* bad : {"2.5", "abc", "1e3", "+", "3 4"}) {
        EXPECT_EQ(message_of([&] { parse_positive_int(bad, label); }),
                  label + " deve ser um número inteiro.")
            << bad;
    }
}

}  // namespace
}  // namespace plumaris::validation
