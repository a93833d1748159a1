/*
 * Creates a fixed set of contacts and then uses them to fill in the papers of the birds that were
 * bought or sold. The two steps are joined by the list of ids: the first returns it, the second
 * deals those contacts out in turn. The contacts must therefore exist before the papers, and a
 * collection must be current, or the second step does nothing.
 */
#include "demo/demo_papers.h"

#include "app/app_context.h"
#include "domain/birds/bird_service.h"
#include "domain/contacts/contact_service.h"
#include "domain/paper/bird_papers_service.h"
#include "store/models/vocabulary.h"
#include "util/validation.h"

namespace plumaris::demo {

namespace {

// A row of plain literals, which lets the table be a compile-time constant. Rows are filled by
// position, so a new field must keep its place in each of them and be copied in add_demo_contacts.
struct DemoContact {
    const char* name;
    const char* nif;
    bool is_foreign;
    const char* address;
    const char* postal_code;
    const char* town;
    const char* phone;
    const char* email;
    const char* breeder_number;
    const char* notes;
};

// Valid check digits throughout: the NIFs pass the program's own rule.
constexpr DemoContact CONTACTS[] = {
    {"Ana Sousa", "123456789", false, "Rua das Flores, 12", "7000-501", "Évora", "912345678",
     "ana.sousa@exemplo.pt", "STAM 4B21", "Compra canários de cor todos os anos."},
    {"Rui Costa", "501964843", false, "Av. da Liberdade, 230", "4710-249", "Braga", "934567890",
     "rui.costa@exemplo.pt", "STAM 7C08", ""},
    {"Maria Fernandes", "100000010", false, "Travessa do Sol, 4", "3000-123", "Coimbra",
     "965432109", "", "ICNF 12/2021", "Criadora de periquitos; troca machos."},
    {"João Pereira", "999999990", false, "Largo da Feira, 1", "8000-077", "Faro", "289123456",
     "joao.pereira@exemplo.pt", "", ""},
    {"Clube Ornitológico do Minho", "500000000", false, "Rua do Clube, 8", "4900-320",
     "Viana do Castelo", "258123123", "geral@com.exemplo.pt", "FOP 015", "Exposições e bolsa."},
    {"Hans Müller", "DE811907980", true, "Gartenstraße 5", "10115", "Berlim", "+49 30 123456",
     "hans.mueller@beispiel.de", "DKB 2231", "Comprador estrangeiro: declaração em duplicado."},
};

}  // namespace

// The ids come back in the order of the table.
std::vector<std::int64_t> add_demo_contacts(AppContext& context) {
    std::vector<std::int64_t> ids;
    for (const DemoContact& demo : CONTACTS) {
        Contact contact;
        contact.name = demo.name;
        contact.nif = demo.nif;
        contact.is_foreign = demo.is_foreign;
        contact.address = demo.address;
        contact.postal_code = demo.postal_code;
        contact.town = demo.town;
        contact.phone = demo.phone;
        contact.email = demo.email;
        contact.breeder_number = demo.breeder_number;
        contact.notes = demo.notes;
        ids.push_back(*context.contact_service().create_contact(contact).id);
    }
    return ids;
}

void add_demo_bird_papers(AppContext& context, const std::vector<std::int64_t>& contacts) {
    // An empty list must stop here, since its size is the divisor when contacts are dealt out.
    if (contacts.empty() || !context.current_collection_id()) {
        return;
    }
    context.bird_papers().set_species_annex("B");
    std::size_t next = 0;
    int document = 0;
    std::vector<Bird> birds = context.bird_service().list_birds();
    // Archived birds need papers as well. They are moved, as this list is not used again.
    for (Bird& archived : context.bird_service().list_archived_birds()) {
        birds.push_back(std::move(archived));
    }
    for (const Bird& bird : birds) {
        // Lowered so that capitals do not matter when the fragments are looked for.
        const std::string status = validation::ascii_lower(bird.status);
        const std::string origin = validation::ascii_lower(bird.origin);
        const bool sold = vocabulary::contains_any(status, vocabulary::SOLD_FRAGMENTS);
        const bool bought = vocabulary::contains_any(origin, vocabulary::BOUGHT_FRAGMENTS);
        if (!sold && !bought) {
            continue;
        }
        // Reads the papers first and saves them whole, so fields not set here keep their values.
        BirdPapers papers = context.bird_papers().get_papers(*bird.id);
        // Goes round the list: with six contacts the seventh bird gets the first again. A bird
        // both bought and sold has this contact as its buyer, and its seller is left alone.
        const std::int64_t contact = contacts[next++ % contacts.size()];
        (sold ? papers.buyer_contact_id : papers.seller_contact_id) = contact;
        papers.origin_code = "C";
        if (bought) {
            // The last part grows with each bought bird, so no number repeats within a call, while
            // the year goes round from 2020 to 2024: the first is "PT/2020/100", and the eighth,
            // with `document` at 7, "PT/2022/107".
            papers.document_number =
                "PT/" + std::to_string(2020 + document % 5) + "/" + std::to_string(100 + document);
            ++document;
        }
        context.bird_papers().save_papers(papers);
    }
}

}  // namespace plumaris::demo
