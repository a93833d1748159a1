#pragma once

#include <QObject>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "domain/finance/finance_year.h"
#include "screens/finance/dialogs/finance_entry_dialog.h"
#include "store/events.h"
#include "ui/module_registry.h"
#include "ui/paper/list_exports.h"

namespace plumaris {
struct AppContext;
}

namespace plumaris::ui {

class FinanceView;
class Interaction;
class StatusBar;
struct SelectedMovement;

// The finance module's operations: the year's figures on every money, bird and
// species event, the month and category requests of the general page, and the
// new, edit and remove flows of a movement.
class FinanceController : public QObject {
  public:
    FinanceController(FinanceView& view, AppContext& context, StatusBar& statusbar,
                      Interaction& interaction);

    void refresh();
    // A request stays in force across refreshes until another replaces it, the
    // user drops it ("Limpar filtro") or chooses a year by hand.
    void apply_month_filter(const FinanceMonthFilter& request);
    void apply_category_filter(const FinanceCategoryFilter& request);
    void clear_filter();
    void choose_year();
    const std::optional<finance::FilterRequest>& filter_request() const { return request_; }

    void new_movement(const std::string& entry_type);
    void edit_movement();
    void delete_movement();

  private:
    int shown_year() const;
    void export_list(ListExport (*list)(AppContext&, int), ListFormat format);
    std::vector<BirdChoice> bird_choices();
    // Offers the entry's own bird too when the active stock does not hold it, so
    // that saving the entry as shown keeps its link.
    void add_own_bird(std::vector<BirdChoice>& choices, std::optional<std::int64_t> bird_id);
    std::optional<SelectedMovement> selected_or_warn();
    std::optional<FinanceEntryForm> ask_entry(const QString& title,
                                              const std::vector<BirdChoice>& choices,
                                              const std::string& entry_type,
                                              const std::optional<FinanceEntryForm>& shown,
                                              bool type_fixed, bool typed_before);

    FinanceView& view_;
    AppContext& context_;
    StatusBar& statusbar_;
    Interaction& interaction_;
    std::optional<finance::FilterRequest> request_;
    // What the last refresh would say of the year shown.
    QString status_;
};

// The factory of its line in the catalogue (screens/catalogue.cpp).
ModuleFactory finance_module();

}  // namespace plumaris::ui
