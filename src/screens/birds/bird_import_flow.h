#pragma once

class QWidget;

namespace plumaris {
struct AppContext;
}

namespace plumaris::ui {

class Interaction;
class StatusBar;

// "Importar aves" from the chosen file to the report: the file read, its columns
// mapped, every row checked behind a progress box, the check shown with the
// refused lines (which may be saved as CSV), the ready birds written behind a
// progress box whose "Cancelar" leaves nothing written, and the result told.
// True when birds were imported.
bool import_birds(Interaction& ui, StatusBar& statusbar, QWidget* parent, AppContext& context);

}  // namespace plumaris::ui
