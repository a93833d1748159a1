#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class QPushButton;
class QWidget;

namespace plumaris {
struct AppContext;
}

namespace plumaris::ui {

class Interaction;
struct CalculatorInput;

// What the calculator needs, read in one unit of work: the catalogues and the
// current species' birds with their genotypes; the catalogue chosen first is
// that of the cock (else the hen, else the species' birds). Nothing when the
// read failed (its error is shown).
std::optional<CalculatorInput> read_calculator_input(AppContext& context, Interaction& interaction,
                                                     QWidget* parent,
                                                     std::optional<std::int64_t> cock,
                                                     std::optional<std::int64_t> hen);

// Opens "🧬 Calculadora genética" over `parent` with the two birds (either may be
// absent: described by hand).
void open_genetics_calculator(AppContext& context, Interaction& interaction, QWidget* parent,
                              std::optional<std::int64_t> cock = std::nullopt,
                              std::optional<std::int64_t> hen = std::nullopt);

// The button that opens it, as every screen shows it.
QPushButton* genetics_calculator_button(QWidget* parent, const QString& object_name,
                                        std::function<void()> on_click);

}  // namespace plumaris::ui
