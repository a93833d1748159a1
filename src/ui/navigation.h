#pragma once

#include <cstdint>

// What the main window asks of the screens when a navigation event arrives
// ("open_bird_details", "open_pair_details", "open_clutch_details",
// "open_births_for_pair", and the global search's results). The controller of
// the module implements the interface; the main window shows the module, then
// calls it, so a record opens once per request.
namespace plumaris::ui {

// The controller of the screen of ShellRole::bird_records (module_registry.h).
class BirdRecordOpener {
  public:
    virtual ~BirdRecordOpener() = default;
    virtual void open_details_by_id(std::int64_t bird_id) = 0;
};

// The controller of the screen of ShellRole::pair_sheets.
class PairSheetOpener {
  public:
    virtual ~PairSheetOpener() = default;
    virtual void open_pair_details(std::int64_t pair_id) = 0;
};

// The controller of the screen of ShellRole::clutches.
class BirthsNavigator {
  public:
    virtual ~BirthsNavigator() = default;
    // Filters the clutches on the pair (shown afterwards by the main window).
    virtual void open_for_pair(std::int64_t pair_id) = 0;
    // Filters on the clutch's pair, chooses its tab and opens its form once.
    virtual void open_clutch_by_id(std::int64_t clutch_id) = 0;
};

}  // namespace plumaris::ui
