// The birds screens over the scale-10 demo aviary, through the real widgets on
// the offscreen platform: a refresh of the "Aves" page for the largest species,
// a keystroke in its search box, opening a bird's record and its genealogy.
// Each beside its floor: one plain SELECT that reads the same rows on a fresh
// connection.
#include <benchmark/benchmark.h>

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <filesystem>
#include <memory>

#include "app/app_context.h"
#include "domain/birds/bird_service.h"
#include "floors.h"
#include "screens/birds/birds_controller.h"
#include "screens/birds/birds_view.h"
#include "screens/birds/dialogs/bird_details_controller.h"
#include "screens/birds/dialogs/bird_details_dialog.h"
#include "screens/birds/dialogs/genealogy_controller.h"
#include "store/database.h"
#include "support/demo_database.h"
#include "support/silent_interaction.h"
#include "support/type_key.h"
#include "ui/application.h"
#include "ui/row_table_model.h"
#include "ui/start_interface.h"
#include "ui/statusbar.h"
#include "util/paths.h"

namespace plumaris {
namespace {

namespace fs = std::filesystem;

std::int64_t first_int(DatabaseManager& db, const std::string& sql) {
    auto conn = db.connect();
    SQLite::Statement select(*conn, sql);
    return select.executeStep() ? select.getColumn(0).getInt64() : 0;
}

// A program directory holding a copy of the aviary, its largest species current,
// and the birds page on a window of its own.
class Aviary {
  public:
    Aviary() {
        window_ = std::make_unique<QWidget>();
        window_->resize(1400, 900);
        auto* layout = new QVBoxLayout(window_.get());
        view_ = new ui::BirdsView(window_.get());
        statusbar_ = new ui::StatusBar(window_.get());
        layout->addWidget(view_, 1);
        layout->addWidget(statusbar_);
        controller_ =
            std::make_unique<ui::BirdsController>(*view_, context(), *statusbar_, interaction_);
        window_->show();
        QApplication::processEvents();
    }
    ~Aviary() {
        controller_.reset();
        window_.reset();
    }

    AppContext& context() { return copy_.context(); }
    DatabaseManager& db() { return context().db(); }
    std::int64_t species() const { return copy_.species(); }
    ui::BirdsController& controller() { return *controller_; }
    ui::BirdsView& view() { return *view_; }
    ui::Interaction& interaction() { return interaction_; }
    ui::StatusBar& statusbar() { return *statusbar_; }

    // The bird of the species with the most children: the fullest record.
    std::int64_t busiest_parent() {
        return first_int(db(),
                         "SELECT b.id FROM birds b JOIN bird_parents c ON c.father_bird_id = b.id "
                         "OR c.mother_bird_id = b.id WHERE b.collection_id = " +
                             std::to_string(species()) +
                             " GROUP BY b.id ORDER BY COUNT(*) DESC, b.id LIMIT 1");
    }
    // A bird of the species whose four grandparents are recorded.
    std::int64_t grandchild() {
        return first_int(db(),
                         "SELECT b.id FROM birds b JOIN bird_parents p ON p.bird_id = b.id "
                         "JOIN bird_parents f ON f.bird_id = p.father_bird_id "
                         "JOIN bird_parents m ON m.bird_id = p.mother_bird_id "
                         "WHERE b.collection_id = " +
                             std::to_string(species()) +
                             " AND f.father_bird_id IS NOT NULL AND f.mother_bird_id IS NOT NULL "
                             "AND m.father_bird_id IS NOT NULL AND m.mother_bird_id IS NOT NULL "
                             "ORDER BY b.id LIMIT 1");
    }

  private:
    // The largest species of a copy of the demo aviary.
    bench::SpeciesCopy copy_{"birds_ui"};
    bench::SilentInteraction interaction_;
    std::unique_ptr<QWidget> window_;
    ui::BirdsView* view_ = nullptr;
    ui::StatusBar* statusbar_ = nullptr;
    std::unique_ptr<ui::BirdsController> controller_;
};

// Built on first use and torn down in main, while the application still stands:
// its widgets must not outlive QApplication.
std::unique_ptr<Aviary> built;

Aviary& aviary() {
    if (!built) {
        built = std::make_unique<Aviary>();
    }
    return *built;
}

QLineEdit& search_box() {
    return *aviary().view().findChild<QLineEdit*>(QStringLiteral("birds.search"));
}

double shown_rows() {
    auto& view = aviary().view();
    return double(view.model(ui::BirdsView::Mode::active)->rowCount() +
                  view.model(ui::BirdsView::Mode::archived)->rowCount());
}

// The tab in sight read (the active stock) and its table's rows replaced, the
// other tab counted, the counts and the status; the hidden tab's rows are read
// when that tab is shown.
void BM_RefreshBirdsPage(benchmark::State& state) {
    auto& a = aviary();
    search_box().clear();
    for (auto _ : state) {
        a.controller().refresh();
    }
    state.counters["rows"] = shown_rows();
}
BENCHMARK(BM_RefreshBirdsPage)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same with the hidden tab's rows read and its table filled as well, as
// showing that tab does.
void BM_RefreshBirdsPageBothTables(benchmark::State& state) {
    auto& a = aviary();
    search_box().clear();
    for (auto _ : state) {
        a.controller().refresh();
        benchmark::DoNotOptimize(a.view().model(ui::BirdsView::Mode::archived)->rowCount());
    }
    state.counters["rows"] = shown_rows();
}
BENCHMARK(BM_RefreshBirdsPageBothTables)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same with the table painted again, as the event loop does right after.
void BM_RefreshBirdsPageAndPaint(benchmark::State& state) {
    auto& a = aviary();
    search_box().clear();
    for (auto _ : state) {
        a.controller().refresh();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_RefreshBirdsPageAndPaint)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The rows of the tab in sight and the other tab's count.
void BM_RefreshBirdsPageFloor(benchmark::State& state) {
    auto& a = aviary();
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench::read_plain(
            a.db(), bench::birds_floor_sql(StockSide::active, false), a.species()));
        benchmark::DoNotOptimize(bench::read_plain(
            a.db(), bench::birds_count_floor_sql(StockSide::archived, false), a.species()));
    }
}
BENCHMARK(BM_RefreshBirdsPageFloor)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The rows of both tabs.
void BM_RefreshBirdsPageBothTablesFloor(benchmark::State& state) {
    auto& a = aviary();
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench::read_plain(
            a.db(), bench::birds_floor_sql(StockSide::active, false), a.species()));
        benchmark::DoNotOptimize(bench::read_plain(
            a.db(), bench::birds_floor_sql(StockSide::archived, false), a.species()));
    }
}
BENCHMARK(BM_RefreshBirdsPageBothTablesFloor)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The rows the table in sight (the active stock) lists for a search, as the
// service reads them.
int expected_rows(const std::string& query) {
    return static_cast<int>(aviary().context().bird_service().list_birds(query).size());
}

// The last key of a search: "lu" typed, then "t"; with_paint: and the repaint.
// An iteration whose list does not show the rows of the text typed fails the
// benchmark rather than time a key the list did not take.
void search_keystroke(benchmark::State& state, bool with_paint) {
    QLineEdit& search = search_box();
    const int before = expected_rows("lu");
    const int after = expected_rows("lut");
    if (before == after) {
        state.SkipWithError("\"lu\" and \"lut\" list the same rows: a lost key would go unseen");
        return;
    }
    const auto shown = [] {
        return aviary().view().model(ui::BirdsView::Mode::active)->rowCount();
    };
    search.setFocus();
    for (auto _ : state) {
        state.PauseTiming();
        search.setText(QStringLiteral("lu"));
        search.end(false);
        QApplication::processEvents();
        if (shown() != before) {
            state.SkipWithError("the list does not show the rows of \"lu\"");
            break;
        }
        state.ResumeTiming();
        bench::type_key(search, Qt::Key_T, QStringLiteral("t"));
        if (with_paint) {
            QApplication::processEvents();
        }
        state.PauseTiming();
        if (search.text() != QStringLiteral("lut") || shown() != after) {
            state.SkipWithError("the key was lost: the list does not show the rows of \"lut\"");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["rows"] = after;
    search.clear();
}
void BM_SearchKeystroke(benchmark::State& state) {
    search_keystroke(state, false);
}
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond)->MinTime(2.0);
void BM_SearchKeystrokeAndPaint(benchmark::State& state) {
    search_keystroke(state, true);
}
BENCHMARK(BM_SearchKeystrokeAndPaint)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SearchKeystrokeFloor(benchmark::State& state) {
    auto& a = aviary();
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench::read_plain(
            a.db(), bench::birds_floor_sql(StockSide::active, true), a.species(), "%lut%"));
        benchmark::DoNotOptimize(bench::read_plain(
            a.db(), bench::birds_count_floor_sql(StockSide::archived, true), a.species(), "%lut%"));
    }
}
BENCHMARK(BM_SearchKeystrokeFloor)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Every read of the record and every widget filled.
void BM_OpenBirdRecord(benchmark::State& state) {
    auto& a = aviary();
    const std::int64_t bird = a.busiest_parent();
    for (auto _ : state) {
        auto record =
            ui::make_bird_record(&a.view(), a.context(), a.interaction(), bird, &a.statusbar());
        benchmark::DoNotOptimize(record->loaded());
        state.PauseTiming();
        record.reset();
        state.ResumeTiming();
    }
    state.counters["bird"] = double(bird);
}
BENCHMARK(BM_OpenBirdRecord)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The rows the record reads: the bird, its parents and partners, its children
// and siblings, and its pairs with their clutches and eggs.
void BM_OpenBirdRecordFloor(benchmark::State& state) {
    auto& a = aviary();
    const std::string bird = std::to_string(a.busiest_parent());
    const std::string sql =
        "SELECT b.*, p.*, c.*, e.* FROM birds b "
        "LEFT JOIN pairs p ON (p.male_bird_id = b.id OR p.female_bird_id = b.id) AND b.id = " +
        bird +
        " LEFT JOIN clutches c ON c.pair_id = p.id LEFT JOIN clutch_eggs e ON e.clutch_id = c.id "
        "WHERE b.collection_id = ?1 AND (b.id = " +
        bird + " OR b.id IN (SELECT bird_id FROM bird_parents WHERE father_bird_id = " + bird +
        " OR mother_bird_id = " + bird +
        " OR (father_bird_id, mother_bird_id) IS (SELECT father_bird_id, mother_bird_id FROM "
        "bird_parents WHERE bird_id = " +
        bird + ")))";
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench::read_plain(a.db(), sql, a.species()));
    }
}
BENCHMARK(BM_OpenBirdRecordFloor)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The tree read, its warnings, the summary and the first layout.
void BM_OpenGenealogy(benchmark::State& state) {
    auto& a = aviary();
    const std::int64_t bird = a.grandchild();
    for (auto _ : state) {
        auto tree = ui::make_genealogy(&a.view(), a.context(), a.interaction(), bird);
        benchmark::DoNotOptimize(tree->tree().bird.has_value());
        state.PauseTiming();
        tree.reset();
        state.ResumeTiming();
    }
    state.counters["bird"] = double(bird);
}
BENCHMARK(BM_OpenGenealogy)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The seven birds of the tree and the parent links of three.
void BM_OpenGenealogyFloor(benchmark::State& state) {
    auto& a = aviary();
    const std::string bird = std::to_string(a.grandchild());
    const std::string parents = "(SELECT father_bird_id FROM bird_parents WHERE bird_id = " + bird +
                                " UNION ALL SELECT mother_bird_id FROM bird_parents WHERE "
                                "bird_id = " +
                                bird + ")";
    const std::string sql =
        "SELECT b.*, bp.* FROM birds b LEFT JOIN bird_parents bp ON bp.bird_id = b.id "
        "WHERE ?1 IS NOT NULL AND (b.id = " +
        bird + " OR b.id IN " + parents +
        " OR b.id IN (SELECT father_bird_id FROM bird_parents WHERE bird_id IN " + parents +
        ") OR b.id IN (SELECT mother_bird_id FROM bird_parents WHERE bird_id IN " + parents + "))";
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench::read_plain(a.db(), sql, a.species()));
    }
}
BENCHMARK(BM_OpenGenealogyFloor)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace plumaris

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    plumaris::ui::Application app(argc, argv);
    plumaris::ui::start_interface(app);  // as the program does, before any widget
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    plumaris::built.reset();
    return 0;
}
