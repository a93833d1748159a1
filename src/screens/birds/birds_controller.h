#pragma once

#include <QObject>
#include <cstdint>
#include <optional>
#include <string>

#include "domain/alerts/alert_filter.h"
#include "domain/alerts/season_alerts.h"
#include "domain/birds/bird_list_rows.h"
#include "screens/birds/birds_view.h"
#include "ui/module_registry.h"
#include "ui/navigation.h"

class QWidget;

namespace plumaris {
struct AppContext;
}

namespace plumaris::ui {

class Interaction;
class StatusBar;

// The birds module's operations: the two lists with their counts and status,
// the dashboard's alert filter, the bird's record, and creating, editing,
// selling, marking dead and removing a bird.
class BirdsController : public QObject, public BirdRecordOpener {
  public:
    BirdsController(BirdsView& view, AppContext& context, StatusBar& statusbar,
                    Interaction& interaction);

    // The lists again, with the search text and the alert filter: the tab in
    // sight read, the other counted and read when it is shown (read as well
    // under an alert filter).
    void refresh();
    // missing_sex or missing_ring, over the active stock the dashboard's card
    // counts; kept until the species changes.
    void apply_alert_filter(alerts::AlertFilter filter);
    const std::optional<alerts::AlertFilter>& alert_filter() const { return alert_filter_; }
    // The young of the active stock under a season reminder; kept until the
    // species changes.
    void apply_season_filter(alerts::SeasonFilter filter);
    const std::optional<alerts::SeasonFilter>& season_filter() const { return season_filter_; }
    // Opens the bird's record, the bird selected in its list (a search or an
    // alert filter that hides it cleared); says so when the bird no longer exists.
    void open_details_by_id(std::int64_t bird_id) override;

    void create_bird();
    // Selects the bird in its tab and scrolls to it, clearing a search or an
    // alert filter that hides it.
    void show_bird(std::int64_t bird_id);
    void open_details(std::optional<std::int64_t> bird_id = std::nullopt);
    // True when the bird was saved.
    bool edit_bird(std::optional<std::int64_t> bird_id = std::nullopt, QWidget* parent = nullptr);
    void mark_selected_as_sold();
    void mark_selected_as_deceased();
    void delete_bird();

  private:
    std::string query() const;
    // Gives a tab the last refresh only counted its rows.
    void read_outdated(BirdsView::Mode mode);
    void report_counts();
    // The selected bird as stored, after the warning or the error when there is none.
    std::optional<Bird> selected_stored_bird();
    // Sold, dead or transferred birds take no quick action.
    bool still_active(const Bird& bird);

    BirdsView& view_;
    AppContext& context_;
    StatusBar& statusbar_;
    Interaction& interaction_;
    std::optional<alerts::AlertFilter> alert_filter_;
    std::optional<alerts::SeasonFilter> season_filter_;
};

// The factory of its line in the catalogue (screens/catalogue.cpp).
ModuleFactory birds_module();

}  // namespace plumaris::ui
