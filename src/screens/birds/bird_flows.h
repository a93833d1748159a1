#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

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

// What a stored change of a bird did beside it: the pairs a sale or a death ended.
struct BirdStored {
    std::vector<std::int64_t> ended_pairs;
};
// " O casal #2 foi terminado." or " Os casais #2 e #5 foram terminados.", to
// follow the text of the save; empty when none was.
QString ended_pairs_text(const std::vector<std::int64_t>& pair_ids);

// Asks for the sale price and then the sale date (both prompts titled `title`)
// and marks the bird sold with them; nothing unless stored. A refused sale shows
// its error and changes nothing.
std::optional<BirdStored> run_quick_sale(AppContext& context, Interaction& interaction,
                                         QWidget* parent, const Bird& bird, const QString& title);
// Asks "Marcar falecimento" and marks the bird dead; nothing unless stored.
std::optional<BirdStored> run_quick_death(AppContext& context, Interaction& interaction,
                                          QWidget* parent, const Bird& bird);

void warn_no_selection(Interaction& interaction, QWidget* parent);
void report_bird_not_found(Interaction& interaction, QWidget* parent);

}  // namespace plumaris::ui
