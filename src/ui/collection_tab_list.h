#pragma once

class QTabBar;
class QToolButton;
class QWidget;

namespace plumaris::ui {

// The button after the species tabs that lists them all: a tab behind the
// scroll arrows (the smallest window holds four or five) is one click away.
// Choosing a species selects its tab.
QToolButton* make_collection_tab_list(QWidget* parent, QTabBar* tabs);

}  // namespace plumaris::ui
