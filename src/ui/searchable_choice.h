#pragma once

class QComboBox;

// A choice list the breeder searches by typing: the field filters the list, as
// it is typed, to the choices that hold the text anywhere, without regard to
// case or accents (the program's one folding, text_fold.h), so a ring or a name
// typed in part finds its bird among hundreds. The choice is made from the
// filtered list; leaving the field with a text that names exactly one choice
// chooses it, with any other the field goes back to the choice it holds.
namespace plumaris::ui {

// Turns a filled read-only choice list into a searchable one; its items and
// their data stay as they are.
void make_searchable(QComboBox* combo);

}  // namespace plumaris::ui
