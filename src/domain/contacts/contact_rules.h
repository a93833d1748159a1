#pragma once

#include <string>

#include "store/models/contact.h"

// The rules a contact is held to before it is stored.
namespace plumaris::contacts {

// A Portuguese tax number (NIF): nine digits, the last of them the check digit
// of the first eight, weighted 9 down to 2, modulo 11 (a remainder of 0 or 1
// gives 0, any other r gives 11 - r). Blanks between the digits are allowed.
bool valid_nif(const std::string& text);
// "NNNN-NNN", the form of a Portuguese postal code.
bool valid_postal_code(const std::string& text);

// The contact as it will be stored, every text trimmed and the NIF without its
// blanks; refuses with one sentence: "O nome do contacto é obrigatório.",
// "NIF inválido.", "Código postal inválido: usa o formato NNNN-NNN.", "E-mail
// inválido." or a text the register cannot keep. A foreign contact's tax number
// and postal code are taken as typed.
Contact checked_contact(const Contact& typed);

}  // namespace plumaris::contacts
