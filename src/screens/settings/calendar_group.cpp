/*
 * Builds the settings group for the breeding calendar: the scientific name with its proposal
 * button, four day fields, a note and the save button. The owner fills it through set_fields() and
 * set_note(), reads the typed texts back with fields(), and is told of clicks through two
 * callbacks. The group starts disabled and has to be opened with set_available(true). It does not
 * parse or check what is typed.
 */
#include "screens/settings/calendar_group.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/application.h"
#include "ui/theme.h"

namespace plumaris::ui {

namespace {

// Wide enough for three digits in any theme font.
constexpr int DAYS_ENTRY_WIDTH = 56;

// The length limit of four characters is the sole restriction on the text: letters or an empty
// field are still possible, so whoever reads it must check it.
QLineEdit* days_entry(QWidget* parent, const char* name) {
    auto* entry = new QLineEdit(parent);
    entry->setObjectName(QLatin1String(name));
    entry->setFixedWidth(DAYS_ENTRY_WIDTH);
    entry->setAlignment(Qt::AlignCenter);
    entry->setMaxLength(4);
    return entry;
}

QLabel* field_label(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// A slot that raises the callback when it is set.
auto hook_slot(QObject* where, std::function<void()>& hook) {
    // The hook is captured by reference, because the constructor connects the buttons before the
    // owner has set the callbacks; a copy would stay empty. The hook must outlive the connection,
    // as the group's own members do.
    return guarded(where, [&hook] {
        if (hook) {
            hook();
        }
    });
}

}  // namespace

CalendarGroup::CalendarGroup(QWidget* parent)
    : QGroupBox(QStringLiteral("Calendário de criação"), parent) {
    setObjectName(QStringLiteral("settings.calendar"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(8);

    // Column 0 holds the labels, columns 1 to 3 the fields, column 4 the proposal button and
    // column 5 nothing.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    layout->addLayout(grid);

    scientific_name_ = new QLineEdit(this);
    scientific_name_->setObjectName(QStringLiteral("settings.calendar.scientific_name"));
    scientific_name_->setMinimumWidth(260);
    propose_ = new QPushButton(QStringLiteral("Propor pelo nome"), this);
    propose_->setObjectName(QStringLiteral("settings.calendar.propose"));
    set_role(propose_, "secondary");
    grid->addWidget(field_label(this, QStringLiteral("Nome científico")), 0, 0);
    grid->addWidget(scientific_name_, 0, 1, 1, 3);
    grid->addWidget(propose_, 0, 4, Qt::AlignLeft);

    incubation_days_ = days_entry(this, "settings.calendar.incubation_days");
    grid->addWidget(field_label(this, QStringLiteral("Dias de incubação")), 1, 0);
    grid->addWidget(incubation_days_, 1, 1, Qt::AlignLeft);

    ring_from_day_ = days_entry(this, "settings.calendar.ring_from_day");
    ring_to_day_ = days_entry(this, "settings.calendar.ring_to_day");
    // The two ring days share one grid cell area through their own row, so that they read as one
    // sentence, "Anilhar entre os dias … e …".
    auto* window = new QHBoxLayout;
    window->setSpacing(6);
    window->addWidget(ring_from_day_);
    window->addWidget(field_label(this, QStringLiteral("e")));
    window->addWidget(ring_to_day_);
    window->addStretch(1);
    grid->addWidget(field_label(this, QStringLiteral("Anilhar entre os dias")), 2, 0);
    grid->addLayout(window, 2, 1, 1, 3);

    weaning_day_ = days_entry(this, "settings.calendar.weaning_day");
    grid->addWidget(field_label(this, QStringLiteral("Desmame aos dias")), 3, 0);
    grid->addWidget(weaning_day_, 3, 1, Qt::AlignLeft);
    // The empty column takes the spare width, which keeps the labels, fields and button from
    // spreading apart in a wide window.
    grid->setColumnStretch(5, 1);

    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("settings.calendar.note"));
    note_->setWordWrap(true);
    set_role(note_, "muted");
    layout->addWidget(note_);

    save_ = new QPushButton(QStringLiteral("Guardar"), this);
    save_->setObjectName(QStringLiteral("settings.calendar.save"));
    set_role(save_, "primary");
    layout->addWidget(save_, 0, Qt::AlignLeft);

    connect(propose_, &QPushButton::clicked, this, hook_slot(this, on_propose));
    connect(save_, &QPushButton::clicked, this, hook_slot(this, on_save));
    // Enter in the name field does the same as the proposal button.
    connect(scientific_name_, &QLineEdit::returnPressed, this, hook_slot(this, on_propose));
    // Comes last because it walks over all the input widgets, which must exist by then.
    set_available(false);
}

// Filling the fields raises no callback: the group listens to clicks and the Enter key, not to
// text changes, so a controller can call this from within a callback without looping.
void CalendarGroup::set_fields(const CalendarFields& fields) {
    scientific_name_->setText(fields.scientific_name);
    incubation_days_->setText(fields.incubation_days);
    ring_from_day_->setText(fields.ring_from_day);
    ring_to_day_->setText(fields.ring_to_day);
    weaning_day_->setText(fields.weaning_day);
}

// The order follows the members of CalendarFields; two day fields swapped here would still
// compile, as all are plain texts.
CalendarFields CalendarGroup::fields() const {
    return {scientific_name_->text(), incubation_days_->text(), ring_from_day_->text(),
            ring_to_day_->text(), weaning_day_->text()};
}

void CalendarGroup::set_note(const QString& note) {
    note_->setText(note);
}

QString CalendarGroup::note() const {
    return note_->text();
}

// The note is left out of the list, so a message such as the one asking for a species is not
// greyed out with the controls. The list type is spelled out because the pointers are of two
// classes and would not deduce to a common one.
void CalendarGroup::set_available(bool available) {
    for (QWidget* widget :
         std::initializer_list<QWidget*>{scientific_name_, incubation_days_, ring_from_day_,
                                         ring_to_day_, weaning_day_, propose_, save_}) {
        widget->setEnabled(available);
    }
}

}  // namespace plumaris::ui
