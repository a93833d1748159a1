#pragma once

#include <QObject>

namespace plumaris {
struct AppContext;
struct CalendarView;
}  // namespace plumaris

namespace plumaris::ui {

class CalendarGroup;
class Interaction;
class StatusBar;

// The calendar group's operations: showing the current species' calendar (or
// its proposal), proposing one from a typed scientific name, and saving it.
class CalendarController : public QObject {
  public:
    CalendarController(CalendarGroup& group, AppContext& context, StatusBar& statusbar,
                       Interaction& interaction);

    void refresh();
    void propose();
    void save();

  private:
    void show(const CalendarView& view);

    CalendarGroup& group_;
    AppContext& context_;
    StatusBar& statusbar_;
    Interaction& interaction_;
};

}  // namespace plumaris::ui
