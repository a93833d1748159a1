/*
 * Builds the ring stock page and passes its clicks on through callbacks. From top to bottom it
 * holds the header with the batch buttons, an explanation, the next free ring, the table and the
 * low-stock minimum. The setters write straight into the widgets or the table model and the
 * getters read the widgets back, so no second copy of the texts has to be kept in step. The
 * callbacks may be set after the view is built, and one left unset does nothing.
 */
#include "screens/rings/rings_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "ui/application.h"
#include "ui/screen_header.h"
#include "ui/scroll_utils.h"
#include "ui/theme.h"

namespace plumaris::ui {

namespace {

// Makes a button that raises the hook. The hook is captured by reference and looked up at each
// click, because it is still empty while the constructor runs; a copy taken here would stay empty.
// It must therefore be a member that lives as long as the button can be clicked, not a local or a
// temporary.
QPushButton* button(QWidget* parent, const QString& text, const char* name, const char* role,
                    std::function<void()>& hook) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    set_role(b, role);
    QObject::connect(b, &QPushButton::clicked, parent, guarded(parent, [&hook] {
                         if (hook) {
                             hook();
                         }
                     }));
    return b;
}

// The ten columns with their widths and alignments. batch_row() in rings_controller.cpp fills the
// cells by position, so both lists must keep the same order and length.
QList<TableColumn> batch_columns() {
    const auto centre = Qt::AlignHCenter;
    return {{QStringLiteral("Ano"), 60, centre},
            {QStringLiteral("Texto"), 150, Qt::AlignLeft},
            {QStringLiteral("Números"), 110, centre},
            {QStringLiteral("Diâmetro"), 80, centre},
            {QStringLiteral("Cor"), 90, Qt::AlignLeft},
            {QStringLiteral("Fornecedor"), 130, Qt::AlignLeft},
            {QStringLiteral("Compra"), 95, centre},
            {QStringLiteral("Usadas"), 70, centre},
            {QStringLiteral("Livres"), 70, centre},
            {QStringLiteral("Próxima livre"), 170, Qt::AlignLeft}};
}

}  // namespace

RingsView::RingsView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("rings.view"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(10);

    ScreenHeader header =
        make_screen_header(this, QStringLiteral("🏷️ Anilhas"), QStringLiteral("rings.title"));
    header.row->addWidget(
        button(this, QStringLiteral("➕ Novo lote"), "rings.new", "primary", on_new));
    header.row->addWidget(
        button(this, QStringLiteral("✏️ Editar"), "rings.edit", "secondary", on_edit));
    header.row->addWidget(
        button(this, QStringLiteral("🗑️ Apagar"), "rings.delete", "danger", on_delete));
    layout->addWidget(header.widget);

    auto* intro = new QLabel(
        QStringLiteral("Os lotes de anilhas compradas para esta espécie. Uma anilha está usada "
                       "quando uma ave ou uma cria a tem, escrita de qualquer forma; a próxima "
                       "livre do ano é proposta nas posturas e na ficha da ave."),
        this);
    intro->setWordWrap(true);
    set_role(intro, "subtitle");
    layout->addWidget(intro);

    next_free_ = new QLabel(this);
    next_free_->setObjectName(QStringLiteral("rings.next_free"));
    next_free_->setFont(ui_font(11, true));
    layout->addWidget(next_free_);

    model_ = new RowTableModel(batch_columns(), this);
    table_ = make_table(this, model_, QStringLiteral("rings.table"));
    bind_mousewheel(table_);
    // Activating a row raises the same callback as the edit button, so both ways end in the same
    // operation on the selected batch.
    connect(table_, &QTreeView::activated, this, guarded(this, [this] {
                if (on_edit) {
                    on_edit();
                }
            }));
    // The table is the one item of the page with a stretch factor, so it takes the spare height
    // when the window grows.
    layout->addWidget(table_, 1);

    auto* warn = new QHBoxLayout;
    warn->setSpacing(8);
    warn->addWidget(new QLabel(QStringLiteral("Avisar no dashboard quando houver menos de"), this));
    minimum_ = new QLineEdit(this);
    minimum_->setObjectName(QStringLiteral("rings.stock_minimum"));
    minimum_->setFixedWidth(70);
    minimum_->setAlignment(Qt::AlignCenter);
    warn->addWidget(minimum_);
    warn->addWidget(new QLabel(QStringLiteral("anilhas livres no ano"), this));
    warn->addWidget(button(this, QStringLiteral("💾 Guardar aviso"), "rings.save_minimum",
                           "secondary", on_save_minimum));
    // The stretch at the end keeps the sentence, its field and the button together on the left.
    warn->addStretch(1);
    layout->addLayout(warn);
}

void RingsView::set_rows(std::vector<TableRow> rows) {
    model_->set_rows(std::move(rows));
}

void RingsView::set_next_free(const QString& text) {
    next_free_->setText(text);
}

void RingsView::set_stock_minimum(const QString& minimum) {
    minimum_->setText(minimum);
}

// Gives the id carried by the selected table row, or nothing; callers must handle the empty case
// before they edit or delete.
std::optional<std::int64_t> RingsView::get_selected_id() const {
    return selected_id(table_);
}

// The raw text of the field, which may be empty or not a number, as no validator is set on it.
QString RingsView::stock_minimum() const {
    return minimum_->text();
}

QString RingsView::next_free() const {
    return next_free_->text();
}

}  // namespace plumaris::ui
