/*
 * Takes a bird through being created, edited, sold or marked dead: each flow gathers what its
 * prompts need, asks the breeder, stores the answer through a service and hands back what came of
 * it. The create and edit flows first read the catalogues and genotype in one unit of work, then
 * pass them to a form that reopens after a refused save. The two quick flows ask their questions
 * before any write and lay the new status over a payload built from the bird they are given. A
 * step that is cancelled or fails ends its flow, and the result tells the caller whether anything
 * was stored.
 */
#include "screens/birds/bird_flows.h"

#include <QStringList>
#include <QWidget>

#include "app/app_context.h"
#include "domain/birds/bird_payloads.h"
#include "domain/birds/bird_service.h"
#include "domain/genotypes/genotype_service.h"
#include "domain/season/ring_stock_service.h"
#include "screens/birds/dialogs/bird_form_dialog.h"
#include "store/database.h"
#include "store/models/vocabulary.h"
#include "ui/actions.h"
#include "ui/date_picker.h"
#include "ui/feedback.h"
#include "ui/statusbar.h"

namespace plumaris::ui {

namespace {

// A null status bar is allowed: the flow then runs the same and only its closing message is left
// out.
void report(StatusBar* statusbar, const QString& text) {
    if (statusbar) {
        statusbar->set_text(text);
    }
}

// The form until its save succeeds: a refused save reopens it with what was typed,
// the genotype set in it included.
bool run_bird_form(Interaction& interaction, QWidget* parent, const QString& title,
                   const BirdData& initial, BirdGenetics genetics,
                   const std::function<void(const BirdFormAnswer&)>& save,
                   const std::vector<std::string>& offered_rings = {}) {
    // The first opening gets an empty `typed` and shows `initial`; an opening after a refusal gets
    // the refused answer, and `typed.has_value()` tells the form which of the two it is.
    return run_form<BirdFormAnswer>(
        interaction, parent,
        [&](const std::optional<BirdFormAnswer>& typed) {
            // `genetics` is this call's own copy, so the genotype of a refused answer only changes
            // what the next opening shows. An answer without a genotype leaves the one already
            // there.
            if (typed && typed->genotype) {
                genetics.own = typed->genotype;
            }
            return ask_bird_form(interaction, parent, title, typed ? typed->typed : initial,
                                 typed.has_value(), &genetics, offered_rings);
        },
        save);
}

// Stores the breeder's mutation and reads the species' catalogue with it; a
// refusal is shown and gives nothing.
std::optional<genetics::Catalogue> add_breeder_mutation(AppContext& context,
                                                        Interaction& interaction, QWidget* parent,
                                                        const std::string& species,
                                                        const MutationInput& mutation) {
    // Assigned last in the action, so a refusal in either service call leaves it empty.
    std::optional<genetics::Catalogue> changed;
    run_action(interaction, parent, [&] {
        GenotypeService& genotypes = context.genotype_service();
        genotypes.add_mutation(species, mutation.name, mutation.other_names, mutation.locus,
                               mutation.mode);
        changed = genotypes.catalogue_for(species);
    });
    return changed;
}

// The catalogues and, for a stored bird, its genotype, in one unit of work.
std::optional<BirdGenetics> read_genetics(AppContext& context, Interaction& interaction,
                                          QWidget* parent, std::optional<std::int64_t> bird_id) {
    return run_query(interaction, parent, [&] {
        return context.db().unit_of_work([&] {
            BirdGenetics genetics;
            genetics.catalogues = context.genotype_service().catalogues();
            // This callback outlives the unit of work: it is kept in the returned value and called
            // from the open form. It may capture the context, the interaction and the parent,
            // which the flow's caller holds, but a local of this function would dangle.
            genetics.add_mutation = [&context, &interaction, parent](
                                        const std::string& species, const MutationInput& mutation) {
                return add_breeder_mutation(context, interaction, parent, species, mutation);
            };
            // A bird still to be created has no id, so nothing is read for its own genotype or for
            // what its parents give.
            if (bird_id) {
                BirdGenotype genotype = context.genotype_service().genotype_of(*bird_id);
                genetics.own = std::move(genotype.own);
                genetics.from_parents = std::move(genotype.from_parents);
            }
            return genetics;
        });
    });
}

}  // namespace

void warn_no_selection(Interaction& interaction, QWidget* parent) {
    show_warning(interaction, QStringLiteral("Atenção"),
                 QStringLiteral("Seleciona uma ave primeiro."), parent);
}

void report_bird_not_found(Interaction& interaction, QWidget* parent) {
    show_error(interaction, QStringLiteral("Erro"), QStringLiteral("Ave não encontrada."), parent);
}

// Only a bird missing from the store gives not_found. No id, a failed read and a form given up all
// give cancelled, so a caller can tell a vanished bird from an edit that did not happen.
EditOutcome run_edit_flow(AppContext& context, Interaction& interaction, StatusBar* statusbar,
                          std::optional<std::int64_t> bird_id, QWidget* parent) {
    if (!bird_id) {
        warn_no_selection(interaction, parent);
        return EditOutcome::cancelled;
    }
    // Two optionals, one inside the other: the outer is empty when the read failed, the inner when
    // no bird has this id. The outer must be tested first.
    const auto stored =
        run_query(interaction, parent, [&] { return context.bird_service().get_bird(*bird_id); });
    if (!stored) {
        return EditOutcome::cancelled;
    }
    if (!*stored) {
        report_bird_not_found(interaction, parent);
        return EditOutcome::not_found;
    }
    std::optional<BirdGenetics> genetics = read_genetics(context, interaction, parent, bird_id);
    if (!genetics) {
        return EditOutcome::cancelled;
    }
    // Kept aside for the save callback, which puts it back at each try, one after a refusal
    // included.
    const std::string name = (*stored)->name;
    std::vector<std::int64_t> ended;
    const bool saved = run_bird_form(
        interaction, parent, QStringLiteral("Editar Ave"), birds::form_initial_values(**stored),
        std::move(*genetics), [&](const BirdFormAnswer& answer) {
            BirdData data = answer.result;
            data.name = name;  // the form has no name field
            context.genotype_service().update_bird(*bird_id, data, answer.genotype, &ended);
        });
    if (!saved) {
        return EditOutcome::cancelled;
    }
    // The text about ended pairs begins with its own space and is empty when there are none, so it
    // is appended without a test.
    report(statusbar, QStringLiteral("Ave atualizada com sucesso.") + ended_pairs_text(ended));
    return EditOutcome::saved;
}

std::optional<std::int64_t> run_create_flow(AppContext& context, Interaction& interaction,
                                            StatusBar* statusbar, QWidget* parent) {
    std::optional<BirdGenetics> genetics =
        read_genetics(context, interaction, parent, std::nullopt);
    if (!genetics) {
        return std::nullopt;
    }
    // Set only inside the save callback: a form given up leaves it empty, which is why the result
    // of run_bird_form needs no test below.
    std::optional<std::int64_t> created;
    // A failed read here only leaves the form with no rings to offer and the flow goes on, while a
    // failed read of the genetics ends it.
    const std::vector<std::string> free_rings =
        run_query(interaction, parent, [&] {
            return context.ring_stock().free_rings_of_the_year(3);
        }).value_or(std::vector<std::string>{});
    run_bird_form(
        interaction, parent, QStringLiteral("Nova Ave"), BirdData{}, std::move(*genetics),
        [&](const BirdFormAnswer& answer) {
            created = context.genotype_service().create_bird(answer.result, answer.genotype).id;
        },
        free_rings);
    if (created) {
        report(statusbar, QStringLiteral("Ave criada com sucesso."));
    }
    return created;
}

QString ended_pairs_text(const std::vector<std::int64_t>& pair_ids) {
    if (pair_ids.empty()) {
        return {};
    }
    QStringList ids;
    for (const std::int64_t id : pair_ids) {
        ids << QStringLiteral("#%1").arg(id);
    }
    if (ids.size() == 1) {
        return QStringLiteral(" O casal %1 foi terminado.").arg(ids.front());
    }
    // The last id is taken out before the others are joined. With pairs 2, 5 and 7 the list keeps
    // "#2" and "#5", and the text reads " Os casais #2, #5 e #7 foram terminados."
    const QString last = ids.takeLast();
    return QStringLiteral(" Os casais %1 e %2 foram terminados.")
        .arg(ids.join(QStringLiteral(", ")), last);
}

namespace {

// Needs a bird that has an id, since it is dereferenced here. An empty result means nothing was
// stored; a stored change that ended no pair gives a value with an empty list.
std::optional<BirdStored> store_quick_change(AppContext& context, Interaction& interaction,
                                             QWidget* parent, const Bird& bird,
                                             const BirdData& data) {
    BirdStored stored;
    if (!run_action(interaction, parent, [&] {
            context.bird_service().update_bird(*bird.id, data, &stored.ended_pairs);
        })) {
        return std::nullopt;
    }
    return stored;
}

}  // namespace

// Only a cancelled prompt stops the sale: a price left blank is still an answer and goes on to the
// service as typed text.
std::optional<BirdStored> run_quick_sale(AppContext& context, Interaction& interaction,
                                         QWidget* parent, const Bird& bird, const QString& title) {
    const auto price =
        interaction.ask_text(title, QStringLiteral("Preço de venda (€):"), QString(), parent);
    if (!price) {
        return std::nullopt;
    }
    // "h", "ontem" or "1/5" typed here gives the date a date field would give.
    const auto date =
        ask_date_text(interaction, title, QStringLiteral("Data da venda (AAAA-MM-DD):"),
                      QString::fromStdString(bird.sale_date), parent);
    if (!date) {
        return std::nullopt;
    }
    // Status, price and date are the fields this flow sets itself; the rest comes from the bird as
    // the caller read it.
    BirdData data = birds::quick_action_payload(bird);
    data.status = vocabulary::STATUS_SOLD;
    data.sale_price = price->toStdString();
    data.sale_date = date->toStdString();
    return store_quick_change(context, interaction, parent, bird, data);
}

std::optional<BirdStored> run_quick_death(AppContext& context, Interaction& interaction,
                                          QWidget* parent, const Bird& bird) {
    // It ends the bird's pairs and takes it from the stock: "Não" is the default.
    if (!ask_confirm(interaction, QStringLiteral("Queres marcar esta ave como falecida?"),
                     {.title = QStringLiteral("Marcar falecimento"),
                      .parent = parent,
                      .destroys_data = true})) {
        return std::nullopt;
    }
    // No date is asked for or set here: the status is the one field changed on the payload.
    BirdData data = birds::quick_action_payload(bird);
    data.status = vocabulary::STATUS_DEAD;
    return store_quick_change(context, interaction, parent, bird, data);
}

}  // namespace plumaris::ui
