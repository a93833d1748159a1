/*
 * Turns a typed contact into the one to be stored, or throws at the first field that fails. Each
 * text is checked and cleaned by one helper; the tax number, postal code and e-mail then get a
 * test of their form, which an empty value skips. The form tests only answer true or false, and
 * checked_contact chooses the message.
 */
#include "domain/contacts/contact_rules.h"

#include <algorithm>

#include "util/errors.h"
#include "util/validation.h"

namespace plumaris::contacts {

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

std::string without_blanks(const std::string& text) {
    std::string kept;
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept),
                 [](char c) { return c != ' '; });
    return kept;
}

// The check sees the text as typed, before cleaning, so blanks that cleaning would drop are still
// in it.
std::string checked_text(const std::string& text, const char* label, std::size_t max_length) {
    validation::check_text(text, label, max_length);
    return validation::clean_text(text);
}

// One "@" with something on either side and no blank: enough to catch a typing
// slip without refusing an address a mail server would take.
bool plausible_email(const std::string& text) {
    const auto at = text.find('@');
    // For "a@b" the sign is at 1 and the size is 3, so 2 < 3 holds; "a@" fails on 2 < 2 and "@b"
    // on at > 0.
    return at != std::string::npos && at > 0 && at + 1 < text.size() &&
           text.find('@', at + 1) == std::string::npos && text.find(' ') == std::string::npos;
}

}  // namespace

bool valid_nif(const std::string& text) {
    const std::string digits = without_blanks(text);
    // Must come before the sum, which indexes the nine characters and takes each as a digit.
    if (digits.size() != 9 || !std::all_of(digits.begin(), digits.end(), is_digit)) {
        return false;
    }
    int sum = 0;
    for (int i = 0; i < 8; ++i) {
        sum += (digits[i] - '0') * (9 - i);
    }
    // For 123456789 the sum is 9+16+21+24+25+24+21+16 = 156, the remainder 2 and the check digit
    // 11 - 2 = 9, which matches the last digit.
    const int remainder = sum % 11;
    const int check = remainder < 2 ? 0 : 11 - remainder;
    return digits[8] - '0' == check;
}

bool valid_postal_code(const std::string& text) {
    // The size is tested first so that text[4] exists.
    if (text.size() != 8 || text[4] != '-') {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i != 4 && !is_digit(text[i])) {
            return false;
        }
    }
    return true;
}

Contact checked_contact(const Contact& typed) {
    using validation::LONG_TEXT_MAX;
    using validation::SHORT_TEXT_MAX;
    // Starting from a copy carries over what no line below sets, such as is_foreign and the id.
    Contact contact = typed;
    contact.name = checked_text(typed.name, "O nome do contacto", SHORT_TEXT_MAX);
    if (contact.name.empty()) {
        throw ValidationError("O nome do contacto é obrigatório.");
    }
    contact.nif = checked_text(typed.nif, "O NIF", SHORT_TEXT_MAX);
    if (!contact.is_foreign && !contact.nif.empty()) {
        if (!valid_nif(contact.nif)) {
            throw ValidationError("NIF inválido.");
        }
        // Blanks go only after the number has passed: "123 456 789" is stored as "123456789". A
        // foreign number keeps its inner blanks.
        contact.nif = without_blanks(contact.nif);
    }
    contact.address = checked_text(typed.address, "A morada", SHORT_TEXT_MAX);
    contact.postal_code = checked_text(typed.postal_code, "O código postal", SHORT_TEXT_MAX);
    if (!contact.is_foreign && !contact.postal_code.empty() &&
        !valid_postal_code(contact.postal_code)) {
        throw ValidationError("Código postal inválido: usa o formato NNNN-NNN.");
    }
    contact.town = checked_text(typed.town, "A localidade", SHORT_TEXT_MAX);
    contact.phone = checked_text(typed.phone, "O telefone", SHORT_TEXT_MAX);
    contact.email = checked_text(typed.email, "O e-mail", SHORT_TEXT_MAX);
    if (!contact.email.empty() && !plausible_email(contact.email)) {
        throw ValidationError("E-mail inválido.");
    }
    contact.breeder_number = checked_text(typed.breeder_number, "O n.º de criador", SHORT_TEXT_MAX);
    contact.notes = checked_text(typed.notes, "As notas", LONG_TEXT_MAX);
    return contact;
}

}  // namespace plumaris::contacts
