// The dashboard and the reproduction overview over the scale-10 demo aviary, each
// through its real view offscreen: a dashboard refresh (the alerts read, every
// card and table filled and laid out) and a reproduction load (the pairs with
// their figures, the banner, the first pair's summary and timeline), each beside
// its floor, one plain SELECT of the rows it reads on a fresh connection.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QVBoxLayout>
#include <QWidget>
#include <filesystem>
#include <memory>

#include "app/app_context.h"
#include "domain/collections/collection_service.h"
#include "floors.h"
#include "screens/dashboard/dashboard_controller.h"
#include "screens/dashboard/dashboard_view.h"
#include "screens/reproduction/reproduction_controller.h"
#include "screens/reproduction/reproduction_view.h"
#include "support/demo_database.h"
#include "support/silent_interaction.h"
#include "ui/application.h"
#include "ui/start_interface.h"
#include "ui/statusbar.h"
#include "util/paths.h"

namespace plumaris {
namespace {

namespace fs = std::filesystem;
using bench::SilentInteraction;

// The first species of a copy of the demo aviary.
struct Aviary : bench::SpeciesCopy {
    Aviary() : SpeciesCopy("dashboard_ui", Species::first) {}
};

// A window about the size of a maximised main window's module area, showing one view.
template <class View, class Controller>
struct Screen {
    explicit Screen(AppContext& context) {
        window.resize(1320, 860);
        auto* layout = new QVBoxLayout(&window);
        view = new View(&window);
        statusbar = new ui::StatusBar(&window);
        layout->addWidget(view, 1);
        layout->addWidget(statusbar);
        controller = std::make_unique<Controller>(*view, context, *statusbar, interaction);
        window.show();
        QApplication::processEvents();
    }

    SilentInteraction interaction;
    QWidget window;
    View* view = nullptr;
    ui::StatusBar* statusbar = nullptr;
    std::unique_ptr<Controller> controller;
};

std::unique_ptr<Aviary> aviary;

void BM_DashboardRefresh(benchmark::State& state) {
    Screen<ui::DashboardView, ui::DashboardController> screen(aviary->context());
    for (auto _ : state) {
        screen.controller->refresh();
        QApplication::processEvents();  // lays out and paints what changed
    }
}

void BM_DashboardRefreshFloor(benchmark::State& state) {
    const std::string sql = bench::dashboard_floor_sql();
    std::size_t rows = 0;
    for (auto _ : state) {
        rows = bench::read_plain(aviary->context().db(), sql, aviary->species());
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_ReproductionLoad(benchmark::State& state) {
    Screen<ui::ReproductionView, ui::ReproductionController> screen(aviary->context());
    for (auto _ : state) {
        screen.controller->set_mode(reproduction::Mode::all);
        QApplication::processEvents();
    }
    state.counters["rows"] = static_cast<double>(screen.view->model().rowCount());
}

void BM_ReproductionLoadFloor(benchmark::State& state) {
    std::size_t rows = 0;
    for (auto _ : state) {
        rows = bench::read_plain(aviary->context().db(), bench::PAIRS_FLOOR_SQL, aviary->species());
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void register_all() {
    for (auto* bm :
         {benchmark::RegisterBenchmark("dashboard_refresh", BM_DashboardRefresh),
          benchmark::RegisterBenchmark("dashboard_refresh_floor", BM_DashboardRefreshFloor),
          benchmark::RegisterBenchmark("reproduction_load", BM_ReproductionLoad),
          benchmark::RegisterBenchmark("reproduction_load_floor", BM_ReproductionLoadFloor)}) {
        bm->Unit(benchmark::kMillisecond);
    }
}

}  // namespace
}  // namespace plumaris

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    plumaris::ui::Application app(argc, argv);
    plumaris::ui::start_interface(app);  // as the program does, before any widget
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    plumaris::aviary = std::make_unique<plumaris::Aviary>();
    plumaris::register_all();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    plumaris::aviary.reset();
    return 0;
}
