#pragma once

#include <QString>

#include "domain/search/global_search.h"

class QBoxLayout;
class QWidget;

namespace plumaris {
struct AppContext;
}

// The global search as the main window offers it: the search field and the
// "🔎 Pesquisa global" button of its top bar and Control+K anywhere in it.
namespace plumaris::ui {

class Interaction;
class ModuleRegistry;

// Without a current species, warns and opens nothing; otherwise runs the
// dialog, searching first for the given text, until it is closed.
void open_global_search(QWidget* window, AppContext& context, Interaction& interaction,
                        const ModuleRegistry& modules, const QString& initial_query);

// Shows the result's module (of `modules`), then asks for its record through the
// navigation event the main window routes: a bird's record, a pair's sheet, a
// clutch's form.
void open_search_result(AppContext& context, const ModuleRegistry& modules,
                        const search::SearchResult& result);

// Adds the search field (Return searches for its text) and the button to the
// top bar's row, and binds Control+K in the window; each opens the search with
// the field's text.
void add_global_search(QWidget* window, QBoxLayout* top_bar, AppContext& context,
                       Interaction& interaction, const ModuleRegistry& modules);

}  // namespace plumaris::ui
