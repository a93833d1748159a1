/*
 * Sits between the bird record dialog and the services: it reads one bird's record, shows it, and
 * carries out what the dialog's buttons ask for. The constructor binds the dialog's callbacks to
 * methods here. The actions work from two pieces of shared state, bird_id_ and record_, which
 * load() sets together and only after a successful read. Quick actions read the bird or its pair
 * again from the store before acting. Afterwards they either reload the record in place or close
 * it and ask for another module over the event bus.
 */
#include "screens/birds/dialogs/bird_details_controller.h"

#include "app/app_context.h"
#include "domain/birds/bird_service.h"
#include "domain/contacts/contact_service.h"
#include "domain/genotypes/genotype_service.h"
#include "domain/health/health_service.h"
#include "domain/pairs/pair_service.h"
#include "domain/paper/bird_papers_service.h"
#include "domain/pedigree/pedigree_service.h"
#include "screens/birds/bird_flows.h"
#include "screens/birds/dialogs/bird_details_dialog.h"
#include "screens/birds/dialogs/bird_files_controller.h"
#include "screens/birds/dialogs/bird_files_dialog.h"
#include "screens/birds/dialogs/bird_papers_dialog.h"
#include "screens/birds/dialogs/genealogy_controller.h"
#include "screens/catalogue.h"
#include "store/database.h"
#include "store/event_bus.h"
#include "store/models/pair.h"
#include "ui/actions.h"
#include "ui/feedback.h"
#include "ui/form_style.h"
#include "ui/interaction.h"
#include "ui/paper/paper_flows.h"
#include "ui/path_text.h"
#include "ui/statusbar.h"
#include "ui/text_labels.h"
#include "util/desktop.h"

namespace plumaris::ui {

namespace {

// The record's genotype line; none for a species without a catalogue.
std::optional<std::string> record_genotype(GenotypeService& genotypes, std::int64_t bird_id) {
    BirdGenotype genotype = genotypes.genotype_of(bird_id);
    if (!genotype.catalogue) {
        return std::nullopt;
    }
    return genotype.text;
}

}  // namespace

// Binds the view's callbacks and reads nothing yet; bird_id_ is 0 and record_ empty until load()
// is called. The lambdas hold a bare this, which works because the controller is the view's child
// and the view keeps the callbacks.
BirdDetailsController::BirdDetailsController(BirdDetailsDialog& view, AppContext& context,
                                             Interaction& interaction, StatusBar* statusbar)
    : QObject(&view),
      view_(view),
      context_(context),
      interaction_(interaction),
      statusbar_(statusbar) {
    view_.on_edit = [this] { edit_bird(); };
    view_.on_genealogy = [this] { open_genealogy(); };
    view_.on_pedigree = [this] { save_pedigree(); };
    view_.on_create_pair = [this] { create_pair(); };
    view_.on_open_pair = [this] { open_pair(); };
    view_.on_new_clutch = [this] { new_clutch(); };
    view_.on_mark_sale = [this] { mark_sale(); };
    view_.on_mark_death = [this] { mark_death(); };
    view_.on_papers = [this] { edit_papers(); };
    view_.on_refresh = [this] { reload(); };
    view_.on_open_father = [this] { open_father(); };
    view_.on_open_mother = [this] { open_mother(); };
    view_.on_open_partner = [this] { open_current_partner(); };
    view_.on_open_photo = [this] { open_photo(); };
    view_.on_open_files = [this] { open_files(); };
    view_.on_open_relative = [this](std::int64_t bird_id) { load(bird_id); };
}

void BirdDetailsController::load(std::int64_t bird_id) {
    // The result has two layers: the outer one is empty when the query failed, the inner one when
    // no bird has that id. The pair queries and current_bird() below use the same shape.
    auto record = run_query(interaction_, &view_, [&] {
        // Every read of the record on one connection.
        return context_.db().unit_of_work([&] {
            auto read = birds::read_bird_record(context_.bird_service(), bird_id);
            // The further reads run only for a bird that was found; a missing one goes out as an
            // empty inner value.
            if (read) {
                read->inbreeding = context_.pedigree_service().bird_inbreeding(bird_id);
                read->treatments = context_.health_service().treatments_of_bird(bird_id);
                read->genotype = record_genotype(context_.genotype_service(), bird_id);
            }
            return read;
        });
    });
    if (!record) {
        return;  // the error is shown; the record stays as it was
    }
    if (!*record) {
        report_bird_not_found(interaction_, &view_);
        view_.close_record();
        return;
    }
    // Set only now, so that after a failed read reload() and the quick actions still mean the bird
    // on screen.
    bird_id_ = bird_id;
    // The view must read the record before the next line moves it away; from then on record_ is
    // the copy to use, as the status text below does.
    view_.show_record(**record);
    record_ = std::move(*record);
    report(qs(birds::record_status_text(record_->bird)));
}

// Only a save reads the record again. A cancel leaves the screen as it is, and a bird that is gone
// closes the record without a second message.
void BirdDetailsController::edit_bird() {
    switch (run_edit_flow(context_, interaction_, statusbar_, bird_id_, &view_)) {
        case EditOutcome::saved:
            reload();
            break;
        case EditOutcome::not_found:
            view_.close_record();  // the flow has said so
            break;
        case EditOutcome::cancelled:
            break;
    }
}

void BirdDetailsController::save_pedigree() {
    save_pedigree_pdf(context_, interaction_, statusbar_, &view_, bird_id_);
}

void BirdDetailsController::open_genealogy() {
    // The genealogy is handed load(), so a bird id it passes back replaces the bird in this
    // record, which is still open beneath it.
    const auto genealogy = make_genealogy(&view_, context_, interaction_, bird_id_,
                                          [this](std::int64_t bird_id) { load(bird_id); });
    interaction_.run_dialog(*genealogy);
}

// The module is asked for before the pair's births, so the births request follows the screen
// change. Without a pair_id only the first event goes out. The controller goes on running after
// close_record(), since closing the dialog does not destroy it on the spot.
void BirdDetailsController::leave_for(const char* module, std::optional<std::int64_t> pair_id) {
    view_.close_record();
    EventBus& bus = context_.event_bus();
    bus.emit(events::SHOW_MODULE_REQUESTED, std::string(module));
    if (pair_id) {
        bus.emit(events::OPEN_BIRTHS_FOR_PAIR, *pair_id);
    }
}

// Makes no pair itself. It looks for an active pair first, only to choose the message, and both
// branches end at the pairs module. A failed query stops before that and leaves the record open.
void BirdDetailsController::create_pair() {
    const auto pair = run_query(interaction_, &view_, [&] {
        return context_.pair_service().get_active_pair_by_bird(bird_id_);
    });
    if (!pair) {
        return;
    }
    if (*pair) {
        // Shown before leave_for(), because the message has the record as its parent window and
        // leaving closes the record.
        show_info(interaction_, QStringLiteral("Casal ativo"),
                  QStringLiteral("Esta ave já está num casal ativo. Vou abrir o módulo Casais."),
                  &view_);
        report(QStringLiteral("Ave #%1 já está no casal #%2.").arg(bird_id_).arg(*(*pair)->id));
    } else {
        report(QStringLiteral("A abrir o módulo Casais para criares um novo casal com esta ave."));
    }
    leave_for(screens::PAIRS);
}

// With an active pair it goes to that pair's births; without one it says so and goes to the pairs
// module instead, with no pair id. The stored pair is expected to carry an id, which is read
// without a check.
void BirdDetailsController::open_pair() {
    const auto pair = run_query(interaction_, &view_, [&] {
        return context_.pair_service().get_active_pair_by_bird(bird_id_);
    });
    if (!pair) {
        return;
    }
    if (!*pair) {
        show_info(interaction_, QStringLiteral("Sem casal ativo"),
                  QStringLiteral("Esta ave não está num casal ativo."), &view_);
        leave_for(screens::PAIRS);
        return;
    }
    const std::int64_t pair_id = *(*pair)->id;
    report(QStringLiteral("A abrir reprodução do casal #%1.").arg(pair_id));
    leave_for(screens::BIRTHS, pair_id);
}

void BirdDetailsController::new_clutch() {
    const auto pair = run_query(interaction_, &view_, [&] {
        return context_.pair_service().get_active_pair_by_bird(bird_id_);
    });
    if (!pair) {
        return;
    }
    if (!*pair) {
        show_info(interaction_, QStringLiteral("Sem casal ativo"),
                  QStringLiteral("Esta ave não está num casal ativo. Cria ou reativa um casal "
                                 "primeiro."),
                  &view_);
        report(QStringLiteral("Sem casal ativo para esta ave. Abri o módulo Casais."));
        leave_for(screens::PAIRS);
        return;
    }
    // The births module opens on the pair; no clutch is made here.
    const std::int64_t pair_id = *(*pair)->id;
    report(QStringLiteral("A abrir reprodução do casal #%1.").arg(pair_id));
    leave_for(screens::BIRTHS, pair_id);
}

// Flattens the two layers into one: empty means either a failed query or a missing bird, and
// callers just stop in both cases. For a missing bird it goes through load(), so the message and
// the closing are done in one place.
std::optional<Bird> BirdDetailsController::current_bird() {
    auto bird =
        run_query(interaction_, &view_, [&] { return context_.bird_service().get_bird(bird_id_); });
    if (bird && !*bird) {
        load(bird_id_);  // says "Ave não encontrada." and closes
    }
    return bird ? *bird : std::nullopt;
}

void BirdDetailsController::mark_sale() {
    const auto bird = current_bird();
    if (!bird) {
        return;
    }
    // An empty result means nothing was stored, so the record is neither read again nor reported
    // on.
    if (const auto stored =
            run_quick_sale(context_, interaction_, &view_, *bird, QStringLiteral("Marcar venda"))) {
        // The reload comes before the report because load() writes its own status text, which
        // would otherwise replace this one. The id comes from the local copy of the bird, which
        // the reload does not touch.
        reload();
        report(QStringLiteral("Ave #%1 marcada como vendida.").arg(*bird->id) +
               ended_pairs_text(stored->ended_pairs));
    }
}

void BirdDetailsController::mark_death() {
    const auto bird = current_bird();
    if (!bird) {
        return;
    }
    if (const auto stored = run_quick_death(context_, interaction_, &view_, *bird)) {
        // Same order as for a sale: reload first, so that this message is the last one written.
        reload();
        report(QStringLiteral("Ave #%1 marcada como falecida.").arg(*bird->id) +
               ended_pairs_text(stored->ended_pairs));
    }
}

// Reads everything the form needs in one guarded step, opens the form, then saves papers and annex
// together. If any of the reads fails, the form does not open at all.
void BirdDetailsController::edit_papers() {
    const auto bird = current_bird();
    if (!bird) {
        return;
    }
    const auto stored = run_query(interaction_, &view_, [&] {
        std::vector<ContactChoice> contacts;
        for (const Contact& contact : context_.contact_service().list_contacts()) {
            // The breeder number tells apart contacts with the same name: "Ana" with number "123"
            // is offered as "Ana (123)", and without a number as plain "Ana".
            contacts.push_back(
                {*contact.id, contact.breeder_number.empty()
                                  ? qs(contact.name)
                                  : qs(contact.name + " (" + contact.breeder_number + ")")});
        }
        return std::pair(PapersForm{context_.bird_papers().get_papers(*bird->id),
                                    context_.bird_papers().species_annex()},
                         std::move(contacts));
    });
    if (!stored) {
        return;
    }
    const QString label = QStringLiteral("%1 • %2").arg(qs(bird->name), qs(bird->ring_number));
    const bool saved = run_form<PapersForm>(
        interaction_, &view_,
        [&](const std::optional<PapersForm>& typed) -> std::optional<PapersForm> {
            // When typed holds a value the dialog opens on it instead of the stored papers, so
            // what was entered is not lost.
            BirdPapersDialog dialog(&view_, label, typed.value_or(stored->first), stored->second,
                                    interaction_);
            if (typed) {
                mark_typed_at_opening(&dialog);
            }
            if (interaction_.run_dialog(dialog) != QDialog::Accepted) {
                return std::nullopt;
            }
            return dialog.result_form();
        },
        [&](const PapersForm& form) {
            // Both or neither: a refused annex leaves the papers as they were.
            context_.db().unit_of_work([&] {
                context_.bird_papers().save_papers(form.papers);
                context_.bird_papers().set_species_annex(form.species_annex);
            });
        });
    if (saved) {
        reload();
        report(QStringLiteral("Dados legais da ave #%1 guardados.").arg(*bird->id));
    }
}

// An unknown relative is simply ignored, with no message. load() takes the id by value, so
// replacing record_ on the way cannot change it.
void BirdDetailsController::open_if_known(const std::optional<std::int64_t>& bird_id) {
    if (bird_id) {
        load(*bird_id);
    }
}

void BirdDetailsController::open_father() {
    open_if_known(record_ && record_->parents ? record_->parents->father_bird_id : std::nullopt);
}

void BirdDetailsController::open_mother() {
    open_if_known(record_ && record_->parents ? record_->parents->mother_bird_id : std::nullopt);
}

// Reads the partner from the record on screen, not from the store; load() then finds out whether
// that bird still exists.
void BirdDetailsController::open_current_partner() {
    open_if_known(record_ && record_->current_partner ? record_->current_partner->partner_id
                                                      : std::nullopt);
}

void BirdDetailsController::open_photo() {
    if (!record_) {
        return;
    }
    // Trimmed the same way as in the dialog's fill_photo(), so a path of blanks counts as no photo
    // in both places.
    const QString path = QString::fromStdString(record_->bird.photo_original).trimmed();
    if (path.isEmpty()) {
        return;
    }
    // A failure to open the file is turned into a message here, so the record stays open and
    // usable.
    try {
        desktop::open_path(to_path(path));
    } catch (const std::exception& e) {
        show_error(
            interaction_, QStringLiteral("Erro"),
            QStringLiteral("Não foi possível abrir a foto.\n\n%1").arg(QString::fromUtf8(e.what())),
            &view_);
    }
}

void BirdDetailsController::report(const QString& text) {
    if (statusbar_) {
        statusbar_->set_text(text);
    }
}

std::unique_ptr<BirdDetailsDialog> make_bird_record(QWidget* parent, AppContext& context,
                                                    Interaction& interaction, std::int64_t bird_id,
                                                    StatusBar* statusbar) {
    // The view must exist first, as the controller binds its callbacks and becomes its child. It
    // is returned even when the load failed, so the caller has to ask it whether a bird was loaded
    // before running it.
    auto view = std::make_unique<BirdDetailsDialog>(parent);
    // Owned by the record: it goes when the record does.
    (new BirdDetailsController(*view, context, interaction, statusbar))->load(bird_id);
    return view;
}

void BirdDetailsController::open_files() {
    if (!record_) {
        return;
    }
    BirdFilesDialog dialog(&view_);
    // Declared after the dialog it refers to, so it is destroyed before it. bird_id_ is meaningful
    // here because record_ was checked above and the two are set together.
    BirdFilesController files(dialog, context_, interaction_, bird_id_);
    interaction_.run_dialog(dialog);
    reload();
}

}  // namespace plumaris::ui
