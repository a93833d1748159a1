/*
 * Checks the papers kept with a bird: which values are refused, the annex letter set per species,
 * and how the movement book uses the papers. The fixture creates birds and contacts through the
 * services, and the papers are then saved against their ids. For the movement book the birds'
 * timestamps are first moved to 2025, so an exit dated by the record would land in the wrong year.
 * The book is then read for 2024 and 2025 and its entries are looked up by ring and kind.
 */
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include "domain/birds/bird_service.h"
#include "domain/contacts/contact_service.h"
#include "domain/paper/bird_papers_service.h"
#include "domain/paper/movement_book.h"
#include "store/database.h"
#include "support/message_of.h"
#include "support/records.h"
#include "support/test_support.h"
#include "util/clock.h"

namespace plumaris::testing {
namespace {

class BirdPapersTest : public ContextTest {
  protected:
    // The base class is built first, so the context is ready when the species is added.
    BirdPapersTest() : species_(add_species("Agapornis")) {}

    // The bird is created without the status and then updated to it, so a departed bird passes
    // through both service calls. A sold one also gets a price and the date 2024-09-09, which the
    // movement book test later expects as its exit date.
    std::int64_t add(const std::string& ring, const std::string& status = "Ativa",
                     const std::string& origin = "Criada") {
        BirdData data = bird_data("Ave " + ring, "M", ring);
        data.origin = origin;
        const auto id = *ctx().bird_service().create_bird(data).id;
        if (status != "Ativa") {
            data.status = status;
            if (status == "Vendida") {
                data.sale_price = "40";
                data.sale_date = "2024-09-09";
            }
            ctx().bird_service().update_bird(id, data);
        }
        return id;
    }
    std::int64_t contact(const std::string& name, const std::string& number) {
        Contact typed;
        typed.name = name;
        typed.breeder_number = number;
        return *ctx().contact_service().create_contact(typed).id;
    }
    BirdPapersService& papers() { return ctx().bird_papers(); }
    // Plain SQL sets both timestamps, so they fall on the given day whatever day the test runs.
    // The two columns get different separators between date and time, `T` and a space.
    void edited_on(std::int64_t bird_id, const std::string& day) {
        ctx().db().transaction([&](SQLite::Database& conn) {
            conn.exec("UPDATE birds SET updated_at = '" + day + "T10:00:00', created_at = '" + day +
                      " 10:00:00' WHERE id = " + std::to_string(bird_id));
        });
    }
    // Returns the first match, or nullptr if there is none. The kind is needed because one ring
    // can stand for both an entry and an exit. The pointer leads into `book`, which must outlive
    // it.
    const Movement* movement_of(const MovementBook& book, const std::string& ring,
                                MovementKind kind) {
        for (const Movement& m : book.movements) {
            if (m.ring_number == ring && m.kind == kind) {
                return &m;
            }
        }
        return nullptr;
    }

    std::int64_t species_;
};

TEST_F(BirdPapersTest, EveryFieldIsCheckedAndARefusalStoresNothing) {
    const auto bird = add("PT-1");
    const auto other = add("PT-2");
    // Saved before the table runs, because the case of another bird's microchip needs this number
    // to be taken already.
    BirdPapers kept;
    kept.bird_id = other;
    kept.microchip = "941000012345678";
    papers().save_papers(kept);

    struct Case {
        const char* what;
        // A plain function pointer is enough, as none of the lambdas in the table captures
        // anything.
        void (*change)(BirdPapers&);
        const char* message;
    };
    const Case cases[] = {
        {"an origin code of no regulation", [](BirdPapers& p) { p.origin_code = "X"; },
         "Código de origem inválido: usa C, F, W, R, D, U, I ou O."},
        {"a microchip of 14 digits", [](BirdPapers& p) { p.microchip = "94100001234567"; },
         "Microchip inválido: são 15 algarismos."},
        {"a microchip with a letter", [](BirdPapers& p) { p.microchip = "94100001234567A"; },
         "Microchip inválido: são 15 algarismos."},
        {"another bird's microchip", [](BirdPapers& p) { p.microchip = "941000012345678"; },
         "Já existe uma ave com o microchip 941000012345678."},
        {"an exit date of another form", [](BirdPapers& p) { p.exit_date = "31/12/2024"; },
         "Data de saída inválida. Usa o formato AAAA-MM-DD."},
        {"an escape of a bird still in the stock", [](BirdPapers& p) { p.escaped = true; },
         "Uma ave que fugiu tem o estado \"Transferida\"."},
        {"a buyer that is not a contact", [](BirdPapers& p) { p.buyer_contact_id = 999; },
         "Contacto não encontrado."},
    };
    for (const auto& c : cases) {
        BirdPapers typed;
        typed.bird_id = bird;
        // A valid value that acts as a marker: were a refused call to store anything of the
        // record, the document number read back below would no longer be empty.
        typed.document_number = "21PT000123";
        c.change(typed);
        EXPECT_EQ(message_of([&] { papers().save_papers(typed); }), c.message) << c.what;
        EXPECT_EQ(papers().get_papers(bird).document_number, "") << c.what;
    }
    // Its own microchip again is no clash.
    kept.origin_code = "C";
    // The check for a duplicate must leave out the bird being saved, or no papers with a microchip
    // could be saved twice.
    EXPECT_NO_THROW(papers().save_papers(kept));
    EXPECT_EQ(papers().get_papers(other).origin_code, "C");
}

TEST_F(BirdPapersTest, TheAnnexIsOneLetterPerSpecies) {
    papers().set_species_annex("B");
    EXPECT_EQ(papers().species_annex(), "B");
    EXPECT_EQ(message_of([&] { papers().set_species_annex("E"); }),
              "Anexo inválido: usa A, B, C ou D.");
    // Adding a species also makes it the current one, so the annex now read is that of the new
    // species, still blank. Switching back shows that the first letter was kept.
    add_species("Canários");
    EXPECT_EQ(papers().species_annex(), "");
    ctx().set_current_collection(species_);
    EXPECT_EQ(papers().species_annex(), "B");
}

// The movement book dates an exit and an arrival by the papers, not by the
// record's last change: an edit made a year later moves nothing.
TEST_F(BirdPapersTest, TheMovementBookTakesThePapersDatesContactsAndEscapes) {
    const auto dead = add("PT-DEAD", "Falecida");
    const auto gift = add("PT-GIFT", "Ativa", "Cedida por um amigo");
    const auto escaped = add("PT-FLED", "Transferida");
    const auto moved = add("PT-MOVED", "Transferida");
    const auto sold = add("PT-SOLD", "Vendida");
    // All five records now say 2025, while every date expected below is in 2024.
    for (auto id : {dead, gift, escaped, moved, sold}) {
        edited_on(id, "2025-03-01");
    }
    const auto buyer = contact("Rui Costa", "STAM 7C08");
    const auto giver = contact("Ana Sousa", "");
    // Loads the papers, changes them and saves the result, so fields the change does not touch
    // keep their values.
    const auto save = [&](std::int64_t bird, auto change) {
        BirdPapers typed = papers().get_papers(bird);
        change(typed);
        papers().save_papers(typed);
    };
    save(dead, [](BirdPapers& p) { p.exit_date = "2024-12-30"; });
    save(gift, [&](BirdPapers& p) {
        p.entry_date = "2024-05-05";
        p.seller_contact_id = giver;
    });
    save(escaped, [](BirdPapers& p) {
        p.exit_date = "2024-07-01";
        p.escaped = true;
    });
    save(moved, [](BirdPapers& p) {
        p.exit_date = "2024-08-08";
        p.exit_destination = "Exposição de Braga";
    });
    // No exit date is given here, so the sale's own date, 2024-09-09, has to supply it.
    save(sold, [&](BirdPapers& p) {
        p.buyer_contact_id = buyer;
        p.document_number = "2024/001";
    });

    const MovementBook year = ctx().movement_book().read(2024);
    struct Expected {
        const char* ring;
        MovementKind kind;
        const char* movement;
        const char* date;
        const char* other_party;
    };
    // The other party is the contact's name, with the breeder number in brackets if there is one:
    // the buyer has a number, the giver does not. PT-MOVED has no contact and shows its typed
    // destination. PT-FLED and PT-MOVED share a status, and the escape mark alone turns the first
    // into `Fuga`.
    const Expected expected[] = {
        {"PT-DEAD", MovementKind::exit, "Óbito", "2024-12-30", ""},
        {"PT-GIFT", MovementKind::entry, "Entrada", "2024-05-05", "Ana Sousa"},
        {"PT-FLED", MovementKind::exit, "Fuga", "2024-07-01", ""},
        {"PT-MOVED", MovementKind::exit, "Transferência", "2024-08-08", "Exposição de Braga"},
        {"PT-SOLD", MovementKind::exit, "Venda", "2024-09-09", "Rui Costa (STAM 7C08)"},
    };
    for (const auto& e : expected) {
        const Movement* m = movement_of(year, e.ring, e.kind);
        // Fatal, since the lines below dereference the pointer.
        ASSERT_NE(m, nullptr) << e.ring;
        EXPECT_EQ(m->movement, e.movement) << e.ring;
        EXPECT_EQ(m->date, e.date) << e.ring;
        EXPECT_FALSE(m->date_from_record) << e.ring;
        EXPECT_EQ(m->origin_or_destination, e.other_party) << e.ring;
    }
    EXPECT_EQ(movement_of(year, "PT-SOLD", MovementKind::exit)->document_number, "2024/001");
    // None of these exits fell in the year the records were edited.
    for (const Movement& m : ctx().movement_book().read(2025).movements) {
        EXPECT_NE(m.kind, MovementKind::exit) << m.ring_number;
    }
}

}  // namespace
}  // namespace plumaris::testing
