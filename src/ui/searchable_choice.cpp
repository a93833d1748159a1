/*
 * Makes a filled combo box searchable by typing. make_searchable stores a folded copy of each text
 * beside its item; FoldingCompleter filters the popup by those copies, and settle turns the text
 * left in the field into a choice. Items have to be in place before the call, because one added
 * later gets no folded copy.
 */
#include "ui/searchable_choice.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>

#include "ui/application.h"
#include "util/text_fold.h"

namespace plumaris::ui {

namespace {

// Kept apart from Qt::UserRole, the default place of a combo box's item data, which stays
// untouched.
constexpr int FOLDED_ROLE = Qt::UserRole + 40;

QString folded(const QString& text) {
    return QString::fromStdString(text_fold::fold(text.toStdString()));
}

// Compares the folded text typed with each choice's folded text, and writes the
// choice back as it reads.
class FoldingCompleter final : public QCompleter {
  public:
    FoldingCompleter(QAbstractItemModel* model, QObject* parent) : QCompleter(model, parent) {
        setCompletionRole(FOLDED_ROLE);
        setFilterMode(Qt::MatchContains);
        setCaseSensitivity(Qt::CaseSensitive);  // both sides are folded already
        setCompletionMode(QCompleter::PopupCompletion);
        setMaxVisibleItems(12);
    }

    // The completer looks up what this returns, so the typed text is folded here; one element
    // suits a flat list.
    QStringList splitPath(const QString& path) const override { return {folded(path)}; }
    // The default would write the completion role's text, the folded copy, into the field.
    QString pathFromIndex(const QModelIndex& index) const override {
        return index.data(Qt::DisplayRole).toString();
    }
};

// The choices whose folded text holds the folded `text`.
QList<int> matches(const QComboBox* combo, const QString& text) {
    QList<int> found;
    // An empty text would match every choice; settle deals with blank input before it asks.
    const QString wanted = folded(text);
    for (int row = 0; row < combo->count(); ++row) {
        if (combo->itemData(row, FOLDED_ROLE).toString().contains(wanted)) {
            found.append(row);
        }
    }
    return found;
}

// Leaving the field: the text names one choice, or the field shows the choice
// it holds again.
void settle(QComboBox* combo) {
    const QString typed = combo->lineEdit()->text();
    const int current = combo->currentIndex();
    // Comes first so that, among choices with the same text, the one held stays; findText would
    // return the first of them.
    if (current >= 0 && typed == combo->itemText(current)) {
        return;
    }
    if (typed.trimmed().isEmpty()) {
        combo->setCurrentIndex(-1);
        combo->lineEdit()->clear();
        return;
    }
    // An exact text wins over partial matches: "Ana" chooses Ana even if Mariana is also listed.
    if (combo->findText(typed) >= 0) {
        combo->setCurrentIndex(combo->findText(typed));
        return;
    }
    const QList<int> found = matches(combo, typed);
    // No match or several leave the choice open, and the field returns to its former text.
    if (found.size() == 1) {
        combo->setCurrentIndex(found.front());
        combo->lineEdit()->setText(combo->itemText(found.front()));
        return;
    }
    combo->lineEdit()->setText(current >= 0 ? combo->itemText(current) : QString());
}

}  // namespace

void make_searchable(QComboBox* combo) {
    // Noted before the combo becomes editable and set again afterwards, so the conversion does not
    // alter the choice.
    const int chosen = combo->currentIndex();
    for (int row = 0; row < combo->count(); ++row) {
        combo->setItemData(row, folded(combo->itemText(row)), FOLDED_ROLE);
    }
    combo->setEditable(true);
    // Otherwise Enter on an unknown text would add it to the list as a new item.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(new FoldingCompleter(combo->model(), combo));
    combo->setCurrentIndex(chosen);
    // With nothing chosen the field must be empty for the placeholder to show.
    if (chosen < 0) {
        combo->lineEdit()->clear();
    }
    combo->lineEdit()->setPlaceholderText(QStringLiteral("Escreve a anilha ou o nome"));
    QObject::connect(combo->lineEdit(), &QLineEdit::editingFinished, combo,
                     guarded(combo, [combo] { settle(combo); }));
}

}  // namespace plumaris::ui
