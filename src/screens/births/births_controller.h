#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include <vector>

#include "domain/alerts/alert_filter.h"
#include "domain/alerts/season_alerts.h"
#include "domain/clutches/breeding_figures.h"
#include "store/models/pair.h"
#include "ui/module_registry.h"
#include "ui/navigation.h"

namespace plumaris {
struct AppContext;
}

namespace plumaris::ui {

class BirthsView;
class Interaction;
class StatusBar;

// "Posturas / Filhos": fills both tabs from the species' clutches and their list
// metrics, narrowed to one pair or one dashboard alert at a time, and carries out
// the clutch actions through the clutch service.
class BirthsController : public QObject, public BirthsNavigator {
  public:
    BirthsController(BirthsView& view, AppContext& context, StatusBar& statusbar,
                     Interaction& interaction);

    void refresh();
    void open_for_pair(std::int64_t pair_id) override;
    void open_clutch_by_id(std::int64_t clutch_id) override;
    // upcoming, overdue or pending_creation, over both tabs.
    void apply_alert_filter(alerts::AlertFilter filter);
    // The open clutches holding young under a season reminder (ring now, ringing
    // overdue, weaned this week).
    void apply_season_filter(alerts::SeasonFilter filter);
    void clear_filters();

    void create_clutch();
    // The selected clutch, or the given one.
    void edit_clutch(std::optional<std::int64_t> clutch_id = std::nullopt);
    void create_birds();
    void close_clutch();
    void delete_clutch();

    std::optional<std::int64_t> pair_filter() const { return pair_filter_; }
    const std::optional<alerts::AlertFilter>& alert_filter() const { return alert_filter_; }
    const std::optional<alerts::SeasonFilter>& season_filter() const { return season_filter_; }

  private:
    std::optional<std::int64_t> selected_or_warn();
    bool keeps(const ListedClutch& listed) const;
    // The clutches the season filter keeps; false when they could not be read.
    bool read_season_clutches();
    QString filter_info() const;
    QString status_suffix() const;
    // The pairs the form offers, or nothing (after the warning) when there are none.
    std::optional<std::vector<Pair>> pairs_for_form();
    void show_closed(std::int64_t clutch_id, std::size_t young_created);

    BirthsView& view_;
    AppContext& context_;
    StatusBar& statusbar_;
    Interaction& interaction_;
    std::optional<std::int64_t> pair_filter_;
    std::optional<alerts::AlertFilter> alert_filter_;
    std::optional<alerts::SeasonFilter> season_filter_;
    std::set<std::int64_t> season_clutches_;
};

// The factory of its line in the catalogue (screens/catalogue.cpp).
ModuleFactory births_module();

}  // namespace plumaris::ui
