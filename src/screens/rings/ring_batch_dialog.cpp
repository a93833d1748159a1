/*
 * Builds the modal form for a ring batch from one table of fields and reads it back through the
 * same table. The constructor fills each line edit from the values it is given and keeps it under
 * its key; save() copies the texts into a new input, stores it as the result and accepts the
 * dialog. The texts are neither parsed nor checked here.
 */
#include "screens/rings/ring_batch_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "ui/form_style.h"
#include "ui/text_labels.h"

namespace plumaris::ui {

namespace {

// One line of the form. The member pointer lets the same loop body read or write a different
// string of the batch input for each line.
struct FieldLine {
    const char* key;
    const char* label;
    std::string season::RingBatchInput::*value;
    const char* placeholder;
};

constexpr FieldLine FIELDS[] = {
    {"year", "Ano", &season::RingBatchInput::year, "2026"},
    {"diameter_mm", "Diâmetro (mm)", &season::RingBatchInput::diameter_mm, "2,7"},
    {"prefix", "Texto antes do número", &season::RingBatchInput::prefix, "FOP 4R27 26"},
    {"first_number", "Primeiro número", &season::RingBatchInput::first_number, "1"},
    {"last_number", "Último número", &season::RingBatchInput::last_number, "100"},
    {"colour", "Cor", &season::RingBatchInput::colour, ""},
    {"supplier", "Fornecedor", &season::RingBatchInput::supplier, ""},
    {"bought_on", "Data de compra", &season::RingBatchInput::bought_on, "AAAA-MM-DD"},
};

}  // namespace

RingBatchDialog::RingBatchDialog(QWidget* parent, const QString& title,
                                 const season::RingBatchInput& shown, Interaction& interaction)
    : QDialog(parent) {
    setObjectName(QStringLiteral("rings.batch_form"));
    setWindowTitle(title);
    setModal(true);
    auto shell = create_dialog_shell(
        this, title,
        QStringLiteral("As anilhas do lote vão do primeiro ao último número, com o texto "
                       "gravado antes do número."));
    auto* grid = new QGridLayout(shell.body);
    configure_form_grid(grid);
    int row = 0;
    for (const FieldLine& line : FIELDS) {
        auto* entry = new QLineEdit(qs(shown.*line.value), shell.body);
        entry->setObjectName(QStringLiteral("rings.batch.") + QLatin1String(line.key));
        entry->setPlaceholderText(QString::fromUtf8(line.placeholder));
        grid->addWidget(new QLabel(QString::fromUtf8(line.label), shell.body), row, 0);
        grid->addWidget(entry, row, 1);
        fields_[line.key] = entry;
        ++row;
    }
    auto* bar = create_button_bar(shell.card);
    const auto cancel = [this] { reject(); };
    add_action_buttons(
        bar, [this] { save(); }, cancel);
    // fields_.at() throws for an unknown key, so this must come after the loop that fills the map,
    // and the table must keep its "year" line.
    bind_dialog_shortcuts(
        this, [this] { save(); }, ask_before_discarding(this, interaction, cancel),
        fields_.at("year"));
    resize(560, 460);
}

void RingBatchDialog::save() {
    season::RingBatchInput input;
    for (const FieldLine& line : FIELDS) {
        input.*line.value = ss(fields_.at(line.key)->text());
    }
    // The result is set before accept(), so a caller that sees Accepted finds it filled; after a
    // cancel it stays empty.
    result_ = input;
    accept();
}

}  // namespace plumaris::ui
