/*
 * Drives the pairs list: it fills the table, keeps the buttons in step with the selection and
 * carries out the user's actions. The constructor connects the view's callbacks and the event bus,
 * and most paths end in refresh(), which reads the pairs again and applies the search text, mode_
 * and alert_filter_ to them. Those two members are the state that survives between refreshes.
 * Actions that need the pair read it through selected_pair() and hand the dialogs to the pair
 * flows. Their status text is set last, because refresh() writes its own count there.
 */
#include "screens/pairs/pairs_controller.h"

#include <QPointer>
#include <unordered_map>

#include "app/app_context.h"
#include "domain/alerts/alert_rules.h"
#include "domain/birds/bird_labels.h"
#include "domain/birds/bird_service.h"
#include "domain/clutches/breeding_figures.h"
#include "domain/clutches/clutch_figures.h"
#include "domain/clutches/clutch_service.h"
#include "domain/pairs/pair_service.h"
#include "domain/pedigree/pedigree_service.h"
#include "screens/pairs/cage_cards_button.h"
#include "screens/pairs/dialogs/pair_details_controller.h"
#include "screens/pairs/dialogs/pair_details_dialog.h"
#include "screens/pairs/pair_flows.h"
#include "screens/pairs/pairs_view.h"
#include "store/event_bus.h"
#include "store/events.h"
#include "store/models/pair.h"
#include "ui/actions.h"
#include "ui/event_links.h"
#include "ui/feedback.h"
#include "ui/first_show.h"
#include "ui/genetics/calculator_flow.h"
#include "ui/module_host.h"
#include "ui/paper/paper_flows.h"
#include "ui/statusbar.h"
#include "ui/text_labels.h"
#include "util/clock.h"
#include "util/validation.h"

namespace plumaris::ui {

namespace {

// Any value of is_active other than 1 counts as history. A mode that is neither of the two, such
// as "all", lets every pair through.
bool passes_mode(const std::string& mode, const Pair& pair) {
    if (mode == "active") {
        return pair.is_active == 1;
    }
    if (mode == "history") {
        return pair.is_active != 1;
    }
    return true;
}

QString bird_cell(const std::string& name, const std::string& ring) {
    return qs(labels::name_and_ring(name, ring, " (", ")"));
}

QString or_dash(const std::string& text) {
    return text.empty() ? QStringLiteral("-") : qs(text);
}

// The order of the cells matters beyond display: update_action_states() finds the status at index
// 6 and compares it with "ativo", so moving that column or rewording "Ativo" means changing both
// places. A pair without an id gets row id 0.
TableRow pair_row(const Pair& pair, const YoungCoefficient& young) {
    return TableRow{
        pair.id.value_or(0),
        {QString::number(pair.id.value_or(0)), bird_cell(pair.male_name, pair.male_ring),
         bird_cell(pair.female_name, pair.female_ring), or_dash(pair.cage_no),
         or_dash(pair.start_date), or_dash(pair.end_date),
         pair.is_active == 1 ? QStringLiteral("Ativo") : QStringLiteral("Histórico"),
         qs(pedigree_text::young_coefficient_text(young)), qs(pair.notes)},
        {}};
}

const QString NOT_FOUND = QStringLiteral("Casal não encontrado.");

}  // namespace

// The callbacks capture this, so the view must not raise them once the controller is gone. Nothing
// is read here; the first refresh() waits for the first show.
PairsController::PairsController(PairsView& view, AppContext& context, StatusBar& statusbar,
                                 Interaction& interaction)
    : view_(view), context_(context), statusbar_(statusbar), interaction_(interaction) {
    view_.on_new = [this] { create_pair(); };
    view_.on_genetics = [this] { open_genetics_calculator(context_, interaction_, &view_); };
    view_.on_open = [this] { edit_pair(); };
    view_.on_delete = [this] { delete_pair(); };
    view_.on_refresh = [this] { refresh(); };
    view_.on_search_changed = [this] { refresh(); };
    view_.on_open_clutches = [this] { open_births(); };
    view_.on_clear_alert_filter = [this] { clear_alert_filter(); };
    view_.on_show_active = [this] { show_active(); };
    view_.on_show_history = [this] { show_history(); };
    view_.on_show_all = [this] { show_all(); };
    view_.on_terminate = [this] { terminate_pair(); };
    view_.on_reactivate = [this] { reactivate_pair(); };
    view_.on_new_clutch = [this] { create_clutch_from_selected_pair(); };
    view_.on_selection_changed = [this] { update_action_states(); };
    add_cage_cards_button(
        view_, [this] { save_cage_cards_pdf(context_, interaction_, statusbar_, &view_); });

    EventBus& bus = context_.event_bus();
    // A clutch changes what the alert filters keep and the buttons allow.
    for (const char* event : {events::PAIR_CHANGED, events::BIRD_CHANGED, events::CLUTCH_CHANGED}) {
        subscribe(bus, event, this, [this](const EventPayload&) { refresh(); });
    }
    // A new collection starts from the plain active list. The search text is not touched, so
    // refresh() still applies it.
    subscribe(bus, events::COLLECTION_CHANGED, this, [this](const EventPayload&) {
        alert_filter_.reset();
        mode_ = "active";
        refresh();
    });
    subscribe(bus, events::PAIRS_ALERT_FILTER_REQUESTED, this, [this](const EventPayload& p) {
        // A payload that is not a string, or a key that filter_of does not resolve, leaves the
        // list as it is.
        const auto* key = std::get_if<std::string>(&p);
        if (const auto filter =
                key ? alerts::filter_of(alerts::AlertList::pairs, *key) : std::nullopt) {
            apply_alert_filter(*filter);
        }
    });
    // Out of sight while the main window starts: the first figures are read when
    // the screen is first shown.
    on_first_show(view_, this, [this] { refresh(); });
}

// The alert filter is tested before the mode, so its text wins while one is set. The last line
// serves "active" and any mode not named above.
QString PairsController::filter_info() const {
    if (alert_filter_ == alerts::AlertFilter::inactive_pairs) {
        return QStringLiteral(
            "Filtro ativo: casais ativos sem postura recente / sem atividade útil.");
    }
    if (alert_filter_ == alerts::AlertFilter::low_success_pairs) {
        return QStringLiteral("Filtro ativo: casais com baixa taxa de sucesso.");
    }
    if (mode_ == "history") {
        return QStringLiteral("A mostrar histórico de casais terminados.");
    }
    if (mode_ == "all") {
        return QStringLiteral("A mostrar todos os casais desta espécie.");
    }
    return QStringLiteral("A mostrar casais ativos desta espécie.");
}

// Each text starts with a space because refresh() puts the count in front: 3 rows give "3
// casal(is) nesta aba".
QString PairsController::status_tail() const {
    if (alert_filter_ == alerts::AlertFilter::inactive_pairs) {
        return QStringLiteral(" casal(is) inativos ou parados nesta espécie");
    }
    if (alert_filter_ == alerts::AlertFilter::low_success_pairs) {
        return QStringLiteral(" casal(is) com baixo rendimento nesta espécie");
    }
    return QStringLiteral(" casal(is) nesta aba");
}

void PairsController::refresh() {
    const std::string query = validation::clean_text(ss(view_.search_text()));
    struct Listed {
        std::vector<Pair> pairs;
        std::unordered_map<std::int64_t, PairActivity> activities;
        std::vector<YoungCoefficient> young;  // in the order of the pairs
    };
    // All the reads share one run_query: if any of them fails, the whole result is dropped and the
    // table keeps its previous rows.
    const auto listed = run_query(interaction_, &view_, [&] {
        Listed result;
        for (Pair& pair : context_.pair_service().list_pairs(query)) {
            if (passes_mode(mode_, pair)) {
                result.pairs.push_back(std::move(pair));
            }
        }
        std::vector<std::int64_t> ids;
        ids.reserve(result.pairs.size());
        for (const Pair& pair : result.pairs) {
            ids.push_back(*pair.id);
        }
        // The activities are asked for in one call for all the listed pairs, not pair by pair.
        result.activities = context_.breeding_figures().get_pair_activities(ids);
        std::vector<std::pair<std::optional<std::int64_t>, std::optional<std::int64_t>>> birds;
        birds.reserve(result.pairs.size());
        for (const Pair& pair : result.pairs) {
            // A pair with a missing bird is added too; skipping it would shift the coefficients
            // against the pairs.
            birds.emplace_back(pair.male_bird_id, pair.female_bird_id);
        }
        result.young = context_.pedigree_service().young_coefficients(birds);
        return result;
    });
    if (!listed) {
        return;
    }
    std::vector<TableRow> rows;
    rows.reserve(listed->pairs.size());
    // Read once, so all rows are judged against the same day even if midnight passes during the
    // loop.
    const std::string today = clock::today_iso();
    for (std::size_t i = 0; i < listed->pairs.size(); ++i) {
        const Pair& pair = listed->pairs[i];
        const auto activity = listed->activities.find(*pair.id);
        // A pair that has no entry among the activities is measured as one with an empty activity,
        // not left out.
        const PairTotals totals = clutch_figures::totals_of(
            activity != listed->activities.end() ? activity->second : PairActivity{});
        if (!alert_filter_ || alerts::keeps_pair(*alert_filter_, pair, totals, today)) {
            // The index is that of the pair, not of the row: if the filter drops pair 1 of 0, 1
            // and 2, the second row is pair 2 and needs young[2].
            rows.push_back(pair_row(pair, listed->young[i]));
        }
    }
    // Counted here because the next line moves the rows away.
    const std::size_t shown = rows.size();
    view_.set_rows(std::move(rows));
    // Has to follow set_rows(), since it looks the selected pair up in the table's model.
    update_action_states();
    view_.set_filter_info(filter_info());
    report_in_sight(statusbar_, view_, QString::number(shown) + status_tail());
}

// Sets no limit on the name: passes_mode() treats an unknown one as "all". The alert filter stays
// as it was.
void PairsController::set_mode(const char* mode) {
    mode_ = mode;
    refresh();
}

void PairsController::show_active() {
    set_mode("active");
}

void PairsController::show_history() {
    set_mode("history");
}

void PairsController::show_all() {
    set_mode("all");
}

void PairsController::apply_alert_filter(alerts::AlertFilter filter) {
    if (alerts::list_of(filter) != alerts::AlertList::pairs) {
        return;  // not a filter of this list
    }
    // Set before the mode, so that the one refresh inside set_mode() already applies both.
    alert_filter_ = filter;
    set_mode("active");
}

void PairsController::clear_alert_filter() {
    alert_filter_.reset();
    refresh();
}

// Takes the pair's state from the table row instead of reading the pair again. Without a selection
// all three states are off.
void PairsController::update_action_states() {
    const auto id = view_.get_selected_id();
    if (!id) {
        view_.set_action_states(false, false, false);
        return;
    }
    const RowTableModel& model = view_.model();
    const auto row = model.row_of(*id);
    const bool active =
        row && model.rows()[static_cast<std::size_t>(*row)].values.value(6).trimmed().toLower() ==
                   QLatin1String("ativo");
    // A refused read is shown, and counts as no open clutch for the buttons.
    const bool open_clutch = active && run_query(interaction_, &view_, [&] {
                                           return context_.clutch_service().has_open_clutch(*id);
                                       }).value_or(false);
    // An active pair gives true, true, false, or false, true, false while it has an open clutch; a
    // history pair gives false, false, true.
    view_.set_action_states(active && !open_clutch, active, !active);
}

// Reads the pair afresh from the service, so the actions work on its stored state and not on the
// row shown. An empty return means the user has already been told why, and callers just stop.
std::optional<Pair> PairsController::selected_pair() {
    const auto id = view_.get_selected_id();
    if (!id) {
        show_warning(interaction_, QStringLiteral("Atenção"),
                     QStringLiteral("Seleciona um casal primeiro."), &view_);
        return std::nullopt;
    }
    const auto pair =
        run_query(interaction_, &view_, [&] { return context_.pair_service().get_pair(*id); });
    // Two optionals are nested here: the outer one is empty when the read failed, the inner one
    // when the pair no longer exists. Only the second needs its own message.
    if (!pair) {
        return std::nullopt;
    }
    if (!*pair) {
        show_error(interaction_, QStringLiteral("Erro"), NOT_FOUND, &view_);
        return std::nullopt;
    }
    return *pair;
}

void PairsController::create_pair() {
    // These lists serve only the check below that both sexes exist; run_pair_form reads them again
    // for the form.
    const auto males = run_query(interaction_, &view_,
                                 [&] { return context_.bird_service().list_birds_by_sex("M"); });
    const auto females = run_query(interaction_, &view_,
                                   [&] { return context_.bird_service().list_birds_by_sex("F"); });
    if (!males || !females) {
        return;
    }
    if (males->empty() || females->empty()) {
        show_warning(interaction_, QStringLiteral("Atenção"),
                     QStringLiteral("Precisas de ter pelo menos um macho e uma fêmea nesta aba."),
                     &view_);
        return;
    }
    if (run_pair_form(context_, interaction_, &view_, std::nullopt)) {
        statusbar_.set_text(QStringLiteral("Casal criado com sucesso."));
    }
}

void PairsController::edit_pair() {
    if (const auto pair = selected_pair()) {
        open_sheet(*pair);
    }
}

void PairsController::open_sheet(const Pair& pair) {
    // The view may be deleted while the sheet is open, and the pointer then turns null. Being a
    // local, it can be tested without touching the controller, which may be gone as well.
    QPointer<PairsView> view(&view_);
    const auto sheet = make_pair_sheet(&view_, context_, pair, &statusbar_, interaction_);
    interaction_.run_dialog(*sheet);
    if (view) {
        refresh();
    }
}

// A navigation to a pair opens its sheet whatever the list shows (an ended pair
// behind "Ativos", a search or an alert filter), selecting it when listed.
void PairsController::open_pair_by_id(std::int64_t pair_id) {
    const auto pair =
        run_query(interaction_, &view_, [&] { return context_.pair_service().get_pair(pair_id); });
    if (!pair) {
        return;
    }
    if (!*pair) {
        show_error(interaction_, QStringLiteral("Erro"), NOT_FOUND, &view_);
        return;
    }
    // The pair is read before this point, so a missing one leaves the list alone. The refresh
    // comes before the focus to let a pair that was just added be found, and the sheet comes last
    // because it holds control until it closes.
    refresh();
    view_.focus_pair(pair_id);
    open_sheet(**pair);
}

void PairsController::create_clutch_from_selected_pair() {
    const auto pair = selected_pair();
    if (!pair) {
        return;
    }
    // Tested on the pair just read, since the row and the button states may be older than the
    // stored pair.
    if (pair->is_active != 1) {
        show_info(interaction_, QStringLiteral("Casal histórico"),
                  QStringLiteral("Só podes criar postura num casal ativo."), &view_);
        return;
    }
    // The young of its hatched, ringed eggs are created as from "Posturas / Filhos".
    const auto saved = run_new_clutch_for_pair(context_, interaction_, &view_, *pair);
    if (saved.run.outcome != ClutchFormOutcome::Saved) {
        return;
    }
    // This controller listens to the event too, so the list and the button states are refreshed
    // with the new clutch. The second event then carries the pair's id to whoever shows its
    // births.
    context_.event_bus().emit(events::PAIR_CHANGED);
    context_.event_bus().emit(events::OPEN_BIRTHS_FOR_PAIR, *pair->id);
    // After the events, whose refreshes would otherwise replace it with their counts.
    statusbar_.set_text(QStringLiteral("Postura #%1 criada no casal #%2.")
                            .arg(saved.run.stored->id.value_or(0))
                            .arg(*pair->id) +
                        young_suffix(saved.young ? saved.young->size() : 0));
}

void PairsController::terminate_pair() {
    const auto pair = selected_pair();
    if (!pair) {
        return;
    }
    if (pair->is_active != 1) {
        show_info(interaction_, QStringLiteral("Histórico"),
                  QStringLiteral("Este casal já está terminado e no histórico."), &view_);
        return;
    }
    if (!run_termination(context_, interaction_, &view_, *pair)) {
        return;
    }
    // The ended pair no longer passes the "active" mode, so the list has to switch before
    // focus_pair() can find it. Setting mode_ directly, not through show_history(), leaves a
    // single refresh in view here.
    mode_ = "history";
    refresh();
    view_.focus_pair(*pair->id);  // the keyboard goes back to the list, on the pair
    statusbar_.set_text(QStringLiteral("Casal terminado e aves movidas para as novas gaiolas."));
}

void PairsController::reactivate_pair() {
    const auto pair = selected_pair();
    if (!pair) {
        return;
    }
    if (pair->is_active == 1) {
        show_info(interaction_, QStringLiteral("Casal ativo"),
                  QStringLiteral("Este casal já está ativo."), &view_);
        return;
    }
    const Reactivation done = run_reactivation(context_, interaction_, &view_, *pair);
    if (done == Reactivation::None) {
        return;
    }
    // The reverse of ending a pair: it now passes "active" and no longer "history", so the mode
    // changes before the refresh and the focus.
    mode_ = "active";
    refresh();
    view_.focus_pair(*pair->id);  // the keyboard goes back to the list, on the pair
    // Set after refresh(), whose count would otherwise replace it. The text mentions the other
    // pairs only when some were ended.
    statusbar_.set_text(
        done == Reactivation::ConflictsEnded
            ? QStringLiteral("Casal reativado. Os outros casais em conflito foram terminados.")
            : QStringLiteral("Casal reativado com sucesso."));
}

// Needs just the id, so it asks at once without reading the pair; a refusal by the service comes
// up in run_action, and the status text is then left alone.
void PairsController::delete_pair() {
    const auto id = view_.get_selected_id();
    if (!id) {
        show_warning(interaction_, QStringLiteral("Atenção"),
                     QStringLiteral("Seleciona um casal primeiro."), &view_);
        return;
    }
    if (!ask_confirm(interaction_, QStringLiteral("Queres remover este casal?"),
                     {.title = QStringLiteral("Confirmar"),
                      .icon = QStringLiteral("warning"),
                      .parent = &view_,
                      .destroys_data = true})) {
        return;
    }
    if (run_action(interaction_, &view_, [&] { context_.pair_service().delete_pair(*id); })) {
        statusbar_.set_text(QStringLiteral("Casal removido."));
    }
}

void PairsController::open_births() {
    const auto id = view_.get_selected_id();
    if (!id) {
        show_warning(interaction_, QStringLiteral("Atenção"),
                     QStringLiteral("Seleciona um casal primeiro."), &view_);
        return;
    }
    // Only the id travels with the event; the pair is not read or checked here.
    context_.event_bus().emit(events::OPEN_BIRTHS_FOR_PAIR, *id);
}

// Two steps for the module host: the first makes the view as a child of the host, the second makes
// its controller and hands over ownership. The cast holds as long as the second is given the
// widget the first returned.
ModuleFactory pairs_module() {
    return {[](ModuleEnv& env) -> QWidget* { return new PairsView(&env.host); },
            [](ModuleEnv& env, QWidget* view) -> std::unique_ptr<QObject> {
                return std::make_unique<PairsController>(
                    *static_cast<PairsView*>(view), env.context, env.statusbar, env.interaction);
            }};
}

}  // namespace plumaris::ui
