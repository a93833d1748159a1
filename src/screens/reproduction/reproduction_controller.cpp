/*
 * Drives the breeding screen: it reads the pairs and their figures, shows them as rows, statistics
 * and a banner, and fills in the summary and timeline of the selected pair. Filter changes, store
 * events and each showing of the view lead to load, which reads an overview and hands it to
 * show_overview. That step also refills rows_, the copy from which later selections and clicks are
 * answered without listing the pairs again. Opening a bird or a pair is done by emitting an event
 * on the bus, not by calling another screen.
 */
#include "screens/reproduction/reproduction_controller.h"

#include "app/app_context.h"
#include "domain/clutches/breeding_figures.h"
#include "domain/clutches/clutch_service.h"
#include "domain/pairs/pair_service.h"
#include "screens/reproduction/reproduction_view.h"
#include "store/database.h"
#include "store/event_bus.h"
#include "ui/actions.h"
#include "ui/event_links.h"
#include "ui/module_host.h"
#include "ui/text_labels.h"
#include "util/clock.h"

namespace plumaris::ui {

namespace {

using reproduction::Mode;
using reproduction::PairRow;

// The cells must stay in the order of the view's columns. The pair id goes in as the row's id and
// is the same key that rows_ uses, which is how a selection leads back to its PairRow.
TableRow table_row(const PairRow& row) {
    const auto number = [](int value) { return QString::number(value); };
    return {row.pair_id,
            {qs(row.pair_label), qs(row.status), qs(row.last_event), qs(row.progress),
             number(row.counts.eggs), number(row.counts.fertile), number(row.counts.born),
             number(row.counts.losses())},
            {}};
}

}  // namespace

ReproductionController::ReproductionController(ReproductionView& view, AppContext& context,
                                               StatusBar&, Interaction&)
    : view_(view), context_(context) {
    // These callbacks hold a bare this, so the view must not raise them once the controller is
    // destroyed.
    view_.on_filter = [this](Mode mode) { set_mode(mode); };
    view_.on_selection_changed = [this] {
        // Filling the table also changes the selection. Skipping those changes avoids reading a
        // timeline for a passing selection, as show_overview calls show_selected itself when it is
        // done.
        if (!loading_) {
            show_selected();
        }
    };
    view_.on_row_activated = [this] { open_pair(); };
    view_.on_banner_clicked = [this] { open_banner_pair(); };
    view_.on_open_male = [this] { open_male(); };
    view_.on_open_female = [this] { open_female(); };
    view_.on_open_pair = [this] { open_pair(); };
    view_.on_new_clutch = [this] { open_pair(); };
    view_.on_shown = [this] { reload(); };
    // A bird created from a clutch or registered by hand changes a pair's state.
    for (const char* event : {events::COLLECTION_CHANGED, events::PAIR_CHANGED,
                              events::CLUTCH_CHANGED, events::BIRD_CHANGED}) {
        subscribe(context_.event_bus(), event, this, [this](const EventPayload&) { reload(); });
    }
    // No read yet: every show of the screen loads it.
}

void ReproductionController::set_mode(Mode mode) {
    mode_ = mode;
    view_.show_mode(mode);
    // Passing no pair to keep makes the new list start at its first row, unlike reload, which
    // tries to hold the selection.
    load(std::nullopt);
}

void ReproductionController::reload() {
    load(view_.selected_pair());
}

// An empty result means that the read failed and status_line has the message to show. The screen
// is then drawn from an empty overview in the same mode.
void ReproductionController::load(std::optional<std::int64_t> keep_pair) {
    const auto overview = run_status_read(status_line(), [this] { return read_overview(); });
    if (!overview) {
        // Pairs that could not be listed are none: no stale rows under the warning.
        show_overview(reproduction::build_overview({}, {}, mode_, clock::today_iso()),
                      std::nullopt);
        return;
    }
    // Reached after a successful read, so the warning of an earlier failure disappears here and
    // not before.
    view_.set_status({});
    show_overview(*overview, keep_pair);
}

reproduction::Overview ReproductionController::read_overview() {
    std::vector<Pair> pairs;
    std::unordered_map<std::int64_t, PairBreeding> breeding;
    // Without a species there are no pairs to list.
    if (context_.current_collection_id().value_or(0) != 0) {
        // One connection, so both reads see the same state of the file.
        context_.db().unit_of_work([&] {
            pairs = context_.pair_service().list_pairs();
            std::vector<std::int64_t> ids;
            ids.reserve(pairs.size());
            for (const auto& pair : pairs) {
                ids.push_back(pair.id.value_or(0));
            }
            // With no pairs there is nothing to look up, so the second read is skipped and
            // breeding stays empty.
            if (!ids.empty()) {
                breeding = context_.breeding_figures().get_pair_breeding(ids);
            }
        });
    }
    return reproduction::build_overview(pairs, breeding, mode_, clock::today_iso());
}

// Replaces everything shown from one overview, in a fixed order: rows, statistics, banner, then
// selection. loading_ must be true from before set_rows until the selection is settled, and false
// again on both ways out, or later clicks by the user would be ignored.
void ReproductionController::show_overview(const reproduction::Overview& overview,
                                           std::optional<std::int64_t> keep_pair) {
    loading_ = true;
    rows_.clear();
    std::vector<TableRow> table;
    table.reserve(overview.rows.size());
    for (const auto& row : overview.rows) {
        table.push_back(table_row(row));
        rows_.emplace(row.pair_id, row);
    }
    view_.set_rows(std::move(table));
    view_.set_statistics(qs(overview.statistics_text()));
    const reproduction::Banner& banner = overview.banner;
    // The banner is tied to a pair, so one without a pair id is hidden, and banner_pair_ is then
    // empty too.
    if (banner.pair_id) {
        view_.set_alert(qs(banner.message), qs(banner.level));
    } else {
        view_.clear_alert();
    }
    banner_pair_ = banner.pair_id;

    if (overview.rows.empty()) {
        loading_ = false;
        show_nothing_selected(reproduction::NO_PAIRS_TIMELINE);
        return;
    }
    // The checks run left to right, so select_pair is tried just for a pair that is still listed.
    // If pair 7 was selected and the new rows are 3 and 5, kept is false and row 3 is selected
    // instead.
    const bool kept = keep_pair && rows_.count(*keep_pair) && view_.select_pair(*keep_pair);
    if (!kept) {
        view_.select_pair(overview.rows.front().pair_id);
    }
    loading_ = false;
    show_selected();
}

void ReproductionController::show_nothing_selected(const char* timeline) {
    view_.set_summary(reproduction::summary_of(nullptr));
    view_.set_timeline(QString::fromUtf8(timeline));
}

// Returns null when nothing is selected or the id is not in rows_. The pointer leads into rows_,
// so it must not be held across a reload, which clears the map.
const PairRow* ReproductionController::selected_row() const {
    const auto id = view_.selected_pair();
    if (!id) {
        return nullptr;
    }
    auto found = rows_.find(*id);
    return found == rows_.end() ? nullptr : &found->second;
}

// The summary comes from the row already in memory, while the timeline needs a fresh read of the
// pair and its clutches. Both of those reads share one unit of work, so the text is built from one
// state of the file.
void ReproductionController::show_selected() {
    const PairRow* row = selected_row();
    if (!row) {
        show_nothing_selected(reproduction::NO_SELECTION_TIMELINE);
        return;
    }
    view_.set_summary(reproduction::summary_of(row));
    // The id is copied so that the read does not depend on the row pointer.
    const std::int64_t pair_id = row->pair_id;
    const auto timeline = run_status_read(status_line(), [this, pair_id] {
        return context_.db().unit_of_work([&] {
            const std::vector<Clutch> clutches =
                context_.clutch_service().list_clutches("", pair_id);
            return reproduction::timeline_text(context_.pair_service().get_pair(pair_id), clutches);
        });
    });
    if (timeline) {
        view_.set_timeline(qs(*timeline));
    }
}

// A missing id and 0 both mean no bird, and no event is sent for either.
void ReproductionController::open_bird(std::optional<std::int64_t> bird_id) {
    if (bird_id.value_or(0) != 0) {
        context_.event_bus().emit(events::OPEN_BIRD_DETAILS, *bird_id);
    }
}

void ReproductionController::open_male() {
    if (const PairRow* row = selected_row()) {
        open_bird(row->male_id);
    }
}

void ReproductionController::open_female() {
    if (const PairRow* row = selected_row()) {
        open_bird(row->female_id);
    }
}

// Row activation, the open button and the new clutch button all end here, and each sends the
// pair's id to the births module.
void ReproductionController::open_pair() {
    if (const PairRow* row = selected_row()) {
        context_.event_bus().emit(events::OPEN_BIRTHS_FOR_PAIR, row->pair_id);
    }
}

void ReproductionController::open_banner_pair() {
    if (!banner_pair_) {
        return;
    }
    // Copied first, so the event below carries the clicked pair even if a reload replaces
    // banner_pair_ in the meantime.
    const std::int64_t pair_id = *banner_pair_;
    // Shown under the current filter or not, the pair goes to the births module.
    if (rows_.count(pair_id)) {
        view_.select_pair(pair_id);
    }
    context_.event_bus().emit(events::OPEN_BIRTHS_FOR_PAIR, pair_id);
}

// Bundles two failure texts with the callback that writes to the view's status line. load and
// show_selected both use it, so their failures appear in the same place.
StatusLine ReproductionController::status_line() {
    return {"Falha ao atualizar a reprodução", "Não foi possível atualizar a reprodução",
            [this](const QString& text) { view_.set_status(text); }};
}

// The second function casts the widget made by the first without a check, so the view type must be
// changed in both together.
ModuleFactory reproduction_module() {
    return {[](ModuleEnv& env) -> QWidget* { return new ReproductionView(&env.host); },
            [](ModuleEnv& env, QWidget* view) -> std::unique_ptr<QObject> {
                return std::make_unique<ReproductionController>(
                    *static_cast<ReproductionView*>(view), env.context, env.statusbar,
                    env.interaction);
            }};
}

}  // namespace plumaris::ui
