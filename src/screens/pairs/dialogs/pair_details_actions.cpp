// The pair sheet: loading its clutches and activity, and its actions.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>
#include <cmath>

#include "app/app_context.h"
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
#include "ui/row_table_model.h"
#include "ui/text_labels.h"
#include "util/validation.h"

namespace plumaris::ui {

namespace {

// Takes a rate already on the 0 to 100 scale and keeps one decimal, so 66.666 reads "66.7%".
QString rate_text(double rate) {
    return QString::number(rate, 'f', 1) + QStringLiteral("%");
}

// known: the eggs whose outcome is known; those still awaited are judged later.
QString performance_note(int known, double success) {
    // With 4 eggs laid and all 4 still awaited, known is 0: the pair gets this neutral note
    // instead of being blamed for a success of 0.
    if (known <= 0) {
        return QStringLiteral(
            "Ainda não há ovos lançados suficientes para avaliar a performance deste casal.");
    }
    // The bands are tested from the top down and include their lower bound, so the order matters:
    // 80.0 is very strong, 79.9 falls through to acceptable, and 54.9 is low.
    if (success >= 80.0) {
        return QStringLiteral(
            "🔥 Casal com desempenho muito forte. Vale a pena manter e acompanhar esta linha.");
    }
    if (success >= 55.0) {
        return QStringLiteral(
            "✅ Desempenho aceitável. Continua a acompanhar para confirmar consistência.");
    }
    if (success > 0.0) {
        return QStringLiteral(
            "⚠️ Taxa de sucesso baixa. Convém rever fertilidade, manejo e histórico deste "
            "casal.");
    }
    // Reached with at least one egg of known outcome and a success that is not above zero, so the
    // text can speak of eggs without births.
    return QStringLiteral("⚠️ Ainda sem nascimentos registados apesar dos ovos lançados.");
}

// Stands in for dates that may be empty, so that a label or cell does not look as if it failed to
// load.
QString dash_if_empty(const std::string& text) {
    return text.empty() ? QStringLiteral("—") : qs(text);
}

}  // namespace

// Fills both tables and the summary from the clutches the search leaves, then hands the full list
// to the quick actions and the activity panel. The two lists must stay apart: narrowing the search
// changes what is listed, not what the pair may do or what it has achieved.
void PairDetailsDialog::load_clutches() {
    ClutchService& clutches = *context_.clutch_service;
    const std::string query = validation::clean_text(ss(search_->text()));
    struct Loaded {
        std::vector<Clutch> all;
        std::vector<Clutch> shown;
    };
    // Both lists are read inside one run_query, so a failure in either gives up the whole load and
    // the tables are not filled from half a result.
    const auto loaded = run_query(interaction_, this, [&] {
        Loaded result;
        result.all = clutches.list_clutches("", pair_.id);
        // An empty search reuses the full list instead of asking the service a second time.
        result.shown = query.empty() ? result.all : clutches.list_clutches(query, pair_.id);
        return result;
    });
    // Leaving here keeps the tables, summary, buttons and activity panel as the previous load left
    // them.
    if (!loaded) {
        return;
    }
    std::vector<TableRow> clutch_rows;
    std::vector<TableRow> performance_rows;
    // These totals cover the listed clutches. With clutches of 4 and 5 eggs and a search that
    // matches just the first, the summary says 4 eggs while the activity panel still counts 9.
    int eggs = 0;
    int born = 0;
    int creatable = 0;
    for (const Clutch& clutch : loaded->shown) {
        const ClutchMetrics m = context_.breeding_figures->get_clutch_metrics(clutch);
        // A clutch without an id would be listed as 0; the same number is the row's key, which
        // selection and opening work with.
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
        // Keyed by the same id as the row in the clutch table. losses takes eggs before births and
        // success_rate takes births before eggs, so keep the order of the counts when editing
        // either call.
        performance_rows.push_back(
            {id,
             {QString::number(id), dash_if_empty(clutch.lay_date), QString::number(m.eggs_total),
              QString::number(m.born_total),
              QString::number(clutch_figures::losses(m.eggs_total, m.born_total, m.awaited_total)),
              rate_text(clutch_figures::success_rate(m.born_total, m.eggs_total, m.awaited_total)),
              qs(m.status)},
             {}});
    }
    clutch_summary_->setText(
        QStringLiteral("%1 postura(s) • %2 ovos • %3 nascidos • %4 aves criáveis")
            .arg(loaded->shown.size())
            .arg(eggs)
            .arg(born)
            .arg(creatable));
    clutches_model_->set_rows(std::move(clutch_rows));
    performance_model_->set_rows(std::move(performance_rows));
    // Given the full list, because an open clutch that the search hides must still block the
    // creation of another.
    update_quick_actions(loaded->all);
    load_activity(loaded->all);
}

// A new clutch needs an active pair with no open clutch; ending and reactivating exclude each
// other. An active pair with one open clutch gets new clutch off, terminate on and reactivate off.
// Any is_active value other than 1 counts as ended.
void PairDetailsDialog::update_quick_actions(const std::vector<Clutch>& all_clutches) {
    const bool active = pair_.is_active == 1;
    bool open_clutch = false;
    for (const Clutch& clutch : all_clutches) {
        open_clutch = open_clutch || clutch_rules::is_open(clutch);
    }
    quick_new_clutch_->setEnabled(active && !open_clutch);
    quick_terminate_->setEnabled(active);
    quick_reactivate_->setEnabled(!active);
}

// Works out the pair's figures from the clutches load_clutches has already read. When that fails,
// activity_ and the panel keep their previous contents.
void PairDetailsDialog::load_activity(const std::vector<Clutch>& all_clutches) {
    const auto activity = run_query(interaction_, this, [&] {
        return context_.breeding_figures->get_pair_activity(all_clutches);
    });
    if (!activity) {
        return;
    }
    activity_ = *activity;
    const PairActivity& a = activity_;
    // Awaited eggs go into both figures, so that eggs whose outcome is still open can be told
    // apart from lost ones.
    const int losses = clutch_figures::losses(a.eggs_total, a.born_total, a.awaited_total);
    const double success =
        clutch_figures::success_rate(a.born_total, a.eggs_total, a.awaited_total);
    open_clutches_->setText(QString::number(a.open_clutches));
    last_birth_->setText(dash_if_empty(a.last_birth_date));
    next_hatch_->setText(dash_if_empty(a.next_hatch_date));
    state_->setText(qs(PairService::describe_reproductive_state(a, pair_.is_active).label));
    eggs_->setText(QString::number(a.eggs_total));
    born_->setText(QString::number(a.born_total));
    losses_->setText(QString::number(losses));
    success_->setText(rate_text(success));
    // The bar takes whole numbers, so it can differ slightly from the label beside it: 62.5 shows
    // as "62.5%" in the label and sets the bar to 63.
    success_bar_->setValue(static_cast<int>(std::lround(success)));
    activity_text_->setText(
        QStringLiteral("%1 postura(s) registadas neste casal • %2 ovos lançados • %3 nascimentos "
                       "registados • %4 filho(s) com dados suficientes para gerar ficha.")
            .arg(a.clutches_total)
            .arg(a.eggs_total)
            .arg(a.born_total)
            .arg(a.creatable_total));
    // The note is judged on eggs with a known outcome: 6 laid with 2 awaited gives 4, while 2 laid
    // with 2 awaited gives 0 and the neutral text.
    performance_note_->setText(performance_note(a.eggs_total - a.awaited_total, success));
    pair_sheet::fill_event_list(upcoming_, a.upcoming_hatches,
                                QStringLiteral("Sem eclosões previstas neste momento."));
    pair_sheet::fill_event_list(recent_, a.recent_births,
                                QStringLiteral("Sem nascimentos registados ainda."));
    pair_sheet::fill_event_list(timeline_, a.timeline,
                                QStringLiteral("Sem eventos cronológicos suficientes ainda."));
}

// pair_ is replaced first because load_clutches queries by its id, and the content is built before
// the load that fills it.
void PairDetailsDialog::show_pair(const Pair& pair) {
    pair_ = pair;
    build_content();
    load_clutches();
}

// Needs pair_ to carry an id. On success the whole sheet has been rebuilt and pair_ holds the
// stored values, which is why callers write their status text afterwards.
bool PairDetailsDialog::reload_pair() {
    const auto pair =
        run_query(interaction_, this, [&] { return context_.pair_service->get_pair(*pair_.id); });
    // The result has two layers: an empty outer one means that the query failed, an empty inner
    // one, tested next, that no such pair exists.
    if (!pair) {
        return false;
    }
    if (!*pair) {
        show_error(interaction_, QStringLiteral("Erro"), QStringLiteral("Casal não encontrado."),
                   this);
        return false;
    }
    show_pair(**pair);
    return true;
}

void PairDetailsDialog::edit_pair() {
    // A copy, since show_pair overwrites pair_ and the old id and birds are still needed for the
    // comparison below.
    const Pair before = pair_;
    const auto stored = run_pair_form(context_, interaction_, this, before);
    if (!stored) {
        return;
    }
    show_pair(*stored);
    // A change of id or of either bird counts as an exchange. Going from pair 7 with male 3 to
    // pair 9 with male 5 reports the new pair #9; editing other fields of pair 7 reports #7 as
    // updated.
    const bool exchanged = stored->id != before.id || stored->male_bird_id != before.male_bird_id ||
                           stored->female_bird_id != before.female_bird_id;
    set_status(
        exchanged
            ? QStringLiteral("Casal antigo foi para histórico e foi criado o novo casal #%1.")
                  .arg(stored->id.value_or(0))
            : QStringLiteral("Casal #%1 atualizado com sucesso.").arg(stored->id.value_or(0)));
}

// Refuses a pair that is not active, then leaves the ending itself to run_termination. A false
// result from it means there is nothing to reload or report.
void PairDetailsDialog::terminate_pair() {
    if (pair_.is_active != 1) {
        show_info(interaction_, QStringLiteral("Histórico"),
                  QStringLiteral("Este casal já está terminado."), this);
        return;
    }
    if (!run_termination(context_, interaction_, this, pair_)) {
        return;
    }
    // The success text depends on the second read too: if the pair can't be read back,
    // reload_pair's outcome stands and no status is written over it.
    if (reload_pair()) {
        set_status(QStringLiteral("Casal #%1 terminado e aves movidas para novas gaiolas.")
                       .arg(pair_.id.value_or(0)));
    }
}

void PairDetailsDialog::reactivate_pair() {
    if (pair_.is_active == 1) {
        show_info(interaction_, QStringLiteral("Casal ativo"),
                  QStringLiteral("Este casal já está ativo."), this);
        return;
    }
    const Reactivation done = run_reactivation(context_, interaction_, this, pair_);
    // The order of the test matters: with None the right side is skipped, so a reactivation that
    // did not happen causes no reload.
    if (done == Reactivation::None || !reload_pair()) {
        return;
    }
    set_status(done == Reactivation::ConflictsEnded
                   ? QStringLiteral("Casal #%1 reativado. Os conflitos foram terminados.")
                         .arg(pair_.id.value_or(0))
                   : QStringLiteral("Casal #%1 reativado com sucesso.").arg(pair_.id.value_or(0)));
}

void PairDetailsDialog::open_male() {
    // A pair may lack this bird; the click then does nothing.
    if (pair_.male_bird_id) {
        context_.event_bus->emit(events::OPEN_BIRD_DETAILS, *pair_.male_bird_id);
    }
}

void PairDetailsDialog::open_female() {
    if (pair_.female_bird_id) {
        context_.event_bus->emit(events::OPEN_BIRD_DETAILS, *pair_.female_bird_id);
    }
}

void PairDetailsDialog::new_clutch() {
    // The outcome is not examined here, because after_save drops a cancelled form before the
    // message is used.
    after_save(run_new_clutch_for_pair(context_, interaction_, this, pair_),
               QStringLiteral("Postura criada a partir da ficha do casal."));
}

// Returns the selected row's id, or warns and returns nothing, so callers can simply stop without
// a message of their own.
std::optional<std::int64_t> PairDetailsDialog::selected_clutch_or_warn() {
    auto id = selected_id(clutches_table_);
    if (!id) {
        show_warning(interaction_, QStringLiteral("Atenção"),
                     QStringLiteral("Seleciona uma postura primeiro."), this);
    }
    return id;
}

// Lines that carry no clutch, for which clutch_of_line returns nothing, are ignored.
void PairDetailsDialog::open_line(QListWidget* list, int row) {
    if (const auto clutch_id = pair_sheet::clutch_of_line(list, row)) {
        open_clutch(*clutch_id);
    }
}

void PairDetailsDialog::open_clutch(std::optional<std::int64_t> clutch_id) {
    if (clutch_id) {
        // Selected first when the search leaves it listed, then opened as selected.
        clutches_table_->clearSelection();
        // A clutch that is not in the table ends the call without a message, with the selection
        // already cleared.
        if (!select_id(clutches_table_, *clutch_id)) {
            return;
        }
    }
    // Both routes meet here: the id is read back from the selection, whether the user made it or
    // the lines above did.
    const auto id = selected_clutch_or_warn();
    if (!id) {
        return;
    }
    const auto clutch =
        run_query(interaction_, this, [&] { return context_.clutch_service->get_clutch(*id); });
    if (!clutch) {
        return;
    }
    // The query worked but the clutch no longer exists, for instance because it was deleted after
    // the list was loaded.
    if (!*clutch) {
        show_error(interaction_, QStringLiteral("Erro"), QStringLiteral("Postura não encontrada."),
                   this);
        return;
    }
    // The form gets this pair as its one pair, the values just read rather than those in the
    // table, and the id that makes it an edit of a stored clutch.
    const auto saved = save_clutch_with_young(
        context_, interaction_, this,
        {QStringLiteral("Editar Postura"), {pair_}, clutch_form::values_of(**clutch), *id});
    // A cancelled form also picks the "atualizada" text here, but after_save returns before
    // showing it.
    after_save(saved, saved.run.outcome == ClutchFormOutcome::Closed
                          ? QStringLiteral("Postura fechada e movida para histórico.")
                          : QStringLiteral("Postura atualizada a partir da ficha do casal."));
}

// The common end of creating and editing a clutch. The reload happens for any outcome except a
// cancelled form, even when young is empty, because the clutch itself was stored; the status text
// is written just when the young count is known.
void PairDetailsDialog::after_save(const ClutchSave& saved, const QString& message) {
    if (saved.run.outcome == ClutchFormOutcome::Cancelled) {
        return;
    }
    load_clutches();
    // A refused young bird is reported, not counted as none: the breeder must not
    // believe it registered. The clutch stays stored.
    if (saved.young) {
        set_status(message + young_suffix(saved.young->size()));
    }
}

void PairDetailsDialog::open_latest_clutch() {
    if (clutches_model_->rows().empty()) {
        show_info(interaction_, QStringLiteral("Sem posturas"),
                  QStringLiteral("Este casal ainda não tem posturas."), this);
        return;
    }
    // Takes the first row of the model. No dates are compared here, so what counts as the latest
    // rests on the order of the rows.
    open_clutch(clutches_model_->rows().front().id);
}

void PairDetailsDialog::create_birds() {
    const auto id = selected_clutch_or_warn();
    if (!id) {
        return;
    }
    // Run as a query because the list of created birds is needed afterwards, although the call
    // writes.
    const auto created = run_query(
        interaction_, this, [&] { return context_.clutch_service->create_birds_from_clutch(*id); });
    if (!created) {
        return;
    }
    // Reloads before either message, so the tables and figures are up to date in both cases,
    // including the one where no bird was created.
    load_clutches();
    if (created->empty()) {
        show_info(interaction_, QStringLiteral("Sem novas aves"),
                  QStringLiteral("Não havia filhos elegíveis ou as anilhas já existem no sistema."),
                  this);
        return;
    }
    show_info(interaction_, QStringLiteral("Aves criadas"), created_birds_text(*created), this);
}

void PairDetailsDialog::go_to_births() {
    // Needs a stored pair, as the event carries its id for the filter.
    context_.event_bus->emit(events::OPEN_BIRTHS_FOR_PAIR, *pair_.id);
    set_status(QStringLiteral("Módulo Posturas aberto com filtro do casal #%1.")
                   .arg(pair_.id.value_or(0)));
}

void PairDetailsDialog::delete_clutch() {
    // The id is fixed before the question is asked, so the clutch removed is the one that was
    // selected when the user clicked.
    const auto id = selected_clutch_or_warn();
    if (!id) {
        return;
    }
    if (!ask_confirm(interaction_, QStringLiteral("Queres remover esta postura?"),
                     {.title = QStringLiteral("Confirmar"),
                      .icon = QStringLiteral("warning"),
                      .parent = this,
                      .destroys_data = true})) {
        return;
    }
    // The reload and the status text wait for the action to succeed; after a failure the clutch
    // stays listed.
    if (run_action(interaction_, this, [&] { context_.clutch_service->delete_clutch(*id); })) {
        load_clutches();
        set_status(QStringLiteral("Postura removida da ficha do casal."));
    }
}

}  // namespace plumaris::ui
