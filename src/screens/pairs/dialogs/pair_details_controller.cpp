/*
 * Drives the pair sheet: user actions arrive through hooks on the view, run against the services
 * and come back as fresh content for the same view. The methods share pair_, which show_pair sets
 * and the actions read for its id, birds and active flag. Loading runs one way, from show_pair to
 * load_clutches, which then feeds the quick actions and the activity panel. An action that changes
 * the pair goes back through show_pair, while one that changes a clutch reruns load_clutches
 * alone. A failed clutch or activity read leaves that part of the sheet as it was.
 */
#include "screens/pairs/dialogs/pair_details_controller.h"

#include "app/app_context.h"
#include "domain/birds/bird_service.h"
#include "domain/clutches/breeding_figures.h"
#include "domain/clutches/clutch_figures.h"
#include "domain/clutches/clutch_rules.h"
#include "domain/clutches/clutch_service.h"
#include "domain/pairs/pair_service.h"
#include "screens/pairs/dialogs/pair_details_dialog.h"
#include "screens/pairs/dialogs/pair_sheet_widgets.h"
#include "screens/pairs/pair_flows.h"
#include "store/event_bus.h"
#include "store/events.h"
#include "ui/actions.h"
#include "ui/clutch_form/clutch_form_flow.h"
#include "ui/feedback.h"
#include "ui/genetics/calculator_flow.h"
#include "ui/statusbar.h"
#include "ui/text_labels.h"
#include "util/validation.h"

namespace plumaris::ui {

namespace {

// Used for lay dates in the performance table; the clutch table leaves an empty date blank.
QString dash_if_empty(const std::string& text) {
    return text.empty() ? QStringLiteral("—") : qs(text);
}

}  // namespace

// Passing the view as QObject parent ties the controller's life to it. The hooks capture this, so
// that tie is what keeps them valid while the sheet is in use.
PairDetailsController::PairDetailsController(PairDetailsDialog& view, AppContext& context,
                                             StatusBar* statusbar, Interaction& interaction)
    : QObject(&view),
      view_(view),
      context_(context),
      statusbar_(statusbar),
      interaction_(interaction) {
    view_.on_edit = [this] { edit_pair(); };
    view_.on_terminate = [this] { terminate_pair(); };
    view_.on_reactivate = [this] { reactivate_pair(); };
    // The birds are read from the view at the moment of the click, not captured here, so after an
    // exchange the calculator opens with the birds of the pair then shown.
    view_.on_genetics = [this] {
        open_genetics_calculator(context_, interaction_, &view_, view_.pair().male_bird_id,
                                 view_.pair().female_bird_id);
    };
    view_.on_open_male = [this] { open_male(); };
    view_.on_open_female = [this] { open_female(); };
    view_.on_new_clutch = [this] { new_clutch(); };
    view_.on_open_latest = [this] { open_latest_clutch(); };
    view_.on_create_birds = [this] { create_birds(); };
    view_.on_go_to_births = [this] { go_to_births(); };
    view_.on_delete_clutch = [this] { delete_clutch(); };
    view_.on_refresh = [this] { load_clutches(); };
    // An empty id stands for the current selection; a set one names the clutch to select and open.
    view_.on_open_clutch = [this](std::optional<std::int64_t> clutch_id) {
        open_clutch(clutch_id);
    };
}

void PairDetailsController::set_status(const QString& text) {
    // The QPointer turns null by itself if the status bar is destroyed first, so this test covers
    // that case as well as a sheet made without a bar.
    if (statusbar_) {
        statusbar_->set_text(text);
    }
}

// Gives nothing in three cases: the pair has no such bird, the query failed, or the id matches no
// bird. The caller can't tell them apart and shows the sheet all the same.
std::optional<Bird> PairDetailsController::read_bird(const std::optional<std::int64_t>& bird_id) {
    if (!bird_id) {
        return std::nullopt;
    }
    // run_query wraps the service's own optional in another one; value_or flattens the two, so a
    // failed query looks like a bird that was not found.
    return run_query(interaction_, &view_,
                     [&] { return context_.bird_service().get_bird(*bird_id); })
        .value_or(std::nullopt);
}

void PairDetailsController::show_pair(const Pair& pair) {
    // Stored before anything is read, because the bird lookups and load_clutches work from pair_.
    pair_ = pair;
    view_.show_pair(pair_, read_bird(pair_.male_bird_id), read_bird(pair_.female_bird_id));
    load_clutches();
}

// Builds rows for both tables from the clutches that match the search, and passes the unfiltered
// list on to the buttons and the activity panel. If the search matches 1 of 3 clutches, the
// summary counts 1 and the activity still covers 3.
void PairDetailsController::load_clutches() {
    ClutchService& clutches = context_.clutch_service();
    const std::string query = validation::clean_text(ss(view_.search_text()));
    struct Loaded {
        std::vector<Clutch> all;
        std::vector<Clutch> shown;
    };
    // One guarded read covers both lists. If either fails, nothing below runs and the view keeps
    // its earlier rows.
    const auto loaded = run_query(interaction_, &view_, [&] {
        Loaded result;
        result.all = clutches.list_clutches("", pair_.id);
        result.shown = query.empty() ? result.all : clutches.list_clutches(query, pair_.id);
        return result;
    });
    if (!loaded) {
        return;
    }
    std::vector<TableRow> clutch_rows;
    std::vector<TableRow> performance_rows;
    int eggs = 0;
    int born = 0;
    int creatable = 0;
    for (const Clutch& clutch : loaded->shown) {
        // The metrics are computed once per clutch and serve the totals and both rows, so the
        // tables and the summary can't disagree.
        const ClutchMetrics m = context_.breeding_figures().get_clutch_metrics(clutch);
        const std::int64_t id = clutch.id.value_or(0);
        eggs += m.eggs_total;
        born += m.born_total;
        creatable += m.creatable_total;
        clutch_rows.push_back(
            {id,
             {QString::number(id), qs(clutch.reg_number), qs(clutch.ninhada_no),
              qs(clutch.viveiro_no), qs(clutch.lay_date), QString::number(m.eggs_total),
              QString::number(m.born_total), qs(m.status)},
             {}});
        // Shares its id with the clutch row above. The argument orders differ: losses wants eggs
        // then births, success_rate births then eggs.
        performance_rows.push_back(
            {id,
             {QString::number(id), dash_if_empty(clutch.lay_date), QString::number(m.eggs_total),
              QString::number(m.born_total),
              QString::number(clutch_figures::losses(m.eggs_total, m.born_total, m.awaited_total)),
              pair_sheet::rate_text(
                  clutch_figures::success_rate(m.born_total, m.eggs_total, m.awaited_total)),
              qs(m.status)},
             {}});
    }
    // Rows and summary go over in one call, so the view gets the tables together with the totals
    // that describe them.
    view_.show_clutches(std::move(clutch_rows), std::move(performance_rows),
                        QStringLiteral("%1 postura(s) • %2 ovos • %3 nascidos • %4 aves criáveis")
                            .arg(loaded->shown.size())
                            .arg(eggs)
                            .arg(born)
                            .arg(creatable));
    // The full list goes in from here on: with loaded->shown, a search could hide an open clutch
    // and wrongly allow a second one.
    update_quick_actions(loaded->all);
    load_activity(loaded->all);
}

void PairDetailsController::update_quick_actions(const std::vector<Clutch>& all_clutches) {
    const bool active = pair_.is_active == 1;
    bool open_clutch = false;
    for (const Clutch& clutch : all_clutches) {
        open_clutch = open_clutch || clutch_rules::is_open(clutch);
    }
    // The flags stand for new clutch, terminate and reactivate, in that order. An ended pair gives
    // false, false, true; an active one without an open clutch gives true, true, false.
    view_.set_quick_actions(active && !open_clutch, active, !active);
}

// Computes the activity from the list it is given, without reading the clutches again. The state
// label needs is_active as well, since the activity is built from clutches alone.
void PairDetailsController::load_activity(const std::vector<Clutch>& all_clutches) {
    const auto activity = run_query(interaction_, &view_, [&] {
        return context_.breeding_figures().get_pair_activity(all_clutches);
    });
    if (activity) {
        view_.show_activity(
            *activity,
            qs(PairService::describe_reproductive_state(*activity, pair_.is_active).label));
    }
}

// Reads by the id in pair_, which must be set. A true result means that show_pair has run and
// pair_ is the stored version, so messages written afterwards describe the current data.
bool PairDetailsController::reload_pair() {
    const auto pair = run_query(interaction_, &view_,
                                [&] { return context_.pair_service().get_pair(*pair_.id); });
    if (!pair) {
        return false;
    }
    // The read itself succeeded and found no pair. A failed read was already dealt with above, so
    // this box is kept for a pair that is gone.
    if (!*pair) {
        show_error(interaction_, QStringLiteral("Erro"), QStringLiteral("Casal não encontrado."),
                   &view_);
        return false;
    }
    show_pair(**pair);
    return true;
}

void PairDetailsController::edit_pair() {
    // Copied because show_pair replaces pair_ before the old and new pairs are compared.
    const Pair before = pair_;
    const auto stored = run_pair_form(context_, interaction_, &view_, before);
    if (!stored) {
        return;
    }
    show_pair(*stored);
    // An exchange can show in the id or in either bird. If pair 4 comes back as pair 11, the text
    // names #11 as the new pair; if the id and both birds are unchanged, #4 is reported as
    // updated.
    const bool exchanged = stored->id != before.id || stored->male_bird_id != before.male_bird_id ||
                           stored->female_bird_id != before.female_bird_id;
    set_status(
        exchanged
            ? QStringLiteral("Casal antigo foi para histórico e foi criado o novo casal #%1.")
                  .arg(stored->id.value_or(0))
            : QStringLiteral("Casal #%1 atualizado com sucesso.").arg(stored->id.value_or(0)));
}

void PairDetailsController::terminate_pair() {
    // Checked here as well as through the disabled button, because this public method can be
    // called by other routes.
    if (pair_.is_active != 1) {
        show_info(interaction_, QStringLiteral("Histórico"),
                  QStringLiteral("Este casal já está terminado."), &view_);
        return;
    }
    if (!run_termination(context_, interaction_, &view_, pair_)) {
        return;
    }
    // Status is written after a successful reload, so the sheet already shows the ended pair when
    // the text appears.
    if (reload_pair()) {
        set_status(QStringLiteral("Casal #%1 terminado e aves movidas para novas gaiolas.")
                       .arg(pair_.id.value_or(0)));
    }
}

void PairDetailsController::reactivate_pair() {
    if (pair_.is_active == 1) {
        show_info(interaction_, QStringLiteral("Casal ativo"),
                  QStringLiteral("Este casal já está ativo."), &view_);
        return;
    }
    const Reactivation done = run_reactivation(context_, interaction_, &view_, pair_);
    // Short-circuits on None, so a reactivation that was not carried out neither rereads the pair
    // nor touches the status.
    if (done == Reactivation::None || !reload_pair()) {
        return;
    }
    set_status(done == Reactivation::ConflictsEnded
                   ? QStringLiteral("Casal #%1 reativado. Os conflitos foram terminados.")
                         .arg(pair_.id.value_or(0))
                   : QStringLiteral("Casal #%1 reativado com sucesso.").arg(pair_.id.value_or(0)));
}

void PairDetailsController::open_male() {
    // Without a bird id there is nothing to open, and no event is sent.
    if (pair_.male_bird_id) {
        context_.event_bus().emit(events::OPEN_BIRD_DETAILS, *pair_.male_bird_id);
    }
}

void PairDetailsController::open_female() {
    if (pair_.female_bird_id) {
        context_.event_bus().emit(events::OPEN_BIRD_DETAILS, *pair_.female_bird_id);
    }
}

void PairDetailsController::new_clutch() {
    // Cancelling needs no test here: after_save looks at the outcome first and ignores the message
    // in that case.
    after_save(run_new_clutch_for_pair(context_, interaction_, &view_, pair_),
               QStringLiteral("Postura criada a partir da ficha do casal."));
}

// Puts the warning in one place for opening, creating birds and deleting; on an empty result those
// methods return without a second message.
std::optional<std::int64_t> PairDetailsController::selected_clutch_or_warn() {
    auto id = view_.selected_clutch();
    if (!id) {
        show_warning(interaction_, QStringLiteral("Atenção"),
                     QStringLiteral("Seleciona uma postura primeiro."), &view_);
    }
    return id;
}

void PairDetailsController::open_clutch(std::optional<std::int64_t> clutch_id) {
    if (clutch_id) {
        // Selected first when the search leaves it listed, then opened as selected.
        if (!view_.select_clutch(*clutch_id)) {
            // The view could not select that clutch, so stop. Going on would open whatever is
            // selected, or warn about a missing selection.
            return;
        }
    }
    // With an id given, this reads back the selection just made; without one, it takes the user's
    // own.
    const auto id = selected_clutch_or_warn();
    if (!id) {
        return;
    }
    // Reads the clutch again by id, so the form starts from stored values and not from the text in
    // the table.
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
    const auto saved = save_clutch_with_young(
        context_, interaction_, &view_,
        {QStringLiteral("Editar Postura"), {pair_}, clutch_form::values_of(**clutch), *id});
    // Closing the clutch gets its own text. Every other outcome takes the second one, including a
    // cancelled form, for which after_save discards it.
    after_save(saved, saved.run.outcome == ClutchFormOutcome::Closed
                          ? QStringLiteral("Postura fechada e movida para histórico.")
                          : QStringLiteral("Postura atualizada a partir da ficha do casal."));
}

void PairDetailsController::after_save(const ClutchSave& saved, const QString& message) {
    if (saved.run.outcome == ClutchFormOutcome::Cancelled) {
        return;
    }
    // Runs before the young birds are considered, because the stored clutch must appear in the
    // tables whether or not its young were registered.
    load_clutches();
    // A refused young bird is reported, not counted as none: the breeder must not
    // believe it registered. The clutch stays stored.
    if (saved.young) {
        set_status(message + young_suffix(saved.young->size()));
    }
}

void PairDetailsController::open_latest_clutch() {
    // Which clutch this is depends on the view's row order; no dates are compared here.
    const auto latest = view_.first_clutch();
    if (!latest) {
        show_info(interaction_, QStringLiteral("Sem posturas"),
                  QStringLiteral("Este casal ainda não tem posturas."), &view_);
        return;
    }
    open_clutch(*latest);
}

void PairDetailsController::create_birds() {
    const auto id = selected_clutch_or_warn();
    if (!id) {
        return;
    }
    // Goes through run_query although it writes, since the created birds are needed for the
    // message.
    const auto created = run_query(interaction_, &view_, [&] {
        return context_.clutch_service().create_birds_from_clutch(*id);
    });
    if (!created) {
        return;
    }
    // Done in both cases, before the empty result is told apart, so the figures are reread even
    // when no bird was added.
    load_clutches();
    if (created->empty()) {
        show_info(interaction_, QStringLiteral("Sem novas aves"),
                  QStringLiteral("Não havia filhos elegíveis ou as anilhas já existem no sistema."),
                  &view_);
        return;
    }
    show_info(interaction_, QStringLiteral("Aves criadas"), created_birds_text(*created), &view_);
}

void PairDetailsController::go_to_births() {
    // The event's filter is this pair's id, so the sheet must hold a stored pair.
    context_.event_bus().emit(events::OPEN_BIRTHS_FOR_PAIR, *pair_.id);
    set_status(QStringLiteral("Módulo Posturas aberto com filtro do casal #%1.")
                   .arg(pair_.id.value_or(0)));
}

void PairDetailsController::delete_clutch() {
    const auto id = selected_clutch_or_warn();
    if (!id) {
        return;
    }
    // Asked after the selection check, so the user is not made to confirm a removal that has no
    // target.
    if (!ask_confirm(interaction_, QStringLiteral("Queres remover esta postura?"),
                     {.title = QStringLiteral("Confirmar"),
                      .icon = QStringLiteral("warning"),
                      .parent = &view_,
                      .destroys_data = true})) {
        return;
    }
    // A failed deletion skips the reload and the status text, and the clutch stays listed.
    if (run_action(interaction_, &view_, [&] { context_.clutch_service().delete_clutch(*id); })) {
        load_clutches();
        set_status(QStringLiteral("Postura removida da ficha do casal."));
    }
}

// Loads the pair before returning, so any error box from those reads appears before the sheet
// itself is run. The caller owns the sheet through the pointer even though it also has a parent,
// and must release it before that parent is destroyed.
std::unique_ptr<PairDetailsDialog> make_pair_sheet(QWidget* parent, AppContext& context,
                                                   const Pair& pair, StatusBar* statusbar,
                                                   Interaction& interaction) {
    auto view = std::make_unique<PairDetailsDialog>(parent);
    // Owned by the sheet: it goes when the sheet does.
    (new PairDetailsController(*view, context, statusbar, interaction))->show_pair(pair);
    return view;
}

}  // namespace plumaris::ui
