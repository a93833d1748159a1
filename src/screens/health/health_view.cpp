/*
 * Lays out the health page: the day's panel, a filter row that is hidden until needed, and two
 * tables with their buttons. It reads nothing from the store; the controller pushes texts and rows
 * in through the setters and asks for the selected ids. Clicks go the other way, through hook
 * functions that are looked up at the moment of the click and so may be assigned after
 * construction. Both tables are built by the same method, which also fills in the table pointer
 * that the selection getters use later.
 */
#include "screens/health/health_view.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/application.h"
#include "ui/palette.h"
#include "ui/row_table_model.h"
#include "ui/screen_header.h"
#include "ui/text_labels.h"
#include "ui/theme.h"
#include "ui/view_hooks.h"

namespace plumaris::ui {

namespace {

// Turning autoDefault off keeps Enter from triggering the button if the page is ever placed inside
// a dialog.
QPushButton* button(QWidget* parent, const QString& text, const QString& name) {
    auto* made = new QPushButton(text, parent);
    made->setObjectName(name);
    made->setAutoDefault(false);
    return made;
}

}  // namespace

// Builds the page from top to bottom. The order of the calls is the order on screen, and each
// model must exist before build_list() attaches a table to it.
HealthView::HealthView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("health.view"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);
    layout->addWidget(
        make_screen_header(this, QStringLiteral("🩺 Saúde"), QStringLiteral("health.title"))
            .widget);
    layout->addWidget(build_today());
    layout->addWidget(build_filter_row());
    // The column order is a contract with the controller, which supplies each row as a plain list
    // of texts. Moving a column here means moving its value there.
    treatments_ = new RowTableModel({{QStringLiteral("Produto"), 170},
                                     {QStringLiteral("Dose"), 90},
                                     {QStringLiteral("Via"), 90},
                                     {QStringLiteral("Início"), 95, Qt::AlignHCenter, true},
                                     {QStringLiteral("Fim"), 95, Qt::AlignHCenter, true},
                                     {QStringLiteral("Intervalo"), 130},
                                     {QStringLiteral("Para"), 150},
                                     {QStringLiteral("Notas"), 200}},
                                    this);
    // The table pointer is passed by reference and set inside build_list(). The hooks are passed
    // by reference too, since they may still be empty now. The factor 3 here against 2 for the
    // quarantines shares the spare height: of 500 spare pixels, about 300 go to the treatments.
    layout->addWidget(
        build_list(QStringLiteral("Tratamentos"), treatments_, QStringLiteral("health.treatments"),
                   treatment_table_, QStringLiteral("➕ Novo tratamento"), on_new_treatment,
                   on_edit_treatment, on_remove_treatment),
        3);
    quarantines_ = new RowTableModel({{QStringLiteral("Ave"), 150},
                                      {QStringLiteral("Início"), 95, Qt::AlignHCenter, true},
                                      {QStringLiteral("Fim"), 95, Qt::AlignHCenter, true},
                                      {QStringLiteral("Motivo"), 220},
                                      {QStringLiteral("Notas"), 240}},
                                     this);
    // The tag names must be spelled exactly as the controller writes them in its rows, or the rows
    // keep their ordinary colour.
    quarantines_->set_tag_colors(QStringLiteral("ending"), color(BIRD_COLOURS.row_warning));
    treatments_->set_tag_colors(QStringLiteral("today"), color(BIRD_COLOURS.row_ok));
    layout->addWidget(build_list(QStringLiteral("Quarentenas"), quarantines_,
                                 QStringLiteral("health.quarantines"), quarantine_table_,
                                 QStringLiteral("➕ Nova quarentena"), on_new_quarantine,
                                 on_edit_quarantine, on_remove_quarantine),
                      2);
}

// Creates the two labels that set_today() fills, doses on the left with the larger share of the
// width.
QWidget* HealthView::build_today() {
    auto* box = new QGroupBox(QStringLiteral("Hoje"), this);
    auto* row = new QHBoxLayout(box);
    row->setSpacing(24);
    doses_ = new QLabel(box);
    doses_->setObjectName(QStringLiteral("health.today_doses"));
    // The texts are built from the breeder's records, so plain text makes characters such as angle
    // brackets appear as typed instead of being read as markup.
    doses_->setTextFormat(Qt::PlainText);
    doses_->setWordWrap(true);
    doses_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    ending_ = new QLabel(box);
    ending_->setObjectName(QStringLiteral("health.quarantines_ending"));
    ending_->setTextFormat(Qt::PlainText);
    ending_->setWordWrap(true);
    ending_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    row->addWidget(doses_, 3);
    row->addWidget(ending_, 2);
    return box;
}

// Keeps the row and its label as members because set_filter_info() changes both later.
QWidget* HealthView::build_filter_row() {
    filter_row_ = new QWidget(this);
    auto* row = new QHBoxLayout(filter_row_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    filter_info_ = tinted_label(filter_row_, QString(), "info");
    filter_info_->setObjectName(QStringLiteral("health.filter_info"));
    row->addWidget(filter_info_, 1);
    auto* clear = button(filter_row_, QStringLiteral("Limpar filtro alerta"),
                         QStringLiteral("health.clear_alert"));
    // The hook is read when the button is clicked, so the controller can assign it after the view
    // has been built.
    connect(clear, &QPushButton::clicked, this,
            guarded(this, [this] { raise_hook(on_clear_alert_filter); }));
    row->addWidget(clear);
    // Hidden explicitly: Qt shows child widgets along with their parent unless they were hidden
    // beforehand, so an empty filter row would otherwise appear with the page.
    filter_row_->hide();
    return filter_row_;
}

// Builds one titled box with a table and its buttons, used for both lists. `name` is the base of
// the object names: "health.treatments" gives "health.treatments.new" for the add button. The
// function references must be to objects that live as long as the view, because the click handlers
// keep using them after this method returns.
QWidget* HealthView::build_list(const QString& title, RowTableModel* model, const QString& name,
                                QTreeView*& table, const QString& add_text,
                                std::function<void()>& on_add, std::function<void()>& on_edit,
                                std::function<void()>& on_remove) {
    auto* box = new QGroupBox(title, this);
    auto* layout = new QVBoxLayout(box);
    table = make_table(box, model, name, 4);
    layout->addWidget(table, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    auto* add = button(box, add_text, name + QStringLiteral(".new"));
    set_role(add, "primary");
    // Capturing by reference matters: a copy would hold the function as it was during
    // construction, and one assigned later would never run.
    connect(add, &QPushButton::clicked, this, guarded(this, [&on_add] { raise_hook(on_add); }));
    auto* edit = button(box, QStringLiteral("✏️ Editar"), name + QStringLiteral(".edit"));
    connect(edit, &QPushButton::clicked, this, guarded(this, [&on_edit] { raise_hook(on_edit); }));
    connect(table, &QTreeView::activated, this, guarded(this, [&on_edit] { raise_hook(on_edit); }));
    auto* remove = button(box, QStringLiteral("🗑️ Remover"), name + QStringLiteral(".remove"));
    connect(remove, &QPushButton::clicked, this,
            guarded(this, [&on_remove] { raise_hook(on_remove); }));
    buttons->addWidget(add);
    buttons->addWidget(edit);
    buttons->addWidget(remove);
    // The stretch takes the remaining width, keeping the buttons together on the left.
    buttons->addStretch(1);
    layout->addLayout(buttons);
    return box;
}

void HealthView::set_today(const QString& doses, const QString& ending) {
    doses_->setText(doses);
    ending_->setText(ending);
}

// The text alone decides whether the row is visible, so the clear button is there only while a
// filter is described. Passing an empty string hides both.
void HealthView::set_filter_info(const QString& text) {
    filter_info_->setText(text);
    filter_row_->setVisible(!text.isEmpty());
}

// Replaces the rows of the model; the table shows them through it. The vector is taken by value
// and moved on, so a caller that moves it in avoids a copy.
void HealthView::set_treatments(std::vector<TableRow> rows) {
    treatments_->set_rows(std::move(rows));
}

void HealthView::set_quarantines(std::vector<TableRow> rows) {
    quarantines_->set_rows(std::move(rows));
}

// The id comes from the table's selection; the controller treats an empty result as nothing
// selected and asks for a row.
std::optional<std::int64_t> HealthView::selected_treatment() const {
    return selected_id(treatment_table_);
}

std::optional<std::int64_t> HealthView::selected_quarantine() const {
    return selected_id(quarantine_table_);
}

}  // namespace plumaris::ui
