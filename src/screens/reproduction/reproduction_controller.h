#pragma once

#include <QObject>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "screens/reproduction/reproduction_overview.h"
#include "ui/module_registry.h"

namespace plumaris {
struct AppContext;
}

namespace plumaris::ui {

class Interaction;
class ReproductionView;
struct StatusLine;
class StatusBar;

// The reproduction overview's operations: loading the pairs of the current
// species with their figures under the chosen filter, the selected pair's summary
// and timeline, and handing a pair or one of its birds over to the other modules
// through events. It reloads whenever pairs or clutches change, the species tab
// changes or the module is shown, keeping the filter and the selected pair.
class ReproductionController : public QObject {
  public:
    ReproductionController(ReproductionView& view, AppContext& context, StatusBar& statusbar,
                           Interaction& interaction);

    reproduction::Mode mode() const { return mode_; }
    // A filter button: the mode's rows, the first one selected.
    void set_mode(reproduction::Mode mode);
    // The same mode again, the selected pair kept when it is still listed.
    void reload();
    void show_selected();
    void open_male();
    void open_female();
    // "📄 Abrir postura/casal", a double click and "🥚 Nova postura".
    void open_pair();
    void open_banner_pair();
    std::optional<std::int64_t> banner_pair() const { return banner_pair_; }

  private:
    void load(std::optional<std::int64_t> keep_pair);
    reproduction::Overview read_overview();
    void show_overview(const reproduction::Overview& overview,
                       std::optional<std::int64_t> keep_pair);
    void show_nothing_selected(const char* timeline);
    const reproduction::PairRow* selected_row() const;
    void open_bird(std::optional<std::int64_t> bird_id);
    // A read that failed is logged and shown in the view's status line; the view
    // keeps what it showed, and the event that caused the read goes on to the
    // other screens.
    StatusLine status_line();

    ReproductionView& view_;
    AppContext& context_;
    reproduction::Mode mode_ = reproduction::Mode::all;
    std::unordered_map<std::int64_t, reproduction::PairRow> rows_;
    std::optional<std::int64_t> banner_pair_;
    bool loading_ = false;
};

// The factory of its line in the catalogue (screens/catalogue.cpp).
ModuleFactory reproduction_module();

}  // namespace plumaris::ui
