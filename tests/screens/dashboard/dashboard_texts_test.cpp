/*
 * Checks the wording of the dashboard: success rates, the best and worst pair lines, the season
 * line, the ranking rows and the alert cards. The text functions are called directly on rows and
 * counts built by hand, so no window or database is opened. The last test walks its own table of
 * cards side by side with alerts::ALERT_FILTERS, which makes the order of the cards part of what
 * is checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "screens/dashboard/dashboard_texts.h"
#include "store/events.h"

namespace plumaris::dashboard {
namespace {

using alerts::AlertFilter;

// Losses are worked out here and never fall below zero: 8 eggs with 6 born give 2. The rate is
// taken as passed and not derived from eggs and born, so the caller keeps the three in step.
PairRankingRow ranked(std::int64_t id, const std::string& label, int eggs, int born, double rate,
                      int open = 0) {
    PairRankingRow row;
    row.pair_id = id;
    row.pair_label = label;
    row.eggs = eggs;
    row.born = born;
    row.losses = eggs > born ? eggs - born : 0;
    row.success_rate = rate;
    row.open_clutches = open;
    return row;
}

TEST(DashboardTexts, RatesShowOneDecimal) {
    // Rates arrive as percentages, not fractions: 75.0 stands for 75%. Whole numbers keep their
    // ".0".
    const std::pair<double, const char*> cases[] = {
        {75.0, "75.0%"}, {0.0, "0.0%"}, {33.3, "33.3%"}, {100.0, "100.0%"}, {66.7, "66.7%"},
    };
    for (const auto& [rate, text] : cases) {
        EXPECT_EQ(rate_text(rate), text) << rate;
    }
}

TEST(DashboardTexts, PairLinesNameThePairOrSayThereIsTooLittleData) {
    const auto best = ranked(3, "Zeus × Hera", 8, 6, 75.0);
    EXPECT_EQ(best_pair_line(best), "🔥 Melhor casal: #3 • Zeus × Hera • 75.0% (6/8)");
    EXPECT_EQ(worst_pair_line(ranked(9, "A × B", 4, 1, 25.0)),
              "⚠️ Pior casal: #9 • A × B • 25.0% (1/4)");
    // Without a pair the icon and title stay and the rest of the line is replaced.
    EXPECT_EQ(best_pair_line(std::nullopt), "🔥 Melhor casal: sem dados suficientes");
    EXPECT_EQ(worst_pair_line(std::nullopt), "⚠️ Pior casal: sem dados suficientes");
    EXPECT_EQ(season_line(2, 5), "Posturas ativas: 2 • Nascimentos recentes: 5");
}

TEST(DashboardTexts, RankingRowsOrTheirPlaceholder) {
    // An empty ranking still yields one row, with id 0 and a dash where the pair number would
    // stand.
    EXPECT_EQ(ranking_rows({}),
              (std::vector<TextRow>{
                  {0, {"—", "Sem dados de reprodução ainda", "0", "0", "0", "0.0%", "0"}}}));
    // Rows keep the order they are given in, 4 before 2. The fifth cell holds the losses, 8 - 6 =
    // 2, and a pair without eggs reads 0.0%.
    EXPECT_EQ(ranking_rows({ranked(4, "Zeus × Hera", 8, 6, 75.0, 1), ranked(2, "A × B", 0, 0, 0)}),
              (std::vector<TextRow>{{4, {"4", "Zeus × Hera", "8", "6", "2", "75.0%", "1"}},
                                    {2, {"2", "A × B", "0", "0", "0", "0.0%", "0"}}}));
}

TEST(DashboardTexts, EachCardShowsItsCountAndLeadsToItsFilteredModule) {
    // Nine different numbers, so a card that reads another card's count fails. They fill the
    // members by position: reordering AlertCounts changes which number each card expects.
    AlertCounts counts{1, 2, 3, 4, 5, 6, 7, 8, 9};
    struct Case {
        AlertFilter card;
        const char* title;
        int count;
        const char* module;
        const char* event;
        const char* filter;
    };
    const Case cases[] = {
        {AlertFilter::upcoming, "Eclosões próximas (posturas)", 1, "births",
         events::BIRTHS_ALERT_FILTER_REQUESTED, "upcoming"},
        {AlertFilter::overdue, "Atrasadas", 2, "births", events::BIRTHS_ALERT_FILTER_REQUESTED,
         "overdue"},
        {AlertFilter::pending_creation, "Filhos por criar", 3, "births",
         events::BIRTHS_ALERT_FILTER_REQUESTED, "pending_creation"},
        {AlertFilter::missing_sex, "Aves sem sexo", 4, "birds",
         events::BIRDS_ALERT_FILTER_REQUESTED, "missing_sex"},
        {AlertFilter::missing_ring, "Aves sem anilha", 5, "birds",
         events::BIRDS_ALERT_FILTER_REQUESTED, "missing_ring"},
        {AlertFilter::inactive_pairs, "Casais inativos", 6, "pairs",
         events::PAIRS_ALERT_FILTER_REQUESTED, "inactive_pairs"},
        {AlertFilter::low_success_pairs, "Baixo sucesso", 7, "pairs",
         events::PAIRS_ALERT_FILTER_REQUESTED, "low_success_pairs"},
        {AlertFilter::treatments_today, "Tratamentos hoje", 8, "health",
         events::HEALTH_ALERT_FILTER_REQUESTED, "treatments_today"},
        {AlertFilter::quarantines_ending, "Quarentenas a terminar", 9, "health",
         events::HEALTH_ALERT_FILTER_REQUESTED, "quarantines_ending"},
    };
    // Stops the test before the loop can index past the shorter array. A filter added to
    // ALERT_FILTERS needs its case here, at the same position.
    ASSERT_EQ(std::size(cases), std::size(alerts::ALERT_FILTERS));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(alerts::ALERT_FILTERS[i], c.card);
        // STREQ compares the characters; EXPECT_EQ on two const char* would compare addresses.
        EXPECT_STREQ(card_title(c.card), c.title);
        EXPECT_EQ(card_count(c.card, counts), c.count) << c.title;
        EXPECT_STREQ(card_action(c.card).module, c.module) << c.title;
        EXPECT_STREQ(card_action(c.card).filter_event, c.event) << c.title;
        EXPECT_STREQ(card_action(c.card).filter, c.filter) << c.title;
    }
}

}  // namespace
}  // namespace plumaris::dashboard
