/*
 * Builds the parts a pair sheet is made of and fills its lists of events. The widgets are created
 * under the parent they are given, which owns them, and carry object names where the caller passes
 * one. bird_card stacks its rows with add_field_row, which expects a grid already set on its
 * parent. fill_event_list and clutch_of_line work as a pair: the first stores a clutch id in each
 * entry's line, the second reads it back from a row number.
 */
#include "screens/pairs/dialogs/pair_sheet_widgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "ui/flat_widgets.h"
#include "ui/palette.h"
#include "ui/scroll_utils.h"
#include "ui/text_labels.h"
#include "ui/theme.h"

namespace plumaris::ui::pair_sheet {

namespace {

// Item data from Qt::UserRole upwards is free for the application, so the clutch id never collides
// with a line's text or colour.
constexpr int ClutchRole = Qt::UserRole + 1;

QString or_dash(const std::string& value) {
    return value.empty() ? QStringLiteral("-") : qs(value);
}

}  // namespace

QGroupBox* group(QWidget* parent, const QString& caption, int margin) {
    auto* box = new QGroupBox(caption, parent);
    auto* layout = new QVBoxLayout(box);
    // The top gets 4 px more than the other sides: the default margin of 12 gives 16 above.
    layout->setContentsMargins(margin, margin + 4, margin, margin);
    layout->setSpacing(8);
    return box;
}

void add_field_row(QWidget* parent, int row, const QString& label, const QString& value, int wrap) {
    // The parent must already have a QGridLayout, since static_cast does not check the type.
    auto* grid = static_cast<QGridLayout*>(parent->layout());
    auto* caption = font_label(parent, label + QStringLiteral(":"), 9, true);
    auto* text = new QLabel(value, parent);
    // A value holding something like "<b>" is shown as typed instead of being read as markup.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setMaximumWidth(wrap);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(caption, row, 0, Qt::AlignTop);
    grid->addWidget(text, row, 1, Qt::AlignTop);
}

QWidget* bird_card(QWidget* parent, const QString& title, const std::optional<Bird>& bird,
                   const char* name) {
    auto* card = new Card(parent);
    card->setObjectName(QLatin1String(name));
    auto* layout = static_cast<QVBoxLayout*>(card->layout());
    auto* heading = new QLabel(title, card);
    set_role(heading, "card-title");
    layout->addWidget(heading);
    auto* fields = new QWidget(card);
    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 4, 0, 0);
    grid->setColumnStretch(1, 1);
    layout->addWidget(fields);
    // Taking the field as a member pointer keeps the two cases for "-", no bird and an empty
    // value, in one place for the five rows that use it.
    const auto value = [&](const std::string Bird::*field) {
        return bird ? or_dash((*bird).*field) : QStringLiteral("-");
    };
    const QString bird_name = bird ? qs(bird->name) : QStringLiteral("-");
    add_field_row(fields, 0, QStringLiteral("Nome"), bird_name, 150);
    add_field_row(fields, 1, QStringLiteral("Anilha"), value(&Bird::ring_number), 150);
    add_field_row(fields, 2, QStringLiteral("Espécie"), value(&Bird::species), 150);
    add_field_row(fields, 3, QStringLiteral("Variedade"), value(&Bird::mutation_visual), 150);
    add_field_row(fields, 4, QStringLiteral("Nascimento"), value(&Bird::birth_date), 150);
    add_field_row(fields, 5, QStringLiteral("Estado"), value(&Bird::status), 150);
    return card;
}

// The value starts empty for the caller to fill through *value; the card owns that label, so the
// pointer is good only as long as the card lives.
QWidget* value_card(QWidget* parent, const QString& title, QLabel** value, const char* name) {
    auto* card = new Card(parent);
    auto* layout = static_cast<QVBoxLayout*>(card->layout());
    auto* heading = new QLabel(title, card);
    set_role(heading, "muted");
    layout->addWidget(heading);
    *value = font_label(card, QString(), 12, true);
    (*value)->setObjectName(QLatin1String(name));
    (*value)->setTextFormat(Qt::PlainText);
    layout->addWidget(*value);
    // Room for both lines whatever the row squeezes.
    card->setMinimumHeight(heading->sizeHint().height() + (*value)->sizeHint().height() + 28);
    return card;
}

QListWidget* event_list(QWidget* parent, const char* name, int lines) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    // One row counts as the font height plus 4 px: with a height of 16 and 5 lines the list is 20
    // * 5 + 8 = 108 px. Equal minimum and maximum fix that height, and further entries scroll.
    const int line = list->fontMetrics().height() + 4;
    list->setMinimumHeight(line * lines + 8);
    list->setMaximumHeight(line * lines + 8);
    bind_mousewheel(list);
    return list;
}

void fill_event_list(QListWidget* list, const std::vector<ActivityEntry>& entries,
                     const QString& empty_line) {
    list->clear();
    if (entries.empty()) {
        auto* item = new QListWidgetItem(empty_line, list);
        item->setForeground(color(PALETTE.hint_text));
        // The invalid QVariant is what clutch_of_line tests to tell this line from a real entry.
        item->setData(ClutchRole, QVariant());
        return;
    }
    for (const ActivityEntry& entry : entries) {
        auto* item = new QListWidgetItem(qs(entry.label), list);
        item->setData(ClutchRole, QVariant::fromValue<qlonglong>(entry.clutch_id));
    }
}

std::optional<std::int64_t> clutch_of_line(QListWidget* list, int row) {
    // item() gives null for a row out of range, such as the -1 of a list without a current line.
    QListWidgetItem* item = list->item(row);
    if (!item || !item->data(ClutchRole).isValid()) {
        return std::nullopt;
    }
    return item->data(ClutchRole).toLongLong();
}

// The rate is already a percentage, not a fraction: 33.333 gives "33.3%" and 50 gives "50.0%".
QString rate_text(double rate) {
    return QString::number(rate, 'f', 1) + QStringLiteral("%");
}

}  // namespace plumaris::ui::pair_sheet
