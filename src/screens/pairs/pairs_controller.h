#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "domain/alerts/alert_filter.h"
#include "ui/module_registry.h"
#include "ui/navigation.h"

namespace plumaris {
struct AppContext;
struct Pair;
}  // namespace plumaris

namespace plumaris::ui {

class Interaction;
class PairsView;
class StatusBar;

// "Casais": lists the species' pairs by mode (active, history, all) and dashboard
// alert, and starts every pair action: the pair form, the pair sheet, a new clutch,
// ending, reactivating and removing a pair, and its clutches.
class PairsController : public QObject, public PairSheetOpener {
  public:
    PairsController(PairsView& view, AppContext& context, StatusBar& statusbar,
                    Interaction& interaction);

    void refresh();
    void show_active();
    void show_history();
    void show_all();
    // inactive_pairs or low_success_pairs, over the active pairs.
    void apply_alert_filter(alerts::AlertFilter filter);
    void clear_alert_filter();
    void open_pair_by_id(std::int64_t pair_id);
    void open_pair_details(std::int64_t pair_id) override { open_pair_by_id(pair_id); }
    void create_pair();
    void edit_pair();
    void create_clutch_from_selected_pair();
    void terminate_pair();
    void reactivate_pair();
    void delete_pair();
    void open_births();
    void update_action_states();

    const std::string& mode() const { return mode_; }
    const std::optional<alerts::AlertFilter>& alert_filter() const { return alert_filter_; }

  private:
    void set_mode(const char* mode);
    // The selected pair as stored now; nothing (after its box) when none is
    // selected or it is gone.
    std::optional<Pair> selected_pair();
    // The pair's sheet, the list read again once it closes.
    void open_sheet(const Pair& pair);
    QString filter_info() const;
    QString status_tail() const;

    PairsView& view_;
    AppContext& context_;
    StatusBar& statusbar_;
    Interaction& interaction_;
    std::string mode_ = "active";
    std::optional<alerts::AlertFilter> alert_filter_;
};

// The factory of its line in the catalogue (screens/catalogue.cpp).
ModuleFactory pairs_module();

}  // namespace plumaris::ui
