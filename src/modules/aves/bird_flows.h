#pragma once

#include <QString>
#include <cstdint>
#include <optional>

class QWidget;

namespace plumaris {
struct AppContext;
struct Bird;
}  // namespace plumaris

// The flows that open the bird form and act on a stored bird, shared by the
// birds list and the bird's record (which runs them over itself).
namespace plumaris::ui {

class Interaction;
class StatusBar;

enum class EditOutcome { saved, cancelled, not_found };

// "Editar Ave" for the bird: the form filled with its data, saved through the
// service (its name and parents kept); a refused save opens the form again with
// what was typed. Warns when no bird is given and reports a bird that is gone.
EditOutcome run_edit_flow(AppContext& context, Interaction& interaction, StatusBar* statusbar,
                          std::optional<std::int64_t> bird_id, QWidget* parent);

// "Nova Ave": the empty form, then create_bird; the new bird's id, or nothing.
std::optional<std::int64_t> run_create_flow(AppContext& context, Interaction& interaction,
                                            StatusBar* statusbar, QWidget* parent);

// Asks for the sale price and then the sale date (both prompts titled `title`)
// and marks the bird sold with them; true when stored. A refused sale shows its
// error and changes nothing.
bool run_quick_sale(AppContext& context, Interaction& interaction, QWidget* parent,
                    const Bird& bird, const QString& title);
// Asks "Marcar falecimento" and marks the bird dead; true when stored.
bool run_quick_death(AppContext& context, Interaction& interaction, QWidget* parent,
                     const Bird& bird);

void warn_no_selection(Interaction& interaction, QWidget* parent);
void report_bird_not_found(Interaction& interaction, QWidget* parent);

}  // namespace plumaris::ui
