#pragma once

#include <QDialog>
#include <QPointer>
#include <array>
#include <optional>
#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// A pop-up month calendar for the plain date entries of the forms. A date entry
// takes typing at once (a click places the cursor, as in any entry); its
// calendar button opens the calendar, and picking a day writes it as YYYY-MM-DD.
namespace plumaris::ui {

class Interaction;

// The weeks (Monday first) that touch a month; 0 marks a day outside it.
std::vector<std::array<int, 7>> month_weeks(int year, int month);
// The calendar heading: the Portuguese month name ("Janeiro" … "Dezembro"), a
// space and the year.
QString month_title(int year, int month);

class DatePickerPopup : public QDialog {
  public:
    // Reads the entry's current text and writes its result back into the entry.
    DatePickerPopup(QLineEdit* target, const QString& current_value);

    int year() const { return year_; }
    int month() const { return month_; }
    int day() const { return day_; }

    void show_previous_month();
    void show_next_month();
    void pick_day(int day);
    void pick_today();
    void clear_date();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void build_layout();
    void render_month();
    void write_and_close(const QString& value);

    QPointer<QLineEdit> target_;
    int year_ = 0;
    int month_ = 0;
    int day_ = 0;
    QLabel* title_ = nullptr;
    QWidget* grid_host_ = nullptr;
    QGridLayout* grid_ = nullptr;
};

// A quick date typed into the entry (date_typing.h) becomes its ISO date when the
// entry loses the focus or Return is pressed. With `with_button` the entry gets
// its calendar button, inside it at its right end ("<entry's name>.calendar");
// a form that places a button of its own beside the entry passes false and
// calls show_date_picker from it.
void bind_datepicker(QLineEdit* entry, bool with_button = true);

// Opens the popup for the entry; while one is open for the entry's window, it is
// raised instead of opening another.
void show_date_picker(QLineEdit* entry);

// Replaces a quick date in the entry by its ISO date; any other text stays.
void expand_typed_date(QLineEdit* entry);

// A text prompt that asks for a date (its prompt names the form AAAA-MM-DD): the
// answer with a quick date expanded as a date entry expands it, so the same typing
// works there; any other text comes back as typed, for the save to judge. Nothing
// when cancelled.
std::optional<QString> ask_date_text(Interaction& interaction, const QString& title,
                                     const QString& prompt, const QString& initial,
                                     QWidget* parent);

// The popup open for the widget's window, if any.
DatePickerPopup* open_date_picker(QWidget* widget);

}  // namespace plumaris::ui
