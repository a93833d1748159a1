/*
 * Checks the rules behind the reproduction screen by calling plain functions on hand-built values,
 * with no database, service or widget involved. Percentages, alert levels and egg counts are
 * tested on their own first, then the row order, filters and banner that rest on them, and finally
 * the statistics and timeline texts. Many tests loop over a table of cases and stream the input,
 * so a failure names its case. The tests share no mutable state: they have in common a fixed day
 * and the small builders for clutches, eggs and rows. Expected texts are compared character by
 * character, so a change of wording or spacing must be made here too.
 */
#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "screens/reproduction/reproduction_overview.h"
#include "screens/reproduction/reproduction_rules.h"

namespace plumaris::reproduction {
namespace {

// Passed in as the current day, so that day counts do not depend on when the tests run. The lay
// and due dates below are chosen around it: moving it shifts the boundary cases.
constexpr const char* TODAY = "2025-06-10";

TEST(ReproductionRules, WholePercentRoundsAnExactHalfToEven) {
    struct Case {
        int born, eggs, percent;
    };
    // The exact halves show the rounding: 5/8 is 62.5 and gives 62, 3/8 is 37.5 and gives 38,
    // 1/200 is 0.5 and gives 0. Rounding halves up would break the first and the last of these.
    // 0/0 must give 0 rather than divide by zero.
    const Case cases[] = {
        {5, 8, 62},  {3, 8, 38},  {1, 8, 12},    {7, 8, 88},  {1, 40, 2}, {3, 40, 8},
        {7, 10, 70}, {2, 3, 67},  {1, 3, 33},    {0, 5, 0},   {0, 0, 0},  {4, 4, 100},
        {1, 200, 0}, {3, 200, 2}, {69, 100, 69}, {9, 10, 90},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(whole_percent(c.born, c.eggs), c.percent) << c.born << "/" << c.eggs;
    }
}

TEST(ReproductionRules, ProgressTextFillsOneSquarePerWholeTen) {
    // The bar drops the units, so 69 fills six squares and 5 fills none. Its length is held
    // between 0 and 10 squares, while the number is printed as given: -4 has an empty bar and 130
    // a full one.
    const std::pair<int, const char*> cases[] = {
        {70, "[■■■■■■■   ] 70%"},   {69, "[■■■■■■    ] 69%"}, {0, "[          ] 0%"},
        {100, "[■■■■■■■■■■] 100%"}, {5, "[          ] 5%"},   {-4, "[          ] -4%"},
        {130, "[■■■■■■■■■■] 130%"},
    };
    for (const auto& [success, text] : cases) {
        EXPECT_EQ(progress_text(success), text) << success;
    }
}

TEST(ReproductionRules, AlertLevelByDaysSinceTheLastClutch) {
    // Each limit is tested from both sides: a warning runs from day 18 to day 25, and danger
    // starts at day 36. Days 26 to 35 are a quiet gap between the two, so the level does not
    // simply rise with the days. No date at all, or one in the future, gives no alert.
    const std::pair<std::optional<int>, AlertLevel> cases[] = {
        {std::nullopt, AlertLevel::none}, {-1, AlertLevel::none},    {0, AlertLevel::none},
        {17, AlertLevel::none},           {18, AlertLevel::warning}, {25, AlertLevel::warning},
        {26, AlertLevel::none},           {35, AlertLevel::none},    {36, AlertLevel::danger},
        {400, AlertLevel::danger},
    };
    for (const auto& [days, level] : cases) {
        // The -999 only labels the case without a day count in a failure message; the function
        // itself receives the empty optional.
        EXPECT_EQ(level_for_days(days), level) << days.value_or(-999);
    }
}

// Builds a clutch without eggs, enough for the rules that look at dates. Tests that need eggs or a
// closed clutch set them on the result.
Clutch laid(std::int64_t id, const std::string& lay_date) {
    Clutch clutch;
    clutch.id = id;
    clutch.lay_date = lay_date;
    return clutch;
}

TEST(ReproductionRules, TheLastClutchIsTheGreatestLayDateTextAndOnlyADateCounts) {
    struct Case {
        std::vector<std::string> lay_dates;  // newest clutch first
        AlertLevel level;
    };
    // The greatest text is picked first and read as a date afterwards. "junho" sorts above
    // "2025-04-01" because letters come after digits, and since it is no date there is no alert,
    // although the other clutch alone would be 70 days old and overdue.
    const Case cases[] = {
        {{}, AlertLevel::none},
        {{"2025-05-23"}, AlertLevel::warning},                // 18 days
        {{"2025-05-16"}, AlertLevel::warning},                // 25 days
        {{"2025-05-15"}, AlertLevel::none},                   // 26 days
        {{"2025-05-05"}, AlertLevel::danger},                 // 36 days
        {{"2025-06-11"}, AlertLevel::none},                   // tomorrow
        {{"2025-04-01", "2025-05-20"}, AlertLevel::warning},  // the later one, whatever the order
        {{"", "2025-04-01"}, AlertLevel::danger},             // an empty date is the least
        {{"junho", "2025-04-01"}, AlertLevel::none},          // a text above every date
        {{"2025-5-20"}, AlertLevel::warning},                 // one-digit month still a date
    };
    for (const auto& c : cases) {
        std::vector<Clutch> clutches;
        for (std::size_t i = 0; i < c.lay_dates.size(); ++i) {
            // Ids fall from 100 as the index grows, which matches the newest-first order of the
            // table.
            clutches.push_back(laid(static_cast<std::int64_t>(100 - i), c.lay_dates[i]));
        }
        EXPECT_EQ(alert_level(clutches, TODAY), c.level)
            << (c.lay_dates.empty() ? "none" : c.lay_dates.front());
    }
}

// An egg with the fields the overview reads.
ClutchEgg egg(const std::string& lay_date, const std::string& hatch_date = "",
              const std::string& egg_status = "") {
    // The expected hatch date and the notes keep their defaults; a test that needs one sets it on
    // the egg after adding it.
    ClutchEgg e;
    e.lay_date = lay_date;
    e.hatch_date = hatch_date;
    e.egg_status = egg_status;
    return e;
}

// The figures in EggCounts are eggs, fertile, born and awaited, in that order. The first five eggs
// count, and the infertile one is the only one of them not fertile. The empty slot, the egg with
// just an expected date and the one with just a note add nothing. Losses are then 5 - 1 born - 0
// awaited = 4.
TEST(ReproductionRules, OnlyEggsHoldingDataCountAndHatchedOnesAreFertile) {
    Clutch clutch;
    clutch.eggs = {
        egg("2025-05-01", "2025-05-19"),         // fertile, born
        egg("2025-05-01", "", "Fecundado"),      // fertile
        egg("2025-05-01", "", " FÉRTIL "),       // fertile
        egg("2025-05-01", "", "Não fecundado"),  // counted only
        egg("", "", "fertile"),                  // fertile
        egg(""),                                 // an empty slot
    };
    clutch.eggs.push_back(egg(""));
    clutch.eggs.back().expected_hatch_date = "2025-05-19";  // an expected date alone is no egg
    clutch.eggs.push_back(egg(""));
    clutch.eggs.back().notes = "vazio";
    clutch.is_closed = 1;  // nothing awaited: every egg not born is lost

    EXPECT_EQ(count_eggs(clutch, TODAY), (EggCounts{5, 4, 1, 0}));
    EXPECT_EQ(count_eggs(clutch, TODAY).losses(), 4);
    EXPECT_EQ(count_eggs(Clutch{}), (EggCounts{}));
    // Case, accents and surrounding blanks are ignored, but the whole text must match. A search
    // inside the text would wrongly accept "Não fecundado", which contains a fertile word.
    for (const char* word : {"fertil", "Fértil", "FECUNDADO", "Fertile", "  fecundado\t"}) {
        EXPECT_TRUE(is_fertile_status(word)) << word;
    }
    for (const char* word : {"", "Não fecundado", "Vazio", "fértil?", "fecund"}) {
        EXPECT_FALSE(is_fertile_status(word)) << word;
    }
}

// Eggs still awaited in an open clutch are neither born nor lost, and stay out
// of the success: the clutch figures' rule, up to three days past the due day.
TEST(ReproductionRules, AwaitedEggsAreNeitherBornNorLost) {
    struct Case {
        const char* what;
        std::string lay, expected, egg_status;
        int awaited;
    };
    // The day limit is inclusive: an egg due on 7 June is three days late and still awaited, one
    // due on 6 June is not. Without an expected date the lay date decides, so an egg laid in
    // January is no longer awaited. An infertile egg is not awaited however recent it is.
    const Case cases[] = {
        {"laid yesterday", "2025-06-09", "", "", 1},
        {"due three days ago", "2025-05-20", "2025-06-07", "Fecundado", 1},
        {"due four days ago", "2025-05-19", "2025-06-06", "Fecundado", 0},
        {"due by its lay date long ago", "2025-01-05", "", "", 0},
        {"infertile", "2025-06-09", "", "Não fecundado", 0},
    };
    for (const auto& c : cases) {
        Clutch clutch;
        // The first egg has hatched and the second is the one under test. That is why the known
        // eggs are 2 less the awaited one, and the losses 1 less it.
        clutch.eggs = {egg("2025-05-01", "2025-05-19"), egg(c.lay, "", c.egg_status)};
        clutch.eggs.back().expected_hatch_date = c.expected;
        const EggCounts counts = count_eggs(clutch, TODAY);
        EXPECT_EQ(counts.awaited, c.awaited) << c.what;
        EXPECT_EQ(counts.losses(), 1 - c.awaited) << c.what;
        EXPECT_EQ(counts.known(), 2 - c.awaited) << c.what;
        // Closing the clutch ends the waiting, so the second egg is lost in each case, even one
        // laid yesterday.
        clutch.is_closed = 1;
        EXPECT_EQ(count_eggs(clutch, TODAY).losses(), 1) << c.what << ", closed";
    }
}

TEST(ReproductionRules, ToneGivesIconAndStateClass) {
    // Tones outside the first three fall back to the white icon with the yellow class. "red" is a
    // class name and not a tone, so it falls back as well.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"success", "🟢", "green"}, {"warning", "🟡", "yellow"}, {"danger", "🔴", "red"},
        {"neutral", "⚪", "yellow"},   {"red", "⚪", "yellow"},        {"", "⚪", "yellow"},
    };
    for (const auto& [tone, icon, tag] : cases) {
        // The look holds C strings, so the characters are compared; EXPECT_EQ would compare their
        // addresses.
        EXPECT_STREQ(tone_look(tone).icon, icon) << tone;
        EXPECT_STREQ(tone_look(tone).tag, tag) << tone;
    }
}

TEST(ReproductionRules, BannerPrefersTheFirstLikelyHatchThenTheFirstOverdueClutch) {
    using L = AlertLevel;
    const Banner hatch7{7, "🐣 Eclosão provável — Casal 7 • clicar para abrir", "warning"};
    const Banner late9{9, "⚠️ Postura atrasada — Casal 9 • clicar para abrir", "danger"};
    const Banner none{std::nullopt, "Sem alertas ativos de reprodução.", "info"};
    // A likely hatch wins even when an overdue clutch stands before it in the list. Among pairs of
    // the same level the first one listed wins, so 7 is named and not 5, and the caller's order
    // matters.
    EXPECT_EQ(choose_banner({{9, L::danger}, {7, L::warning}, {5, L::warning}}), hatch7);
    EXPECT_EQ(choose_banner({{3, L::none}, {9, L::danger}, {4, L::danger}}), late9);
    EXPECT_EQ(choose_banner({{3, L::none}}), none);
    EXPECT_EQ(choose_banner({}), none);
}

// Builds a row directly, without deriving its figures from clutches: success is taken as given and
// need not agree with born and eggs. Fertile is set equal to born, and awaited stays zero.
PairRow row(std::int64_t id, int success, int born, int eggs, AlertLevel level = AlertLevel::none,
            const char* tag = "yellow", bool idle = false) {
    PairRow r;
    r.pair_id = id;
    r.success = success;
    r.counts = {eggs, born, born};
    r.alert_level = level;
    r.tag = tag;
    r.idle = idle;
    return r;
}

std::vector<std::int64_t> ids(const std::vector<PairRow>& rows) {
    std::vector<std::int64_t> out;
    for (const auto& r : rows) {
        out.push_back(r.pair_id);
    }
    return out;
}

TEST(ReproductionRules, RowsPutOverdueClutchesFirstThenTheBestRates) {
    std::vector<PairRow> rows{
        row(1, 50, 2, 4),
        row(2, 50, 3, 6),
        row(3, 10, 1, 10, AlertLevel::danger),
        row(4, 50, 3, 6),  // equal to 2 in every key: stays after it
        row(5, 90, 9, 10, AlertLevel::warning),
        row(6, 50, 3, 7),
        row(7, 0, 0, 0, AlertLevel::danger),
    };
    // Danger comes first, then higher success, more born and more eggs. A warning gives no
    // priority: 5 leads the rest through its 90%. Row 6 passes 2 by having seven eggs against six,
    // and the tie between 2 and 4 needs a stable sort.
    sort_rows(rows);
    EXPECT_EQ(ids(rows), (std::vector<std::int64_t>{3, 7, 5, 6, 2, 4, 1}));
}

// An ended pair lays no more: its old clutches raise no timing alert, so it is
// neither put first nor named by the banner.
TEST(ReproductionRules, AnEndedPairRaisesNoAlertAndIsNotPutFirst) {
    Pair ended;
    ended.id = 1;
    ended.is_active = 0;
    Pair active;
    active.id = 2;
    active.is_active = 1;
    std::unordered_map<std::int64_t, PairBreeding> breeding;
    breeding[1].clutches = {laid(11, "2025-05-01")};  // 40 days ago: overdue
    breeding[2].clutches = {laid(12, "2025-06-05")};  // 5 days ago: no alert
    // This egg gives pair 2 one counted egg against none for pair 1. Both stand at 0% with nothing
    // born, so without it the tie would leave the ended pair first, in input order.
    breeding[2].clutches[0].eggs = {egg("2025-06-05", "", "Fecundado")};
    breeding[1].clutches[0].is_closed = 1;
    const Overview overview = build_overview({ended, active}, breeding, Mode::all, TODAY);
    ASSERT_EQ(overview.rows.size(), 2u);
    EXPECT_EQ(overview.rows[0].pair_id, 2);
    EXPECT_EQ(overview.rows[1].alert_level, AlertLevel::none);
    EXPECT_FALSE(overview.banner.pair_id);
    active.is_active = 1;
    // Its clutch is still closed here, so the alert depends on the pair being active and on the
    // lay date, not on the clutch being open.
    ended.is_active = 1;  // the same pair active: its overdue clutch comes first
    EXPECT_EQ(build_overview({ended, active}, breeding, Mode::all, TODAY).rows[0].pair_id, 1);
}

TEST(ReproductionRules, EachModeKeepsItsOwnRows) {
    // 70 and 69 lie on either side of the limit for the top filter, which includes 70.
    const PairRow green = row(1, 70, 7, 10, AlertLevel::none, "green");
    const PairRow sixty_nine = row(2, 69, 0, 0, AlertLevel::warning, "yellow");
    // "Sem atividade" keeps the pairs the idle rule names, whatever their state's colour.
    const PairRow red = row(3, 0, 0, 4, AlertLevel::danger, "red", true);
    EXPECT_FALSE(mode_keeps(Mode::idle, row(4, 0, 0, 4, AlertLevel::none, "red")));
    struct Case {
        Mode mode;
        bool green, sixty_nine, red;
    };
    const Case cases[] = {
        {Mode::all, true, true, true},    {Mode::active, true, false, false},
        {Mode::top, true, false, false},  {Mode::alerts, false, true, true},
        {Mode::idle, false, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mode_keeps(c.mode, green), c.green) << static_cast<int>(c.mode);
        EXPECT_EQ(mode_keeps(c.mode, sixty_nine), c.sixty_nine) << static_cast<int>(c.mode);
        EXPECT_EQ(mode_keeps(c.mode, red), c.red) << static_cast<int>(c.mode);
    }
}

TEST(ReproductionRules, LabelsAndLastEventFallBackInTurn) {
    Pair pair;
    pair.male_bird_id = 12;
    pair.female_bird_id = 13;
    pair.female_name = "Hera";
    // A missing or blank name is replaced by M or F and the bird's id, each side on its own.
    EXPECT_EQ(pair_label(pair), "M12 × Hera");
    pair.male_name = "Zeus";
    pair.female_name = "  ";
    EXPECT_EQ(pair_label(pair), "Zeus × F13");

    PairActivity activity;
    EXPECT_EQ(last_event(activity), "-");
    activity.last_clutch_date = "2025-01-02";
    EXPECT_EQ(last_event(activity), "2025-01-02");
    activity.next_hatch_date = "2025-06-20";
    EXPECT_EQ(last_event(activity), "2025-06-20");
    activity.last_birth_date = "2025-03-04";
    // The kind of event decides, not the latest date: the birth in March is shown although the
    // next hatch is in June.
    EXPECT_EQ(last_event(activity), "2025-03-04");
}

TEST(ReproductionRules, StatisticsCountEveryPairTheModeLooksAt) {
    Overview overview;
    overview.total_pairs = 3;
    overview.total_eggs = 8;
    overview.total_born = 5;
    overview.total_known = 8;
    EXPECT_EQ(overview.statistics_text(),
              "Casais: 3 • Ovos: 8 • Nascidos: 5 • Sucesso global: 62%");
    // The rate divides by the known eggs: 5/6 gives 83, where 5/8 gave 62. The egg total shown
    // stays at 8.
    overview.total_known = 6;  // two eggs still awaited
    EXPECT_EQ(overview.statistics_text(),
              "Casais: 3 • Ovos: 8 • Nascidos: 5 • Sucesso global: 83%");
    EXPECT_EQ(Overview{}.statistics_text(),
              "Casais: 0 • Ovos: 0 • Nascidos: 0 • Sucesso global: 0%");
}

TEST(ReproductionRules, TimelineStartsWithThePairAndListsTheEightLatestClutches) {
    Pair pair;
    pair.start_date = "2024-02-01";
    std::vector<Clutch> clutches;
    // Newest first as the service lists them; lay dates out of that order.
    for (int i = 1; i <= 10; ++i) {
        // The month is padded to two digits because lay dates are ordered as text; "2024-9" would
        // sort above "2024-10". Ids run against the dates here, so ordering by id would give a
        // different list.
        Clutch clutch =
            laid(100 - i, "2024-" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "-01");
        clutches.push_back(clutch);
    }
    // Without a date this clutch, #96, sorts below the dated ones. Ten clutches are ordered before
    // the cut to eight, so it and #99 of January drop out of the first text.
    clutches[3].lay_date = "";
    clutches[3].eggs = {egg("2024-04-01", "2024-04-20"), egg("", "", "Fecundado"), egg("")};
    clutches[3].is_closed = 1;  // its undated egg is lost, not awaited
    const std::string text = timeline_text(pair, clutches);
    const std::string expected =
        "❤️ Casal criado: 2024-02-01 • período: 2024-02-01 → em curso\n"
        "🥚 2024-10-01 — postura #90 • ovos 0 • férteis 0 • nascidos 0 • perdas 0\n"
        "🥚 2024-09-01 — postura #91 • ovos 0 • férteis 0 • nascidos 0 • perdas 0\n"
        "🥚 2024-08-01 — postura #92 • ovos 0 • férteis 0 • nascidos 0 • perdas 0\n"
        "🥚 2024-07-01 — postura #93 • ovos 0 • férteis 0 • nascidos 0 • perdas 0\n"
        "🥚 2024-06-01 — postura #94 • ovos 0 • férteis 0 • nascidos 0 • perdas 0\n"
        "🥚 2024-05-01 — postura #95 • ovos 0 • férteis 0 • nascidos 0 • perdas 0\n"
        "🥚 2024-03-01 — postura #97 • ovos 0 • férteis 0 • nascidos 0 • perdas 0\n"
        "🥚 2024-02-01 — postura #98 • ovos 0 • férteis 0 • nascidos 0 • perdas 0";
    EXPECT_EQ(text, expected);

    // The undated clutch comes last, with its counted eggs.
    clutches.resize(4);
    pair.start_date = "";
    pair.end_date = "2025-01-31";
    EXPECT_EQ(
        timeline_text(pair, clutches),
        "❤️ Casal criado: — • período: — → 2025-01-31\n"
        "🥚 2024-03-01 — postura #97 • ovos 0 • férteis 0 • nascidos 0 • perdas 0\n"
        "🥚 2024-02-01 — postura #98 • ovos 0 • férteis 0 • nascidos 0 • perdas 0\n"
        "🥚 2024-01-01 — postura #99 • ovos 0 • férteis 0 • nascidos 0 • perdas 0\n"
        "🥚 — — postura #96 • ovos 2 • férteis 2 • nascidos 1 • perdas 1");
    // Without a pair the heading line is left out and the clutches are still listed.
    EXPECT_EQ(
        timeline_text(std::nullopt, {clutches[0]}),
        "🥚 2024-01-01 — postura #99 • ovos 0 • férteis 0 • nascidos 0 • perdas 0");
    // Without clutches the fallback sentence replaces the whole text, heading included, even
    // though a pair is given.
    EXPECT_EQ(timeline_text(pair, {}), "Sem histórico de reprodução para este casal.");
}

}  // namespace
}  // namespace plumaris::reproduction
