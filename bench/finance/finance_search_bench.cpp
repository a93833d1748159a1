// The finance screen and the global search over the largest species of the
// scale-10 demo aviary, through the real widgets on the offscreen platform,
// each beside its floor (plain SELECTs of the same rows on fresh connections).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTreeView>
#include <QVBoxLayout>
#include <memory>
#include <string>

#include "domain/finance/finance_year.h"
#include "domain/search/global_search.h"
#include "floors.h"
#include "screens/finance/finance_controller.h"
#include "screens/finance/finance_view.h"
#include "store/database.h"
#include "support/demo_database.h"
#include "support/silent_interaction.h"
#include "ui/application.h"
#include "ui/global_search_dialog.h"
#include "ui/start_interface.h"
#include "ui/statusbar.h"

namespace plumaris::bench {
namespace {

std::unique_ptr<SpeciesCopy> aviary;

// The year's movements with their birds' names and rings.
constexpr const char* FINANCE_FLOOR_SQL = R"sql(
    SELECT e.*, b.name, b.ring_number FROM expenses e LEFT JOIN birds b ON b.id = e.related_bird_id
     WHERE e.collection_id = ?1 AND substr(COALESCE(e.expense_date, ''), 1, 4) = ?2
    UNION ALL
    SELECT r.*, b.name, b.ring_number FROM revenues r LEFT JOIN birds b ON b.id = r.related_bird_id
     WHERE r.collection_id = ?1 AND substr(COALESCE(r.revenue_date, ''), 1, 4) = ?2
)sql";

// The finance screen in a window of about a maximised size.
struct FinanceScreen {
    FinanceScreen() {
        auto* layout = new QVBoxLayout(&window);
        view = new ui::FinanceView(&window);
        statusbar = new ui::StatusBar(&window);
        layout->addWidget(view, 1);
        layout->addWidget(statusbar);
        const int year = aviary->busiest_year();
        view->set_years({year}, year);
        controller = std::make_unique<ui::FinanceController>(*view, aviary->context(), *statusbar,
                                                             interaction);
        window.resize(1340, 860);
        window.show();
        QApplication::processEvents();
    }
    QWidget window;
    ui::FinanceView* view = nullptr;
    ui::StatusBar* statusbar = nullptr;
    SilentInteraction interaction;
    std::unique_ptr<ui::FinanceController> controller;
};

// Read, shaped and every card and table filled.
void BM_FinanceRefresh(benchmark::State& state) {
    FinanceScreen screen;
    for (auto _ : state) {
        screen.controller->refresh();
    }
    state.counters["movements"] =
        static_cast<double>(screen.view->movements_table().model()->rowCount());
}
BENCHMARK(BM_FinanceRefresh)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same, then laid out and painted.
void BM_FinanceRefreshPainted(benchmark::State& state) {
    FinanceScreen screen;
    for (auto _ : state) {
        screen.controller->refresh();
        screen.window.repaint();
    }
}
BENCHMARK(BM_FinanceRefreshPainted)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The services' reads alone, and the year built from them.
void BM_FinanceYearRead(benchmark::State& state) {
    AppContext& context = aviary->context();
    const int year = aviary->busiest_year();
    for (auto _ : state) {
        auto built =
            finance::build_finance_year(context.finance_year_service().read_year_reports(year),
                                        year, finance::TypeFilter::all, "2000-01-01");
        benchmark::DoNotOptimize(built);
    }
}
BENCHMARK(BM_FinanceYearRead)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FinanceYearFloor(benchmark::State& state) {
    const std::string year = std::to_string(aviary->busiest_year());
    std::size_t rows = 0;
    for (auto _ : state) {
        rows = read_plain(aviary->context().db(), FINANCE_FLOOR_SQL, aviary->species(), year);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_FinanceYearFloor)->Unit(benchmark::kMillisecond)->MinTime(2.0);

const char* const QUERIES[] = {"", "a", "lu", "FOP 4R27 2", "%"};

// What one key stroke in the search does: search again and fill the table.
void BM_SearchKeystroke(benchmark::State& state) {
    const std::string query = QUERIES[state.range(0)];
    ui::GlobalSearchDialog dialog(
        nullptr, aviary->context(), [](const search::SearchResult&) {},
        QString::fromStdString(query));
    dialog.show();
    QApplication::processEvents();
    for (auto _ : state) {
        dialog.run_search();
    }
    state.SetLabel(query.empty() ? "(empty)" : query);
    state.counters["results"] = static_cast<double>(dialog.results().size());
}
BENCHMARK(BM_SearchKeystroke)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The search alone: the reads, the text looked for, the results built and ordered.
void BM_SearchResults(benchmark::State& state) {
    const std::string query = QUERIES[state.range(0)];
    std::size_t results = 0;
    for (auto _ : state) {
        results =
            aviary->context().global_search_service().search_current_species(query, "todos").size();
    }
    state.SetLabel(query.empty() ? "(empty)" : query);
    state.counters["results"] = static_cast<double>(results);
}
BENCHMARK(BM_SearchResults)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The birds on both sides, the pairs and the clutches with their eggs that the
// search reads for the query (every row with an empty one).
void BM_SearchFloor(benchmark::State& state) {
    const std::string query = QUERIES[state.range(0)];
    const std::string pattern = "%" + query + "%";
    const std::string birds =
        "SELECT b.* FROM birds b WHERE b.collection_id = ?1 AND (coalesce(b.name, '') LIKE ?2 OR "
        "coalesce(b.ring_number, '') LIKE ?2 OR coalesce(b.species, '') LIKE ?2 OR "
        "coalesce(b.mutation_visual, '') LIKE ?2 OR coalesce(b.cites_name, '') LIKE ?2)";
    const std::string pairs =
        "SELECT p.*, m.name, m.ring_number, f.name, f.ring_number FROM pairs p "
        "JOIN birds m ON m.id = p.male_bird_id JOIN birds f ON f.id = p.female_bird_id "
        "WHERE p.collection_id = ?1 AND (coalesce(m.name, '') LIKE ?2 OR coalesce(f.name, '') "
        "LIKE ?2 OR coalesce(m.ring_number, '') LIKE ?2 OR coalesce(f.ring_number, '') LIKE ?2)";
    const std::string clutches =
        "SELECT c.*, m.name, f.name, e.* FROM clutches c JOIN pairs p ON p.id = c.pair_id "
        "JOIN birds m ON m.id = p.male_bird_id JOIN birds f ON f.id = p.female_bird_id "
        "LEFT JOIN clutch_eggs e ON e.clutch_id = c.id WHERE c.collection_id = ?1 AND "
        "(coalesce(c.reg_number, '') LIKE ?2 OR coalesce(c.ninhada_no, '') LIKE ?2 OR "
        "coalesce(c.viveiro_no, '') LIKE ?2 OR coalesce(m.name, '') LIKE ?2 OR "
        "coalesce(f.name, '') LIKE ?2)";
    std::size_t rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const std::string* sql : {&birds, &pairs, &clutches}) {
            rows += read_plain(aviary->context().db(), *sql, aviary->species(), pattern);
        }
    }
    state.SetLabel(query.empty() ? "(empty)" : query);
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_SearchFloor)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace plumaris::bench

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    plumaris::ui::Application app(argc, argv);
    plumaris::ui::start_interface(app);  // as the program does, before any widget
    benchmark::Initialize(&argc, argv);
    plumaris::bench::aviary = std::make_unique<plumaris::bench::SpeciesCopy>("orcamentos");
    benchmark::RunSpecifiedBenchmarks();
    plumaris::bench::aviary.reset();
    benchmark::Shutdown();
    return 0;
}
