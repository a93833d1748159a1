#pragma once

#include <QObject>

#include "ui/module_registry.h"

namespace plumaris {
struct AppContext;
}

namespace plumaris::ui {

class HealthView;
class Interaction;
class StatusBar;

// The "Saúde" page's operations: the day's doses and the quarantines about to
// end, the two lists, and adding and removing a treatment or a quarantine.
class HealthController : public QObject {
  public:
    HealthController(HealthView& view, AppContext& context, StatusBar& statusbar,
                     Interaction& interaction);

    void refresh();
    void new_treatment();
    void remove_treatment();
    void new_quarantine();
    void remove_quarantine();

  private:
    HealthView& view_;
    AppContext& context_;
    StatusBar& statusbar_;
    Interaction& interaction_;
};

// The factory of its line in the catalogue (screens/catalogue.cpp).
ModuleFactory health_module();

}  // namespace plumaris::ui
