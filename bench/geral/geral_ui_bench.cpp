// The general page in the main window over the three shapes of register (the
// scale-10 demo aviary, another program's register, the register at the height
// of the season): building the window until "Geral" is shown, and a refresh of
// the page (read and redraw).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <filesystem>
#include <iterator>
#include <memory>

#include "app/app_context.h"
#include "screens/catalogue.h"
#include "screens/general/general_controller.h"
#include "support/demo_database.h"
#include "support/silent_interaction.h"
#include "ui/application.h"
#include "ui/interaction.h"
#include "ui/main_window.h"
#include "ui/start_interface.h"
#include "util/paths.h"

namespace plumaris {
namespace {

namespace fs = std::filesystem;
using bench::SilentInteraction;

// The general page reads every species; the copy's current one plays no part.
struct Aviary : bench::SpeciesCopy {
    explicit Aviary(bench::RegisterShape shape) : SpeciesCopy("geral_ui", Species::first, shape) {}
};

bench::RegisterShape shape_of(const benchmark::State& state) {
    return bench::REGISTER_SHAPES[state.range(0)];
}

void for_every_shape(benchmark::internal::Benchmark* bench) {
    for (std::size_t i = 0; i < std::size(bench::REGISTER_SHAPES); ++i) {
        bench->Arg(static_cast<std::int64_t>(i));
    }
}

std::unique_ptr<ui::MainWindow> open_until_geral(AppContext& context,
                                                 ui::Interaction& interaction) {
    auto window = std::make_unique<ui::MainWindow>(context, interaction, screens::catalogue());
    window->show();
    while (window->current_module_key() != "geral") {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    QApplication::processEvents();  // lays out and paints the page
    return window;
}

// Includes the 50 ms the window waits before it shows the general page.
void BM_BuildMainWindowAndShowGeral(benchmark::State& state) {
    Aviary aviary(shape_of(state));
    SilentInteraction interaction;
    for (auto _ : state) {
        auto window = open_until_geral(aviary.context(), interaction);
        state.PauseTiming();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetLabel(bench::shape_label(shape_of(state)));
}
BENCHMARK(BM_BuildMainWindowAndShowGeral)
    ->Apply(for_every_shape)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_RefreshGeneralPage(benchmark::State& state) {
    Aviary aviary(shape_of(state));
    SilentInteraction interaction;
    auto window = open_until_geral(aviary.context(), interaction);
    auto* geral = static_cast<ui::GeneralController*>(window->module_controller("geral"));
    for (auto _ : state) {
        geral->refresh();
        QApplication::processEvents();
    }
    state.SetLabel(bench::shape_label(shape_of(state)));
}
BENCHMARK(BM_RefreshGeneralPage)
    ->Apply(for_every_shape)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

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
    return 0;
}
