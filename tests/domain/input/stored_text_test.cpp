/*
 * Sends bad text and excessive amounts through the bird, pair, clutch, collection, expense and
 * revenue services and the breeder form check, and compares each refusal with its exact sentence.
 * The fixture first stores a species, two birds and a pair, which the update and clutch cases
 * need. One test runs a table of calls and compares row counts with those taken before the first
 * call. The other stores values exactly at the limits, so together they pin each shared boundary
 * from both sides.
 */
#include <gtest/gtest.h>

#include <functional>

#include "domain/birds/bird_service.h"
#include "domain/clutches/clutch_service.h"
#include "domain/collections/collection_service.h"
#include "domain/finance/expense_service.h"
#include "domain/finance/revenue_service.h"
#include "domain/general/breeder_form.h"
#include "domain/pairs/pair_service.h"
#include "support/test_support.h"
#include "util/errors.h"
#include "util/validation.h"

// What every service stores of the user's text and money: a NUL byte, bytes that
// are no UTF-8, a pasted document or an amount no aviary reaches are refused with
// a sentence naming the field, and nothing is written.
namespace plumaris::testing {
namespace {

// The length is needed: built from the C string alone, the value would stop at the NUL and be a
// harmless `a`.
const std::string NUL("a\0b", 3);
// The byte 0xFF occurs nowhere in valid UTF-8.
const std::string NOT_UTF8 = "a\xFF";
// The three bytes follow the UTF-8 bit pattern and give U+D800, which is reserved for UTF-16 and
// no character. A check of the pattern alone would let them through.
const std::string SURROGATE = "\xED\xA0\x80";  // UTF-16 leaking into UTF-8
// One character over the limit of 200, as LONG_OVER is one over 10000. The parentheses matter,
// since braces would be read as a list of characters.
const std::string SHORT_OVER(201, 'x');
const std::string LONG_OVER(10001, 'n');
// These endings start with a space because they are joined straight onto the name of the field.
const std::string CHARACTERS = " contém caracteres que não podem ser guardados.";
const std::string TOO_LONG = " é demasiado longo.";
const std::string OVER_BOUND = " não pode passar de 1 000 000 000 €.";

class StoredTextTest : public ContextTest {
  protected:
    // The species comes first, as the birds are filed under it, and the pair last, as it needs
    // both bird ids.
    StoredTextTest() {
        add_species("Canários");
        male_ = bird("Zeus", "M");
        female_ = bird("Hera", "F");
        PairInput pair;
        pair.male_bird_id = male_;
        pair.female_bird_id = female_;
        pair.start_date = "2025-01-01";
        pair_ = *ctx().pair_service().create_pair(pair).id;
    }

    std::int64_t bird(const std::string& name, const std::string& sex) {
        BirdData data;
        data.name = name;
        data.sex = sex;
        return *ctx().bird_service().create_bird(data).id;
    }

    // Valid as it stands, so the one field a case changes is the only reason for a refusal.
    ClutchInput clutch() const {
        ClutchInput input;
        input.pair_id = pair_;
        input.lay_date = "2025-05-01";
        return input;
    }

    // Amounts are passed as typed text, so parsing them is part of what is tested.
    static EntryInput money(const std::string& amount, const std::string& category = "Outros") {
        EntryInput input;
        input.entry_date = "2025-05-01";
        input.category = category;
        input.amount = amount;
        return input;
    }

    // Everything a refused call could have written.
    std::vector<std::int64_t> snapshot() {
        std::vector<std::int64_t> counts;
        // The counts are read from the database file and not through the services under test. Two
        // of them catch changes that add no row: ending a pair lowers the count of active pairs,
        // and the refused bird update, had it been stored, would rename Zeus to Piu and lower the
        // last count from 2 to 1.
        for (const char* sql :
             {"SELECT COUNT(*) FROM birds", "SELECT COUNT(*) FROM pairs WHERE is_active = 1",
              "SELECT COUNT(*) FROM clutches", "SELECT COUNT(*) FROM expenses",
              "SELECT COUNT(*) FROM revenues", "SELECT COUNT(*) FROM collections",
              "SELECT COUNT(*) FROM birds WHERE name IN ('Zeus', 'Hera')"}) {
            counts.push_back(query_int(paths_.DB_PATH, sql));
        }
        return counts;
    }

    std::int64_t male_ = 0;
    std::int64_t female_ = 0;
    std::int64_t pair_ = 0;
};

TEST_F(StoredTextTest, EveryServiceRefusesTextItCannotKeepAndAmountsBeyondTheBound) {
    BirdService& birds = ctx().bird_service();
    PairService& pairs = ctx().pair_service();
    ClutchService& clutches = ctx().clutch_service();
    CollectionService& collections = ctx().collection_service();
    // Takes the value by copy and returns the changed copy, so `named` and `pair` stay valid for
    // the cases that follow.
    const auto with = [](auto value, auto change) {
        change(value);
        return value;
    };
    const BirdData named = with(BirdData{}, [](BirdData& d) { d.name = "Piu"; });
    PairInput pair;
    pair.male_bird_id = male_;
    pair.female_bird_id = female_;
    pair.start_date = "2025-02-01";
    // The base pair is already ended, with an end date, and uses the same two birds as the stored
    // pair. The update case sets it active again.
    pair.is_active = 0;
    pair.end_date = "2025-03-01";

    // `call` is run later, inside the loop. The lambdas capture by reference, so the services and
    // base values above must outlive the table.
    struct Case {
        std::string label;
        std::function<void()> call;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"bird name with NUL",
         [&] { birds.create_bird(with(named, [](BirdData& d) { d.name = NUL; })); },
         "O campo \"Nome\"" + CHARACTERS},
        {"bird ring not UTF-8",
         [&] { birds.create_bird(with(named, [](BirdData& d) { d.ring_number = NOT_UTF8; })); },
         "O campo \"Anilha\"" + CHARACTERS},
        {"bird mutation with a surrogate",
         [&] {
             birds.create_bird(with(named, [](BirdData& d) { d.mutation_visual = SURROGATE; }));
         },
         "O campo \"Mutação visual\"" + CHARACTERS},
        {"bird status too long",
         [&] { birds.create_bird(with(named, [](BirdData& d) { d.status = SHORT_OVER; })); },
         "O campo \"Estado\"" + TOO_LONG},
        {"bird notes too long, on update",
         [&] { birds.update_bird(male_, with(named, [](BirdData& d) { d.notes = LONG_OVER; })); },
         "O campo \"Notas\"" + TOO_LONG},
        {"bird photo path too long",
         [&] {
             birds.create_bird(
                 with(named, [](BirdData& d) { d.photo_original = std::string(4097, 'p'); }));
         },
         "O campo \"Foto\"" + TOO_LONG},
        {"purchase price beyond the bound",
         [&] {
             birds.create_bird(with(named, [](BirdData& d) {
                 d.origin = "Comprada";
                 // One cent over the bound, typed with spaces between thousands and a decimal
                 // comma.
                 d.purchase_price = "1 000 000 000,01";
                 d.purchase_date = "2025-01-01";
             }));
         },
         "O preço de compra" + OVER_BOUND},
        {"sale price too large to hold",
         [&] {
             birds.create_bird(with(named, [](BirdData& d) {
                 d.status = "Vendida";
                 // 400 nines exceed the largest double, about 1.8e308, so the price is refused as
                 // invalid before the bound can apply. Among the revenues, 1e300 is still finite
                 // and meets the bound, while 1e400 is not and gets the other message.
                 d.sale_price = std::string(400, '9');
                 d.sale_date = "2025-01-01";
             }));
         },
         "Preço de venda inválido."},  // no finite number
        {"pair notes with NUL",
         [&] { pairs.create_pair(with(pair, [](PairInput& p) { p.notes = NUL; })); },
         "O campo \"Notas\"" + CHARACTERS},
        {"pair cage too long, on update",
         [&] {
             pairs.update_pair(pair_, with(pair, [](PairInput& p) {
                                   p.is_active = 1;
                                   p.cage_no = SHORT_OVER;
                               }));
         },
         "O campo \"Nº gaiola\"" + TOO_LONG},
        {"ending a pair with a cage not UTF-8",
         [&] { pairs.terminate_pair(pair_, "", NOT_UTF8, ""); },
         "O campo \"Nº gaiola\" do macho" + CHARACTERS},
        {"clutch number too long",
         [&] {
             clutches.create_clutch(
                 with(clutch(), [](ClutchInput& c) { c.reg_number = SHORT_OVER; }));
         },
         "O campo \"Registo\"" + TOO_LONG},
        {"ring of the third egg with NUL",
         [&] {
             clutches.create_clutch(with(clutch(), [](ClutchInput& c) {
                 // The two blank eggs before it are accepted, and the message counts eggs from 1,
                 // so index 2 is named as egg 3.
                 c.eggs = {EggInput{}, EggInput{}, EggInput{.ring_number = NUL}};
             }));
         },
         "O campo \"Anilha\" do ovo 3" + CHARACTERS},
        {"clutch notes too long",
         [&] {
             clutches.create_clutch(with(clutch(), [](ClutchInput& c) { c.notes = LONG_OVER; }));
         },
         "O campo \"Notas\"" + TOO_LONG},
        {"expense description not UTF-8",
         [&] {
             ctx().expense_service().create_expense(
                 with(money("5"), [](EntryInput& e) { e.description = NOT_UTF8; }));
         },
         "O campo \"Descrição\"" + CHARACTERS},
        {"revenue notes too long",
         [&] {
             ctx().revenue_service().create_revenue(
                 with(money("5"), [](EntryInput& e) { e.notes = LONG_OVER; }));
         },
         "O campo \"Notas\"" + TOO_LONG},
        {"expense beyond the bound",
         [&] { ctx().expense_service().create_expense(money("1000000000.01")); },
         "O valor" + OVER_BOUND},
        {"revenue beyond the bound in an exponent",
         [&] { ctx().revenue_service().create_revenue(money("1e300")); }, "O valor" + OVER_BOUND},
        {"revenue too large to hold",
         [&] { ctx().revenue_service().create_revenue(money("1e400")); }, "Valor inválido."},
        {"species name too long", [&] { collections.create_collection(SHORT_OVER); },
         "O nome da espécie" + TOO_LONG},
        {"species renamed with NUL",
         [&] { collections.rename_collection(*ctx().current_collection_id(), NUL); },
         "O nome da espécie" + CHARACTERS},
        {"breeder address with NUL",
         [&] {
             check_breeder_form({{"address", NUL}});
         },
         "O campo \"ENDEREÇO\"" + CHARACTERS},
    };
    // Taken once, before any case runs. Should a case store something, the later ones report a
    // difference as well, so the first failure is the one to look at.
    const auto before = snapshot();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Getting past the call is a failure, but not a fatal one, so the remaining cases still
        // run. Only a ValidationError is caught; any other exception ends the test.
        try {
            c.call();
            ADD_FAILURE() << "stored";
        } catch (const ValidationError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
        EXPECT_EQ(snapshot(), before);
    }
}

// The limits count characters, after trimming; the bound itself is allowed.
TEST_F(StoredTextTest, TextAndAmountsUpToTheLimitsAreStored) {
    BirdData data;
    // 402 spaces and then 200 times `ç`, which takes two bytes in UTF-8: 802 bytes in all, but 200
    // characters once trimmed. Counting bytes, or counting before trimming, would refuse it.
    data.name = "  " + std::string(400, ' ') + [] {
        std::string name;
        for (int i = 0; i < 200; ++i) {
            name += "ç";
        }
        return name;
    }();
    // 10002 characters as given, and within the limit of 10000 only once the two line breaks are
    // trimmed.
    data.notes = std::string(10000, 'n') + "\n\n";
    data.origin = "Comprada";
    data.purchase_price = "1 000 000 000 €";
    data.purchase_date = "2025-01-01";
    Bird stored = ctx().bird_service().create_bird(data);
    EXPECT_EQ(validation::utf8_length(stored.name), 200u);
    // An exact comparison is sound here because 1e9 has an exact double value.
    EXPECT_EQ(stored.purchase_price, 1e9);
    EXPECT_EQ(ctx().expense_service().create_expense(money("1000000000", "Ração")).amount, 1e9);
    // Passes by not throwing. The first test refuses a path of 4097 characters in another field.
    check_breeder_form({{"excel_template_path", std::string(4096, 'p')}});
}

}  // namespace
}  // namespace plumaris::testing
