/*
 * Builds the window that lists a bird's files beside a preview, and passes what the user does to
 * the on_ hooks. The controller sets those hooks after construction and feeds the window through
 * the setters. Nothing is read or stored here: rows, picture and button states all come from
 * outside.
 */
#include "screens/birds/dialogs/bird_files_dialog.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "screens/birds/bird_widgets.h"
#include "screens/birds/photo_preview.h"
#include "ui/application.h"
#include "ui/form_style.h"
#include "ui/row_table_model.h"
#include "ui/view_hooks.h"
#include "ui/window_state.h"

namespace plumaris::ui {

BirdFilesDialog::BirdFilesDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("birds.files"));
    setWindowTitle(QStringLiteral("Fotos e documentos"));
    setModal(true);
    setMinimumSize(900, 560);
    attach_window_state(this, "bird_files_dialog", {}, QStringLiteral("1000x620"), false);

    auto shell = create_dialog_shell(this, QStringLiteral("🖼️ Fotos e documentos"));
    heading_ = shell.title;
    auto* row = new QHBoxLayout(shell.body);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    model_ = new RowTableModel({{QStringLiteral("Tipo"), 130},
                                {QStringLiteral("Data"), 100, Qt::AlignHCenter},
                                {QStringLiteral("Nota"), 220},
                                {QStringLiteral("Ficheiro"), 220}},
                               this);
    table_ = make_table(shell.body, model_, QStringLiteral("birds.files.table"), 8);
    // selectionModel() belongs to the model the table has now, so this must come after
    // make_table(), which is given the model. Setting another model on the table would create a
    // new selection model and leave this connection behind.
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            guarded(this, [this] { raise_hook(on_selection_changed); }));
    connect(table_, &QTreeView::doubleClicked, this,
            guarded(this, [this] { raise_hook(on_open); }));
    row->addWidget(table_, 3);
    preview_ = new PhotoPreview(shell.body);
    preview_->setObjectName(QStringLiteral("birds.files.preview"));
    row->addWidget(preview_, 2, Qt::AlignTop);

    QFrame* bar = create_button_bar(shell.card);
    // The cast is unchecked and relies on create_button_bar() giving the bar a horizontal layout.
    auto* buttons = static_cast<QHBoxLayout*>(bar->layout());
    // The hook is captured by reference to the dialog's member. It is still empty here and is read
    // at each click, so a hook assigned later takes effect. Copying it would keep the empty one.
    auto add = [&](const QString& text, const char* name, std::function<void()>& hook) {
        QPushButton* button = bird_widgets::action_button(bar, text, QLatin1String(name));
        connect(button, &QPushButton::clicked, this, guarded(this, [&hook] { raise_hook(hook); }));
        buttons->addWidget(button);
        return button;
    };
    add(QStringLiteral("➕ Foto"), "birds.files.add_photo", on_add_photo);
    add(QStringLiteral("➕ Documento"), "birds.files.add_document", on_add_document);
    open_ = add(QStringLiteral("📂 Abrir"), "birds.files.open", on_open);
    main_ = add(QStringLiteral("⭐ Foto principal"), "birds.files.set_main", on_set_main);
    remove_ = add(QStringLiteral("🗑️ Remover"), "birds.files.remove", on_remove);
    buttons->addStretch(1);
    auto* close = bird_widgets::action_button(bar, QStringLiteral("Fechar"),
                                              QStringLiteral("birds.files.close"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(close);
    bind_dialog_shortcuts(this, {}, [this] { accept(); });
    // Nothing is selected yet, so the buttons that need a file start disabled.
    set_actions(false, false);
}

void BirdFilesDialog::set_heading(const QString& text) {
    heading_->setText(text);
}

void BirdFilesDialog::set_rows(std::vector<TableRow> rows) {
    model_->set_rows(std::move(rows));
}

std::optional<std::int64_t> BirdFilesDialog::selected_id() const {
    // The ui:: prefix is needed: inside the class the plain name means this method, which takes no
    // table.
    return ui::selected_id(table_);
}

void BirdFilesDialog::select(std::int64_t file_id) {
    select_id(table_, file_id);
}

void BirdFilesDialog::show_picture(const QString& path) {
    preview_->show_photo(path);
}

// The main photo button follows can_be_main alone, so the caller must pass false when nothing is
// selected. BirdFilesController::show_selection() does so, as its photo flag is false without a
// file.
void BirdFilesDialog::set_actions(bool selected, bool can_be_main) {
    open_->setEnabled(selected);
    remove_->setEnabled(selected);
    main_->setEnabled(can_be_main);
}

}  // namespace plumaris::ui
