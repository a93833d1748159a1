/*
 * Tests the search across birds, pairs and clutches at two levels. The first group hands
 * hand-built rows to free functions, which pins filters, titles, details, ordering and text
 * matching without stored records. The SpeciesSearchTest group stores records through the services
 * of a test context and reads them back through search_current_species, which works on the species
 * selected at that moment. Its results are compared with literal titles and with what the lists'
 * own searches find. Filters, statuses and result texts are Portuguese user text, so expected
 * strings must agree to the character, accents and dashes included.
 */
#include "domain/search/global_search.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "domain/birds/bird_service.h"
#include "domain/clutches/clutch_service.h"
#include "domain/pairs/pair_service.h"
#include "support/records.h"
#include "support/test_support.h"
#include "util/clock.h"

namespace plumaris::search {
namespace {

// Fills just the fields that the filter, the title and the state depend on. Species, mutation and
// CITES name keep their defaults, which is why results built from such a row show a dash for the
// first two.
BirdSearchRow bird(std::int64_t id, const std::string& name, const std::string& ring,
                   const std::string& status) {
    BirdSearchRow out;
    out.id = id;
    out.name = name;
    out.ring_number = ring;
    out.status = status;
    return out;
}

// One row of the table below: a bird's status and ring, the filter applied to it, and whether a
// result is expected.
struct BirdCase {
    const char* status;
    const char* ring;
    const char* filter;
    bool kept;
};

class BirdFilterTest : public ::testing::TestWithParam<BirdCase> {};

// A bird that the filter drops comes back as an empty optional, so has_value() is the whole
// verdict. The streamed text identifies the row, because the generated test names carry just an
// index.
TEST_P(BirdFilterTest, KeepsOrSkipsTheBird) {
    const BirdCase& c = GetParam();
    EXPECT_EQ(bird_result(bird(1, "Azul", c.ring, c.status), c.filter).has_value(), c.kept)
        << c.status << " / " << c.ring << " / " << c.filter;
}

// Status is compared trimmed and without regard to case, so "  ATIVO " counts as active, and so
// does "active". In these rows "histórico" keeps the statuses that "ativos" drops, such as
// Reservada. A ring made of blanks counts as no ring. "próxima eclosão" and "por criar" do not
// concern birds and let them through, so even a sold bird passes "por criar".
INSTANTIATE_TEST_SUITE_P(
    Cases, BirdFilterTest,
    ::testing::Values(
        BirdCase{"Ativa", "PT1", "todos", true}, BirdCase{"Vendida", "", "todos", true},
        BirdCase{"Ativa", "", "ativos", true}, BirdCase{"  ATIVO ", "", "ativos", true},
        BirdCase{"active", "", "ativos", true},
        BirdCase{"", "", "ativos", true},  // no status reads "Ativa"
        BirdCase{"Reservada", "", "ativos", false}, BirdCase{"Vendida", "", "histórico", true},
        BirdCase{"Reservada", "", "histórico", true}, BirdCase{"Ativa", "", "histórico", false},
        BirdCase{"Ativa", " PT1 ", "com anilha", true},
        BirdCase{"Ativa", "   ", "com anilha", false}, BirdCase{"Ativa", "", "sem anilha", true},
        BirdCase{"Ativa", "PT1", "sem anilha", false},
        BirdCase{"Ativa", "", "próxima eclosão", true},
        BirdCase{"Vendida", "PT1", "por criar", true}));

TEST(GlobalSearchTest, ABirdShowsItsNameOrRingOrNumberAndDashesForWhatItLacks) {
    // The empty status is shown as "Ativa" and the ring is trimmed. Missing species and mutation
    // each leave a dash, so the detail keeps its three parts in their places.
    auto named = bird_result(bird(7, "Azul", " PT 9 ", ""), "todos");
    ASSERT_TRUE(named);
    EXPECT_EQ(*named, (SearchResult{"Ave", 7, "Azul", "— • — • Anilha: PT 9", "Ativa", "Abrir"}));

    // With an empty name the ring becomes the title, and it still appears in the detail as well.
    BirdSearchRow full = bird(8, "", "PT 8", "Vendida");
    full.species = "Nymphicus hollandicus";
    full.mutation_visual = "Lutino";
    EXPECT_EQ(bird_result(full, "todos")->title, "PT 8");
    EXPECT_EQ(bird_result(full, "todos")->detail, "Nymphicus hollandicus • Lutino • Anilha: PT 8");
    EXPECT_EQ(bird_result(full, "todos")->state, "Vendida");
    // Neither name nor ring is left, so the title falls back to the id: 9 gives "Ave #9".
    EXPECT_EQ(bird_result(bird(9, "", "", "Ativa"), "todos")->title, "Ave #9");
}

TEST(GlobalSearchTest, PairsFollowOnlyTheActiveAndHistoryFilters) {
    // The cage is left unset and shows as a dash. is_active is an integer flag, set to 1 here and
    // to 0 further down.
    Pair pair;
    pair.id = 4;
    pair.male_name = "Zeus";
    pair.female_name = "Hera";
    pair.start_date = "2025-01-01";
    pair.is_active = 1;
    EXPECT_EQ(*pair_result(pair, "todos"),
              (SearchResult{"Casal", 4, "Zeus × Hera", "Início: 2025-01-01 • Gaiola: —", "Ativo",
                            "Abrir"}));
    // Ring and hatching filters say nothing about a pair, so an active pair passes them just as it
    // passes "ativos".
    for (const char* filter : {"ativos", "com anilha", "sem anilha", "próxima eclosão"}) {
        EXPECT_TRUE(pair_result(pair, filter)) << filter;
    }
    EXPECT_FALSE(pair_result(pair, "histórico"));
    // Changing the flag on the same pair swaps the outcome: "histórico" now keeps it and "ativos"
    // drops it.
    pair.is_active = 0;
    pair.cage_no = "12";
    EXPECT_EQ(pair_result(pair, "histórico")->state, "Histórico");
    EXPECT_EQ(pair_result(pair, "histórico")->detail, "Início: 2025-01-01 • Gaiola: 12");
    EXPECT_FALSE(pair_result(pair, "ativos"));
}

TEST(GlobalSearchTest, ClutchesFollowTheirFilters) {
    // is_closed and lay_date keep their defaults, so the clutch counts as open and its date shows
    // as a dash. The counts of eggs and young and the state come from the metrics, not from the
    // clutch, so a caller must pass the metrics that belong to this clutch.
    Clutch clutch;
    clutch.id = 31;
    clutch.male_name = "Zeus";
    clutch.female_name = "Hera";
    ClutchListMetrics metrics;
    metrics.eggs_total = 4;
    metrics.born_total = 2;
    metrics.status = "Em incubação";
    EXPECT_EQ(*clutch_result(clutch, metrics, "todos"),
              (SearchResult{"Postura", 31, "Postura #31 • Zeus × Hera",
                            "Data: — • Ovos: 4 • Nascidos: 2", "Em incubação", "Abrir"}));
    EXPECT_TRUE(clutch_result(clutch, metrics, "ativos"));
    EXPECT_TRUE(clutch_result(clutch, metrics, "sem anilha"));
    EXPECT_FALSE(clutch_result(clutch, metrics, "histórico"));
    // Unlike for birds, these two filters are real conditions here. The metrics carry neither the
    // hatching tag nor a pending creation yet, so both refuse the clutch.
    EXPECT_FALSE(clutch_result(clutch, metrics, "próxima eclosão"));
    EXPECT_FALSE(clutch_result(clutch, metrics, "por criar"));

    // Closing moves the clutch from "ativos" to "histórico". The hatching and creation filters
    // look at the metrics instead: visual_tag lets it pass the first and pending_creation the
    // second, even though the clutch is closed.
    clutch.is_closed = 1;
    clutch.lay_date = "2025-05-01";
    metrics.visual_tag = "hatching_soon";
    metrics.pending_creation = 1;
    // The state shown is the status text of the metrics, so clearing it gives a dash although
    // is_closed is set.
    metrics.status.clear();
    EXPECT_FALSE(clutch_result(clutch, metrics, "ativos"));
    EXPECT_EQ(clutch_result(clutch, metrics, "histórico")->state, "—");
    EXPECT_EQ(clutch_result(clutch, metrics, "histórico")->detail,
              "Data: 2025-05-01 • Ovos: 4 • Nascidos: 2");
    EXPECT_TRUE(clutch_result(clutch, metrics, "próxima eclosão"));
    EXPECT_TRUE(clutch_result(clutch, metrics, "por criar"));
}

TEST(GlobalSearchTest, ResultsGoByTypeThenByTitleWithoutRegardToCase) {
    // Detail and state stay empty because the expected order follows from type and title. The ids
    // number the rows in input order, so the expected list reads as a permutation of them.
    auto make = [](const char* type, std::int64_t id, const char* title) {
        return SearchResult{type, id, title, "", "", "Abrir"};
    };
    // The Ave rows come out as bela, Bela, zeca, àgata, Ângela, then the Casal rows apolo and
    // Zeus, then the Postura. A plain byte comparison would put Zeus before apolo. Lower-cased,
    // "à" comes before "â" by code point, which puts 8 before 4.
    std::vector<SearchResult> results = {
        make("Postura", 1, "Postura #2 • A × B"),
        make("Ave", 2, "zeca"),
        make("Casal", 3, "Zeus × Hera"),
        make("Ave", 4, "Ângela"),
        make("Ave", 5, "bela"),
        make("Ave", 6, "Bela"),
        make("Casal", 7, "apolo × Íris"),
        make("Ave", 8, "àgata"),
    };
    order_results(results);
    std::vector<std::int64_t> ids;
    for (const auto& r : results) {
        ids.push_back(r.id);
    }
    // Equal titles keep the order they were found in (5 before 6); accented
    // letters sort after the plain ones, lower-cased.
    EXPECT_EQ(ids, (std::vector<std::int64_t>{5, 6, 2, 8, 4, 7, 3, 1}));
}

TEST(GlobalSearchTest, NumbersInTitlesSortAsNumbers) {
    auto make = [](const char* type, std::int64_t id, const char* title) {
        return SearchResult{type, id, title, "", "", "Abrir"};
    };
    // Compared character by character, #11 and #16 would come before #3, and "2024 10" before
    // "2024 9". Runs of digits have to compare as numbers, which gives 3, 11, 16, 31 and puts 9
    // before 10. The Ave rows still lead, because type outranks title.
    std::vector<SearchResult> results = {
        make("Postura", 11, "Postura #11 • A × B"),
        make("Postura", 16, "Postura #16 • A × B"),
        make("Postura", 3, "Postura #3 • A × B"),
        make("Postura", 31, "Postura #31 • A × B"),
        make("Ave", 102, "PT 2024 10"),
        make("Ave", 109, "PT 2024 9"),
    };
    order_results(results);
    std::vector<std::int64_t> ids;
    for (const auto& r : results) {
        ids.push_back(r.id);
    }
    EXPECT_EQ(ids, (std::vector<std::int64_t>{109, 102, 3, 11, 16, 31}));
}

// text is what the user types, field is the stored value it is looked for in.
struct LiteralCase {
    const char* text;
    const char* field;
    bool found;
};

class LiteralTextTest : public ::testing::TestWithParam<LiteralCase> {};

TEST_P(LiteralTextTest, FindsWhatTheTextLiterallySays) {
    const LiteralCase& c = GetParam();
    // The text goes in raw: trimming and folding are the job of LiteralText, not of its caller.
    EXPECT_EQ(LiteralText(c.text).found_in_any(std::string(c.field)), c.found)
        << "'" << c.text << "' in '" << c.field << "'";
}

// Matching ignores surrounding blanks, case and accents, the last in both directions: "leao" finds
// "Leão" and "ÁGATA" finds "agata". Percent, underscore, quote and backslash stand for themselves,
// so "l_t" does not find "lut", as it would in a LIKE pattern. An empty text is found even in an
// empty field, while "a" is not. The field must contain the whole text, so "lutino-x" is not found
// in "Lutino".
INSTANTIATE_TEST_SUITE_P(
    Cases, LiteralTextTest,
    ::testing::Values(LiteralCase{"lut", "Lutino", true}, LiteralCase{"  LUT ", "lutino", true},
                      LiteralCase{"", "", true}, LiteralCase{"a", "", false},
                      LiteralCase{"%", "50% Lutino", true}, LiteralCase{"%", "Lutino", false},
                      LiteralCase{"l_t", "lut", false}, LiteralCase{"o_x", "Lutino_X", true},
                      LiteralCase{"ã", "PÃO", true}, LiteralCase{"ão", "pão", true},
                      LiteralCase{"leao", "Leão", true}, LiteralCase{"LEÃO", "leão", true},
                      LiteralCase{"agata", "Ágata ópalo", true},
                      LiteralCase{"ÁGATA", "agata", true}, LiteralCase{"a", "Ágata", true},
                      LiteralCase{"pérola", "Lutino × Perola", true},
                      LiteralCase{"racao", "leão", false}, LiteralCase{"'", "D'Artagnan", true},
                      LiteralCase{"\\", "a\\b", true}, LiteralCase{"lutino-x", "Lutino", false}));

TEST(GlobalSearchTest, TheFilterIsReadTrimmedAndInLowerCase) {
    EXPECT_EQ(normalized_filter("  Histórico "), "histórico");
    EXPECT_EQ(normalized_filter("PRÓXIMA ECLOSÃO"), "próxima eclosão");
    EXPECT_EQ(normalized_filter(""), "todos");
    EXPECT_EQ(QUICK_FILTERS.size(), 7u);
}

// The search over a real species: what the services return, made literal.
class SpeciesSearchTest : public testing::ContextTest {
  protected:
    // Members are built before this body runs, so the species is created with the clock already
    // frozen. add_species also selects the species, which search_current_species depends on.
    SpeciesSearchTest() { add_species("Caturras"); }

    // Stores a bird in the selected species and returns its id. The optional id is dereferenced
    // unchecked, so a call presumes that the creation succeeds. An empty ring gives a bird without
    // one.
    std::int64_t add_bird(const std::string& name, const std::string& sex, const std::string& ring,
                          const std::string& mutation = "") {
        BirdData data = testing::bird_data(name, sex, ring);
        data.mutation_visual = mutation;
        return *ctx().bird_service().create_bird(data).id;
    }

    // Reduces each result to "type:title" and keeps the order of the service, so comparing the
    // vectors checks order as well as content.
    std::vector<std::string> titles(const std::string& query, const std::string& filter = "todos") {
        std::vector<std::string> out;
        for (const auto& r : ctx().global_search_service().search_current_species(query, filter)) {
            out.push_back(r.type + ":" + r.title);
        }
        return out;
    }

    // Holds the date at 10 June 2025 for the life of the fixture, so results do not depend on the
    // day of the run. The lay and sale dates used below lie before it.
    clock::FrozenClock clock_{2025, 6, 10};
};

TEST_F(SpeciesSearchTest, FindsBirdsPairsAndClutchesGroupedAndOrdered) {
    const auto zeus = add_bird("Zeus", "M", "PT-M-1", "Lutino");
    const auto hera = add_bird("hera", "F", "PT-F-1");
    add_bird("Apolo", "M", "");
    const auto pair = *ctx().pair_service().create_pair(testing::pair_input(zeus, hera)).id;
    ClutchInput clutch;
    clutch.pair_id = pair;
    clutch.lay_date = "2025-06-01";
    clutch.eggs = {EggInput{.lay_date = "2025-06-01"}};
    const auto clutch_id = *ctx().clutch_service().create_clutch(clutch).id;
    BirdData sold = testing::bird_data("Bela", "F", "PT-S-1");
    sold.status = "Vendida";
    sold.sale_price = "50";
    sold.sale_date = "2025-05-01";
    ctx().bird_service().create_bird(sold);

    // hera stands between Bela and Zeus because case is ignored. The clutch's id is assigned on
    // creation, so its title is built from the returned value.
    EXPECT_EQ(titles(""), (std::vector<std::string>{
                              "Ave:Apolo", "Ave:Bela", "Ave:hera", "Ave:Zeus", "Casal:Zeus × hera",
                              "Postura:Postura #" + std::to_string(clutch_id) + " • Zeus × hera"}));
    // Blanks and case in the typed text do not count. Pair and clutch are found through the name
    // of the male.
    EXPECT_EQ(titles("  zeus "),
              (std::vector<std::string>{
                  "Ave:Zeus", "Casal:Zeus × hera",
                  "Postura:Postura #" + std::to_string(clutch_id) + " • Zeus × hera"}));
    EXPECT_EQ(titles("", "histórico"), (std::vector<std::string>{"Ave:Bela"}));
    // Apolo is the one bird without a ring. Pair and clutch pass because this filter does not
    // apply to them.
    EXPECT_EQ(titles("", "sem anilha"),
              (std::vector<std::string>{
                  "Ave:Apolo", "Casal:Zeus × hera",
                  "Postura:Postura #" + std::to_string(clutch_id) + " • Zeus × hera"}));
}

// Without "%" and "_" a text finds exactly what the lists' own searches find.
TEST_F(SpeciesSearchTest, FindsWhatTheListsFindForTheSameText) {
    const auto zeus = add_bird("Zeus", "M", "PT-M-1", "Lutino");
    const auto hera = add_bird("Hera", "F", "PT-F-1", "Pérola");
    add_bird("ÉOLO", "M", "pt-x-9");
    BirdData sold = testing::bird_data("Lua", "F", "PT-S-1");
    sold.status = "Vendida";
    sold.sale_price = "50";
    sold.sale_date = "2025-05-01";
    sold.cites_name = "Nymphicus";
    ctx().bird_service().create_bird(sold);
    const auto pair = *ctx().pair_service().create_pair(testing::pair_input(zeus, hera)).id;
    ClutchInput clutch;
    clutch.pair_id = pair;
    clutch.reg_number = "REG-7";
    clutch.ninhada_no = "N2";
    ctx().clutch_service().create_clutch(clutch);

    // The queries vary case ("PT-F" and "pt"), accents ("eolo" for ÉOLO, "PÉROLA" for Pérola) and
    // field: "reg-7" and "n2" are values stored on the clutch. The empty text must list everything
    // on both sides.
    for (const std::string query : {"", "pt", "PT-F", "lu", "é", "É", "e", "eolo", "perola",
                                    "PÉROLA", "reg-7", "n2", "her", "x"}) {
        // The lists keep current and archived birds apart while the search returns both, so the
        // two lists are joined before the comparison.
        std::vector<std::int64_t> listed;
        for (const auto& b : ctx().bird_service().list_birds(query)) {
            listed.push_back(*b.id);
        }
        for (const auto& b : ctx().bird_service().list_archived_birds(query)) {
            listed.push_back(*b.id);
        }
        const auto pairs = ctx().pair_service().list_pairs(query);
        const auto clutches = ctx().clutch_service().list_clutches(query);

        std::vector<std::int64_t> found_birds;
        std::size_t found_pairs = 0;
        std::size_t found_clutches = 0;
        for (const auto& r : ctx().global_search_service().search_current_species(query, "todos")) {
            if (r.type == BIRD_TYPE) {
                found_birds.push_back(r.id);
            }
            // The comparison yields a bool, which adds 1 or 0 to the count.
            found_pairs += r.type == PAIR_TYPE;
            found_clutches += r.type == CLUTCH_TYPE;
        }
        // Sorting both sides by id takes order out of the comparison and leaves the question of
        // which birds are found. A bird returned twice would still show, since the vectors keep
        // duplicates.
        std::sort(listed.begin(), listed.end());
        std::sort(found_birds.begin(), found_birds.end());
        EXPECT_EQ(found_birds, listed) << query;
        // Pairs and clutches are compared by number alone, not by id.
        EXPECT_EQ(found_pairs, pairs.size()) << query;
        EXPECT_EQ(found_clutches, clutches.size()) << query;
    }
}

TEST_F(SpeciesSearchTest, ABirdsSearchRowHoldsWhatItsRecordHolds) {
    BirdData data = testing::bird_data("Zeus", "M", "PT-M-1");
    data.species = "Nymphicus hollandicus";
    data.mutation_visual = "Lutino";
    data.cites_name = "Caturra";
    ctx().bird_service().create_bird(data);
    // This bird has an empty ring, so the comparison below covers an empty value too.
    add_bird("Sem anilha", "F", "");
    const auto records = ctx().bird_service().list_birds();
    const auto rows = ctx().bird_service().list_bird_search_rows();
    // Ends the test on a mismatch, because the loop uses the row index on records as well.
    // Matching by index also requires both calls to return the birds in the same order.
    ASSERT_EQ(rows.size(), records.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].id, *records[i].id);
        EXPECT_EQ(rows[i].name, records[i].name);
        EXPECT_EQ(rows[i].ring_number, records[i].ring_number);
        EXPECT_EQ(rows[i].species, records[i].species);
        EXPECT_EQ(rows[i].mutation_visual, records[i].mutation_visual);
        EXPECT_EQ(rows[i].cites_name, records[i].cites_name);
        EXPECT_EQ(rows[i].status, records[i].status);
    }
    // Neither bird has been sold, so there is nothing archived to return.
    EXPECT_TRUE(ctx().bird_service().list_archived_bird_search_rows().empty());
}

TEST_F(SpeciesSearchTest, ATextFindsWhatItLiterallySays) {
    // Several records are near twins that tell literal text from a pattern. If underscore were a
    // wildcard, "o_x" would also find LutinoAX and "R_" would also find the ring RXX1; a percent
    // wildcard would find every bird.
    add_bird("50% Lutino", "M", "");
    add_bird("5 Lutino", "M", "");
    add_bird("Lutino_X", "F", "");
    add_bird("LutinoAX", "F", "");
    add_bird("D'Artagnan", "M", "PT\"1");
    add_bird("Back\\slash", "M", "");
    const auto male = add_bird("Pai", "M", "R_1");
    const auto female = add_bird("Mãe", "F", "RXX1");
    ctx().pair_service().create_pair(testing::pair_input(male, female));

    EXPECT_EQ(titles("%"), (std::vector<std::string>{"Ave:50% Lutino"}));
    EXPECT_EQ(titles("0% l"), (std::vector<std::string>{"Ave:50% Lutino"}));
    EXPECT_EQ(titles("o_x"), (std::vector<std::string>{"Ave:Lutino_X"}));
    // The ring R_1 belongs to Pai. His pair turns up too, because a pair is also searched by the
    // ring of its male.
    EXPECT_EQ(titles("R_"), (std::vector<std::string>{"Ave:Pai", "Casal:Pai × Mãe"}));
    EXPECT_EQ(titles("'"), (std::vector<std::string>{"Ave:D'Artagnan"}));
    EXPECT_EQ(titles("\""), (std::vector<std::string>{"Ave:D'Artagnan"}));
    EXPECT_EQ(titles("\\"), (std::vector<std::string>{"Ave:Back\\slash"}));
    // Text shaped like SQL is looked for as it stands, and no record contains it.
    EXPECT_TRUE(titles("' OR 1=1 --").empty());
    EXPECT_TRUE(titles("%' ; DROP TABLE birds; --").empty());
    // The four are 50% Lutino, 5 Lutino, Lutino_X and LutinoAX.
    EXPECT_EQ(titles("lutino").size(), 4u);  // the table is still there
}

}  // namespace
}  // namespace plumaris::search
