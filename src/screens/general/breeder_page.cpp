/*
 * Builds the page where the breeder's details are typed and from which the declaration, the
 * one-bird sheet and the yearly record are requested. The constructor stacks the cards, and each
 * text entry that belongs to the form or the template path is stored in one map by key. Buttons
 * run hooks without arguments, and the typed values are read through the getters. Loading and
 * reading the form both walk BREEDER_FIELDS, so every field listed there needs an entry created on
 * the page.
 */
#include "screens/general/breeder_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "screens/general/general_widgets.h"
#include "ui/application.h"
#include "ui/flat_widgets.h"
#include "ui/theme.h"

namespace plumaris::ui {

namespace {

using geral::make_label;
using geral::make_tone_button;

// A linear search over the field list, where the captions live; an unknown field gives an empty
// caption and no error.
const char* label_of(const std::string& field) {
    for (const auto& f : BREEDER_FIELDS) {
        if (field == f.field) {
            return f.label;
        }
    }
    return "";
}

// The page's cards: a solid border with a highlight inside it, both one pixel in
// the border colour (the "sheet" role's two pixels), and 18 pixels inside.
Card* make_card(QWidget* parent) {
    auto* card = new Card(parent, {}, {}, QMargins(18, 18, 18, 18));
    set_role(card, "sheet");
    return card;
}

QLineEdit* make_entry(QWidget* parent, const std::string& name) {
    auto* entry = new QLineEdit(parent);
    // The prefix makes the full object name: add_field passes "field.nif", which becomes
    // "geral.field.nif".
    entry->setObjectName(QString::fromStdString("geral." + name));
    entry->setFont(ui_font(10));
    return entry;
}

// The hook is captured by reference, so one assigned after the page is built still runs. It must
// therefore live as long as the owner, as the page's own members do; the connection ends when the
// owner is destroyed.
void connect_hook(QPushButton* button, QObject* owner, std::function<void()>& hook) {
    QObject::connect(button, &QPushButton::clicked, owner, guarded(owner, [&hook] {
                         if (hook) {
                             hook();
                         }
                     }));
}

}  // namespace

BreederPage::BreederPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("geral.breeder_page"));
    auto page = geral::make_scrolling_page(this);
    page.canvas->setObjectName(QStringLiteral("geral.breeder_canvas"));
    QWidget* body = page.body;
    QVBoxLayout* layout = page.layout;

    layout->addWidget(make_label(body, QStringLiteral("📝 Dados do criador"), 18, true, "heading"));
    layout->addSpacing(12);
    layout->addWidget(build_breeder_card(body));
    layout->addSpacing(14);
    layout->addWidget(build_template_card(body));
    layout->addSpacing(14);
    layout->addWidget(build_fill_card(body));
    layout->addSpacing(14);
    layout->addWidget(build_bird_sheet_card(body));
    layout->addSpacing(14);
    layout->addWidget(build_yearly_record_card(body));
    layout->addSpacing(16);

    auto* save = make_tone_button(body, QStringLiteral("💾 Guardar dados"), "leaf", 10);
    save->setObjectName(QStringLiteral("geral.save_breeder"));
    connect_hook(save, this, on_save_breeder_info);
    layout->addWidget(save, 0, Qt::AlignLeft);
    // Takes up the spare height at the bottom, so the cards stay together at the top of a tall
    // window.
    layout->addStretch(1);
}

// One field fills two grid rows, the caption in the given row and the entry in the next, so
// callers step by two. The entry sits in a holder widget because its margins provide the gaps that
// the grid, with its spacing at zero, does not.
void BreederPage::add_field(QWidget* card, QGridLayout* grid, const char* field, int row,
                            int column, int span) {
    // Columns after the first get 12 pixels on the left as a gutter, while the first lines up with
    // the card's edge.
    const int left = column == 0 ? 0 : 12;
    auto* label = make_label(card, QString::fromUtf8(label_of(field)), 10, true, "heading");
    label->setContentsMargins(left, 0, 0, 0);
    grid->addWidget(label, row, column, 1, span);
    QLineEdit* entry = make_entry(card, std::string("field.") + field);
    auto* holder = new QWidget(card);
    auto* holder_layout = new QVBoxLayout(holder);
    holder_layout->setContentsMargins(left, 2, 0, 12);
    holder_layout->addWidget(entry);
    grid->addWidget(holder, row + 1, column, 1, span);
    // This is what the getter and the setter look up. Adding the same field twice would leave the
    // first entry on screen but no longer read or filled.
    entries_[field] = entry;
}

QWidget* BreederPage::build_breeder_card(QWidget* body) {
    Card* card = make_card(body);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    // Equal stretch gives the three columns equal shares of the spare width, whatever their
    // content.
    for (int column = 0; column < 3; ++column) {
        grid->setColumnStretch(column, 1);
    }
    // The last three numbers are row, column and span. "name" uses rows 0 and 1 across all three
    // columns, so the next line of fields starts at row 2.
    add_field(card, grid, "name", 0, 0, 3);
    add_field(card, grid, "nif", 2, 0, 1);
    add_field(card, grid, "bi_cc", 2, 1, 1);
    add_field(card, grid, "phone", 2, 2, 1);
    add_field(card, grid, "address", 4, 0, 3);
    add_field(card, grid, "postal_code", 6, 0, 1);
    add_field(card, grid, "locality", 6, 1, 1);
    add_field(card, grid, "email", 8, 0, 1);
    add_field(card, grid, "district", 8, 1, 1);
    add_field(card, grid, "cites_number", 10, 0, 3);
    add_field(card, grid, "breeder_number", 12, 0, 1);
    add_field(card, grid, "vet_authority_number", 12, 1, 1);
    // The number spans columns 0 and 1, which leaves column 2 for the expiry date in the same row.
    add_field(card, grid, "licence_number", 14, 0, 2);
    add_field(card, grid, "licence_expiry", 14, 2, 1);
    // The cast is unchecked, here and in the other cards: it relies on a Card's layout being a
    // QVBoxLayout.
    static_cast<QVBoxLayout*>(card->layout())->addLayout(grid);
    return card;
}

QWidget* BreederPage::build_template_card(QWidget* body) {
    Card* card = make_card(body);
    auto* layout = static_cast<QVBoxLayout*>(card->layout());
    layout->addWidget(
        make_label(card, QStringLiteral("📄 Declaração de cedência"), 12, true, "heading"));
    layout->addSpacing(6);
    layout->addWidget(make_label(
        card,
        QStringLiteral(
            "Preenche automaticamente o livro Excel na folha DECLARAÇÃO e abre o ficheiro final."),
        10, false, "note"));
    layout->addSpacing(10);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(make_label(card, QStringLiteral("Livro modelo"), 10, true, "heading"));
    QLineEdit* path = make_entry(card, "template_path");
    // The map key differs from the object name, "geral.template_path". The path shares the map
    // with the form's fields but has its own getter and setter.
    entries_["excel_template_path"] = path;
    row->addWidget(path, 1);
    auto* browse = make_tone_button(card, QStringLiteral("Procurar..."), "straw", 9);
    browse->setObjectName(QStringLiteral("geral.browse_template"));
    connect_hook(browse, this, on_browse_excel_template);
    row->addWidget(browse);
    layout->addLayout(row);
    return card;
}

// The one-bird sheet has a template of its own, shipped with the program: the
// declaration's cells are other cells.
QWidget* BreederPage::build_bird_sheet_card(QWidget* body) {
    Card* card = make_card(body);
    auto* layout = static_cast<QVBoxLayout*>(card->layout());
    layout->addWidget(make_label(card, QStringLiteral("🐦 Ficha de uma ave"), 12, true, "heading"));
    layout->addSpacing(6);
    layout->addWidget(make_label(
        card,
        QStringLiteral("Preenche a ficha da ave, no modelo próprio da ficha, com estes dados do "
                       "criador e os da ave da anilha indicada, de qualquer espécie."),
        10, false, "note"));
    layout->addSpacing(10);
    auto* bird_row = new QHBoxLayout;
    bird_row->setSpacing(8);
    bird_row->addWidget(make_label(card, QStringLiteral("Anilha"), 10, true, "heading"));
    bird_ring_ = make_entry(card, "bird_ring");
    // Wide enough for 24 characters plus 14 pixels; the stretch at the end of the row takes the
    // rest, so the button stays beside the entry.
    bird_ring_->setFixedWidth(char_width(bird_ring_, 24) + 14);
    bird_row->addWidget(bird_ring_);
    auto* export_bird =
        make_tone_button(card, QStringLiteral("📤 Exportar ficha da ave"), "straw", 9);
    export_bird->setObjectName(QStringLiteral("geral.export_bird"));
    connect_hook(export_bird, this, on_export_bird_template);
    // Enter in the ring entry does the same as the export button. It is connected by hand because
    // connect_hook accepts a QPushButton and its clicked signal.
    connect(bird_ring_, &QLineEdit::returnPressed, this, guarded(this, [this] {
                if (on_export_bird_template) {
                    on_export_bird_template();
                }
            }));
    bird_row->addWidget(export_bird);
    bird_row->addStretch(1);
    layout->addLayout(bird_row);
    return card;
}

// The authority asks for the year's movements of every species by the end of
// February; the record is built from the register, nothing typed again.
QWidget* BreederPage::build_yearly_record_card(QWidget* body) {
    Card* card = make_card(body);
    auto* layout = static_cast<QVBoxLayout*>(card->layout());
    layout->addWidget(
        make_label(card, QStringLiteral("📒 Registo anual de movimentos"), 12, true, "heading"));
    layout->addSpacing(6);
    auto* note = make_label(
        card,
        QStringLiteral("Os nascimentos, compras, vendas/cedências, óbitos, fugas e transferências "
                       "do ano, de todas as espécies, com as colunas que o ICNF pede. Entrega-o "
                       "até 28 de fevereiro do ano seguinte."),
        10, false, "note");
    // Without wrapping, a QLabel asks for the width of its whole text, and this sentence would
    // widen the page.
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addSpacing(10);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    auto* xlsx = make_tone_button(card, QStringLiteral("📒 Exportar Excel"), "straw", 9);
    xlsx->setObjectName(QStringLiteral("geral.yearly_record_xlsx"));
    connect_hook(xlsx, this, on_yearly_record_xlsx);
    auto* csv = make_tone_button(card, QStringLiteral("Exportar CSV"), "straw", 9);
    csv->setObjectName(QStringLiteral("geral.yearly_record_csv"));
    connect_hook(csv, this, on_yearly_record_csv);
    row->addWidget(xlsx);
    row->addWidget(csv);
    row->addStretch(1);
    layout->addLayout(row);
    return card;
}

QWidget* BreederPage::build_fill_card(QWidget* body) {
    Card* card = make_card(body);
    auto* layout = static_cast<QVBoxLayout*>(card->layout());
    layout->addWidget(
        make_label(card, QStringLiteral("🖊️ Preencher declaração"), 12, true, "heading"));
    layout->addSpacing(6);
    layout->addWidget(make_label(
        card,
        QStringLiteral(
            "Escreve os dados nesta página, carrega no botão e o ficheiro abre já preenchido."),
        10, false, "note"));
    layout->addSpacing(12);
    auto* fill = make_tone_button(card, QStringLiteral("Preencher declaração e abrir ficheiro"),
                                  "honey", 10);
    fill->setObjectName(QStringLiteral("geral.fill_declaration"));
    // The hook carries no data; get_breeder_form_data and excel_template_path give what is on the
    // page at that moment, saved or not.
    connect_hook(fill, this, on_fill_declaration);
    // The alignment keeps the button at its natural width instead of stretching it across the
    // card.
    layout->addWidget(fill, 0, Qt::AlignLeft);
    return card;
}

// The result has a key for every listed field: an entry left blank, or holding just spaces, gives
// an empty string and not a missing key. A listed field without an entry makes at() throw
// std::out_of_range.
BreederForm BreederPage::get_breeder_form_data() const {
    BreederForm form;
    for (const auto& field : BREEDER_FIELDS) {
        form[field.field] = entries_.at(field.field)->text().trimmed().toStdString();
    }
    return form;
}

// Replaces the whole form and does not merge. A field missing from the given data is cleared, so
// passing "name" alone empties all the other listed fields; keys that are not listed are ignored.
void BreederPage::set_breeder_form_data(const BreederForm& form) {
    for (const auto& field : BREEDER_FIELDS) {
        auto found = form.find(field.field);
        entries_.at(field.field)
            ->setText(found == form.end() ? QString() : QString::fromStdString(found->second));
    }
}

void BreederPage::set_excel_template_path(const QString& path) {
    entries_.at("excel_template_path")->setText(path);
}

QString BreederPage::excel_template_path() const {
    // Spaces around the path are dropped on reading, not on writing, so the entry can show more
    // than is returned here.
    return entries_.at("excel_template_path")->text().trimmed();
}

// Returns an empty string when no ring was typed; the export hook runs in that case too, so its
// handler has to deal with it.
QString BreederPage::bird_ring() const {
    return bird_ring_->text().trimmed();
}

}  // namespace plumaris::ui
