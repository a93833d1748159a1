/*
 * Tests the stock of rings, which are bought in batches: a text such as "FOP 4R27 26" followed by
 * a range of numbers. The first tests use free functions that place a ring in a batch, count
 * usage, find overlaps and check typed input. The service tests then store batches, birds and
 * clutches and follow the next free ring and the low-stock warning. Usage is worked out from the
 * rings that birds and eggs carry, so a ring written on either one is no longer offered.
 */
#include <gtest/gtest.h>

#include "domain/birds/bird_service.h"
#include "domain/clutches/clutch_service.h"
#include "domain/pairs/pair_service.h"
#include "domain/season/ring_batches.h"
#include "domain/season/ring_stock_service.h"
#include "support/message_of.h"
#include "support/records.h"
#include "support/test_support.h"
#include "util/clock.h"
#include "util/errors.h"

namespace plumaris::testing {
namespace {

// Builds a batch in memory. The first number doubles as the id, and the year stays 2025 unless a
// test passes another.
RingBatch batch(const std::string& prefix, std::int64_t first, std::int64_t last, int year = 2025) {
    RingBatch b;
    b.id = first;
    b.year = year;
    b.prefix = prefix;
    b.first_number = first;
    b.last_number = last;
    return b;
}

TEST(RingBatches, ARingBelongsToItsBatchWhateverItsBlanksAndCase) {
    const RingBatch fop = batch("FOP 4R27 26", 1, 100);
    // Case and blanks are dropped before comparing, tabs and the no-break space (bytes C2 A0)
    // included, and " 012 " reads as 12. That literal is split after \xA0 because a hex escape
    // would swallow the 4 that follows. Both ends of the range belong to the batch, so 1 and 100
    // are in while 0 and 101 are out. A ring with no number, or with a letter after it, is in no
    // batch.
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"FOP 4R27 26 12", 12},
        {"fop 4r27 26 12", 12},
        {"FOP4R2726 12", 12},
        {" FOP\t4R27 26 012 ", 12},
        {"FOP\xC2\xA0"
         "4R27 26 7",
         7},
        {"FOP 4R27 26 1", 1},      // the first ring
        {"FOP 4R27 26 100", 100},  // the last ring
        {"FOP 4R27 26 101", std::nullopt},
        {"FOP 4R27 26 0", std::nullopt},
        {"FOP 4R27 26", std::nullopt},
        {"FOP 4R27 26 12A", std::nullopt},
        {"FOP 4R27 25 12", std::nullopt},
        {"CBP 4R27 26 12", std::nullopt},
    };
    for (const auto& [ring, number] : cases) {
        EXPECT_EQ(season::number_in_batch(fop, ring), number) << ring;
    }
}

TEST(RingBatches, UsageCountsEachRingOnceAndTheLastRingLeavesNoneFree) {
    const RingBatch small = batch("FOP 4R27 26", 1, 3);
    // One ring typed twice, by a bird and by its egg, in two spellings.
    auto usage = season::usage_of(small, {"FOP 4R27 26 1", "fop4r2726 01", "OTHER 2"});
    // Both spellings are ring 1 and "OTHER 2" is not of this batch, so one of three rings is used
    // and number 2 is next.
    EXPECT_EQ(usage.used, 1);
    EXPECT_EQ(usage.free, 2);
    EXPECT_EQ(usage.next_free, 2);
    usage = season::usage_of(small, {"FOP 4R27 26 1", "FOP 4R27 26 2", "FOP 4R27 26 3"});
    EXPECT_EQ(usage.free, 0);
    // A full batch gives an empty optional, not a number past its end.
    EXPECT_EQ(usage.next_free, std::nullopt);
    // Ring 2 is taken, so the first batch yields 1 and 3 and the second goes on with 10. The limit
    // of 3 stops the list before 11.
    EXPECT_EQ(season::free_rings({small, batch("FOP 4R27 26", 10, 11)}, {"FOP 4R27 26 2"}, 3),
              (std::vector<std::string>{"FOP 4R27 26 1", "FOP 4R27 26 3", "FOP 4R27 26 10"}));
}

TEST(RingBatches, OverlapsNeedTheSameTextAndMeetingRanges) {
    const RingBatch stored = batch("FOP 4R27 26", 1, 100);
    // Ranges include both ends: 100 to 150 meets 1 to 100, while 101 to 150 does not. The text is
    // compared without blanks and case, and a different text rules out an overlap even for equal
    // numbers.
    const std::tuple<RingBatch, bool> cases[] = {
        {batch("FOP 4R27 26", 100, 150), true},  // shares the last ring
        {batch("fop4r27 26", 50, 60), true},     // inside, spelt otherwise
        {batch("FOP 4R27 26", 101, 150), false},
        {batch("FOP 4R27 25", 1, 100), false},
    };
    for (const auto& [other, overlap] : cases) {
        EXPECT_EQ(season::batches_overlap(stored, other), overlap)
            << other.prefix << " " << other.first_number;
    }
}

TEST(RingBatches, ABatchIsCheckedFieldByField) {
    using season::RingBatchInput;
    const std::vector<RingBatch> stored = {batch("FOP 4R27 26", 1, 100)};
    // Each input has one fault and must give the message of that field. The last row is valid by
    // itself but meets the stored batch in 90 to 100. Its year is 2026 and the stored one's is
    // 2025, so overlaps are refused across years.
    const std::pair<RingBatchInput, const char*> cases[] = {
        {{"1999", "", "FOP", "1", "10", "", "", ""}, "Ano: indica um ano entre 2000 e 2100."},
        {{"2026", "x", "FOP", "1", "10", "", "", ""},
         "Diâmetro: indica os milímetros da anilha (por exemplo 2,7)."},
        {{"2026", "", "  ", "1", "10", "", "", ""},
         "Texto antes do número: indica o que a anilha traz antes do número (por exemplo FOP "
         "4R27 26)."},
        {{"2026", "", "FOP", "10", "9", "", "", ""},
         "Números: indica o primeiro e o último número do lote, o último não inferior ao "
         "primeiro."},
        {{"2026", "", "FOP", "1", "10", "", "", "ontem"},
         "Data de compra: indica a data no formato AAAA-MM-DD."},
        {{"2026", "", "FOP 4R27 26", "90", "120", "", "", ""},
         "Este lote sobrepõe-se ao lote FOP 4R27 26 1 a 100 de 2025."},
    };
    for (const auto& [input, message] : cases) {
        EXPECT_EQ(message_of<ValidationError>([&] { season::checked_batch(input, 1, stored); }),
                  message);
    }
    // Numbers 101 to 200 start right after the stored batch and pass. The decimal comma is read as
    // 2.7, the text is trimmed, and the date is padded to 2026-01-05.
    const RingBatch ok = season::checked_batch(
        {"2026", "2,7", " FOP 4R27 26 ", "101", "200", "Azul", "FOP", "2026-1-5"}, 1, stored);
    EXPECT_EQ(ok.diameter_mm, 2.7);
    EXPECT_EQ(ok.prefix, "FOP 4R27 26");
    EXPECT_EQ(ok.bought_on, "2026-01-05");
}

class RingStockServiceTest : public ContextTest {
  protected:
    RingStockService& stock() { return ctx().ring_stock(); }
    // Fixes the year to 2026, which decides whose batches count as those of the year.
    clock::FrozenClock clock_{2026, 4, 2};
};

TEST_F(RingStockServiceTest, TheNextFreeRingOfTheYearSkipsThoseHeldByBirdsAndYoung) {
    add_species("Canários");
    EXPECT_TRUE(stock().free_rings_of_the_year().empty());
    stock().create_batch({"2025", "", "FOP 4R27 25", "1", "50", "", "", ""});
    stock().create_batch({"2026", "2,7", "FOP 4R27 26", "1", "3", "Azul", "FOP", ""});
    // Three rings are free, but the call without an argument returns just the next one. The 2025
    // batch has free rings too and is passed over because of its year.
    EXPECT_EQ(stock().free_rings_of_the_year(), std::vector<std::string>{"FOP 4R27 26 1"});

    BirdService& birds = ctx().bird_service();
    // The bird takes ring 1 in another spelling, and the egg below takes ring 2 as "002". That
    // leaves 3 as the next free ring.
    const auto male = *birds.create_bird(bird_data("Sol", "M", "fop4r2726 1")).id;
    const auto female = *birds.create_bird(bird_data("Lua", "F", "X-1")).id;
    const auto pair = *ctx().pair_service().create_pair(pair_input(male, female)).id;
    ClutchInput clutch;
    clutch.pair_id = pair;
    clutch.lay_date = "2026-03-10";
    EggInput egg;
    egg.hatch_date = "2026-03-23";
    egg.ring_number = "FOP 4R27 26 002";
    clutch.eggs = {egg};
    ctx().clutch_service().create_clutch(clutch);
    EXPECT_EQ(stock().free_rings_of_the_year(), std::vector<std::string>{"FOP 4R27 26 3"});

    const auto batches = stock().list_batches();
    // Ends the test here if a batch is missing, since the lines below index the list.
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].batch.year, 2026);  // the newest year first
    EXPECT_EQ(batches[0].used, 2);
    EXPECT_EQ(batches[0].free, 1);
    EXPECT_EQ(batches[1].free, 50);

    // A ring outside every batch is still a bird's ring.
    EXPECT_NO_THROW(birds.create_bird(bird_data("Comprado", "M", "BE 2019 77")));
}

TEST_F(RingStockServiceTest, TheWarningComesWhenTheYearHasFewerFreeRingsThanTheMinimum) {
    add_species("Canários");
    stock().create_batch({"2026", "", "FOP 4R27 26", "1", "10", "", "", ""});
    EXPECT_EQ(stock().stock_warning(), std::nullopt);  // no minimum set
    // The warning needs strictly fewer free rings than the minimum: 10 free against 10 gives none,
    // and the bird that takes ring 4 brings it down to 9.
    stock().set_stock_minimum("10");
    EXPECT_EQ(stock().stock_warning(), std::nullopt);  // 10 free: not fewer
    ctx().bird_service().create_bird(bird_data("Sol", "M", "FOP 4R27 26 4"));
    const auto warning = stock().stock_warning();
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->free, 9);
    EXPECT_THROW(stock().set_stock_minimum("-1"), ValidationError);
    // An empty text removes the minimum, and with it the warning, although there are still 9 free
    // rings.
    stock().set_stock_minimum("");
    EXPECT_EQ(stock().stock_warning(), std::nullopt);

    // Editing a batch onto another is refused; a batch of another species is not found.
    const auto other = stock().create_batch({"2026", "", "FOP 4R27 26", "11", "20", "", "", ""});
    // Moving the start from 11 to 5 would run into the batch 1 to 10.
    EXPECT_THROW(
        stock().update_batch(*other.id, {"2026", "", "FOP 4R27 26", "5", "20", "", "", ""}),
        ValidationError);
    // Adding a species also selects it, so the batch, which exists under Canários, is out of reach
    // for the delete.
    add_species("Caturras");
    EXPECT_THROW(stock().delete_batch(*other.id), NotFoundError);
}

}  // namespace
}  // namespace plumaris::testing
