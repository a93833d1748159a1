#pragma once

#include <functional>

class QPushButton;

namespace plumaris::ui {

class PairsView;

// "Cartões de gaiola (PDF)" in the pairs page's header, just before
// "➕ Novo Casal": the cage cards of the species' active pairs.
QPushButton* add_cage_cards_button(PairsView& view, std::function<void()> on_click);

}  // namespace plumaris::ui
