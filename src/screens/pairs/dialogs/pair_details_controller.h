#pragma once

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "store/models/bird.h"
#include "store/models/clutch.h"
#include "store/models/pair.h"

class QString;
class QWidget;

namespace plumaris {
struct AppContext;
}

namespace plumaris::ui {

class Interaction;
class PairDetailsDialog;
class StatusBar;
struct ClutchSave;

// Reads a pair, its birds, clutches and activity into the pair sheet, and
// carries out the sheet's pair and clutch actions through the services. After
// an exchange of birds the sheet shows the new pair.
class PairDetailsController : public QObject {
  public:
    // It lives as long as the sheet (its child). statusbar may be null: then no
    // status text is written.
    PairDetailsController(PairDetailsDialog& view, AppContext& context, StatusBar* statusbar,
                          Interaction& interaction);

    // Shows the pair with its birds, then its clutches.
    void show_pair(const Pair& pair);
    // Loads the clutches (narrowed by the search) and the activity panel.
    void load_clutches();

    void edit_pair();
    void terminate_pair();
    void reactivate_pair();
    void open_male();
    void open_female();
    void new_clutch();
    // The selected clutch, or the given one (selected first when listed).
    void open_clutch(std::optional<std::int64_t> clutch_id = std::nullopt);
    void open_latest_clutch();
    void create_birds();
    void go_to_births();
    void delete_clutch();

  private:
    std::optional<Bird> read_bird(const std::optional<std::int64_t>& bird_id);
    void load_activity(const std::vector<Clutch>& all_clutches);
    void update_quick_actions(const std::vector<Clutch>& all_clutches);
    // Reloads after the clutch form's flow and says what it did.
    void after_save(const ClutchSave& saved, const QString& message);
    // Reads the pair again after a pair action; false (after its box) when it is gone.
    bool reload_pair();
    std::optional<std::int64_t> selected_clutch_or_warn();
    void set_status(const QString& text);

    PairDetailsDialog& view_;
    AppContext& context_;
    QPointer<StatusBar> statusbar_;
    Interaction& interaction_;
    Pair pair_;
};

// The sheet of a pair, read and ready to run.
std::unique_ptr<PairDetailsDialog> make_pair_sheet(QWidget* parent, AppContext& context,
                                                   const Pair& pair, StatusBar* statusbar,
                                                   Interaction& interaction);

}  // namespace plumaris::ui
