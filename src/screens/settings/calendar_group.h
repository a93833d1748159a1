#pragma once

#include <QGroupBox>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace plumaris::ui {

// The figures of the calendar group as shown and typed.
struct CalendarFields {
    QString scientific_name;
    QString incubation_days;
    QString ring_from_day;
    QString ring_to_day;
    QString weaning_day;
};

// "Calendário de criação": the current species' incubation, ringing window and
// weaning age, with a note saying whether they are stored or only proposed. It
// only shows what it is told and raises its two callbacks.
class CalendarGroup : public QGroupBox {
  public:
    explicit CalendarGroup(QWidget* parent);

    void set_fields(const CalendarFields& fields);
    CalendarFields fields() const;
    void set_note(const QString& note);
    QString note() const;
    // Without a current species nothing can be proposed or saved.
    void set_available(bool available);

    std::function<void()> on_propose;
    std::function<void()> on_save;

  private:
    QLineEdit* scientific_name_ = nullptr;
    QLineEdit* incubation_days_ = nullptr;
    QLineEdit* ring_from_day_ = nullptr;
    QLineEdit* ring_to_day_ = nullptr;
    QLineEdit* weaning_day_ = nullptr;
    QLabel* note_ = nullptr;
    QPushButton* propose_ = nullptr;
    QPushButton* save_ = nullptr;
};

}  // namespace plumaris::ui
