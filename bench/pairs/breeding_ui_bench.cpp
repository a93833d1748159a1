// The pairs and clutches screens over the scale-10 demo aviary, through their
// real views offscreen: a refresh of "Casais" and of "Posturas / Filhos", opening
// a pair sheet, and one change of an egg row in the clutch form. Each beside its
// floor: one plain SELECT reading the same rows on a fresh connection.
#include <benchmark/benchmark.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QApplication>
#include <QLineEdit>
#include <functional>
#include <memory>

#include "bench_aviary.h"
#include "domain/clutches/breeding_figures.h"
#include "domain/clutches/clutch_service.h"
#include "domain/pairs/pair_service.h"
#include "screens/births/births_controller.h"
#include "screens/births/births_view.h"
#include "screens/pairs/dialogs/pair_details_controller.h"
#include "screens/pairs/dialogs/pair_details_dialog.h"
#include "screens/pairs/pairs_controller.h"
#include "screens/pairs/pairs_view.h"
#include "store/database.h"
#include "support/silent_interaction.h"
#include "support/type_key.h"
#include "ui/clutch_form/clutch_form_dialog.h"
#include "ui/statusbar.h"

namespace plumaris {
namespace {

// Builds the real views and controllers over one shared aviary and times what a user's action
// costs them. The aviary is a function-local static, made by whichever benchmark asks first and
// kept until the program ends. Screens reach it through its context, while the floors open their
// own SQLite connections on its database file. Both search benchmarks run through one checked
// loop, and the pair sheet and its floor work on the same pair. The QApplication in main must
// exist before any benchmark runs, as widgets need it.
bench::BenchAviary& aviary() {
    static bench::BenchAviary instance;
    return instance;
}

// Opens a connection on each call, so connecting and preparing are part of the floor's time. The
// SQL must hold one placeholder, for the species; rows are stepped and counted, with no column
// read.
std::int64_t floor_rows(const std::string& sql) {
    SQLite::Database conn(aviary().context().db().path().string());
    SQLite::Statement query(conn, sql);
    query.bind(1, aviary().species());
    std::int64_t rows = 0;
    while (query.executeStep()) {
        ++rows;
    }
    return rows;
}

void BM_PairsRefresh(benchmark::State& state) {
    bench::SilentInteraction interaction;
    ui::StatusBar statusbar(nullptr);
    ui::PairsView view(nullptr);
    ui::PairsController controller(view, aviary().context(), statusbar, interaction);
    controller.show_all();
    for (auto _ : state) {
        controller.refresh();
    }
    state.counters["rows"] = static_cast<double>(view.model().rowCount());
}

// The LEFT JOINs keep pairs without clutches and clutches without eggs. A pair with two clutches
// of three eggs gives six rows here, a pair with none gives one.
void BM_PairsRefreshFloor(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            floor_rows("SELECT p.*, c.*, e.* FROM pairs p LEFT JOIN clutches c ON c.pair_id = p.id "
                       "LEFT JOIN clutch_eggs e ON e.clutch_id = c.id WHERE p.collection_id = ?"));
    }
}

void BM_BirthsRefresh(benchmark::State& state) {
    bench::SilentInteraction interaction;
    ui::StatusBar statusbar(nullptr);
    ui::BirthsView view(nullptr);
    ui::BirthsController controller(view, aviary().context(), statusbar, interaction);
    for (auto _ : state) {
        controller.refresh();
    }
    state.counters["rows"] =
        static_cast<double>(view.active_model().rowCount() + view.history_model().rowCount());
}

void BM_BirthsRefreshFloor(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            floor_rows("SELECT c.*, e.* FROM clutches c LEFT JOIN clutch_eggs e ON "
                       "e.clutch_id = c.id WHERE c.collection_id = ?"));
    }
}

// The last key of a search: "l" typed, then "u" (names such as "Luna" and
// "Lúcia", and rings holding neither). The list is read for "l" before each key
// (`refresh`: a text set by the program is no edit and searches nothing);
// `shown` counts the rows it shows, and an iteration whose list does not show
// the rows of the text typed (`before`, `after`, as the services read them)
// fails the benchmark rather than time a key the list did not take.
struct Keystroke {
    QLineEdit& search;
    std::function<void()> refresh;
    std::function<int()> shown;
    int before;
    int after;
};

void search_keystroke(benchmark::State& state, const Keystroke& key) {
    // With equal counts, say 40 and 40, an unchanged list would pass the check after the key, so
    // the run stops before timing anything.
    if (key.before == key.after) {
        state.SkipWithError("\"l\" and \"lu\" list the same rows: a lost key would go unseen");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        key.search.setText(QStringLiteral("l"));
        // Leaves the cursor after the "l" with nothing selected, so the key appends; a selected
        // "l" would be replaced and the text would become "u".
        key.search.end(false);
        key.refresh();
        // Handles the events the reset left pending while the clock is stopped, so the timed key
        // does not pay for them.
        QApplication::processEvents();
        if (key.shown() != key.before) {
            state.SkipWithError("the list does not show the rows of \"l\"");
            break;
        }
        state.ResumeTiming();
        bench::type_key(key.search, Qt::Key_U, QStringLiteral("u"));
        state.PauseTiming();
        // Checked as soon as type_key returns: a search still waiting on a timer at that point
        // counts as a lost key.
        if (key.search.text() != QStringLiteral("lu") || key.shown() != key.after) {
            state.SkipWithError("the key was lost: the list does not show the rows of \"lu\"");
            break;
        }
        // The library stops the clock itself when the loop ends, so a pass that completes must
        // leave it running.
        state.ResumeTiming();
    }
    state.counters["rows"] = key.after;
}

void BM_PairsSearchKeystroke(benchmark::State& state) {
    bench::SilentInteraction interaction;
    ui::StatusBar statusbar(nullptr);
    ui::PairsView view(nullptr);
    ui::PairsController controller(view, aviary().context(), statusbar, interaction);
    controller.show_all();
    PairService& pairs = aviary().context().pair_service();
    // The expected counts come from the service and are read once, before the loop, so the view is
    // checked against a separate read.
    search_keystroke(state, {view.search(), [&] { controller.refresh(); },
                             [&] { return view.model().rowCount(); },
                             static_cast<int>(pairs.list_pairs("l").size()),
                             static_cast<int>(pairs.list_pairs("lu").size())});
}

void BM_BirthsSearchKeystroke(benchmark::State& state) {
    bench::SilentInteraction interaction;
    ui::StatusBar statusbar(nullptr);
    ui::BirthsView view(nullptr);
    ui::BirthsController controller(view, aviary().context(), statusbar, interaction);
    BreedingFigures& figures = aviary().context().breeding_figures();
    search_keystroke(
        state, {view.search(), [&] { controller.refresh(); },
                [&] { return view.active_model().rowCount() + view.history_model().rowCount(); },
                static_cast<int>(figures.list_clutches_with_metrics("l").size()),
                static_cast<int>(figures.list_clutches_with_metrics("lu").size())});
}

// Finds the pair with the most clutches in the species once and keeps it, so a tie cannot give the
// sheet and its floor different pairs. Needs at least one clutch in the species, since the first
// row is read directly.
Pair busiest_pair() {
    static const Pair chosen = [] {
        SQLite::Database conn(aviary().context().db().path().string());
        SQLite::Statement query(conn,
                                "SELECT pair_id FROM clutches WHERE collection_id = ? GROUP BY "
                                "pair_id ORDER BY COUNT(*) DESC LIMIT 1");
        query.bind(1, aviary().species());
        query.executeStep();
        return *aviary().context().pair_service().get_pair(query.getColumn(0).getInt64());
    }();
    return chosen;
}

void BM_OpenPairSheet(benchmark::State& state) {
    bench::SilentInteraction interaction;
    const Pair pair = busiest_pair();
    for (auto _ : state) {
        const auto sheet =
            ui::make_pair_sheet(nullptr, aviary().context(), pair, nullptr, interaction);
        benchmark::DoNotOptimize(sheet->activity().clutches_total);
    }
}

void BM_OpenPairSheetFloor(benchmark::State& state) {
    const std::int64_t pair_id = *busiest_pair().id;
    for (auto _ : state) {
        SQLite::Database conn(aviary().context().db().path().string());
        SQLite::Statement query(conn,
                                "SELECT c.*, e.* FROM clutches c LEFT JOIN clutch_eggs e ON "
                                "e.clutch_id = c.id WHERE c.pair_id = ?");
        query.bind(1, pair_id);
        int rows = 0;
        while (query.executeStep()) {
            ++rows;
        }
        benchmark::DoNotOptimize(rows);
    }
}

void BM_ClutchFormRowChange(benchmark::State& state) {
    bench::SilentInteraction interaction;
    const auto pairs = aviary().context().pair_service().list_pairs();
    ui::ClutchFormDialog form(nullptr, QStringLiteral("Nova Postura"), pairs, {}, std::nullopt,
                              aviary().context().clutch_service(), interaction);
    // The fields of row egg1 are found by object name; findChild gives null for a name the form
    // does not set, so these must follow the form's.
    auto* lay_date = form.findChild<QLineEdit*>(QStringLiteral("births.clutch_form.egg1.lay_date"));
    auto* start =
        form.findChild<QLineEdit*>(QStringLiteral("births.clutch_form.egg1.incubation_start"));
    auto* expected =
        form.findChild<QLineEdit*>(QStringLiteral("births.clutch_form.egg1.expected_hatch_date"));
    // Turns over the days 1 to 28: 0 gives 2025-04-01, 27 gives 2025-04-28 and 28 gives 2025-04-01
    // again. Each pass thus writes a date other than the last one, without which setText would
    // signal no change.
    int day = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Emptied off the clock, so each pass starts from blank fields and not from dates left by
        // the one before.
        start->clear();
        expected->clear();
        state.ResumeTiming();
        // A date written whole, as the date picker writes it: completion and summary.
        lay_date->setText(
            QStringLiteral("2025-04-%1").arg(1 + day++ % 28, 2, 10, QLatin1Char('0')));
    }
}

// These macros register before main runs; the functions are called only from
// RunSpecifiedBenchmarks, once Qt is up.
BENCHMARK(BM_PairsRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PairsRefreshFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BirthsRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BirthsRefreshFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PairsSearchKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BirthsSearchKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenPairSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenPairSheetFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClutchFormRowChange)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace plumaris

int main(int argc, char** argv) {
    // Qt reads this when the QApplication is built, so it must be set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
