/*
 * Gives a date entry two ways in: short forms typed by hand, which are expanded to ISO dates, and
 * a calendar popup. bind_datepicker attaches both to an entry. The popup holds the year and month
 * on view and the day it was opened with; moving to another month changes the first two and draws
 * the grid again from month_weeks. A choice is written straight into the entry as text, so the
 * code that opens the popup does not wait for a result.
 */
#include "ui/date_picker.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <chrono>

#include "ui/application.h"
#include "ui/flat_widgets.h"
#include "ui/interaction.h"
#include "ui/palette.h"
#include "ui/theme.h"
#include "ui/window_state.h"
#include "util/clock.h"
#include "util/date_typing.h"
#include "util/validation.h"

namespace plumaris::ui {

namespace {

// Starts on Monday, in the same column order as month_weeks.
constexpr const char* WEEKDAYS[7] = {"Seg", "Ter", "Qua", "Qui", "Sex", "Sáb", "Dom"};
constexpr const char* MONTHS[12] = {"Janeiro",  "Fevereiro", "Março",    "Abril",
                                    "Maio",     "Junho",     "Julho",    "Agosto",
                                    "Setembro", "Outubro",   "Novembro", "Dezembro"};

// Pads with zeros to the fixed ISO width: 2024, 5, 1 gives "2024-05-01".
QString iso_date(int year, int month, int day) {
    return QStringLiteral("%1-%2-%3")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

// The strict reading of a date field; anything else is no date.
std::optional<validation::Date> read_date(const QString& text) {
    try {
        // The parser can refuse a text by throwing or by returning nothing; both end up as an
        // absent date.
        const auto day = validation::parse_iso_date(text.toStdString());
        return day ? std::optional(day->calendar()) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QPushButton* make_button(QWidget* parent, const QString& text, const char* name,
                         std::optional<int> width_chars = std::nullopt) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    // In a QDialog, Return would otherwise press an auto-default button.
    button->setAutoDefault(false);
    if (width_chars) {
        // Room for the given number of characters plus 24 pixels around them.
        button->setMinimumWidth(char_width(button, *width_chars) + 24);
    }
    return button;
}

// The cast is unchecked, so the event must be a key event. ShortcutOverride counts, as Qt sends it
// as a QKeyEvent.
bool is_return(const QEvent* event) {
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Turns a quick date typed in the entry ("h", "-5", "1/5"…) into its ISO date
// when the entry loses the focus or Return is pressed. Return is seen first as
// the shortcut check that precedes every key press, so the text is converted
// before a form's Return shortcut saves it. Clicks and keys are the entry's own:
// the calendar opens from its button.
class QuickDateTyping final : public QObject {
  public:
    // The filter is a child of the entry and is deleted with it, so nobody has to keep the
    // pointer.
    explicit QuickDateTyping(QLineEdit* entry) : QObject(entry), entry_(entry) {
        entry->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The type is tested before is_return, which may only see key events. Return passes here
        // twice, as shortcut check and as key press; the second time expand_typed_date leaves an
        // unchanged text alone.
        if (event->type() == QEvent::FocusOut ||
            ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
             is_return(event))) {
            run_guarded(entry_, [this] { expand_typed_date(entry_); });
        }
        // The event is not consumed: the entry and the form still get the focus change or the
        // Return.
        return false;
    }

  private:
    QLineEdit* entry_;
};

// A small calendar drawn in the text colour: a page with its top bar and rings.
QIcon calendar_icon() {
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink(QString::fromLatin1(PALETTE.muted));
    painter.setPen(QPen(ink, 2.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(4, 7, 24, 21), 3, 3);
    painter.fillRect(QRectF(4, 7, 24, 6), ink);
    painter.drawLine(QPointF(11, 3), QPointF(11, 9));
    painter.drawLine(QPointF(21, 3), QPointF(21, 9));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    for (const QPointF& day :
         {QPointF(10, 18), QPointF(16, 18), QPointF(22, 18), QPointF(10, 23), QPointF(16, 23)}) {
        painter.drawEllipse(day, 1.6, 1.6);
    }
    // Painting must be finished before the pixmap is handed to the icon.
    painter.end();
    return QIcon(picture);
}

}  // namespace

// Lays out a month as weeks from Monday to Sunday, with 0 in the cells outside it. May 2024 begins
// on a Wednesday: iso_encoding is 3, so first is 2 and the first week reads 0, 0, 1, 2, 3, 4, 5.
// Its 31 days fill five weeks, the last being 27 to 31 and two zeros.
std::vector<std::array<int, 7>> month_weeks(int year, int month) {
    using namespace std::chrono;
    const year_month ym{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month))};
    // The calendar's own last day accounts for leap years: 29 for February 2024, 28 for 2023.
    const int days = static_cast<int>(unsigned((ym / last).day()));
    // Monday = 0 … Sunday = 6.
    const int first = static_cast<int>(weekday(sys_days(ym / 1)).iso_encoding()) - 1;
    std::vector<std::array<int, 7>> weeks;
    std::array<int, 7> week{};
    int column = first;
    for (int day = 1; day <= days; ++day) {
        week[column] = day;
        if (++column == 7) {
            weeks.push_back(week);
            // Back to zeros, so days of the finished week do not show up in an incomplete last
            // one.
            week = {};
            column = 0;
        }
    }
    // A month that ends on a Sunday leaves column at 0 and gets no empty extra week. February
    // 2021, 28 days from a Monday, has exactly four.
    if (column != 0) {
        weeks.push_back(week);
    }
    return weeks;
}

// The month must be 1 to 12, since it indexes the table directly.
QString month_title(int year, int month) {
    return QStringLiteral("%1 %2").arg(QString::fromUtf8(MONTHS[month - 1])).arg(year);
}

// The dialog is a child of the entry's window, where open_date_picker looks for it. It opens on
// the month of the given value.
DatePickerPopup::DatePickerPopup(QLineEdit* target, const QString& current_value)
    : QDialog(target->window()), target_(target) {
    setObjectName(QStringLiteral("date_picker"));
    // The popup deletes itself once it is closed, so show_date_picker does not keep it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Selecionar data"));
    setWindowModality(Qt::ApplicationModal);
    setSizeGripEnabled(true);
    setMinimumSize(600, 420);
    attach_window_state(this, "date_picker_popup", {}, QStringLiteral("680x520"), false);

    auto date = read_date(current_value);
    // An empty or unreadable entry opens the calendar on today. The lines below dereference the
    // date, so today's text has to be readable.
    if (!date) {
        date = read_date(QString::fromStdString(clock::today_iso()));
    }
    year_ = static_cast<int>(date->year());
    month_ = static_cast<int>(unsigned(date->month()));
    day_ = static_cast<int>(unsigned(date->day()));

    // The layout comes first: render_month writes to title_ and replaces grid_host_, which are
    // both made there.
    build_layout();
    render_month();
}

void DatePickerPopup::build_layout() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);

    auto* header = new QHBoxLayout;
    auto* previous = make_button(this, QStringLiteral("◀"), "date_picker.previous", 3);
    previous->setFont(symbol_font(10));
    connect(previous, &QPushButton::clicked, this,
            guarded(this, [this] { show_previous_month(); }));
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("date_picker.title"));
    title_->setFont(ui_font(10, true));
    title_->setAlignment(Qt::AlignCenter);
    auto* next = make_button(this, QStringLiteral("▶"), "date_picker.next", 3);
    next->setFont(symbol_font(10));
    connect(next, &QPushButton::clicked, this, guarded(this, [this] { show_next_month(); }));
    header->addWidget(previous);
    header->addWidget(title_, 1);
    header->addWidget(next);
    layout->addLayout(header);

    // An empty placeholder that marks the grid's position; the first render_month swaps it for a
    // real one.
    grid_host_ = new QWidget(this);
    layout->addWidget(grid_host_, 1);

    auto* hint = new QLabel(QStringLiteral("No campo também podes escrever: h (hoje), o (ontem), "
                                           "-5, +18, 1/5 ou 0105 (o 1 de maio mais próximo de "
                                           "hoje, antes ou depois), 1/5/24 ou 01052024."),
                            this);
    hint->setWordWrap(true);
    hint->setObjectName(QStringLiteral("date_picker.hint"));
    set_role(hint, "info");
    layout->addWidget(hint);

    auto* footer = new QHBoxLayout;
    footer->setSpacing(8);
    auto* today = make_button(this, QStringLiteral("Hoje"), "date_picker.today");
    connect(today, &QPushButton::clicked, this, guarded(this, [this] { pick_today(); }));
    auto* clear = make_button(this, QStringLiteral("Limpar"), "date_picker.clear");
    connect(clear, &QPushButton::clicked, this, guarded(this, [this] { clear_date(); }));
    auto* close_button = make_button(this, QStringLiteral("Fechar"), "date_picker.close");
    // Closing this way leaves the entry's text as it was.
    connect(close_button, &QPushButton::clicked, this, guarded(this, [this] { reject(); }));
    footer->addWidget(today);
    footer->addWidget(clear);
    footer->addStretch(1);
    footer->addWidget(close_button);
    layout->addLayout(footer);
}

// Draws the month in year_ and month_ from nothing: title, weekday headings and a button for each
// day. It runs at opening and after every change of month.
void DatePickerPopup::render_month() {
    title_->setText(month_title(year_, month_));

    // The old grid goes with its host; a fresh host keeps the layout simple.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    auto* host = new QWidget(this);
    layout->replaceWidget(grid_host_, host);
    // Hidden right away because deleteLater acts only when control is back in the event loop;
    // until then the old grid would remain visible.
    grid_host_->hide();
    grid_host_->deleteLater();
    grid_host_ = host;

    grid_ = new QGridLayout(host);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(1);
    grid_->setVerticalSpacing(1);
    for (int column = 0; column < 7; ++column) {
        auto* heading = new QLabel(QString::fromUtf8(WEEKDAYS[column]), host);
        heading->setFont(ui_font(9, true));
        heading->setAlignment(Qt::AlignCenter);
        heading->setContentsMargins(1, 0, 1, 4);
        grid_->addWidget(heading, 0, column);
        grid_->setColumnStretch(column, 1);
    }
    QPushButton* remembered = nullptr;
    const auto weeks = month_weeks(year_, month_);
    for (std::size_t row = 0; row < weeks.size(); ++row) {
        for (int column = 0; column < 7; ++column) {
            const int day = weeks[row][column];
            // Cells before the first day and after the last one stay empty.
            if (day == 0) {
                continue;
            }
            auto* button = make_button(host, QString::number(day), "", 4);
            // Replaces the empty name given to make_button, so that each day can be found by its
            // number.
            button->setObjectName(QStringLiteral("date_picker.day.%1").arg(day));
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            connect(button, &QPushButton::clicked, this,
                    guarded(this, [this, day] { pick_day(day); }));
            // Row 0 holds the weekday headings, so week 0 goes to grid row 1.
            grid_->addWidget(button, static_cast<int>(row) + 1, column);
            grid_->setRowStretch(static_cast<int>(row) + 1, 1);
            // day_ does not change with the month. Opened on 31 May, the calendar marks nothing in
            // June, which has no 31st, and marks the 31st again in July.
            if (day == day_) {
                remembered = button;
            }
        }
    }
    if (remembered) {
        set_role(remembered, "primary");
        remembered->setProperty("remembered", true);
        remembered->setFocus();
    }
}

void DatePickerPopup::show_previous_month() {
    // From January the month drops to 0, which becomes December of the year before: 1/2024 turns
    // into 12/2023.
    if (--month_ == 0) {
        month_ = 12;
        --year_;
    }
    render_month();
}

void DatePickerPopup::show_next_month() {
    // From December the month reaches 13, which becomes January of the next year.
    if (++month_ == 13) {
        month_ = 1;
        ++year_;
    }
    render_month();
}

void DatePickerPopup::pick_day(int day) {
    write_and_close(iso_date(year_, month_, day));
}

void DatePickerPopup::pick_today() {
    write_and_close(QString::fromStdString(clock::today_iso()));
}

void DatePickerPopup::clear_date() {
    // An empty string is written like any date, which is how the entry is cleared.
    write_and_close(QString());
}

void DatePickerPopup::write_and_close(const QString& value) {
    // With no target there is nothing to write, but the popup still closes.
    if (target_) {
        target_->setText(value);
    }
    accept();
}

void DatePickerPopup::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void expand_typed_date(QLineEdit* entry) {
    const QString typed = entry->text();
    const QString expanded = QString::fromStdString(date_typing::expand(typed.toStdString()));
    // setText also moves the cursor to the end and drops the undo history, so it is called only if
    // the text really changes.
    if (expanded != typed) {
        entry->setText(expanded);
    }
}

std::optional<QString> ask_date_text(Interaction& interaction, const QString& title,
                                     const QString& prompt, const QString& initial,
                                     QWidget* parent) {
    const auto typed = interaction.ask_text(title, prompt, initial, parent);
    // A cancelled prompt gives nothing, while an answer goes through the same expansion as the
    // entries.
    if (!typed) {
        return std::nullopt;
    }
    return QString::fromStdString(date_typing::expand(typed->toStdString()));
}

// Call it once per entry: each call adds another filter and, with the button, another calendar
// action. Without the button only the typed short forms work.
void bind_datepicker(QLineEdit* entry, bool with_button) {
    new QuickDateTyping(entry);
    if (!with_button) {
        return;
    }
    QAction* calendar = entry->addAction(calendar_icon(), QLineEdit::TrailingPosition);
    // The name is read here, so the entry must have its object name before it is bound.
    calendar->setObjectName(entry->objectName() + QStringLiteral(".calendar"));
    calendar->setToolTip(QStringLiteral("Abrir o calendário"));
    QObject::connect(calendar, &QAction::triggered, entry,
                     guarded(entry, [entry] { show_date_picker(entry); }));
}

void show_date_picker(QLineEdit* entry) {
    // A popup already open in this window is brought to the front instead of opening a second one.
    if (DatePickerPopup* popup = open_date_picker(entry)) {
        popup->raise();
        popup->activateWindow();
        return;
    }
    // Expanded first, so that the calendar opens on the date a short form such as "1/5" stands for
    // and not on today.
    expand_typed_date(entry);
    auto* popup = new DatePickerPopup(entry, entry->text());
    // show returns at once; the chosen date reaches the entry later, through write_and_close.
    popup->show();
    popup->activateWindow();
    popup->setFocus();
}

DatePickerPopup* open_date_picker(QWidget* widget) {
    // The popup is a child of the entry's window.
    for (QObject* child : widget->window()->children()) {
        auto* popup = dynamic_cast<DatePickerPopup*>(child);
        // A closed popup can remain among the children until its deletion is carried out, so only
        // a visible one counts as open.
        if (popup && popup->isVisible()) {
            return popup;
        }
    }
    return nullptr;
}

}  // namespace plumaris::ui
