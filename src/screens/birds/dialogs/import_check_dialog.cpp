/*
 * Presents the outcome of checking an import file and lets the user go on or stop. The constructor
 * does nearly all the work: the ready and refused rows decide the sentence shown, whether there is
 * a table of refusals, and the state of the export and import buttons. The dialog itself imports
 * and saves nothing: it ends accepted or rejected, and an export click is passed to the callback
 * set by the caller.
 */
#include "screens/birds/dialogs/import_check_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "domain/import/import_check.h"
#include "domain/import/import_report.h"
#include "ui/application.h"
#include "ui/form_style.h"
#include "ui/row_table_model.h"
#include "ui/text_labels.h"
#include "ui/theme.h"
#include "ui/window_state.h"

namespace plumaris::ui {

namespace {

QWidget* refused_table(QWidget* parent, const bird_import::ImportCheck& check) {
    auto* model = new RowTableModel(
        {{QStringLiteral("Linha"), 70, Qt::AlignRight, true}, {QStringLiteral("Motivo"), 700}},
        parent);
    std::vector<TableRow> rows;
    rows.reserve(check.refused.size());
    for (const bird_import::RefusedLine& line : check.refused) {
        rows.push_back({static_cast<std::int64_t>(line.line),
                        {QString::number(line.line), QString::fromStdString(line.reason)},
                        {}});
    }
    model->set_rows(std::move(rows));
    return make_table(parent, model, QStringLiteral("birds.import.refused"), 10);
}

}  // namespace

// `check` is read only while the constructor runs: no handler captures it, so it need not outlive
// this call.
ImportCheckDialog::ImportCheckDialog(QWidget* parent, const bird_import::ImportCheck& check)
    : QDialog(parent) {
    setObjectName(QStringLiteral("birds.import.check"));
    setWindowTitle(QStringLiteral("Importar aves"));
    setModal(true);
    setMinimumSize(860, 520);
    attach_window_state(this, "bird_import_check_dialog", {}, QStringLiteral("960x600"), false);

    auto shell = create_dialog_shell(this, QStringLiteral("📥 Importar aves"),
                                     QString::fromStdString(bird_import::check_report(
                                         check.ready.size(), check.refused.size())));
    auto* layout = new QVBoxLayout(shell.body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    if (check.refused.empty()) {
        layout->addWidget(tinted_label(shell.body,
                                       QStringLiteral("Todas as linhas do ficheiro estão prontas "
                                                      "a importar."),
                                       "info"));
        layout->addStretch(1);
    } else {
        // With 0 ready and 3 refused the first sentence is shown; with 5 ready and 3 refused the
        // second, as the import goes on without the three.
        layout->addWidget(tinted_label(
            shell.body,
            check.ready.empty()
                ? QStringLiteral("Nenhuma linha pode ser importada. Corrige o ficheiro e volta a "
                                 "importá-lo.")
                : QStringLiteral("As linhas recusadas ficam de fora; as outras são importadas "
                                 "todas juntas."),
            "info"));
        layout->addWidget(refused_table(shell.body, check), 1);
    }

    QFrame* bar = create_button_bar(shell.card);
    export_ = new QPushButton(QStringLiteral("📄 Guardar linhas recusadas…"), bar);
    export_->setObjectName(QStringLiteral("birds.import.export_refused"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // this one.
    export_->setAutoDefault(false);
    set_role(export_, "secondary");
    // Hidden rather than left out, so export_button() has a button to return in either case.
    export_->setVisible(!check.refused.empty());
    connect(export_, &QPushButton::clicked, this, guarded(this, [this] {
                // Looked up at the click, because the caller can set it only after construction.
                // The dialog stays open afterwards.
                if (on_export_refused) {
                    on_export_refused();
                }
            }));
    static_cast<QHBoxLayout*>(bar->layout())->addWidget(export_);
    ActionTexts texts;
    // Only a count of exactly 1 takes the singular; 0 and 2 both take the plural text.
    texts.save =
        check.ready.size() == 1
            ? QStringLiteral("📥 Importar 1 ave")
            : QStringLiteral("📥 Importar %1 aves")
                  .arg(QString::fromStdString(bird_import::count_text(check.ready.size())));
    ActionButtons buttons = add_action_buttons(
        bar, [this] { accept(); }, [this] { reject(); }, texts);
    import_ = buttons.save;
    import_->setEnabled(!check.ready.empty());
    bind_dialog_shortcuts(
        this,
        [this] {
            // The shortcut runs this function whatever the button's state, so without the test a
            // file with no ready row could still be accepted.
            if (import_->isEnabled())
                accept();
        },
        [this] { reject(); }, import_);
}

}  // namespace plumaris::ui
