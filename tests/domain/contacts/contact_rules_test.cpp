/*
 * Checks the contact rules at two levels: valid_nif and valid_postal_code on bare texts, then
 * checked_contact, which returns a tidied copy of a contact or refuses it with a Portuguese
 * sentence. The tables pair each input with its expected result, and the last test shows which
 * rules a foreign contact is exempt from.
 */
#include <gtest/gtest.h>

#include <string>

#include "domain/contacts/contact_rules.h"
#include "support/message_of.h"

namespace plumaris::testing {
namespace {

struct NifCase {
    const char* nif;
    bool valid;
    const char* why;
};

// The first eight digits are weighted 9 down to 2 and summed; the check digit is 11 minus the
// sum's remainder by 11, or 0 when that remainder is 0 or 1. For 123456789 the sum is 156, the
// remainder 2 and the check digit 9; for 100000010 the sum is 9 + 2 = 11, which leaves 0.
TEST(ContactRules, NifIsNineDigitsWithTheModulo11CheckDigit) {
    const NifCase cases[] = {
        {"123456789", true, "remainder 2: check digit 11 - 2"},
        {"123456780", false, "the same eight digits with a wrong check digit"},
        {"500000000", true, "remainder 1 gives the check digit 0"},
        {"500000001", false, "remainder 1 never gives 1 (11 - 1 is not a digit)"},
        {"100000010", true, "remainder 0 gives the check digit 0"},
        {"100000002", true, "remainder 9: check digit 2"},
        {"999999990", true, "the largest weights"},
        {"123 456 789", true, "blanks between groups of digits"},
        {"12345678", false, "eight digits"},
        {"1234567890", false, "ten digits"},
        {"12345678X", false, "a letter"},
        {"PT123456789", false, "a country prefix"},
        {"", false, "nothing"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(contacts::valid_nif(c.nif), c.valid) << c.nif << ": " << c.why;
    }
}

// Only the shape counts, so 0000-000 passes. In 470-1234 the dash is one place early, and 47O0-123
// holds a capital letter O where a zero belongs.
TEST(ContactRules, PostalCodeIsFourDigitsADashAndThreeDigits) {
    const std::pair<const char*, bool> cases[] = {
        {"4700-123", true},   {"0000-000", true},  {"4700123", false},
        {"4700 123", false},  {"470-1234", false}, {"4700-12", false},
        {"4700-1234", false}, {"47O0-123", false}, {"", false},
    };
    for (const auto& [code, valid] : cases) {
        EXPECT_EQ(contacts::valid_postal_code(code), valid) << code;
    }
}

Contact named(const std::string& name) {
    Contact contact;
    contact.name = name;
    return contact;
}

// Blanks at the ends go from all four fields, while the blanks between digit groups are taken out
// of the NIF too.
TEST(ContactRules, ACheckedContactIsTrimmedAndItsNifWrittenWithoutBlanks) {
    Contact typed = named("  Rui Costa ");
    typed.nif = " 123 456 789 ";
    typed.postal_code = " 4700-123";
    typed.email = "rui@exemplo.pt ";
    const Contact checked = contacts::checked_contact(typed);
    EXPECT_EQ(checked.name, "Rui Costa");
    EXPECT_EQ(checked.nif, "123456789");
    EXPECT_EQ(checked.postal_code, "4700-123");
    EXPECT_EQ(checked.email, "rui@exemplo.pt");
}

TEST(ContactRules, BadInputIsRefusedWithItsSentence) {
    struct Case {
        const char* what;
        Contact contact;
        const char* message;
    };
    // Starts from a contact with a plain name and changes one field, so the sentence that comes
    // back can be put down to that field.
    auto with = [](auto change) {
        Contact contact = named("Rui");
        change(contact);
        return contact;
    };
    // The name of three blanks counts as missing because it is trimmed first, and DE123456789 is
    // refused because is_foreign is not set.
    const Case cases[] = {
        {"no name", named("   "), "O nome do contacto é obrigatório."},
        {"a wrong check digit", with([](Contact& c) { c.nif = "123456780"; }), "NIF inválido."},
        {"a foreign-looking number on a Portuguese contact",
         with([](Contact& c) { c.nif = "DE123456789"; }), "NIF inválido."},
        {"a postal code without its dash", with([](Contact& c) { c.postal_code = "4700123"; }),
         "Código postal inválido: usa o formato NNNN-NNN."},
        {"an e-mail without @", with([](Contact& c) { c.email = "rui.exemplo.pt"; }),
         "E-mail inválido."},
        {"a name beyond the limit", named(std::string(201, 'x')),
         "O nome do contacto é demasiado longo."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(message_of([&] { contacts::checked_contact(c.contact); }), c.message) << c.what;
    }
}

// With is_foreign set, the number keeps even its inner blank, and 10115 passes without the
// NNNN-NNN shape.
TEST(ContactRules, AForeignContactKeepsItsTaxNumberAndPostalCodeAsTyped) {
    Contact typed = named("Hans Müller");
    typed.is_foreign = true;
    typed.nif = "DE 123456789";
    typed.postal_code = "10115";
    const Contact checked = contacts::checked_contact(typed);
    EXPECT_EQ(checked.nif, "DE 123456789");
    EXPECT_EQ(checked.postal_code, "10115");
}

}  // namespace
}  // namespace plumaris::testing
