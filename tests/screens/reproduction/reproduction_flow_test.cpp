#include <gtest/gtest.h>

#include <SQLiteCpp/Database.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

#include "domain/clutches/clutch_rules.h"
#include "domain/collections/collection_service.h"
#include "reproduction_fixture.h"
#include "store/event_bus.h"

namespace plumaris::testing {
namespace {

using ui::ReproductionView;

class ReproductionFlowTest : public ReproductionTest {
  protected:
    // Five pairs, newest last:
    //   top    7 of 10 born, births in its open clutch laid 20 days ago (a likely hatch);
    //   near   9 of 13 born (69 %), its open clutch laid 10 days ago;
    //   late   an open clutch of 4 eggs laid 40 days ago, none hatched (overdue);
    //   fresh  formed without clutches (idle);
    //   ended  ended, its closed clutch laid 22 days ago (the newest pair).
    // The eggs of the open clutches that did not hatch are infertile, so lost:
    // eggs still incubating would be neither born nor lost.
    void build_aviary() {
        top_ = new_pair("top");
        add_clutch(top_, 60, 4, 1, true);
        add_clutch(top_, 20, hatched_and_infertile(20, 3, 2));
        near_ = new_pair("near");
        add_clutch(near_, 50, 6, 2, true);
        add_clutch(near_, 10, hatched_and_infertile(10, 3, 2));
        late_ = new_pair("late");
        late_clutch_ = add_clutch(late_, 40, 0, 4);
        fresh_ = new_pair("fresh");
        ended_ = new_pair("ended");
        ended_clutch_ = add_clutch(ended_, 22, 0, 2, true);
        ctx().pair_service().terminate_pair(ended_, "2025-06-01");
    }

    std::vector<EggInput> hatched_and_infertile(int days_ago, int born, int infertile) const {
        std::vector<EggInput> eggs;
        for (int i = 0; i < born; ++i) {
            eggs.push_back(EggInput{.hatch_date = days_before_today(std::max(days_ago - 18, 0)),
                                    .egg_status = "Fecundado"});
        }
        for (int i = 0; i < infertile; ++i) {
            eggs.push_back(EggInput{.egg_status = "Não fecundado"});
        }
        return eggs;
    }

    void click(const char* name) {
        auto* button = view_->findChild<QPushButton*>(QLatin1String(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void click_banner() {
        QTest::mouseClick(view_->findChild<QWidget*>(QStringLiteral("reproduction.banner")),
                          Qt::LeftButton);
    }
    QString label(const char* name) const {
        return view_->findChild<QLabel*>(QLatin1String(name))->text();
    }
    std::string expected_hatch(int days_ago) const {
        return clutch_rules::add_days(days_before_today(days_ago), 18);
    }

    std::int64_t top_ = 0, near_ = 0, late_ = 0, fresh_ = 0, ended_ = 0;
    std::int64_t late_clutch_ = 0, ended_clutch_ = 0;
};

TEST_F(ReproductionFlowTest, AllPairsShowTheirFiguresOverdueFirstThenByRate) {
    build_aviary();
    ReproductionView& view = open();

    EXPECT_EQ(pair_ids(), (std::vector<std::int64_t>{late_, top_, near_, ended_, fresh_}));
    EXPECT_EQ(column(0), (QStringList{"M late × F late", "M top × F top", "M near × F near",
                                      "M ended × F ended", "M fresh × F fresh"}));
    EXPECT_EQ(column(1),
              (QStringList{"🟡 À espera de eclosão", "🟢 Com nascimentos",
                           "🟢 Com nascimentos", "⚪ Histórico / fechado", "⚪ Sem posturas"}));
    // The last birth, else the next hatch (of a closed clutch too), else "-".
    const auto date = [](const std::string& text) { return QString::fromStdString(text); };
    EXPECT_EQ(column(2), (QStringList{date(expected_hatch(40)), date(days_before_today(2)),
                                      date(TODAY), date(expected_hatch(22)), "-"}));
    EXPECT_EQ(column(3), (QStringList{"[          ] 0%", "[■■■■■■■   ] 70%", "[■■■■■■    ] 69%",
                                      "[          ] 0%", "[          ] 0%"}));
    // Only the eggs that hold data count, not the eight slots of each clutch.
    EXPECT_EQ(column(4), (QStringList{"4", "10", "13", "2", "0"}));
    EXPECT_EQ(column(5), (QStringList{"0", "7", "9", "0", "0"}));
    EXPECT_EQ(column(6), (QStringList{"0", "7", "9", "0", "0"}));
    EXPECT_EQ(column(7), (QStringList{"4", "3", "4", "2", "0"}));
    EXPECT_EQ(view.statistics(), "Casais: 5 • Ovos: 29 • Nascidos: 16 • Sucesso global: 55%");

    // The newest active pair with a likely hatch names the banner: an ended pair
    // lays no more, so its clutch of 22 days ago is no alert.
    EXPECT_EQ(view.alert_text(),
              QStringLiteral("🐣 Eclosão provável — Casal %1 • clicar para abrir").arg(top_));
    EXPECT_EQ(view.alert_level(), "warning");

    // The first row is selected, with its summary and timeline.
    EXPECT_EQ(view.selected_pair(), late_);
    EXPECT_EQ(view.summary(), (reproduction::PairSummary{
                                  "Casal: M late × F late", "Estado: 🟡 À espera de eclosão",
                                  "Última atividade: " + expected_hatch(40), "Posturas: 1"}));
    const std::string lay = days_before_today(40);
    EXPECT_EQ(view.timeline().toStdString(),
              "❤️ Casal criado: 2025-01-01 • período: 2025-01-01 → em curso\n🥚 " + lay +
                  " — postura #" + std::to_string(late_clutch_) +
                  " • ovos 4 • férteis 0 • nascidos 0 • perdas 4");

    // Choosing another row shows that pair.
    ASSERT_TRUE(view.select_pair(ended_));
    EXPECT_EQ(view.summary().state, "Estado: ⚪ Histórico / fechado");
    EXPECT_EQ(view.timeline().toStdString(),
              "❤️ Casal criado: 2025-01-01 • período: 2025-01-01 → 2025-06-01\n🥚 " +
                  days_before_today(22) + " — postura #" + std::to_string(ended_clutch_) +
                  " • ovos 2 • férteis 0 • nascidos 0 • perdas 2");
}

TEST_F(ReproductionFlowTest, EachFilterKeepsItsRowsAndCountsEveryActivePair) {
    build_aviary();
    ReproductionView& view = open();
    const QString active_stats = "Casais: 4 • Ovos: 27 • Nascidos: 16 • Sucesso global: 59%";
    struct Case {
        const char* button;
        std::vector<std::int64_t> rows;
    };
    const std::vector<Case> cases{
        {"reproduction.filter.active", {top_, near_}},
        {"reproduction.filter.top", {top_}},
        {"reproduction.filter.alerts", {late_, top_}},
        // The dashboard's idle rule: "late" has an open clutch laid 40 days ago.
        {"reproduction.filter.idle", {fresh_}},
    };
    for (const auto& c : cases) {
        click(c.button);
        EXPECT_EQ(pair_ids(), c.rows) << c.button;
        // The filter in force stands out.
        for (const char* other :
             {"reproduction.filter.all", "reproduction.filter.active", "reproduction.filter.top",
              "reproduction.filter.alerts", "reproduction.filter.idle"}) {
            EXPECT_EQ(view.findChild<QPushButton*>(QLatin1String(other))->property("role"),
                      std::string_view(other) == c.button ? "primary" : "secondary")
                << other;
        }
        EXPECT_EQ(view.statistics(), active_stats) << c.button;
        EXPECT_EQ(controller_->banner_pair(), top_) << c.button;
    }

    click("reproduction.filter.all");
    EXPECT_EQ(pair_ids().size(), 5u);
    EXPECT_EQ(view.selected_pair(), late_);
}

TEST_F(ReproductionFlowTest, TheBannerOpensItsPairAndSelectsItWhenShown) {
    build_aviary();
    ReproductionView& view = open();
    EventRecorder events(ctx().event_bus(), {events::OPEN_BIRTHS_FOR_PAIR});

    // Under "Sem atividade" the banner's pair is not shown: the click only opens it.
    click("reproduction.filter.idle");
    click_banner();
    ASSERT_EQ(events.payloads().size(), 1u);
    EXPECT_EQ(std::get<std::int64_t>(events.payloads()[0]), top_);
    EXPECT_EQ(view.selected_pair(), fresh_);

    // Under "Ativos" it is shown, and selected.
    click("reproduction.filter.active");
    ASSERT_TRUE(view.select_pair(near_));
    click_banner();
    ASSERT_EQ(events.payloads().size(), 2u);
    EXPECT_EQ(std::get<std::int64_t>(events.payloads()[1]), top_);
    EXPECT_EQ(view.selected_pair(), top_);

    click("reproduction.filter.all");
    ASSERT_TRUE(view.select_pair(near_));
    click_banner();
    EXPECT_EQ(view.selected_pair(), top_);
    EXPECT_EQ(view.summary().pair, "Casal: M top × F top");
    // The banner answers Return as well, once reached with the keyboard.
    auto* banner = view.findChild<QWidget*>(QStringLiteral("reproduction.banner"));
    QTest::keyClick(banner, Qt::Key_Return);
    EXPECT_EQ(events.payloads().size(), 4u);
}

TEST_F(ReproductionFlowTest, BannerLevelsFollowTheDaysAndClearWithoutAlert) {
    const auto pair = new_pair("only");
    const auto clutch = add_clutch(pair, 40, 0, 3);
    ReproductionView& view = open();
    EXPECT_EQ(
        view.alert_text(),
        QStringLiteral("⚠️ Postura atrasada — Casal %1 • clicar para abrir").arg(pair));
    EXPECT_EQ(view.alert_level(), "danger");
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("reproduction.banner_icon"))->text(), "🚨");

    // A clutch laid 30 days ago: no alert, and the banner no longer opens anything.
    ctx().clutch_service().delete_clutch(clutch);
    const auto newer = add_clutch(pair, 30, 0, 3);
    EXPECT_EQ(view.alert_text(), "Sem alertas ativos de reprodução.");
    EXPECT_EQ(view.alert_level(), "info");
    EXPECT_EQ(controller_->banner_pair(), std::nullopt);
    EventRecorder events(ctx().event_bus(), {events::OPEN_BIRTHS_FOR_PAIR});
    click_banner();
    EXPECT_TRUE(events.names().empty());

    // A later load that finds one makes it clickable again.
    ctx().clutch_service().delete_clutch(newer);
    add_clutch(pair, 19, 0, 3);
    EXPECT_EQ(view.alert_level(), "warning");
    click_banner();
    EXPECT_EQ(events.names().size(), 1u);

    // An unknown level looks like a warning.
    view.set_alert(QStringLiteral("x"), QStringLiteral("grave"));
    EXPECT_EQ(view.alert_level(), "warning");
    EXPECT_EQ(view.findChild<QLabel*>(QStringLiteral("reproduction.banner_icon"))->text(),
              "⚠️");
}

TEST_F(ReproductionFlowTest, ButtonsHandTheSelectedPairOver) {
    build_aviary();
    ReproductionView& view = open();
    EventRecorder events(
        ctx().event_bus(),
        {events::OPEN_BIRD_DETAILS, events::OPEN_BIRTHS_FOR_PAIR, events::SHOW_MODULE_REQUESTED});
    const Pair pair = *ctx().pair_service().get_pair(near_);
    ASSERT_TRUE(view.select_pair(near_));

    click("reproduction.open_male");
    click("reproduction.open_female");
    click("reproduction.open_pair");
    click("reproduction.new_clutch");
    QTreeView& table = view.table();
    const QRect row = table.visualRect(table.currentIndex());
    // A real double click arrives as a press, a release, then the double click.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, row.center());

    EXPECT_EQ(events.names(),
              (std::vector<std::string>{events::OPEN_BIRD_DETAILS, events::OPEN_BIRD_DETAILS,
                                        events::OPEN_BIRTHS_FOR_PAIR, events::OPEN_BIRTHS_FOR_PAIR,
                                        events::OPEN_BIRTHS_FOR_PAIR}));
    std::vector<std::int64_t> ids;
    for (const auto& payload : events.payloads()) {
        ids.push_back(std::get<std::int64_t>(payload));
    }
    EXPECT_EQ(ids, (std::vector<std::int64_t>{*pair.male_bird_id, *pair.female_bird_id, near_,
                                              near_, near_}));

    // With nothing selected (a species without pairs) the buttons do nothing.
    const auto other = ctx().collection_service().create_collection("Agapornis");
    ctx().set_current_collection(*other.id);
    ASSERT_TRUE(pair_ids().empty());
    events.clear();
    for (const char* name : {"reproduction.open_male", "reproduction.open_female",
                             "reproduction.open_pair", "reproduction.new_clutch"}) {
        click(name);
    }
    EXPECT_TRUE(events.names().empty());
}

TEST_F(ReproductionFlowTest, FollowsChangesMadeElsewhereKeepingFilterAndSelection) {
    build_aviary();
    ReproductionView& view = open();
    click("reproduction.filter.active");
    ASSERT_TRUE(view.select_pair(near_));

    // A clutch saved in the births module.
    add_clutch(fresh_, 2, 2, 0);
    EXPECT_EQ(controller_->mode(), reproduction::Mode::active);
    EXPECT_EQ(pair_ids(), (std::vector<std::int64_t>{fresh_, top_, near_}));
    EXPECT_EQ(view.selected_pair(), near_);
    EXPECT_EQ(view.summary().pair, "Casal: M near × F near");

    // A pair ended in the pairs module.
    ctx().pair_service().terminate_pair(near_);
    EXPECT_EQ(pair_ids(), (std::vector<std::int64_t>{fresh_, top_}));
    EXPECT_EQ(view.selected_pair(), fresh_);

    // Another species tab: its own pairs, none here.
    const auto other = ctx().collection_service().create_collection("Agapornis");
    ctx().set_current_collection(*other.id);
    EXPECT_TRUE(pair_ids().empty());
    EXPECT_EQ(view.statistics(), "Casais: 0 • Ovos: 0 • Nascidos: 0 • Sucesso global: 0%");
    ctx().set_current_collection(species_);
    EXPECT_EQ(pair_ids().size(), 2u);

    // A change no event announces shows when the module is shown again.
    ctx().db().transaction([&](SQLite::Database& conn) {
        conn.exec("UPDATE birds SET name = 'Rei' WHERE name = 'M top'");
    });
    view.hide();
    view.show();
    EXPECT_EQ(column(0).value(1), "Rei × F top");
}

TEST_F(ReproductionFlowTest, AFailedReloadIsShownHereAndTheOtherScreensStillRefresh) {
    build_aviary();
    ReproductionView& view = open();
    ASSERT_FALSE(pair_ids().empty());
    ctx().db().transaction(
        [](SQLite::Database& conn) { conn.exec("ALTER TABLE clutch_eggs RENAME TO hidden"); });
    int later_subscriber = 0;
    ctx().event_bus().subscribe(events::CLUTCH_CHANGED,
                                [&](const EventPayload&) { ++later_subscriber; });

    EXPECT_NO_THROW(ctx().event_bus().emit(events::CLUTCH_CHANGED));
    EXPECT_EQ(later_subscriber, 1);
    EXPECT_TRUE(view.status().startsWith("⚠️ Não foi possível atualizar a reprodução: "))
        << view.status().toStdString();
    EXPECT_TRUE(view.findChild<QLabel*>(QStringLiteral("reproduction.status"))->isVisible());
    // Pairs that could not be listed leave an empty table, not yesterday's rows.
    EXPECT_TRUE(pair_ids().empty());
    EXPECT_EQ(view.timeline(), "Sem casais para mostrar.");
    EXPECT_TRUE(ui_.shown().empty());

    ctx().db().transaction(
        [](SQLite::Database& conn) { conn.exec("ALTER TABLE hidden RENAME TO clutch_eggs"); });
    click("reproduction.filter.all");
    EXPECT_EQ(view.status(), "");
    EXPECT_FALSE(view.findChild<QLabel*>(QStringLiteral("reproduction.status"))->isVisible());
}

TEST_F(ReproductionFlowTest, WithoutASpeciesEveryModeIsEmpty) {
    build_aviary();
    ctx().set_current_collection(std::nullopt);
    ReproductionView& view = open();
    for (const char* button :
         {"reproduction.filter.all", "reproduction.filter.active", "reproduction.filter.top",
          "reproduction.filter.alerts", "reproduction.filter.idle"}) {
        click(button);
        EXPECT_TRUE(pair_ids().empty()) << button;
        EXPECT_EQ(view.timeline(), "Sem casais para mostrar.") << button;
        EXPECT_EQ(view.alert_text(), "Sem alertas ativos de reprodução.");
    }
    EXPECT_EQ(view.status(), "");
}

TEST_F(ReproductionFlowTest, TimelineListsTheEightLatestClutchesWithTheirOwnEggs) {
    const auto pair = new_pair("busy");
    std::vector<std::int64_t> clutches;
    for (int i = 0; i < 9; ++i) {
        // Oldest first; each one holds i % 4 + 1 eggs, one of them marked fertile.
        std::vector<EggInput> list(static_cast<std::size_t>(i % 4), laid_egg());
        list.push_back(EggInput{.egg_status = "Fecundado"});
        clutches.push_back(add_clutch(pair, 200 - 20 * i, list, true));
    }
    ReproductionView& view = open();
    const QStringList lines = view.timeline().split('\n');
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0], "❤️ Casal criado: 2025-01-01 • período: 2025-01-01 → em curso");
    EXPECT_EQ(lines[1].toStdString(), "🥚 " + days_before_today(40) + " — postura #" +
                                          std::to_string(clutches[8]) +
                                          " • ovos 1 • férteis 1 • nascidos 0 • perdas 1");
    EXPECT_TRUE(lines[8].contains(QStringLiteral("postura #%1 •").arg(clutches[1])));
    EXPECT_EQ(view.summary().clutches, "Posturas: 9");
    EXPECT_EQ(column(4), QStringList{"21"});
    EXPECT_EQ(column(5), QStringList{"9"});
}

}  // namespace
}  // namespace plumaris::testing
