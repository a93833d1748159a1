/*
 * Acts on the bird an open record shows, named by bird_id_. Editing, sale and death run through
 * flows, and the record is reloaded once they have stored a change. Parents, partner and genealogy
 * load another bird into this same dialog, while the pair and clutch actions close it and ask for
 * another module over the event bus. A query that gives no result ends its action there.
 */
#include <QFile>

#include "app/app_context.h"
#include "domain/birds/bird_service.h"
#include "domain/pairs/pair_service.h"
#include "screens/birds/bird_flows.h"
#include "screens/birds/bird_widgets.h"
#include "screens/birds/dialogs/bird_details_dialog.h"
#include "screens/birds/dialogs/genealogy_controller.h"
#include "screens/catalogue.h"
#include "store/event_bus.h"
#include "store/models/pair.h"
#include "ui/actions.h"
#include "ui/feedback.h"
#include "ui/interaction.h"
#include "ui/paper/paper_flows.h"
#include "ui/path_text.h"
#include "util/desktop.h"

// The record's quick actions.
namespace plumaris::ui {

void BirdDetailsDialog::close_record() {
    reject();
}

// The flow does the saving; a cancelled edit leaves the record as it was, without a reload.
void BirdDetailsDialog::edit_bird() {
    switch (run_edit_flow(context_, interaction_, statusbar_, bird_id_, this)) {
        case EditOutcome::saved:
            reload();
            break;
        case EditOutcome::not_found:
            close_record();  // the flow has said so
            break;
        case EditOutcome::cancelled:
            break;
    }
}

void BirdDetailsDialog::save_pedigree() {
    save_pedigree_pdf(context_, interaction_, statusbar_, this, bird_id_);
}

// A bird chosen there reaches this dialog through the callback, so it is this record that changes
// to that bird.
void BirdDetailsDialog::open_genealogy() {
    const auto genealogy = make_genealogy(this, context_, interaction_, bird_id_,
                                          [this](std::int64_t bird_id) { load(bird_id); });
    interaction_.run_dialog(*genealogy);
}

// The record closes before the events go out, so the requested module is not left behind an open
// dialog. reject() hides the dialog without destroying it on the spot, so context_ can still be
// read.
void BirdDetailsDialog::leave_for(const char* module, std::optional<std::int64_t> pair_id) {
    close_record();
    EventBus& bus = *context_.event_bus;
    bus.emit(events::SHOW_MODULE_REQUESTED, std::string(module));
    if (pair_id) {
        // Sent second, so the module has been asked for before it is told which pair to open.
        bus.emit(events::OPEN_BIRTHS_FOR_PAIR, *pair_id);
    }
}

// Makes no pair itself: with or without an active one, it ends in the pairs module. The result has
// two levels: the outer is empty when the query gave no result, the inner when the bird has no
// active pair.
void BirdDetailsDialog::create_pair() {
    const auto pair = run_query(interaction_, this, [&] {
        return context_.pair_service->get_active_pair_by_bird(bird_id_);
    });
    if (!pair) {
        return;
    }
    if (*pair) {
        show_info(interaction_, QStringLiteral("Casal ativo"),
                  QStringLiteral("Esta ave já está num casal ativo. Vou abrir o módulo Casais."),
                  this);
        report(QStringLiteral("Ave #%1 já está no casal #%2.").arg(bird_id_).arg(*(*pair)->id));
    } else {
        report(QStringLiteral("A abrir o módulo Casais para criares um novo casal com esta ave."));
    }
    leave_for(screens::PAIRS);
}

// Tests the same two levels as create_pair, but the pair decides the destination: with pair 12 the
// births module is asked for and then given 12, without one the pairs module opens.
void BirdDetailsDialog::open_pair() {
    const auto pair = run_query(interaction_, this, [&] {
        return context_.pair_service->get_active_pair_by_bird(bird_id_);
    });
    if (!pair) {
        return;
    }
    if (!*pair) {
        show_info(interaction_, QStringLiteral("Sem casal ativo"),
                  QStringLiteral("Esta ave não está num casal ativo."), this);
        leave_for(screens::PAIRS);
        return;
    }
    const std::int64_t pair_id = *(*pair)->id;
    report(QStringLiteral("A abrir reprodução do casal #%1.").arg(pair_id));
    leave_for(screens::BIRTHS, pair_id);
}

// Goes the same way as open_pair, with one more report when there is no active pair.
void BirdDetailsDialog::new_clutch() {
    const auto pair = run_query(interaction_, this, [&] {
        return context_.pair_service->get_active_pair_by_bird(bird_id_);
    });
    if (!pair) {
        return;
    }
    if (!*pair) {
        show_info(interaction_, QStringLiteral("Sem casal ativo"),
                  QStringLiteral("Esta ave não está num casal ativo. Cria ou reativa um casal "
                                 "primeiro."),
                  this);
        report(QStringLiteral("Sem casal ativo para esta ave. Abri o módulo Casais."));
        leave_for(screens::PAIRS);
        return;
    }
    // The births module opens on the pair; no clutch is made here.
    const std::int64_t pair_id = *(*pair)->id;
    report(QStringLiteral("A abrir reprodução do casal #%1.").arg(pair_id));
    leave_for(screens::BIRTHS, pair_id);
}

// Reads the bird again instead of using record_, so a sale or death starts from what is stored
// now. A failed query and a missing bird both give nullopt, and the callers then simply stop.
std::optional<Bird> BirdDetailsDialog::current_bird() {
    auto bird =
        run_query(interaction_, this, [&] { return context_.bird_service->get_bird(bird_id_); });
    if (bird && !*bird) {
        load(bird_id_);  // says "Ave não encontrada." and closes
    }
    return bird ? *bird : std::nullopt;
}

void BirdDetailsDialog::mark_sale() {
    const auto bird = current_bird();
    if (!bird) {
        return;
    }
    // An empty result means nothing was stored, so there is no reload and no report. Otherwise the
    // message also covers the pairs the sale ended.
    if (const auto stored =
            run_quick_sale(context_, interaction_, this, *bird, QStringLiteral("Marcar venda"))) {
        reload();
        report(QStringLiteral("Ave #%1 marcada como vendida.").arg(*bird->id) +
               ended_pairs_text(stored->ended_pairs));
    }
}

// Follows the same steps as mark_sale, with the death flow in place of the sale.
void BirdDetailsDialog::mark_death() {
    const auto bird = current_bird();
    if (!bird) {
        return;
    }
    if (const auto stored = run_quick_death(context_, interaction_, this, *bird)) {
        reload();
        report(QStringLiteral("Ave #%1 marcada como falecida.").arg(*bird->id) +
               ended_pairs_text(stored->ended_pairs));
    }
}

// Does nothing when the record has no father's id; open_mother and open_current_partner work
// alike.
void BirdDetailsDialog::open_father() {
    if (father_id_) {
        load(*father_id_);
    }
}

void BirdDetailsDialog::open_mother() {
    if (mother_id_) {
        load(*mother_id_);
    }
}

void BirdDetailsDialog::open_current_partner() {
    if (partner_id_) {
        load(*partner_id_);
    }
}

void BirdDetailsDialog::open_photo() {
    if (!record_) {
        return;
    }
    // Trimmed so that a path of blanks counts as no photo.
    const QString path = QString::fromStdString(record_->bird.photo_original).trimmed();
    if (path.isEmpty()) {
        return;
    }
    // A failure to open the file is shown over the record instead of leaving the click handler as
    // an exception.
    try {
        desktop::open_path(to_path(path));
    } catch (const std::exception& e) {
        show_error(
            interaction_, QStringLiteral("Erro"),
            QStringLiteral("Não foi possível abrir a foto.\n\n%1").arg(QString::fromUtf8(e.what())),
            this);
    }
}

}  // namespace plumaris::ui
