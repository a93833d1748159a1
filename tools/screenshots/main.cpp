// plumaris_screenshots OUTDIR: builds the program's windows over a demo aviary on
// the offscreen platform and saves a PNG of each screen, for looking at the
// interface after a change.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/app_context.h"
#include "beyond_shots.h"
#include "birds_shots.h"
#include "dashboard_shots.h"
#include "demo/demo_aviary.h"
#include "finance_shots.h"
#include "genetics_shots.h"
#include "import_health_shots.h"
#include "look_shots.h"
#include "pairs_shots.h"
#include "papers_shots.h"
#include "recovery_shots.h"
#include "screens/catalogue.h"
#include "screens/general/general_view.h"
#include "screens/general/summary_page.h"
#include "season_shots.h"
#include "shooter.h"
#include "sizes_shots.h"
#include "ui/application.h"
#include "ui/date_picker.h"
#include "ui/feedback.h"
#include "ui/form_style.h"
#include "ui/main_window.h"
#include "ui/qt_interaction.h"
#include "ui/start_interface.h"
#include "util/logging.h"
#include "util/paths.h"

namespace {

namespace fs = std::filesystem;
using namespace plumaris;
using plumaris::screenshots::Shooter;
using plumaris::screenshots::wait;

// A program directory of its own, with the program's assets, removed at the end.
class ProgramDir {
  public:
    // The folder name is fixed for each purpose, so a folder left by an earlier run is emptied
    // first. The application paths are global: an object of this class has to exist before
    // anything that reads them, such as build_context, and a second one redirects them.
    explicit ProgramDir(const std::string& name)
        : root_(fs::temp_directory_path() / ("plumaris_screenshots_" + name)) {
        fs::remove_all(root_);
        fs::create_directories(root_);
        // Assets are copied in because the paths are derived from this folder, not from the source
        // tree.
        fs::copy(PLUMARIS_SOURCE_ASSETS, root_ / "assets", fs::copy_options::recursive);
        set_app_paths(paths_for_program_dir(root_));
        ensure_directories(app_paths());
    }
    ~ProgramDir() {
        // The overload with an error code does not throw on a failed removal, which matters in a
        // destructor.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

  private:
    fs::path root_;
};

// The window refers to the context and the interaction, so both must outlive it. Callers get this
// by declaring the window last.
std::unique_ptr<ui::MainWindow> open_main_window(AppContext& context,
                                                 ui::Interaction& interaction) {
    auto window = std::make_unique<ui::MainWindow>(context, interaction, screens::catalogue());
    window->showNormal();
    window->resize(1600, 960);  // about a maximised window
    wait(150);                  // the delayed first screen
    return window;
}

void first_run(Shooter& shots, ui::Interaction& interaction) {
    // Declaration order sets the order of destruction: the window goes first, then the context,
    // and the folder is removed last, when nothing is using its files.
    ProgramDir dir("first_run");
    // No database is written beforehand, so the program starts as it does for a new user.
    auto context = build_context();
    auto window = open_main_window(*context, interaction);
    shots.save(*window, QStringLiteral("01_first_run"));
}

// Builds a dialog from the shared form helpers alone, with no service behind it, to show the
// common frame, grid and button bar.
void sample_dialog(Shooter& shots) {
    QDialog dialog;
    dialog.resize(760, 420);
    auto shell = ui::create_dialog_shell(&dialog, QStringLiteral("Nova ave"),
                                         QStringLiteral("Preenche os dados principais da ave."));
    auto* grid = new QGridLayout(shell.body);
    ui::configure_form_grid(grid);
    const char* labels[] = {"Nome", "Anilha", "Data de nascimento"};
    for (int row = 0; row < 3; ++row) {
        grid->addWidget(new QLabel(QString::fromUtf8(labels[row]), shell.body), row, 0);
        grid->addWidget(new QLineEdit(shell.body), row, 1);
    }
    // The fields take rows 0 to 2; the empty row 3 takes the spare height and keeps them together
    // at the top.
    grid->setRowStretch(3, 1);
    QFrame* bar = ui::create_button_bar(shell.card);
    // The buttons are there for their looks only, so their actions are empty.
    ui::add_action_buttons(
        bar, [] {}, [] {}, {.danger = QStringLiteral("🗑️ Apagar")}, [] {});
    dialog.show();
    shots.save(dialog, QStringLiteral("08_dialog_shell"));
}

// Each box is opened by a callable given to save_modal, which takes the picture while the box is
// up. The calls run one after another, so one box is finished with before the next opens.
void message_boxes(Shooter& shots, ui::Interaction& interaction, QWidget* parent) {
    shots.save_modal(QStringLiteral("09_box_success"), [&] {
        ui::show_success(interaction, QStringLiteral("Backup"),
                         QStringLiteral("Backup criado com sucesso."), parent);
    });
    shots.save_modal(QStringLiteral("10_box_info"), [&] {
        ui::show_info(interaction, QStringLiteral("Dados"),
                      QStringLiteral("Dados guardados com sucesso."), parent);
    });
    shots.save_modal(QStringLiteral("11_box_warning"), [&] {
        ui::show_warning(interaction, QStringLiteral("Apagar espécie"),
                         QStringLiteral("Escolhe primeiro uma aba de espécie."), parent);
    });
    shots.save_modal(QStringLiteral("12_box_error"), [&] {
        ui::show_error(interaction, QStringLiteral("Erro"),
                       QStringLiteral("Ave com anilha PT-000 não encontrada."), parent);
    });
    shots.save_modal(QStringLiteral("13_box_confirm"), [&] {
        // The answer is not used, so no backup is restored whichever way the box is closed.
        ui::ask_confirm(
            interaction, QStringLiteral("O backup foi validado com sucesso.\n\nQueres continuar?"),
            {.title = QStringLiteral("Repor Backup"), .parent = parent, .destroys_data = true});
    });
}

// Runs the long series of shots over one window, one context and one demo database. Later steps
// see what earlier ones left behind, such as the tab, the size and any records added, so moving a
// call can change the pictures after it.
void demo_aviary(Shooter& shots, ui::Interaction& interaction) {
    ProgramDir dir("demo");
    logging::setup_logging();  // so the log view has something to show
    logging::get("screenshots")->info("Aviário de demonstração para as capturas de ecrã");
    // The database must be complete on disk before build_context opens it. The path comes from the
    // global paths that the folder object above has set.
    demo::write_demo_database(app_paths().DB_PATH, demo::DemoOptions{});
    auto context = build_context();
    auto window = open_main_window(*context, interaction);

    auto* geral = static_cast<ui::GeneralView*>(window->module_view("geral"));
    shots.save(*window, QStringLiteral("02_geral_resumo"));
    shots.save(*geral->summary_page().canvas().widget(),
               QStringLiteral("03_geral_resumo_whole_page"));
    geral->notebook().setCurrentIndex(1);
    shots.save(*window, QStringLiteral("04_geral_dados"));
    // The breeder page has no accessor used here, so its scroll area is found by object name and
    // the widget inside it is drawn at full height.
    shots.save(*geral->findChild<QScrollArea*>(QStringLiteral("geral.breeder_canvas"))->widget(),
               QStringLiteral("04_geral_dados_whole_page"));
    // Back to the summary page, so the general module does not open on the breeder data later.
    geral->notebook().setCurrentIndex(0);

    window->show_module("settings");
    shots.save(*window, QStringLiteral("05_settings_geral_tab"));
    window->species_tabs().setCurrentIndex(1);
    // Settings are asked for again after the tab change, so the shot does not depend on the module
    // the new tab opens with.
    window->show_module("settings");
    shots.save(*window, QStringLiteral("06_species_tab_settings"));
    screenshots::birds_shots(shots, *window, *context, interaction);

    // The field only gives the popup something to attach to. It is a child of the window, which
    // deletes it.
    auto* entry = new QLineEdit(window.get());
    auto* picker = new ui::DatePickerPopup(entry, QStringLiteral("2025-03-15"));
    picker->show();
    shots.save(*picker, QStringLiteral("07_date_picker"));
    picker->close();

    screenshots::pairs_shots(shots, *window, *context, interaction);
    screenshots::beyond_shots(shots, *window, *context, interaction);
    screenshots::genetics_shots(shots, *window, *context, interaction);
    screenshots::papers_shots(shots, *window, *context, interaction);
    screenshots::import_health_shots(shots, *window, *context, interaction);
    sample_dialog(shots);
    message_boxes(shots, interaction, window.get());

    // window_sizes expects the general tab, while the shots before it worked on a species tab.
    window->species_tabs().setCurrentIndex(0);
    screenshots::window_sizes(shots, *window);
    screenshots::qt_texts(shots, interaction, window.get());
    screenshots::focus_ring(shots);
    // From here the data grows: this call adds two example species with a clutch each, and the
    // calls after it work on that larger set.
    screenshots::dashboard_shots(shots, *window, *context);
    screenshots::season_shots(shots, *window, *context);
    screenshots::finance_shots(shots, *window, *context, interaction);
    screenshots::recovery_shots(shots, *window, *context, interaction);
    screenshots::sizes_shots(shots, *window, *context, interaction);
}

}  // namespace

int main(int argc, char** argv) {
    // Exit codes: 2 for wrong usage, 1 for a failure while taking the shots, 0 when all went
    // through.
    if (argc != 2) {
        std::fprintf(stderr, "Uso: plumaris_screenshots PASTA_DE_SAIDA\n");
        return 2;
    }
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // Only an unset platform or plain "offscreen" gets the custom screen. Another value, such as
    // "xcb", or an offscreen one with its own options, is left as the user set it.
    if (platform.isEmpty() || platform == "offscreen") {
        // A screen as large as a desktop's, so every window is drawn at the size
        // asked for (the offscreen platform's own screen is 800x800).
        const fs::path screen = fs::temp_directory_path() / "plumaris_screenshots_screen.json";
        // The unnamed stream closes the file at the end of the statement, before Qt is told to
        // read it. A ratio of 1 keeps one picture pixel for each logical pixel.
        std::ofstream(screen)
            << R"({"screens": [{"name": "desktop", "x": 0, "y": 0, )"
            << R"("width": 1920, "height": 1200, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})";
        // Qt picks its platform while the application object is being built, so this has to be set
        // before that.
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QByteArray(screen.c_str()));
    }
    // Declared outside the try block, so it outlives the windows and dialogs created inside it, as
    // Qt requires of widgets.
    ui::Application app(argc, argv);
    ui::start_interface(app);  // as the program does, before any widget
    try {
        QDir out(QString::fromLocal8Bit(argv[1]));
        // Creates the folder itself along with missing parents, and succeeds if it is already
        // there.
        if (!out.mkpath(QStringLiteral("."))) {
            throw std::runtime_error(std::string("Não foi possível criar ") + argv[1]);
        }
        Shooter shots(out);
        ui::QtInteraction interaction;
        // Each call has its own folder, context and window, gone by the time it returns, so the
        // empty first run cannot affect the demo one.
        first_run(shots, interaction);
        demo_aviary(shots, interaction);
        return 0;
    } catch (const std::exception& e) {
        // Errors from the services, the file system or the output folder end here. The scopes have
        // been unwound by then, so the temporary program folder has already been through its
        // removal.
        std::fprintf(stderr, "Erro: %s\n", e.what());
        return 1;
    }
}
