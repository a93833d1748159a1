/*
 * Connects the ring stock page to the ring stock service. The view's callbacks start the
 * operations, which read or change the stock through run_query, run_form or run_action and report
 * a success in the status bar. The operations do not redraw the table themselves: refresh() runs
 * from the subscribed events and at the first show, and fills the view from one read of the
 * service.
 */
#include "screens/rings/rings_controller.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

#include "app/app_context.h"
#include "domain/season/ring_stock_service.h"
#include "screens/rings/ring_batch_dialog.h"
#include "screens/rings/rings_view.h"
#include "store/event_bus.h"
#include "ui/actions.h"
#include "ui/event_links.h"
#include "ui/feedback.h"
#include "ui/first_show.h"
#include "ui/form_style.h"
#include "ui/interaction.h"
#include "ui/module_host.h"
#include "ui/statusbar.h"
#include "ui/text_labels.h"
#include "util/clock.h"

namespace plumaris::ui {

namespace {

// Gives the diameter with one decimal, a comma and the unit: 2.7 becomes "2,7 mm" and 3 becomes
// "3,0 mm". An unset diameter gives an empty text.
QString diameter_text(const std::optional<double>& mm) {
    if (!mm) {
        return {};
    }
    std::ostringstream out;
    out << std::fixed << std::setprecision(1) << *mm;
    return qs(out.str()).replace(QLatin1Char('.'), QLatin1Char(',')) + QStringLiteral(" mm");
}

// The cells follow the column order of batch_columns() in rings_view.cpp, so a column added or
// moved there must change here too. A batch without a next free ring shows "esgotado" in the last
// cell.
TableRow batch_row(const season::BatchUsage& usage) {
    const RingBatch& b = usage.batch;
    return {
        b.id.value_or(0),
        {QString::number(b.year), qs(b.prefix),
         QStringLiteral("%1 a %2").arg(b.first_number).arg(b.last_number),
         diameter_text(b.diameter_mm), qs(b.colour), qs(b.supplier), qs(b.bought_on),
         QString::number(usage.used), QString::number(usage.free),
         usage.next_free ? qs(season::ring_text(b, *usage.next_free)) : QStringLiteral("esgotado")},
        {}};
}

// Turns a stored batch back into the texts of the form, in the member order of RingBatchInput. The
// diameter uses the stream's default format, not the table's single decimal: 2.75 is offered as
// "2,75" and 3 as "3", so opening a batch for editing does not round it to one decimal.
season::RingBatchInput input_of(const RingBatch& b) {
    std::ostringstream mm;
    if (b.diameter_mm) {
        mm << *b.diameter_mm;
    }
    return {std::to_string(b.year),
            ss(qs(mm.str()).replace('.', ',')),
            b.prefix,
            std::to_string(b.first_number),
            std::to_string(b.last_number),
            b.colour,
            b.supplier,
            b.bought_on};
}

}  // namespace

RingsController::RingsController(RingsView& view, AppContext& context, StatusBar& statusbar,
                                 Interaction& interaction)
    : view_(view), context_(context), statusbar_(statusbar), interaction_(interaction) {
    view_.on_new = [this] { create_batch(); };
    view_.on_edit = [this] { edit_batch(); };
    view_.on_delete = [this] { delete_batch(); };
    view_.on_save_minimum = [this] { save_minimum(); };
    // A ring typed in a bird or an egg is used from then on.
    for (const char* event : {events::RING_STOCK_CHANGED, events::BIRD_CHANGED,
                              events::CLUTCH_CHANGED, events::COLLECTION_CHANGED}) {
        subscribe(context_.event_bus(), event, this, [this](const EventPayload&) { refresh(); });
    }
    on_first_show(view_, this, [this] { refresh(); });
}

void RingsController::refresh() {
    // Without a current collection the page is emptied and the service is not asked for anything.
    if (!context_.current_collection_id()) {
        view_.set_rows({});
        view_.set_next_free({});
        view_.set_stock_minimum({});
        return;
    }
    struct Read {
        std::vector<season::BatchUsage> batches;
        std::vector<std::string> next;
        std::optional<int> minimum;
    };
    // The three reads share one query. If it fails, the view is left untouched, so new rows never
    // stand beside an old next ring or minimum.
    const auto read = run_query(interaction_, &view_, [this] {
        RingStockService& stock = context_.ring_stock();
        return Read{stock.list_batches(), stock.free_rings_of_the_year(), stock.stock_minimum()};
    });
    if (!read) {
        return;
    }
    std::vector<TableRow> rows;
    rows.reserve(read->batches.size());
    for (const auto& usage : read->batches) {
        rows.push_back(batch_row(usage));
    }
    view_.set_rows(std::move(rows));
    // The service may return several free rings; the first one is shown.
    view_.set_next_free(read->next.empty()
                            ? QStringLiteral("Sem anilhas livres num lote deste ano.")
                            : QStringLiteral("Próxima anilha livre: %1").arg(qs(read->next[0])));
    view_.set_stock_minimum(read->minimum ? QString::number(*read->minimum) : QString());
}

// Runs the dialog once and returns its texts, or nothing when it was not accepted. typed_before
// tells that the texts shown were typed earlier and are not stored or default values; the dialog
// is then marked as such before it runs.
std::optional<season::RingBatchInput> RingsController::ask_batch(
    const QString& title, const season::RingBatchInput& shown, bool typed_before) {
    RingBatchDialog dialog(&view_, title, shown, interaction_);
    if (typed_before) {
        mark_typed_at_opening(&dialog);
    }
    if (interaction_.run_dialog(dialog) != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.result();
}

void RingsController::create_batch() {
    season::RingBatchInput fresh;
    // The ISO date starts with the four digits of the year, so 2026-03-14 proposes "2026".
    fresh.year = clock::today_iso().substr(0, 4);
    const bool saved = run_form<season::RingBatchInput>(
        interaction_, &view_,
        [&](const std::optional<season::RingBatchInput>& typed) {
            // Texts handed back by run_form win over the fresh ones, so a form shown again keeps
            // what was typed.
            return ask_batch(QStringLiteral("Novo lote de anilhas"), typed.value_or(fresh),
                             typed.has_value());
        },
        [&](const season::RingBatchInput& input) { context_.ring_stock().create_batch(input); });
    if (saved) {
        statusbar_.set_text(QStringLiteral("Lote de anilhas criado."));
    }
}

void RingsController::edit_batch() {
    const auto id = view_.get_selected_id();
    if (!id) {
        show_warning(interaction_, QStringLiteral("Atenção"),
                     QStringLiteral("Seleciona um lote primeiro."), &view_);
        return;
    }
    // The batch is read again and not taken from the table row, whose cells are formatted for
    // display, with both numbers joined as "1 a 100".
    const auto batches =
        run_query(interaction_, &view_, [&] { return context_.ring_stock().list_batches(); });
    if (!batches) {
        return;
    }
    const auto found = std::find_if(batches->begin(), batches->end(),
                                    [&](const auto& usage) { return usage.batch.id == *id; });
    // The table may be older than the list just read; when the selected batch is no longer in it,
    // no form opens.
    if (found == batches->end()) {
        return;
    }
    const season::RingBatchInput stored = input_of(found->batch);
    const bool saved = run_form<season::RingBatchInput>(
        interaction_, &view_,
        [&](const std::optional<season::RingBatchInput>& typed) {
            return ask_batch(QStringLiteral("Editar lote de anilhas"), typed.value_or(stored),
                             typed.has_value());
        },
        [&](const season::RingBatchInput& input) {
            context_.ring_stock().update_batch(*id, input);
        });
    if (saved) {
        statusbar_.set_text(QStringLiteral("Lote de anilhas atualizado."));
    }
}

void RingsController::delete_batch() {
    const auto id = view_.get_selected_id();
    if (!id) {
        show_warning(interaction_, QStringLiteral("Atenção"),
                     QStringLiteral("Seleciona um lote primeiro."), &view_);
        return;
    }
    if (!ask_confirm(interaction_,
                     QStringLiteral("Queres apagar este lote de anilhas? As aves e as crias "
                                    "mantêm as anilhas que têm."),
                     {.title = QStringLiteral("Confirmar"),
                      .icon = QStringLiteral("warning"),
                      .parent = &view_,
                      .destroys_data = true})) {
        return;
    }
    // The id was copied before the question was asked, so a table redrawn or a selection moved in
    // the meantime does not change which batch is deleted.
    if (run_action(interaction_, &view_, [&] { context_.ring_stock().delete_batch(*id); })) {
        statusbar_.set_text(QStringLiteral("Lote de anilhas apagado."));
    }
}

// The text goes to the service as it was typed, even when empty; it is not turned into a number
// here.
void RingsController::save_minimum() {
    const std::string typed = ss(view_.stock_minimum());
    if (run_action(interaction_, &view_, [&] { context_.ring_stock().set_stock_minimum(typed); })) {
        statusbar_.set_text(QStringLiteral("Aviso de stock de anilhas guardado."));
    }
}

// The first function builds the view under the host and the second builds its controller. The
// static_cast relies on the second being given the widget that the first one made.
ModuleFactory rings_module() {
    return {[](ModuleEnv& env) -> QWidget* { return new RingsView(&env.host); },
            [](ModuleEnv& env, QWidget* view) -> std::unique_ptr<QObject> {
                return std::make_unique<RingsController>(
                    *static_cast<RingsView*>(view), env.context, env.statusbar, env.interaction);
            }};
}

}  // namespace plumaris::ui
