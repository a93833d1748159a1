/*
 * Checks the bird service as a whole: the order of its validation, how it cleans and stores a
 * bird, and what a change of status does to pairs, finance entries and events. Tests call birds()
 * and then look at the tables, at the returned records or at the events caught by an
 * EventRecorder. Dates that depend on today are fixed with a FrozenClock. The later tests cover
 * the transaction: a refused create or update must leave neither rows nor events behind.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "birds_fixture.h"
#include "domain/clutches/clutch_input.h"
#include "domain/clutches/clutch_service.h"
#include "util/clock.h"
#include "util/errors.h"

namespace plumaris::testing {
namespace {

using ::testing::ElementsAre;

class BirdServiceTest : public BirdsTest {};

TEST_F(BirdServiceTest, ValidationRunsInOrderAndTheFirstFailureWins) {
    add_bird("Existente", "M", "AB-1");
    // One faulty input: a label for the failure output, an edit applied to a valid bird, and the
    // message expected. without_species runs the case with no current species.
    struct Case {
        const char* what;
        std::function<void(BirdData&)> edit;
        const char* message;
        bool without_species = false;
    };
    const std::string long_ring(81, 'R');
    const std::string long_species(121, 'e');
    // Many cases carry a second fault that a later check would report, so the message proves the
    // order. A bad date without a species reports the date, and a missing species is reported
    // before the ring is compared. The purchase date "2024-4-1" must be normalised before it is
    // compared with "2024-05-01": as plain text it would sort after it and pass.
    const Case cases[] = {
        {"lower-case sex", [&](BirdData& d) { d.sex = "m", d.ring_number = long_ring; },
         "Sexo inválido."},
        {"long ring", [&](BirdData& d) { d.ring_number = long_ring, d.species = long_species; },
         "A anilha é demasiado longa."},
        {"long species", [&](BirdData& d) { d.species = long_species, d.birth_date = "x"; },
         "A espécie é demasiado longa."},
        {"bad date", [](BirdData& d) { d.sale_date = "2024-02-30"; },
         "Data inválida. Usa o formato AAAA-MM-DD.", true},
        {"no species", [](BirdData& d) { d.ring_number = "ab-1"; },
         "Nenhuma espécie ativa selecionada.", true},
        {"ring of the species in another case",
         [](BirdData& d) {
             // The ring clashes with "AB-1" despite the blanks and the case, and the message
             // quotes it trimmed but in the typed case. The purchase before birth set below is a
             // later check and must not be reported.
             d.ring_number = " ab-1 ";
             d.birth_date = "2024-05-01", d.purchase_date = "2024-04-01";
         },
         "Já existe uma ave com a anilha ab-1."},
        {"purchase before birth",
         [](BirdData& d) { d.birth_date = "2024-05-01", d.purchase_date = "2024-4-1"; },
         "data de compra não pode ser anterior a data de nascimento."},
        {"sale before birth",
         [](BirdData& d) { d.birth_date = "2024-05-01", d.sale_date = "2024-01-01"; },
         "data de venda não pode ser anterior a data de nascimento."},
        {"sale before purchase",
         [](BirdData& d) { d.purchase_date = "2024-05-01", d.sale_date = "2024-01-01"; },
         "data de venda não pode ser anterior a data de compra."},
        {"birth before 1900",
         [](BirdData& d) { d.birth_date = "1899-12-31", d.purchase_price = "x"; },
         "A data de nascimento parece inválida."},
        {"purchase before 1900", [](BirdData& d) { d.purchase_date = "1850-01-01"; },
         "A data de compra parece inválida."},
        {"sale before 1900", [](BirdData& d) { d.sale_date = "1850-01-01"; },
         "A data de venda parece inválida."},
        {"unreadable purchase price",
         [](BirdData& d) { d.purchase_price = "1.200,50", d.sale_price = "x"; },
         "Preço de compra inválido."},
        {"unreadable sale price", [](BirdData& d) { d.sale_price = "doze"; },
         "Preço de venda inválido."},
        {"negative purchase price",
         [](BirdData& d) { d.purchase_price = "-1", d.sale_price = "-1"; },
         "O preço de compra não pode ser negativo."},
        {"negative sale price", [](BirdData& d) { d.sale_price = "-1"; },
         "O preço de venda não pode ser negativo."},
        {"bought without price", [](BirdData& d) { d.origin = " Comprada ", d.status = "vendida"; },
         "Se a origem for compra, indica um valor de compra."},
        {"purchase price without date", [](BirdData& d) { d.purchase_price = "30"; },
         "Se existe preço de compra, indica também a data de compra."},
        {"sold for nothing", [](BirdData& d) { d.status = "vendido", d.sale_price = "0"; },
         "Se a ave estiver vendida, indica um valor de venda."},
        {"sold without date", [](BirdData& d) { d.status = "Vendida", d.sale_price = "50"; },
         "Se a ave estiver vendida, indica também a data de venda."},
        {"sale price without date", [](BirdData& d) { d.sale_price = "50"; },
         "Se existe preço de venda, indica também a data de venda."},
    };
    // Taken after the first bird is stored, so that the comparison at the end shows that none of
    // the refused birds was written.
    const auto birds_before = count("SELECT COUNT(*) FROM birds");
    for (const auto& c : cases) {
        // Set anew for each case, because the case before may have left no species selected.
        ctx().set_current_collection(c.without_species ? std::nullopt
                                                       : std::optional<std::int64_t>(species_));
        BirdData d = bird_data("Nova");
        c.edit(d);
        EXPECT_EQ(message_of([&] { birds().create_bird(d); }), c.message) << c.what;
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM birds"), birds_before);
}

TEST_F(BirdServiceTest, RingsAreUniqueIgnoringCaseInASpeciesAndExactlyAcrossSpecies) {
    const auto own = add_bird("Própria", "M", "PT-1");
    EXPECT_EQ(message_of([&] { add_bird("Outra", "F", "pt-1"); }),
              "Já existe uma ave com a anilha pt-1.");
    // A bird may keep its own ring on update; the uniqueness check must leave the bird itself out.
    BirdData keep = bird_data("Própria renomeada", "M", "PT-1");
    EXPECT_EQ(birds().update_bird(own, keep).name, "Própria renomeada");

    // The new species becomes the current one, so the birds below are added there and the message
    // changes to the one for a clash across species.
    add_species("Periquitos");
    EXPECT_EQ(message_of([&] { add_bird("Gémea", "M", "PT-1"); }),
              "Já existe uma ave com essa anilha.");
    // Differs from "PT-1" only in case. That is refused within one species but allowed between
    // two.
    const auto other_case = add_bird("Parecida", "M", "pt-1");
    EXPECT_EQ(bird(other_case).ring_number, "pt-1");

    // A missing ring is stored as null, not as empty text, so several birds without one do not
    // break uniqueness.
    add_bird("Sem anilha 1");
    add_bird("Sem anilha 2");
    EXPECT_EQ(count("SELECT COUNT(*) FROM birds WHERE ring_number IS NULL"), 2);
}

TEST_F(BirdServiceTest, CreateStoresTheCleanedBirdWithAFreshIdentity) {
    // Fixes the time that updated_at must show below.
    clock::FrozenClock frozen(2025, 3, 1, 14, 5, 9);
    // Nearly every field is typed untidily: blanks around text, a blank sex, a month and day
    // without leading zeros, and prices with a currency sign, spaces and a third decimal.
    BirdData d = bird_data("  Pintas ", " ", " RX-9 ");
    d.status = "vendido";
    d.origin = " Comprada na feira ";
    d.purchase_price = "€ 30,5";
    d.purchase_date = "2024-3-5";
    d.sale_price = "1 200,456";
    d.sale_date = "2025-01-02";
    d.cage_no = " ";
    Bird created = birds().create_bird(d);

    EXPECT_EQ(created.name, "Pintas");
    EXPECT_EQ(created.sex, "U");
    EXPECT_EQ(created.ring_number, "RX-9");
    EXPECT_EQ(created.status, "Vendida");
    EXPECT_EQ(created.origin, "Comprada na feira");
    // "€ 30,5" is stored as 30.5, and "1 200,456" is rounded to cents as 1200.46.
    EXPECT_EQ(created.purchase_price, 30.5);
    EXPECT_EQ(created.purchase_date, "2024-03-05");
    EXPECT_EQ(created.sale_price, 1200.46);
    EXPECT_EQ(created.collection_id, species_);
    EXPECT_EQ(created.updated_at, "2025-03-01T14:05:09");
    // The pattern demands a random (version 4) UUID: the third group starts with 4 and the fourth
    // with 8, 9, a or b. A missing uuid becomes empty text and fails the match.
    EXPECT_TRUE(std::regex_match(
        created.uuid.value_or(""),
        std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")));
    // The blank cage and the birth date that was not given are both stored as null, not as empty
    // text.
    EXPECT_EQ(count("SELECT COUNT(*) FROM birds WHERE cage_no IS NULL AND birth_date IS NULL"), 1);
    EXPECT_NE(add_bird("Outra"), *created.id);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT uuid) FROM birds"), 2);
}

TEST_F(BirdServiceTest, UpdateKeepsParentsWithoutIdsAndOneIdClearsTheOther) {
    const auto father = add_bird("Pai", "M");
    const auto mother = add_bird("Mãe", "F");
    BirdData child = bird_data("Filho");
    child.father_bird_id = father;
    child.mother_bird_id = mother;
    const auto id = *birds().create_bird(child).id;

    // Neither parent id is given, so the stored link stays as it is.
    birds().update_bird(id, bird_data("Filho"));
    auto parents = birds().get_parents(id);
    ASSERT_TRUE(parents);
    EXPECT_EQ(parents->father_bird_id, father);
    EXPECT_EQ(parents->mother_bird_id, mother);
    EXPECT_EQ(parents->father_name, "Pai");

    BirdData only_mother = bird_data("Filho");
    only_mother.mother_bird_id = mother;
    // A 0 stands for no father. As the mother's id is given, the whole link is rewritten, and the
    // father is cleared instead of kept.
    only_mother.father_bird_id = 0;
    birds().update_bird(id, only_mother);
    parents = birds().get_parents(id);
    EXPECT_EQ(parents->father_bird_id, std::nullopt);
    EXPECT_EQ(parents->father_name, "");
    EXPECT_EQ(parents->mother_bird_id, mother);
}

TEST_F(BirdServiceTest, UpdateOfAMissingBirdIsRefused) {
    // An unknown id raises NotFoundError, a type of its own, so callers can tell it from invalid
    // input.
    EXPECT_EQ(message_of<NotFoundError>([&] { birds().update_bird(999, bird_data("Fantasma")); }),
              "Ave não encontrada.");
}

TEST_F(BirdServiceTest, DeathEndsActivePairsToday) {
    const auto male = add_bird("Macho", "M");
    const auto female = add_bird("Fêmea", "F");
    const auto female2 = add_bird("Fêmea 2", "F");
    const auto female3 = add_bird("Fêmea 3", "F");
    // Declared outside the block, so that the id outlives the frozen clock under which the pair is
    // written.
    std::int64_t plain = 0;
    {
        clock::FrozenClock at(2024, 4, 10);
        plain = add_pair(male, female, "2024-01-01", "G1");
    }
    // An active pair that already carries an end date keeps it. Other species'
    // pairs and pairs of other birds are not touched.
    exec(
        "INSERT INTO pairs (collection_id, male_bird_id, female_bird_id, start_date, end_date, "
        "is_active, updated_at) VALUES (" +
        std::to_string(species_) + ", " + std::to_string(male) + ", " + std::to_string(female2) +
        ", '2023-01-01', '2023-12-31', 1, '2024-02-02T10:00:00')");
    // A pair of two other birds, to show that only the dead bird's pairs are ended.
    const auto untouched = add_pair(add_bird("Outro", "M"), female3);
    clock::FrozenClock later(2024, 9, 1);
    // Starts recording after the setup, so the list below holds only the events of the update.
    EventRecorder events(ctx().event_bus(), data_event_names());

    BirdData dead = bird_data("Macho", "M");
    dead.status = "Morto";
    dead.cage_no = "G1";
    birds().update_bird(male, dead);

    // Today, not the day the pair was last written, which may come before its clutches.
    EXPECT_EQ(pair(plain).is_active, 0);
    // The date comes from the later clock, 2024-09-01, and not from 2024-04-10, when the pair was
    // written.
    EXPECT_EQ(pair(plain).end_date, "2024-09-01");
    EXPECT_EQ(count("SELECT COUNT(*) FROM pairs WHERE end_date = '2023-12-31' AND is_active = 0"),
              1);
    EXPECT_EQ(pair(untouched).is_active, 1);
    // The surviving partner stays in the cage that the pair was given.
    EXPECT_EQ(bird(female).cage_no, "G1");
    // Two pairs ended, yet "pair changed" is sent once, and it comes before the bird's own event.
    EXPECT_THAT(events.names(), ElementsAre(events::PAIR_CHANGED, events::BIRD_CHANGED));
}

TEST_F(BirdServiceTest, ASaleEndsActivePairsOnTheSaleDate) {
    const auto female = add_bird("Fêmea", "F");
    // Kept outside the blocks, each of which runs under its own frozen clock.
    std::int64_t pair_id = 0;
    {
        clock::FrozenClock at(2024, 1, 5);
        pair_id = add_pair(add_bird("Macho", "M"), female, "2024-01-01");
    }
    {
        // The pair lays months after its last change: its end must not come first.
        clock::FrozenClock at(2024, 6, 1);
        ClutchInput clutch;
        clutch.pair_id = pair_id;
        clutch.lay_date = "2024-06-01";
        // One egg that was not fertilised is enough to give the pair a clutch dated after its last
        // change.
        clutch.eggs = {EggInput{.lay_date = "2024-06-01", .egg_status = "Não fecundado"}};
        ctx().clutch_service().create_clutch(clutch);
    }
    // Today is later than the sale, so the two possible end dates can be told apart.
    clock::FrozenClock later(2024, 9, 1);
    BirdData sold = bird_data("Fêmea", "F");
    sold.status = "Vendida";
    // Price and date are both needed: validation refuses a sold bird that lacks either of them.
    sold.sale_price = "80";
    sold.sale_date = "2024-08-20";
    birds().update_bird(female, sold);
    EXPECT_EQ(pair(pair_id).is_active, 0);
    // The pair ends on the sale date, 2024-08-20, neither today nor the day the pair was last
    // changed.
    EXPECT_EQ(pair(pair_id).end_date, "2024-08-20");
}

TEST_F(BirdServiceTest, ATransferredBirdKeepsItsPairs) {
    const auto male = add_bird("Macho", "M");
    const auto pair_id = add_pair(male, add_bird("Fêmea", "F"));
    BirdData moved = bird_data("Macho", "M");
    moved.status = "Transferida";
    birds().update_bird(male, moved);
    EXPECT_EQ(pair(pair_id).is_active, 1);
    // The male has moved to the archive and the female is still listed as active, while their pair
    // goes on.
    EXPECT_TRUE(birds().list_birds().size() == 1 && birds().list_archived_birds().size() == 1);
}

TEST_F(BirdServiceTest, DeletingABirdThatBelongsToAPairOrIsAParentIsRefusedByTheDatabase) {
    const auto male = add_bird("Macho", "M");
    const auto female = add_bird("Fêmea", "F");
    add_pair(male, female);
    const auto father = add_bird("Pai", "M");
    // The father is in no pair, so it is the parent link alone that prevents his removal. The male
    // above is the opposite case.
    BirdData child = bird_data("Filho");
    child.father_bird_id = father;
    const auto child_id = *birds().create_bird(child).id;

    // The refusal says, in the user's language, why and what to do instead.
    const std::string in_use =
        "Não é possível remover esta ave: faz parte de um casal ou é pai ou mãe de outra ave "
        "registada. Remove primeiro esse casal ou essa ligação, ou marca a ave como vendida ou "
        "falecida.";
    EXPECT_EQ(message_of<IntegrityError>([&] { birds().delete_bird(male); }), in_use);
    EXPECT_EQ(message_of<IntegrityError>([&] { birds().delete_bird(father); }), in_use);
    // Both birds must still be there after the refusals.
    EXPECT_TRUE(bird_repo().get_by_id(male));
    EXPECT_TRUE(bird_repo().get_by_id(father));

    // The child can be deleted, because the link only names it as the child. Its row in
    // bird_parents goes with it, so no link to a missing bird remains.
    birds().delete_bird(child_id);
    EXPECT_FALSE(bird_repo().get_by_id(child_id));
    EXPECT_EQ(count("SELECT COUNT(*) FROM bird_parents"), 0);
}

TEST_F(BirdServiceTest, EveryOperationNeedsTheCurrentSpecies) {
    const auto id = add_bird("Ave");
    // An id of 0 counts as no species selected, just like an empty value.
    ctx().set_current_collection(0);
    // Lists and relatives need the species; the bird is stored beforehand, so the missing species
    // is the only thing wrong with these calls.
    const std::function<void()> calls[] = {
        [&] { birds().list_birds(); },
        [&] { birds().list_archived_birds(); },
        [&] { birds().list_birds_by_sex("M"); },
        [&] { birds().list_bird_sides(); },
        [&] { birds().get_children(id); },
        [&] { birds().get_siblings(id); },
        [&] { birds().get_partners(id); },
        [&] { birds().get_current_partner(id); },
        [&] { birds().get_reproduction_history(id); },
    };
    for (const auto& call : calls) {
        EXPECT_EQ(message_of(call), "Nenhuma espécie ativa selecionada.");
    }
    // Looking up one bird by its id works without a current species.
    EXPECT_TRUE(birds().get_bird(id));
}

// Events of a create and of a sale: the finance events first, "bird_changed"
// last, all delivered after the commit so that subscribers read stored data.
TEST_F(BirdServiceTest, CreateAndSaleEmitInOrderAfterTheCommit) {
    EventRecorder events(ctx().event_bus(), data_event_names());
    // Holds the number of revenues found each time a bird event arrives, which shows what a
    // subscriber can already read at that moment.
    std::vector<std::int64_t> revenues_seen;
    ctx().event_bus().subscribe(events::BIRD_CHANGED, [&](const EventPayload&) {
        revenues_seen.push_back(count("SELECT COUNT(*) FROM revenues"));
    });

    BirdData bought = bird_data("Comprado", "M");
    bought.origin = "Comprado";
    bought.purchase_price = "40";
    bought.purchase_date = "2024-01-10";
    const auto male = *birds().create_bird(bought).id;
    // A purchase with a price also creates an expense, whose event precedes that of the bird.
    EXPECT_THAT(events.names(), ElementsAre(events::EXPENSE_CHANGED, events::BIRD_CHANGED));

    add_pair(male, add_bird("Fêmea", "F"));
    // Drops the events of the purchase, the second bird and the pair, so that only the sale is
    // checked below.
    events.clear();
    revenues_seen.clear();

    // Copied from the purchase, since an update carries the whole bird: left out, the origin and
    // the purchase price would be missing from the data sent.
    BirdData sold = bought;
    sold.status = "Vendida";
    sold.sale_price = "75";
    sold.sale_date = "2024-06-01";
    birds().update_bird(male, sold);
    EXPECT_THAT(events.names(), ElementsAre(events::PAIR_CHANGED, events::EXPENSE_CHANGED,
                                            events::REVENUE_CHANGED, events::BIRD_CHANGED));
    // One bird event arrived, and the revenue of the sale could already be read then.
    EXPECT_THAT(revenues_seen, ElementsAre(1));
}

// A parent link that the database refuses leaves no bird behind.
TEST_F(BirdServiceTest, CreateStoresTheBirdAndItsParentsTogetherOrNotAtAll) {
    EventRecorder events(ctx().event_bus(), data_event_names());
    BirdData orphan = bird_data("Órfão");
    // No bird has this id, so the link to the father cannot be stored.
    orphan.father_bird_id = 4242;
    EXPECT_EQ(message_of([&] { birds().create_bird(orphan); }), "Não foi possível gravar a ave.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM birds"), 0);
    // The events wait for the commit, and here there is none.
    EXPECT_TRUE(events.names().empty());
}

// The bird row, its parents, the end of its pairs and both finance entries are
// one unit: a failure in the last step undoes the others and sends nothing.
TEST_F(BirdServiceTest, UpdateIsAllOrNothing) {
    const auto male = add_bird("Macho", "M");
    const auto pair_id = add_pair(male, add_bird("Fêmea", "F"));
    const auto father = add_bird("Pai", "M");
    // Makes the insert of the sale's revenue fail, after the bird, its parents and its pair have
    // been changed.
    exec(
        "CREATE TRIGGER refuse_revenue BEFORE INSERT ON revenues "
        "BEGIN SELECT RAISE(ABORT, 'forced failure'); END");
    EventRecorder events(ctx().event_bus(), data_event_names());

    // Changes something in each part of the unit: name, ring, status, father, pair and revenue.
    // The checks at the end go through them one by one.
    BirdData sold = bird_data("Macho vendido", "M", "NEW-1");
    sold.status = "Vendida";
    sold.sale_price = "80";
    sold.sale_date = "2024-06-01";
    sold.father_bird_id = father;
    // The refusal speaks Portuguese; the trigger's own words stay on the error.
    try {
        birds().update_bird(male, sold);
        // Without this line the test would go on silently if the update were accepted.
        ADD_FAILURE() << "expected the forced failure";
    } catch (const IntegrityError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "A operação foi recusada porque deixaria os registos incoerentes.");
        EXPECT_EQ(e.detail(), "forced failure");
    }

    // The old values are back: the first name, the active status and no ring.
    EXPECT_EQ(bird(male).name, "Macho");
    EXPECT_EQ(bird(male).status, "Ativa");
    EXPECT_EQ(bird(male).ring_number, "");
    // The father link was new in this update, so after the rollback there must be no link at all.
    EXPECT_FALSE(birds().get_parents(male));
    EXPECT_EQ(pair(pair_id).is_active, 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM revenues"), 0);
    // The changes to the pair and the bird were undone, so their events must not be sent either.
    EXPECT_TRUE(events.names().empty());
}

}  // namespace
}  // namespace plumaris::testing
