/*
 * Reads and writes a bird's legal papers and the annex of the current species, refusing bad values
 * before they reach the repository. A save first finds the bird, then tests an escape against its
 * status, then passes the typed papers through the field checks, which return a cleaned copy. That
 * copy is what gets stored, and the change event follows the store. The annex takes a separate
 * path: it hangs on the current species, not on a bird, and emits nothing.
 */
#include "domain/paper/bird_papers_service.h"

#include "domain/paper/legal_codes.h"
#include "store/event_bus.h"
#include "store/events.h"
#include "store/models/bird.h"
#include "store/models/vocabulary.h"
#include "store/repositories/bird_papers_repository.h"
#include "store/repositories/bird_repository.h"
#include "store/repositories/contact_repository.h"
#include "util/errors.h"
#include "util/validation.h"

namespace plumaris {

namespace {

// An empty date is allowed and stays empty; only a filled one must pass the ISO check, with the
// label passed along for it.
std::string optional_date(const std::string& text, const std::string& label) {
    const std::string day = validation::clean_text(text);
    return day.empty() ? day : validation::require_iso_date(day, label);
}

// The length check sees the text as typed, before cleaning.
std::string checked_text(const std::string& text, const char* label) {
    validation::check_text(text, label, validation::SHORT_TEXT_MAX);
    return validation::clean_text(text);
}

}  // namespace

BirdPapersService::BirdPapersService(BirdPapersRepository& papers, BirdRepository& birds,
                                     ContactRepository& contacts, EventBus& bus,
                                     CollectionProvider species)
    : papers_(papers),
      birds_(birds),
      contacts_(contacts),
      bus_(bus),
      species_(std::move(species)) {}

BirdPapers BirdPapersService::get_papers(std::int64_t bird_id) {
    if (!birds_.get_by_id(bird_id)) {
        throw NotFoundError("Ave não encontrada.");
    }
    // The id is set after the fallback because default papers don't carry this bird's id, and a
    // later save finds the bird by it.
    BirdPapers papers = papers_.get(bird_id).value_or(BirdPapers{});
    papers.bird_id = bird_id;
    return papers;
}

// Starts from a full copy, so fields without a check, such as the escape flag, pass through as
// typed. The first failing check throws, so one problem is reported at a time.
BirdPapers BirdPapersService::checked(const BirdPapers& typed) {
    BirdPapers papers = typed;
    papers.origin_code = validation::clean_text(typed.origin_code);
    if (!papers.origin_code.empty() && !legal::is_origin_code(papers.origin_code)) {
        throw ValidationError("Código de origem inválido: usa C, F, W, R, D, U, I ou O.");
    }
    papers.document_number = checked_text(typed.document_number, "O n.º do documento");
    papers.microchip = checked_text(typed.microchip, "O microchip");
    if (!papers.microchip.empty()) {
        if (!legal::is_microchip(papers.microchip)) {
            throw ValidationError("Microchip inválido: são 15 algarismos.");
        }
        const auto holder = papers_.bird_with_microchip(papers.microchip);
        // The bird may keep its own chip: saving bird 7 again passes when the holder is 7 and is
        // refused when it is 9.
        if (holder && *holder != papers.bird_id) {
            throw ValidationError("Já existe uma ave com o microchip " + papers.microchip + ".");
        }
    }
    papers.entry_date = optional_date(typed.entry_date, "Data de entrada");
    papers.exit_date = optional_date(typed.exit_date, "Data de saída");
    papers.exit_destination = checked_text(typed.exit_destination, "O destino");
    // Both contacts are optional; an unset one skips the lookup.
    for (const auto& contact : {papers.seller_contact_id, papers.buyer_contact_id}) {
        if (contact && !contacts_.get(*contact)) {
            throw NotFoundError("Contacto não encontrado.");
        }
    }
    return papers;
}

void BirdPapersService::save_papers(const BirdPapers& typed) {
    const auto bird = birds_.get_by_id(typed.bird_id);
    if (!bird) {
        throw NotFoundError("Ave não encontrada.");
    }
    // An escape is an exit: the bird leaves the stock as a transferred one does.
    const std::string status = validation::ascii_lower(validation::clean_text(bird->status));
    // Only an escaped bird has its status tested; the status itself is never changed here.
    if (typed.escaped && !vocabulary::contains_any(status, vocabulary::TRANSFERRED_FRAGMENTS)) {
        throw ValidationError("Uma ave que fugiu tem o estado \"Transferida\".");
    }
    // The checks run while the argument is built, so a throw there skips both the save and the
    // event.
    papers_.save(checked(typed));
    bus_.emit(events::BIRD_CHANGED, typed.bird_id);
}

std::string BirdPapersService::species_annex() {
    return papers_.species_annex(require_current_species(species_));
}

void BirdPapersService::set_species_annex(const std::string& annex) {
    const std::int64_t species = require_current_species(species_);
    const std::string code = validation::clean_text(annex);
    // Empty skips the code test and is stored, which is how a species loses its annex.
    if (!code.empty() && !legal::is_annex(code)) {
        throw ValidationError("Anexo inválido: usa A, B, C ou D.");
    }
    // No list shows the annex: only the papers made afterwards read it.
    papers_.set_species_annex(species, code);
}

}  // namespace plumaris
