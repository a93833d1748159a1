/*
 * Connects the clutch screen to the services: the view's hooks and the event bus call in, and the
 * results go back as table rows, filter texts and status messages. refresh is the centre of it: it
 * queries the clutches, applies the filters, splits them into open and closed, and fills both
 * tabs. The filter methods change the stored filter and then call refresh. The actions work on the
 * clutch selected in the visible tab, or on a given id when editing, and run through run_query,
 * run_action or the shared form flow, whose results are tested before anything is reported.
 */
#include "screens/births/births_controller.h"

#include <QPointer>

#include "app/app_context.h"
#include "domain/alerts/alert_rules.h"
#include "domain/alerts/season_alerts.h"
#include "domain/birds/bird_labels.h"
#include "domain/clutches/clutch_rules.h"
#include "domain/clutches/clutch_service.h"
#include "domain/pairs/pair_service.h"
#include "screens/births/births_view.h"
#include "store/event_bus.h"
#include "store/events.h"
#include "ui/actions.h"
#include "ui/clutch_form/clutch_form_flow.h"
#include "ui/event_links.h"
#include "ui/feedback.h"
#include "ui/first_show.h"
#include "ui/module_host.h"
#include "ui/statusbar.h"
#include "ui/text_labels.h"
#include "util/validation.h"

namespace plumaris::ui {

namespace {

constexpr const char* LEGEND =
    "Cores: vermelho = eclosão atrasada • amarelo = eclosão próxima ou aves por criar • verde = "
    "em curso • azul = fechada.";

// The cells must stand in the order of BirthsView::columns(), as nothing else ties a value to its
// heading. The hatch date only decides between a dash and the hint; the hint is what is shown. The
// last value is the tag by which the view colours the row.
TableRow clutch_row(const ListedClutch& listed) {
    const Clutch& c = listed.clutch;
    const ClutchListMetrics& m = listed.metrics;
    const QString next_hatch = m.next_hatch_date.empty() ? QStringLiteral("—") : qs(m.hatch_hint);
    return TableRow{c.id.value_or(0),
                    {QString::number(c.id.value_or(0)), qs(labels::pair_name(c)), qs(c.reg_number),
                     qs(c.ninhada_no), qs(c.viveiro_no), qs(c.lay_date),
                     QString::number(m.eggs_total), QString::number(m.born_total), next_hatch,
                     QString::number(m.pending_creation), qs(m.status)},
                    qs(m.visual_tag)};
}

}  // namespace

BirthsController::BirthsController(BirthsView& view, AppContext& context, StatusBar& statusbar,
                                   Interaction& interaction)
    : view_(view), context_(context), statusbar_(statusbar), interaction_(interaction) {
    // These callbacks hold this, so the view must not raise them after the controller is gone.
    view_.on_new = [this] { create_clutch(); };
    view_.on_open = [this] { edit_clutch(); };
    view_.on_open_id = [this](std::int64_t id) { edit_clutch(id); };
    view_.on_refresh = [this] { refresh(); };
    view_.on_search_changed = [this] { refresh(); };
    view_.on_clear_pair_filter = [this] { clear_filters(); };
    view_.on_create_birds = [this] { create_birds(); };
    view_.on_close_clutch = [this] { close_clutch(); };
    view_.on_delete = [this] { delete_clutch(); };

    // create_clutch and delete_clutch do not call refresh themselves; the lists learn of such
    // changes through these events.
    EventBus& bus = context_.event_bus();
    // A bird created or registered changes the young still to create.
    for (const char* event : {events::CLUTCH_CHANGED, events::PAIR_CHANGED, events::BIRD_CHANGED}) {
        subscribe(bus, event, this, [this](const EventPayload&) { refresh(); });
    }
    subscribe(bus, events::COLLECTION_CHANGED, this, [this](const EventPayload&) {
        // Dropped before the refresh, so that a pair's id from the collection just left is not
        // used to query the new one.
        pair_filter_.reset();
        alert_filter_.reset();
        season_filter_.reset();
        refresh();
    });
    subscribe(bus, events::BIRTHS_ALERT_FILTER_REQUESTED, this, [this](const EventPayload& p) {
        // A payload that holds no string gives a null key, and the request is then ignored, as is
        // a key that neither lookup knows. The alert filters are tried first and the season
        // filters second.
        const auto* key = std::get_if<std::string>(&p);
        if (const auto filter =
                key ? alerts::filter_of(alerts::AlertList::clutches, *key) : std::nullopt) {
            apply_alert_filter(*filter);
        } else if (const auto season = key ? alerts::season_filter_of(*key) : std::nullopt) {
            apply_season_filter(*season);
        }
    });
    // Out of sight while the main window starts: the first figures are read when
    // the screen is first shown.
    on_first_show(view_, this, [this] { refresh(); });
}

// Decides on one clutch after the query. The pair filter is not tested here because the query has
// already applied it. For a season filter the answer is membership in season_clutches_, so
// read_season_clutches must have run first; a clutch without an id cannot be looked up and is left
// out.
bool BirthsController::keeps(const ListedClutch& listed) const {
    if (season_filter_) {
        return listed.clutch.id && season_clutches_.contains(*listed.clutch.id);
    }
    return !alert_filter_ || alerts::keeps_clutch(*alert_filter_, listed.clutch, listed.metrics);
}

QString BirthsController::filter_info() const {
    if (pair_filter_) {
        return QStringLiteral("Filtro ativo: Casal #%1. Apenas vês as posturas desse casal.")
            .arg(*pair_filter_);
    }
    if (season_filter_) {
        return QStringLiteral("Filtro ativo: %1.")
            .arg(QString::fromUtf8(alerts::season_filter_title(*season_filter_)).toLower());
    }
    // An empty optional equals none of these values, so with no filter set the code falls through
    // to the last text.
    if (alert_filter_ == alerts::AlertFilter::upcoming) {
        return QStringLiteral("Filtro ativo: eclosões próximas.");
    }
    if (alert_filter_ == alerts::AlertFilter::overdue) {
        return QStringLiteral("Filtro ativo: posturas atrasadas.");
    }
    if (alert_filter_ == alerts::AlertFilter::pending_creation) {
        return QStringLiteral("Filtro ativo: filhos por criar.");
    }
    return QStringLiteral("A mostrar todas as posturas desta espécie.");
}

// Tests the same cases in the same order as filter_info, so that the status bar and the line above
// the tables name the same filter. A filter added to one needs its case in the other. With no
// filter the suffix is empty.
QString BirthsController::status_suffix() const {
    if (pair_filter_) {
        return QStringLiteral(" | filtrado por casal");
    }
    if (season_filter_) {
        return QStringLiteral(" | filtro: %1")
            .arg(QString::fromUtf8(alerts::season_filter_title(*season_filter_)).toLower());
    }
    if (alert_filter_ == alerts::AlertFilter::upcoming) {
        return QStringLiteral(" | filtro: eclosões próximas");
    }
    if (alert_filter_ == alerts::AlertFilter::overdue) {
        return QStringLiteral(" | filtro: posturas atrasadas");
    }
    if (alert_filter_ == alerts::AlertFilter::pending_creation) {
        return QStringLiteral(" | filtro: filhos por criar");
    }
    return {};
}

void BirthsController::refresh() {
    const std::string query = validation::clean_text(ss(view_.search_text()));
    const auto listed = run_query(interaction_, &view_, [&] {
        return context_.breeding_figures().list_clutches_with_metrics(query, pair_filter_);
    });
    // Both reads come before the first change to the view: if either fails, the rows and texts
    // already on screen stay as they were. The season's ids must also be in place before keeps is
    // called below.
    if (!listed || !read_season_clutches()) {
        return;
    }
    std::vector<TableRow> active;
    std::vector<TableRow> history;
    for (const ListedClutch& clutch : *listed) {
        if (!keeps(clutch)) {
            continue;
        }
        (clutch_rules::is_open(clutch.clutch) ? active : history).push_back(clutch_row(clutch));
    }
    // Counted now, because the vectors are moved into the view two lines down and their sizes
    // cannot be relied on afterwards.
    const std::size_t active_count = active.size();
    const std::size_t history_count = history.size();
    view_.set_rows(std::move(active), std::move(history));
    view_.set_legend_info(QString::fromUtf8(LEGEND));
    view_.set_filter_info(filter_info());
    // The count is that of the tab in front. With 3 open and 12 closed clutches of one pair and
    // the history showing, the text is "12 postura(s) em histórico | filtrado por casal".
    const bool in_history = view_.current_tab_key() == QLatin1String("history");
    report_in_sight(
        statusbar_, view_,
        QStringLiteral("%1 postura(s) em %2%3")
            .arg(in_history ? history_count : active_count)
            .arg(in_history ? QStringLiteral("histórico") : QStringLiteral("posturas ativas"),
                 status_suffix()));
}

// The tab is left as it is; both lists are narrowed to the pair.
void BirthsController::open_for_pair(std::int64_t pair_id) {
    alert_filter_.reset();
    season_filter_.reset();
    pair_filter_ = pair_id;
    refresh();
}

void BirthsController::apply_alert_filter(alerts::AlertFilter filter) {
    if (alerts::list_of(filter) != alerts::AlertList::clutches) {
        return;  // not a filter of this list
    }
    pair_filter_.reset();
    alert_filter_ = filter;
    // The list the dashboard's card counts, whatever tab was used last: the open
    // clutches, or the history when only it holds what the filter keeps.
    view_.select_active_tab();
    refresh();
    // The models hold the filtered rows only after the refresh, so the test has to follow it. With
    // 0 open and 2 closed clutches kept, the history comes to the front; with none in either, the
    // active tab stays.
    if (view_.active_model().rowCount() == 0 && view_.history_model().rowCount() > 0) {
        view_.select_history_tab();
        refresh();  // the status bar names the tab shown
    }
}

// The season's reminders list the open clutches their young are in: the
// clutches the dashboard's card counted, read by the same rule.
void BirthsController::apply_season_filter(alerts::SeasonFilter filter) {
    pair_filter_.reset();
    alert_filter_.reset();
    season_filter_ = filter;
    view_.select_active_tab();
    refresh();
}

// Reads the ids anew on each refresh, so they follow changes in the data. Without a season filter
// there is nothing to read and that counts as success; false is kept for a failed query, on which
// refresh stops.
bool BirthsController::read_season_clutches() {
    season_clutches_.clear();
    if (!season_filter_) {
        return true;
    }
    const auto reminders =
        run_query(interaction_, &view_, [&] { return context_.season_alerts().current_species(); });
    if (reminders) {
        season_clutches_ = reminders->clutches(*season_filter_);
    }
    return reminders.has_value();
}

void BirthsController::clear_filters() {
    pair_filter_.reset();
    alert_filter_.reset();
    season_filter_.reset();
    refresh();
}

void BirthsController::open_clutch_by_id(std::int64_t clutch_id) {
    const auto clutch = run_query(interaction_, &view_,
                                  [&] { return context_.clutch_service().get_clutch(clutch_id); });
    // Two levels of emptiness: the outer one means the query failed, the inner one that no such
    // clutch was found. Either way the filters and the lists stay untouched.
    if (!clutch || !*clutch) {
        return;
    }
    alert_filter_.reset();
    season_filter_.reset();
    // Filtering by the clutch's own pair, with the other filters gone, brings its row into the
    // lists before focus_clutch looks for it. The refresh must therefore come before the focus,
    // and the form opens last, over the selected row.
    pair_filter_ = (*clutch)->pair_id;
    refresh();
    view_.focus_clutch(clutch_id, !clutch_rules::is_open(**clutch));
    edit_clutch(clutch_id);
}

// Looks at the selection of the visible tab. An empty result means the user has already been told,
// so callers simply return.
std::optional<std::int64_t> BirthsController::selected_or_warn() {
    auto id = view_.get_selected_id();
    if (!id) {
        show_warning(interaction_, QStringLiteral("Atenção"),
                     QStringLiteral("Seleciona uma postura primeiro."), &view_);
    }
    return id;
}

// A failed query and an empty list both come back as nothing, so callers need a single test, and a
// list that is returned holds at least one pair.
std::optional<std::vector<Pair>> BirthsController::pairs_for_form() {
    auto pairs =
        run_query(interaction_, &view_, [&] { return context_.pair_service().list_pairs(""); });
    if (!pairs) {
        return std::nullopt;
    }
    if (pairs->empty()) {
        show_warning(interaction_, QStringLiteral("Atenção"),
                     QStringLiteral("Cria primeiro um casal para poderes registar posturas."),
                     &view_);
        return std::nullopt;
    }
    return pairs;
}

void BirthsController::create_clutch() {
    auto pairs = pairs_for_form();
    if (!pairs) {
        return;
    }
    const auto saved = save_clutch_with_young(context_, interaction_, &view_,
                                              {QStringLiteral("Nova Postura"),
                                               std::move(*pairs),
                                               new_clutch_values(context_, pair_filter_),
                                               {}});
    // The young are optional even after a save, so they are tested before their number goes into
    // the message.
    if (saved.run.outcome == ClutchFormOutcome::Saved && saved.young) {
        statusbar_.set_text(QStringLiteral("Postura criada com sucesso.") +
                            young_suffix(saved.young->size()));
    }
}

void BirthsController::edit_clutch(std::optional<std::int64_t> clutch_id) {
    // A double click passes the row's id; the open button passes none and falls back on the
    // selection, with its warning.
    const auto id = clutch_id ? clutch_id : selected_or_warn();
    if (!id) {
        return;
    }
    // Read again by id rather than taken from the table, so the form starts from the stored
    // clutch, and one that is gone is reported instead of opened.
    const auto clutch =
        run_query(interaction_, &view_, [&] { return context_.clutch_service().get_clutch(*id); });
    if (!clutch) {
        return;
    }
    if (!*clutch) {
        show_error(interaction_, QStringLiteral("Erro"), QStringLiteral("Postura não encontrada."),
                   &view_);
        return;
    }
    auto pairs = pairs_for_form();
    if (!pairs) {
        return;
    }
    const auto saved = save_clutch_with_young(context_, interaction_, &view_,
                                              {QStringLiteral("Editar Postura"), std::move(*pairs),
                                               clutch_form::values_of(**clutch), *id});
    // The form can also close the clutch. That ends like close_clutch: the lists are refreshed and
    // the clutch is shown in the history.
    if (saved.run.outcome == ClutchFormOutcome::Closed) {
        show_closed(*id, saved.run.created.size());
        return;
    }
    if (saved.run.outcome == ClutchFormOutcome::Saved && saved.young) {
        statusbar_.set_text(QStringLiteral("Postura atualizada com sucesso.") +
                            young_suffix(saved.young->size()));
    }
}

void BirthsController::show_closed(std::int64_t clutch_id, std::size_t young_created) {
    refresh();
    view_.focus_clutch(clutch_id, true);
    // After the refresh, whose count would otherwise hide the outcome.
    statusbar_.set_text(QStringLiteral("Postura fechada e movida para histórico.") +
                        young_suffix(young_created));
}

void BirthsController::create_birds() {
    const auto id = selected_or_warn();
    if (!id) {
        return;
    }
    // The outer value is empty if the call failed; an empty list inside it means the call worked
    // but created no bird, which gets its own message.
    const auto created = run_query(interaction_, &view_, [&] {
        return context_.clutch_service().create_birds_from_clutch(*id);
    });
    if (!created) {
        return;
    }
    // Before the messages, so that the lists are up to date behind the dialog and the refresh does
    // not overwrite the status text.
    refresh();
    if (created->empty()) {
        show_info(interaction_, QStringLiteral("Sem novas aves"),
                  QStringLiteral("Não havia filhos elegíveis ou as anilhas já existem no sistema."),
                  &view_);
        return;
    }
    statusbar_.set_text(
        QStringLiteral("%1 ave(s) criada(s) automaticamente a partir da postura selecionada.")
            .arg(created->size()));
    show_info(interaction_, QStringLiteral("Aves criadas"), created_birds_text(*created), &view_);
}

void BirthsController::close_clutch() {
    const auto id = selected_or_warn();
    if (!id) {
        return;
    }
    if (!ask_confirm(interaction_, QStringLiteral("Fechar postura"),
                     QStringLiteral("Fechar esta postura e movê-la para histórico?"),
                     QStringLiteral("question"), &view_)) {
        return;
    }
    // Handed to the service to receive the young it creates while closing; their number goes into
    // the status text and, if there are any, their names of record into the dialog.
    std::vector<std::string> created;
    if (!run_action(interaction_, &view_,
                    [&] { context_.clutch_service().close_clutch(*id, &created); })) {
        return;
    }
    show_closed(*id, created.size());
    if (!created.empty()) {
        show_info(interaction_, QStringLiteral("Aves criadas automaticamente"),
                  created_birds_text(created), &view_);
    }
}

void BirthsController::delete_clutch() {
    const auto id = selected_or_warn();
    if (!id) {
        return;
    }
    if (!ask_confirm(interaction_, QStringLiteral("Queres remover esta postura?"),
                     {.title = QStringLiteral("Confirmar"),
                      .icon = QStringLiteral("warning"),
                      .parent = &view_,
                      .destroys_data = true})) {
        return;
    }
    // The message depends on run_action reporting success, so a failed removal does not claim to
    // have worked.
    if (run_action(interaction_, &view_, [&] { context_.clutch_service().delete_clutch(*id); })) {
        statusbar_.set_text(QStringLiteral("Postura removida."));
    }
}

// Two steps: the first makes the view, the second receives that same view as a plain QWidget and
// gives it a controller. The static_cast is unchecked and holds because the first step creates a
// BirthsView. The controller is returned as a unique_ptr, so the caller owns it and decides how
// long it lives.
ModuleFactory births_module() {
    return {[](ModuleEnv& env) -> QWidget* { return new BirthsView(&env.host); },
            [](ModuleEnv& env, QWidget* view) -> std::unique_ptr<QObject> {
                return std::make_unique<BirthsController>(
                    *static_cast<BirthsView*>(view), env.context, env.statusbar, env.interaction);
            }};
}

}  // namespace plumaris::ui
