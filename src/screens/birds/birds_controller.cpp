/*
 * Ties the birds list on the screen to the services behind it: the view's callbacks and the event
 * bus lead to methods here, and refresh turns the search text and the filters in force into rows
 * and counts for the two tabs. The filters and the chosen tab are the state that the reads share.
 * An action on a bird reads it from the store again, runs its flow, and then brings the list, the
 * selection and the status text into line. The status text goes last, because a refresh reports
 * its own count there.
 */
#include "screens/birds/birds_controller.h"

#include <QTreeView>

#include "app/app_context.h"
#include "domain/alerts/season_alerts.h"
#include "domain/birds/bird_file_service.h"
#include "domain/birds/bird_service.h"
#include "domain/birds/bird_texts.h"
#include "domain/health/health_service.h"
#include "domain/health/health_texts.h"
#include "screens/birds/bird_flows.h"
#include "screens/birds/bird_import_flow.h"
#include "screens/birds/birds_view.h"
#include "screens/birds/dialogs/bird_details_controller.h"
#include "screens/birds/dialogs/bird_details_dialog.h"
#include "store/event_bus.h"
#include "ui/actions.h"
#include "ui/event_links.h"
#include "ui/feedback.h"
#include "ui/first_show.h"
#include "ui/genetics/calculator_flow.h"
#include "ui/interaction.h"
#include "ui/module_host.h"
#include "ui/row_table_model.h"
#include "ui/statusbar.h"

namespace plumaris::ui {

using Mode = BirdsView::Mode;

namespace {

// Both lists cut to the birds of the set.
void keep_only(BirdListSides& lists, const std::set<std::int64_t>& birds) {
    // The loop goes over pointers so that the lists themselves are cut; a braced list of the
    // vectors would hold copies. An entry without an id cannot be in the set and is dropped too.
    // With birds 4 and 9 in the set, entries 4, 5 and 9 become 4 and 9.
    for (auto* side : {&lists.active, &lists.archived}) {
        std::erase_if(*side, [&](const BirdListEntry& entry) {
            return !entry.bird.id || !birds.contains(*entry.bird.id);
        });
    }
}

}  // namespace

BirdsController::BirdsController(BirdsView& view, AppContext& context, StatusBar& statusbar,
                                 Interaction& interaction)
    : view_(view), context_(context), statusbar_(statusbar), interaction_(interaction) {
    EventBus& bus = context_.event_bus();
    subscribe(bus, events::BIRD_CHANGED, this, [this](const EventPayload&) { refresh(); });
    subscribe(bus, events::HEALTH_CHANGED, this, [this](const EventPayload&) { refresh(); });
    // A filter was asked for while another species was shown, so both are dropped before the read;
    // kept, they would cut the new species' list as well.
    subscribe(bus, events::COLLECTION_CHANGED, this, [this](const EventPayload&) {
        alert_filter_.reset();
        season_filter_.reset();
        refresh();
    });
    subscribe(bus, events::BIRDS_ALERT_FILTER_REQUESTED, this, [this](const EventPayload& payload) {
        // A payload that holds no string gives a null key. The key is tried first as an alert
        // filter of the birds list and then as a season reminder; one that is neither changes
        // nothing.
        const auto* key = std::get_if<std::string>(&payload);
        if (const auto filter =
                key ? alerts::filter_of(alerts::AlertList::birds, *key) : std::nullopt) {
            apply_alert_filter(*filter);
        } else if (const auto season = key ? alerts::season_filter_of(*key) : std::nullopt) {
            apply_season_filter(*season);
        }
    });
    view_.on_new = [this] { create_bird(); };
    view_.on_genetics = [this] { open_genetics_calculator(context_, interaction_, &view_); };
    view_.on_import = [this] { import_birds(interaction_, statusbar_, &view_, context_); };
    view_.on_details = [this] { open_details(); };
    view_.on_row_activated = [this] { open_details(); };
    view_.on_edit = [this] { edit_bird(); };
    view_.on_quick_sell = [this] { mark_selected_as_sold(); };
    view_.on_quick_death = [this] { mark_selected_as_deceased(); };
    view_.on_delete = [this] { delete_bird(); };
    view_.on_refresh = [this] { refresh(); };
    view_.on_search_changed = [this] { refresh(); };
    // The other half of set_rows_outdated: the rows of a tab that refresh only counted are read
    // when the view asks for them here.
    view_.on_rows_needed = [this](Mode mode) { read_outdated(mode); };
    // Out of sight while the main window starts: the first figures are read when
    // the screen is first shown.
    on_first_show(view_, this, [this] { refresh(); });
}

namespace {

StockSide side_of(Mode mode) {
    return mode == Mode::active ? StockSide::active : StockSide::archived;
}

Mode other_than(Mode mode) {
    return mode == Mode::active ? Mode::archived : Mode::active;
}

}  // namespace

// Trimmed, so a search field holding only spaces gives the same query as an empty one.
std::string BirdsController::query() const {
    return view_.search_text().trimmed().toStdString();
}

// The tab in sight is read; without an alert filter the other is only counted
// and read when it is shown, since its birds cost as much again to read and
// most refreshes never show them. Under a filter, whose count needs each bird,
// both are read in one pass.
void BirdsController::refresh() {
    const Mode shown = view_.current_mode();
    const Mode hidden = other_than(shown);
    // Before any species is chosen (the "Geral" tab at start) the lists are empty.
    if (!context_.current_collection_id()) {
        view_.set_counts(0, 0);
        view_.set_rows({}, Mode::active);
        view_.set_rows({}, Mode::archived);
    } else if (alert_filter_ || season_filter_) {
        // Everything is read into locals first. When a read fails the method returns before it
        // touches the view, and the earlier rows and counts stay together on the screen.
        BirdListSides lists;
        std::set<std::int64_t> quarantined;
        const std::string text = query();
        if (!run_action(interaction_, &view_, [&] {
                lists = context_.bird_service().list_bird_sides(text);
                quarantined = context_.health_service().birds_in_quarantine();
            })) {
            return;
        }
        // The reminders say which birds a season filter stands for, so they are read again at each
        // refresh. A failed read leaves the screen as it was, since an uncut list would pass for
        // the filtered one.
        if (season_filter_) {
            const auto reminders = run_query(
                interaction_, &view_, [&] { return context_.season_alerts().current_species(); });
            if (!reminders) {
                return;
            }
            keep_only(lists, reminders->birds(*season_filter_));
        }
        // The alert filter is applied while the rows are built, which is why the counts are taken
        // from the rows and not from the entries: 30 entries of which 2 pass the filter count as
        // 2.
        auto active_rows = birds::bird_list_rows(std::move(lists.active), alert_filter_);
        auto archived_rows = birds::bird_list_rows(std::move(lists.archived), alert_filter_);
        health::mark_quarantined(active_rows, quarantined);
        health::mark_quarantined(archived_rows, quarantined);
        view_.set_counts(static_cast<int>(active_rows.size()),
                         static_cast<int>(archived_rows.size()));
        view_.set_rows(std::move(active_rows), Mode::active);
        view_.set_rows(std::move(archived_rows), Mode::archived);
    } else {
        // With 12 active and 300 archived birds and the active tab in sight, 12 entries are read
        // and turned into rows, and the 300 comes from a count alone.
        std::vector<BirdListEntry> entries;
        std::size_t others = 0;
        std::set<std::int64_t> quarantined;
        const std::string text = query();
        if (!run_action(interaction_, &view_, [&] {
                BirdService& birds = context_.bird_service();
                entries = birds.list_bird_side(side_of(shown), text);
                others = birds.count_bird_side(side_of(hidden), text);
                quarantined = context_.health_service().birds_in_quarantine();
            })) {
            return;
        }
        // No alert filter can be set in this branch, so none is passed and the number of rows
        // matches what the search found.
        auto rows = birds::bird_list_rows(std::move(entries), std::nullopt);
        health::mark_quarantined(rows, quarantined);
        view_.set_count(shown, static_cast<int>(rows.size()));
        view_.set_count(hidden, static_cast<int>(others));
        view_.set_rows(std::move(rows), shown);
        // The hidden tab already shows its new count but still has the rows of an earlier read;
        // the mark makes the view ask for fresh ones.
        view_.set_rows_outdated(hidden);
    }
    // Comes after the rows are replaced, since the selection that the actions depend on may have
    // gone with the old ones.
    view_.update_action_states();
    report_counts();
}

// A tab the last refresh only counted, read as it is now. One that cannot be
// read shows no rows rather than those of an earlier time.
void BirdsController::read_outdated(Mode mode) {
    std::vector<BirdListEntry> entries;
    std::set<std::int64_t> quarantined;
    // Without a chosen species nothing is read, and the tab gets an empty list and a count of 0.
    if (context_.current_collection_id()) {
        const std::string text = query();
        run_action(interaction_, &view_, [&] {
            entries = context_.bird_service().list_bird_side(side_of(mode), text);
            quarantined = context_.health_service().birds_in_quarantine();
        });
    }
    auto rows = birds::bird_list_rows(std::move(entries), alert_filter_);
    health::mark_quarantined(rows, quarantined);
    // The count is set again from the rows just read, since the birds may have changed after the
    // refresh that counted them.
    view_.set_count(mode, static_cast<int>(rows.size()));
    view_.set_rows(std::move(rows), mode);
}

void BirdsController::report_counts() {
    // Read from the model of the tab in sight, so this has to run after the rows are set.
    const int shown = view_.model(view_.current_mode())->rowCount();
    QString text;
    // The season filter is looked at first and names itself in the text. An empty alert filter
    // compares unequal to each value below, so with no filter the text falls through to the one
    // for the tab in sight.
    if (season_filter_) {
        text = QStringLiteral("%1 ave(s) nesta lista: %2")
                   .arg(shown)
                   .arg(QString::fromUtf8(alerts::season_filter_title(*season_filter_)));
    } else if (alert_filter_ == alerts::AlertFilter::missing_sex) {
        text = QStringLiteral("%1 ave(s) sem sexo nesta lista").arg(shown);
    } else if (alert_filter_ == alerts::AlertFilter::missing_ring) {
        text = QStringLiteral("%1 ave(s) sem anilha nesta lista").arg(shown);
    } else if (view_.current_mode() == Mode::active) {
        text = QStringLiteral("%1 ave(s) no plantel ativo desta espécie").arg(shown);
    } else {
        text = QStringLiteral("%1 ave(s) no arquivo / histórico desta espécie").arg(shown);
    }
    report_in_sight(statusbar_, view_, text);
}

void BirdsController::apply_alert_filter(alerts::AlertFilter filter) {
    if (alerts::list_of(filter) != alerts::AlertList::birds) {
        return;  // not a filter of this list
    }
    alert_filter_ = filter;
    // The card counts the active stock: its tab is the list it opens, whatever
    // tab was shown last.
    view_.show_tab(Mode::active);
    refresh();
}

// The young of the active stock under a season reminder, read by the rule the
// dashboard's card counts with.
void BirdsController::apply_season_filter(alerts::SeasonFilter filter) {
    alert_filter_.reset();
    season_filter_ = filter;
    view_.show_tab(Mode::active);
    refresh();
}

// A navigation to a bird opens its record whatever the list shows: the bird is
// put in sight in its tab first, a search or an alert filter that hides it
// giving way.
void BirdsController::open_details_by_id(std::int64_t bird_id) {
    // The bird is looked up before the list is touched: when it is gone, the search, the filters
    // and the tab stay as the breeder left them.
    const auto bird =
        run_query(interaction_, &view_, [&] { return context_.bird_service().get_bird(bird_id); });
    if (!bird) {
        return;
    }
    if (!*bird) {
        report_bird_not_found(interaction_, &view_);
        return;
    }
    // The list may not have been read yet if this screen was never shown, and show_bird can only
    // select a bird among rows that are there.
    refresh();
    show_bird(bird_id);
    open_details(bird_id);
}

void BirdsController::create_bird() {
    if (const auto created = run_create_flow(context_, interaction_, &statusbar_, &view_)) {
        show_bird(*created);
    }
}

// After a save the bird is in sight, selected in its tab: a search or an alert
// filter that would hide it gives way. The status keeps the save's outcome.
void BirdsController::show_bird(std::int64_t bird_id) {
    const auto select = [&] {
        // The active tab is tried before the archive, and the search ends at the first tab that
        // has the bird. Each tab loses its old selection before it is searched, so a bird that is
        // not found leaves no other one selected.
        for (Mode mode : {Mode::active, Mode::archived}) {
            view_.clear_selection(mode);
            if (view_.select_bird(mode, bird_id)) {
                return true;
            }
        }
        return false;
    };
    // With no search text and no filter there is nothing that could give way, so a bird that was
    // not found is left at that.
    if (select() || (view_.search_text().isEmpty() && !alert_filter_ && !season_filter_)) {
        return;
    }
    // The refreshes below write their count to the status bar, so the text is saved here and put
    // back at the end.
    const QString outcome = statusbar_.text();
    // The filters go before the search text, because clearing the text already reads the lists
    // with whatever filters are set.
    alert_filter_.reset();
    season_filter_.reset();
    view_.clear_search();  // refreshes
    refresh();
    select();
    statusbar_.set_text(outcome);
}

void BirdsController::open_details(std::optional<std::int64_t> bird_id) {
    // An id given by the caller wins over the selected row; the selection counts only when there
    // is none.
    const auto id = bird_id ? bird_id : view_.get_selected_id();
    if (!id) {
        warn_no_selection(interaction_, &view_);
        return;
    }
    const auto bird =
        run_query(interaction_, &view_, [&] { return context_.bird_service().get_bird(*id); });
    if (!bird) {
        return;
    }
    if (!*bird) {
        report_bird_not_found(interaction_, &view_);
        return;
    }
    {
        // The inner block destroys the record dialog before the list is read again. A record that
        // could not load its bird is not shown.
        const auto record = make_bird_record(&view_, context_, interaction_, *id, &statusbar_);
        if (record->loaded()) {
            interaction_.run_dialog(*record);
        }
    }
    // The record can change its bird while it is open, so the list is read again however the
    // dialog was closed.
    refresh();
}

// `parent` lets another window show the form over itself; null means the birds screen.
// Dereferencing `id` after a save is sound because run_edit_flow does not give saved without one.
bool BirdsController::edit_bird(std::optional<std::int64_t> bird_id, QWidget* parent) {
    const auto id = bird_id ? bird_id : view_.get_selected_id();
    const bool saved = run_edit_flow(context_, interaction_, &statusbar_, id,
                                     parent ? parent : &view_) == EditOutcome::saved;
    if (saved) {
        show_bird(*id);
    }
    return saved;
}

// Gives the bird as it is stored now, not as its row shows it. The callers just return on an empty
// result, since a missing selection and a vanished bird have been told here.
std::optional<Bird> BirdsController::selected_stored_bird() {
    const auto id = view_.get_selected_id();
    if (!id) {
        warn_no_selection(interaction_, &view_);
        return std::nullopt;
    }
    auto bird =
        run_query(interaction_, &view_, [&] { return context_.bird_service().get_bird(*id); });
    if (bird && !*bird) {
        report_bird_not_found(interaction_, &view_);
    }
    // Folds the two layers into one: a failed read and a missing bird both come out empty.
    return bird ? *bird : std::nullopt;
}

// Judged on the status just read from the store, so a row that is out of date cannot have its bird
// sold or marked dead a second time.
bool BirdsController::still_active(const Bird& bird) {
    if (birds::has_left_stock(bird.status)) {
        show_info(interaction_, QStringLiteral("Ação rápida"),
                  QStringLiteral("Esta ave já não está ativa no plantel."), &view_);
        return false;
    }
    return true;
}

void BirdsController::mark_selected_as_sold() {
    const auto bird = selected_stored_bird();
    if (!bird || !still_active(*bird)) {
        return;
    }
    // Noted before the change, because the refresh replaces the rows. When row 3 is sold and
    // leaves the list, the bird that was in row 4 moves up to 3 and gets the focus.
    const int row = view_.selected_row();
    if (const auto stored =
            run_quick_sale(context_, interaction_, &view_, *bird, QStringLiteral("Vender ave"))) {
        refresh();
        view_.focus_row(row);  // the bird left the list: the keyboard stays on it
        // Set after the refresh, which would otherwise write its count over this message.
        statusbar_.set_text(QStringLiteral("Ave #%1 marcada como vendida.").arg(*bird->id) +
                            ended_pairs_text(stored->ended_pairs));
    }
}

void BirdsController::mark_selected_as_deceased() {
    const auto bird = selected_stored_bird();
    if (!bird || !still_active(*bird)) {
        return;
    }
    // The same order as for a sale: note the row, store the change, refresh, put the focus back
    // and only then write the status.
    const int row = view_.selected_row();
    if (const auto stored = run_quick_death(context_, interaction_, &view_, *bird)) {
        refresh();
        view_.focus_row(row);  // the bird left the list: the keyboard stays on it
        statusbar_.set_text(QStringLiteral("Ave #%1 marcada como falecida.").arg(*bird->id) +
                            ended_pairs_text(stored->ended_pairs));
    }
}

void BirdsController::delete_bird() {
    const auto id = view_.get_selected_id();
    if (!id) {
        warn_no_selection(interaction_, &view_);
        return;
    }
    if (!ask_confirm(
            interaction_, QStringLiteral("Queres remover esta ave?"),
            {.title = QStringLiteral("Confirmar"), .parent = &view_, .destroys_data = true})) {
        return;
    }
    if (run_action(interaction_, &view_, [&] {
            // The list of files is taken while the bird still exists, and the copies are removed
            // only after the delete went through. A refused delete throws past the last step, so
            // the bird keeps its files.
            const std::vector<BirdFile> files = context_.bird_files().list_files(*id);
            context_.bird_service().delete_bird(*id);
            BirdFileService::remove_copies(files);
        })) {
        statusbar_.set_text(QStringLiteral("Ave removida."));
    }
}

// Gives the host two steps: the first makes the view, the second makes the controller for it. The
// cast relies on the host passing back the view made by the first step. The controller keeps a
// reference to that view, so it must not be used once the view is gone.
ModuleFactory birds_module() {
    return {[](ModuleEnv& env) -> QWidget* { return new BirdsView(&env.host); },
            [](ModuleEnv& env, QWidget* view) -> std::unique_ptr<QObject> {
                return std::make_unique<BirdsController>(
                    *static_cast<BirdsView*>(view), env.context, env.statusbar, env.interaction);
            }};
}

}  // namespace plumaris::ui
