#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "domain/alerts/alert_filter.h"

#include "ui/module_registry.h"

namespace plumaris {
struct AppContext;
}

namespace plumaris::ui {

class HealthView;
class Interaction;
class StatusBar;

// The "Saúde" page's operations: the day's doses and the quarantines about to
// end, the two lists, and adding and removing a treatment or a quarantine. A
// dashboard card narrows the list it counts to the rows it counted, until the
// breeder clears the filter or changes species.
class HealthController : public QObject {
  public:
    HealthController(HealthView& view, AppContext& context, StatusBar& statusbar,
                     Interaction& interaction);

    void refresh();
    void new_treatment();
    void remove_treatment();
    void new_quarantine();
    void remove_quarantine();
    void apply_alert_filter(alerts::AlertFilter filter);
    void clear_alert_filter();
    const std::optional<alerts::AlertFilter>& alert_filter() const { return alert_filter_; }

  private:
    QString filter_info() const;

    HealthView& view_;
    AppContext& context_;
    StatusBar& statusbar_;
    Interaction& interaction_;
    std::optional<alerts::AlertFilter> alert_filter_;
};

// The factory of its line in the catalogue (screens/catalogue.cpp).
ModuleFactory health_module();

}  // namespace plumaris::ui
