#pragma once

class QTabBar;
class QToolButton;
class QWidget;

namespace plumaris::ui {

// The button after the species tabs that lists them all, shown only while the
// tabs do not fit the top bar: a tab behind the scroll arrows is one click away.
// Choosing a species selects its tab.
QToolButton* make_species_tab_list(QWidget* parent, QTabBar* tabs);

}  // namespace plumaris::ui
