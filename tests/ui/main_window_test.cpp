/*
 * Drives a whole main window as a user would, with clicks, typed keys and bus events, and checks
 * the tabs, sidebar, status bar and page shown. Species that a test starts with are created before
 * open(), because they decide what the window shows first. The modules write what they build and
 * receive into log_, while ui_ holds prepared answers and records what was shown. A test therefore
 * sets an answer, acts, and then reads these records beside the window's own state. Tab 0 is Geral
 * and the species follow in order of creation, so ids[0] belongs to tab 1.
 */
#include "ui/main_window.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include "domain/collections/collection_service.h"
#include "store/event_bus.h"
#include "support/test_support.h"
#include "support/ui/fake_modules.h"
#include "support/ui/scripted_interaction.h"
#include "ui/collection_tabs_controller.h"
#include "ui/first_run_screen.h"
#include "ui/module_host.h"
#include "ui/palette.h"
#include "ui/sidebar.h"
#include "ui/statusbar.h"
#include "ui/theme.h"
#include "util/logging.h"
#include "util/version.h"

namespace plumaris::testing {
namespace {

using ui::MainWindow;

// The labels in sidebar order, as visible_sidebar_buttons() returns them on a species tab with the
// full set of modules. The general page has no entry, since it belongs to the Geral tab.
const QStringList SPECIES_BUTTONS{
    "📊 Dashboard",        "🐦 Aves",      "❤️ Casais",     "🥚 Posturas / Filhos",
    "💰 Finanças",         "🩺 Saúde", "🧬 Reprodução", "🏷️ Anilhas",
    "⚙️ Definições"};

class MainWindowTest : public ContextTest {
  protected:
    // Builds and shows the window, then returns once its first screen is up. Without keys the
    // tests get the full set of modules; with keys, just those named, which is how a missing
    // screen is tried.
    MainWindow& open(std::vector<std::string> keys = {}) {
        window_ = std::make_unique<MainWindow>(ctx(), ui_, stand_in_modules(log_, std::move(keys)));
        window_->show();
        // The first screen comes by a delayed call.
        EXPECT_TRUE(QTest::qWaitFor([this] {
            // Either result ends the wait: the first-run screen when there is no species, or a
            // current module when there is one.
            return window_->species().first_run_screen() != nullptr ||
                   window_->current_module_key().has_value();
        }));
        return *window_;
    }

    // Species created before the window opens; the first is current, as at start-up.
    std::vector<std::int64_t> given_species(const std::vector<std::string>& names) {
        std::vector<std::int64_t> ids;
        for (const auto& name : names) {
            ids.push_back(*ctx().collection_service().create_collection(name).id);
        }
        // Needs at least one name, since front() has no meaning on an empty vector. The ids come
        // back in the order of the names.
        ctx().set_current_collection(ids.front());
        return ids;
    }

    // Collects the labels by walking the modules in their places, so a comparison checks the order
    // as well as the visibility. Modules without a button are passed over.
    QStringList visible_sidebar_buttons() const {
        QStringList labels;
        for (const ui::Module* module : window_->modules().by_place()) {
            QPushButton* button = window_->sidebar().button(module->info.key);
            // isVisible() is also false while a parent is hidden, so this gives labels only after
            // open() has shown the window.
            if (button && button->isVisible()) {
                labels << button->text();
            }
        }
        return labels;
    }

    // Identifies the page by its object name, such as "dashboard.view", and gives an empty string
    // when the host has no page.
    QString shown_view() const {
        QWidget* current = window_->module_host().current();
        return current ? current->objectName() : QString();
    }

    QString status() const { return window_->statusbar().text(); }
    QTabBar& tabs() const { return window_->species_tabs(); }
    // Returns null when no button has this object name; the callers use the result directly, so
    // the name must exist in the window.
    QPushButton* find_button(const char* name) const {
        return window_->findChild<QPushButton*>(QLatin1String(name));
    }

    ScriptedInteraction ui_;
    // Shared with the modules, so what they record during a test can be read here.
    std::shared_ptr<ModuleLog> log_ = std::make_shared<ModuleLog>();
    // Declared last and therefore destroyed first: the window goes while ui_ and log_ still exist.
    std::unique_ptr<MainWindow> window_;
};

// Follows a start without data all the way through: first-run screen, a blocked settings button, a
// typed name, and then the normal window with its first species selected.
TEST_F(MainWindowTest, FirstStartShowsTheFirstRunScreenAndCreatesTheFirstSpecies) {
    MainWindow& window = open();

    EXPECT_EQ(window.windowTitle().toStdString(), std::string("Plumaris v") + APP_VERSION);
    EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(window.modules_loaded());
    ASSERT_NE(window.species().first_run_screen(), nullptr);
    EXPECT_EQ(shown_view(), "main.first_run");
    EXPECT_EQ(visible_sidebar_buttons(), QStringList{"⚙️ Definições"});
    EXPECT_FALSE(find_button("main.delete_species")->isVisible());

    // The settings button does nothing while no species exists.
    QTest::mouseClick(window.sidebar().button("settings"), Qt::LeftButton);
    EXPECT_EQ(shown_view(), "main.first_run");
    EXPECT_FALSE(window.current_module_key());

    // The spaces around the name check that it is trimmed: the tab and the status line below both
    // say "Caturras" alone.
    QTest::keyClicks(window.species().first_run_screen()->name_entry(), "  Caturras ");
    QTest::mouseClick(window.species().first_run_screen()->create_button(), Qt::LeftButton);

    EXPECT_TRUE(ui_.shown().empty());
    // Geral takes index 0 even with a single species, so the new one stands at index 1 and the
    // count is 2.
    ASSERT_EQ(tabs().count(), 2);
    EXPECT_EQ(tabs().currentIndex(), 1);
    EXPECT_EQ(tabs().tabText(1), "Caturras");
    EXPECT_EQ(ctx().current_collection_id(), window.species().tab_collection_id(1));
    EXPECT_EQ(window.current_module_key(), "dashboard");
    EXPECT_EQ(shown_view(), "dashboard.view");
    EXPECT_EQ(window.species().first_run_screen(), nullptr);
    EXPECT_EQ(status(), "Espécie criada: Caturras");
    EXPECT_EQ(window.sidebar().title(), "Plumaris • Caturras");
    EXPECT_EQ(visible_sidebar_buttons(), SPECIES_BUTTONS);
    EXPECT_TRUE(find_button("main.delete_species")->isVisible());
}

TEST_F(MainWindowTest, FirstRunScreenRefusesAnEmptyName) {
    MainWindow& window = open();
    // Three spaces count as no name. Return in the entry submits like the create button, so the
    // refusal is reached without a click.
    QTest::keyClicks(window.species().first_run_screen()->name_entry(), "   ");
    QTest::keyClick(window.species().first_run_screen()->name_entry(), Qt::Key_Return);

    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].kind, Shown::Warning);
    EXPECT_EQ(ui_.boxes()[0].title, "⚠️ Atenção — Configuração inicial");
    EXPECT_EQ(ui_.boxes()[0].text, "Indica o nome da primeira espécie.");
    EXPECT_TRUE(ctx().collection_service().list_collections().empty());
    EXPECT_EQ(shown_view(), "main.first_run");
}

TEST_F(MainWindowTest, NewSpeciesButtonOnFirstStartReplacesTheFirstRunScreen) {
    MainWindow& window = open();
    // No value stands for a dismissed prompt: nothing is created and the first-run screen stays.
    ui_.answer_text(std::nullopt);
    QTest::mouseClick(find_button("main.new_species"), Qt::LeftButton);
    EXPECT_EQ(shown_view(), "main.first_run");

    ui_.answer_text(QStringLiteral("Caturras"));
    QTest::mouseClick(find_button("main.new_species"), Qt::LeftButton);

    // The dismissed prompt was recorded too, so the second one is at index 1. No further box
    // followed it.
    ASSERT_EQ(ui_.shown().size(), 2u);
    EXPECT_EQ(ui_.shown()[1].kind, Shown::Text);
    EXPECT_EQ(ui_.shown()[1].title, "Nova espécie");
    EXPECT_EQ(ui_.shown()[1].text, "Nome da nova aba/espécie:");
    EXPECT_EQ(window.species().first_run_screen(), nullptr);
    EXPECT_EQ(shown_view(), "dashboard.view");
    EXPECT_EQ(tabs().tabText(tabs().currentIndex()), "Caturras");
    EXPECT_EQ(status(), "Espécie criada: Caturras");
}

TEST_F(MainWindowTest, NewSpeciesWithATakenNameShowsTheErrorAndChangesNothing) {
    given_species({"Caturras"});
    open();
    const QString before = status();
    // Differs from the existing name in case alone, which is enough to be refused as taken.
    ui_.answer_text(QStringLiteral("caturras"));
    QTest::mouseClick(find_button("main.new_species"), Qt::LeftButton);

    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].kind, Shown::Error);
    EXPECT_EQ(ui_.boxes()[0].title, "❌ Erro");
    EXPECT_EQ(ui_.boxes()[0].text, "Já existe uma aba com esse nome.");
    EXPECT_EQ(tabs().count(), 2);
    // The window started on Geral and the refused name must not move the selection.
    EXPECT_EQ(tabs().currentIndex(), 0);
    EXPECT_EQ(status(), before);
}

// given_species() makes Caturras current, yet the window opens on Geral. The tab selected and the
// current species are two separate states, and several checks here rest on that difference.
TEST_F(MainWindowTest, StartWithSpeciesShowsTheGeneralPageOnTheGeralTab) {
    given_species({"Caturras", "Agapornis"});
    MainWindow& window = open();

    EXPECT_TRUE(window.modules_loaded());
    EXPECT_EQ(tabs().currentIndex(), 0);
    EXPECT_EQ(tabs().tabText(0), "Geral");
    EXPECT_EQ(tabs().tabText(2), "Agapornis");
    EXPECT_EQ(window.current_module_key(), "geral");
    EXPECT_EQ(shown_view(), "geral.view");
    EXPECT_EQ(status(), "Módulo ativo: Geral | Aba: Geral");
    EXPECT_EQ(window.sidebar().title(), "Geral");
    EXPECT_EQ(visible_sidebar_buttons(), QStringList{"⚙️ Definições"});
    EXPECT_FALSE(find_button("main.delete_species")->isVisible());
    ASSERT_FALSE(log_->settings_names.empty());
    // On Geral the settings page is given no species name, although one is still current.
    EXPECT_EQ(log_->settings_names.back(), std::nullopt);
    // The settings page's exports still write the current species: it is named.
    EXPECT_EQ(log_->export_names.back(), QString("Caturras"));

    // Views are built in catalogue order, while a controller waits for its place. The settings
    // view therefore comes before reproduction and rings, but the settings controller comes after
    // both.
    const std::vector<std::string> order{"view:geral",
                                         "controller:geral",
                                         "view:dashboard",
                                         "controller:dashboard",
                                         "view:birds",
                                         "controller:birds",
                                         "view:pairs",
                                         "controller:pairs",
                                         "view:births",
                                         "controller:births",
                                         "view:expenses",
                                         "controller:expenses",
                                         "view:health",
                                         "controller:health",
                                         "view:settings",
                                         "view:reproduction",
                                         "controller:reproduction",
                                         "view:rings",
                                         "controller:rings",
                                         "controller:settings"};
    EXPECT_EQ(log_->built, order);
    // Each controller subscribes as it is built, so an event reaches the screens
    // in their places: the settings page last.
    log_->collection_changed.clear();
    // Setting the id that is already current still announces a change, which gives one event to
    // follow without altering the state. The log was cleared first to drop the events of the
    // start.
    ctx().set_current_collection(ctx().current_collection_id());
    EXPECT_EQ(
        log_->collection_changed,
        (std::vector<std::string>{"geral", "dashboard", "birds", "pairs", "births", "expenses",
                                  "health", "reproduction", "rings", "settings"}));
}

// One walk through the tabs in which each step starts from the state the last one left, so the
// steps cannot be reordered freely.
TEST_F(MainWindowTest, TabChangesFollowTheModuleRules) {
    auto ids = given_species({"Caturras", "Agapornis"});
    MainWindow& window = open();

    tabs().setCurrentIndex(1);  // from the general page: the dashboard
    EXPECT_EQ(window.current_module_key(), "dashboard");
    EXPECT_EQ(ctx().current_collection_id(), ids[0]);
    EXPECT_EQ(visible_sidebar_buttons(), SPECIES_BUTTONS);

    // Moving off the dashboard first makes the next step telling: after the change of species,
    // "birds" can only be the module that was kept, not the default page.
    QTest::mouseClick(window.sidebar().button("birds"), Qt::LeftButton);
    EXPECT_EQ(status(), "Módulo ativo: Aves | Aba: Caturras");

    tabs().setCurrentIndex(2);  // another species keeps the module shown
    EXPECT_EQ(window.current_module_key(), "birds");
    EXPECT_EQ(ctx().current_collection_id(), ids[1]);
    EXPECT_EQ(window.sidebar().title(), "Plumaris • Agapornis");
    EXPECT_EQ(log_->settings_names.back(), QString("Agapornis"));

    tabs().setCurrentIndex(0);  // back on Geral: the general page; the species stays current
    EXPECT_EQ(window.current_module_key(), "geral");
    EXPECT_EQ(ctx().current_collection_id(), ids[1]);
    EXPECT_EQ(visible_sidebar_buttons(), QStringList{"⚙️ Definições"});
}

TEST_F(MainWindowTest, TheSidebarKeepsItsWidthAndTheModuleAreaItsMargins) {
    // A name this long would widen the sidebar if its title were allowed to set the width.
    given_species({"Papagaio-cinzento-de-cauda-vermelha do Congo"});
    MainWindow& window = open();
    tabs().setCurrentIndex(1);
    QApplication::processEvents();

    // The widgets may have different parents, so each origin is mapped to the window before the
    // rectangles are compared.
    auto rect_in_window = [&](QWidget& widget) {
        return QRect(widget.mapTo(&window, QPoint(0, 0)), widget.size());
    };
    const QRect sidebar = rect_in_window(window.sidebar());
    const QRect host = rect_in_window(window.module_host());
    const QRect status = rect_in_window(window.statusbar());
    EXPECT_EQ(sidebar.width(), 260);
    // QRect::bottom() is the last row inside, so a sidebar reaching the window's lower edge ends
    // at height - 1.
    EXPECT_EQ(sidebar.bottom(), window.height() - 1);
    // No margin beside the sidebar; 10 pixels above, 10 below and a gap of 10
    // to the window's right and bottom edges.
    EXPECT_EQ(host.left(), sidebar.right() + 1);
    EXPECT_EQ(host.top(), sidebar.top() + 10);
    // bottom() + 1 is the first row below the module area, and the 8 is the gap from there to the
    // status bar.
    EXPECT_EQ(status.top(), host.bottom() + 1 + 8);
    EXPECT_EQ(status.left(), host.left());
    EXPECT_EQ(status.right(), window.width() - 1 - 10);
    EXPECT_EQ(status.bottom(), window.height() - 1 - 20);
}

// The tab decides what a request may show. On Geral a species module falls back to the general
// page, while settings is allowed; on a species tab a request for the general page gives the
// dashboard.
TEST_F(MainWindowTest, ShowModuleMapsKeysByTab) {
    given_species({"Caturras"});
    MainWindow& window = open();

    struct Case {
        int tab;
        std::string requested;
        std::string shown;
        QString status;
    };
    const Case cases[] = {
        {0, "expenses", "geral", "Módulo ativo: Geral | Aba: Geral"},
        {0, "settings", "settings", "Módulo ativo: Definições | Aba: Geral"},
        {1, "geral", "dashboard", "Módulo ativo: Dashboard | Aba: Caturras"},
        {1, "expenses", "expenses", "Módulo ativo: Finanças | Aba: Caturras"},
        {1, "reproduction", "reproduction", "Módulo ativo: Reprodução | Aba: Caturras"},
    };
    for (const auto& c : cases) {
        // Changing the tab can itself change the module, so the tab is set first and the request
        // has the last word.
        tabs().setCurrentIndex(c.tab);
        window.show_module(c.requested);
        EXPECT_EQ(window.current_module_key(), c.shown) << c.requested;
        EXPECT_EQ(shown_view().toStdString(), c.shown + ".view") << c.requested;
        EXPECT_EQ(status(), c.status) << c.requested;
    }

    // A request through the event bus takes the same way.
    ctx().event_bus().emit(events::SHOW_MODULE_REQUESTED, std::string("pairs"));
    EXPECT_EQ(window.current_module_key(), "pairs");

    // The current module's sidebar button is primary, the others secondary.
    auto pixel = [](QPushButton* b) { return b->grab().toImage().pixelColor(3, 3).name(); };
    EXPECT_EQ(pixel(window.sidebar().button("pairs")), ui::PALETTE.primary);
    EXPECT_EQ(pixel(window.sidebar().button("birds")), ui::PALETTE.secondary);
}

TEST_F(MainWindowTest, ARequestForAnUnregisteredModuleChangesNothing) {
    given_species({"Caturras"});
    // Registers three modules only, so "pairs" has neither a view to show nor a sidebar button.
    MainWindow& window = open({"geral", "dashboard", "settings"});
    tabs().setCurrentIndex(1);
    const QString before = status();

    window.show_module("pairs");

    EXPECT_EQ(window.current_module_key(), "dashboard");
    EXPECT_EQ(shown_view(), "dashboard.view");
    EXPECT_EQ(status(), before);
    EXPECT_EQ(window.sidebar().button("pairs"), nullptr);
    EXPECT_EQ(visible_sidebar_buttons(), (QStringList{"📊 Dashboard", "⚙️ Definições"}));
}

// Tries the deletion three times: refused, accepted, and then without a species selected. Only the
// accepted one may change the data.
TEST_F(MainWindowTest, DeletingTheCurrentSpeciesAsksOnceAndReturnsToGeral) {
    auto ids = given_species({"Caturras", "Agapornis"});
    MainWindow& window = open();
    tabs().setCurrentIndex(1);

    // The answer is set before the click because the question is asked and answered while the
    // click is being handled.
    ui_.answer_yes_no(false);
    QTest::mouseClick(find_button("main.delete_species"), Qt::LeftButton);
    ASSERT_EQ(ui_.shown().size(), 1u);
    const Shown& question = ui_.shown()[0];
    EXPECT_EQ(question.kind, Shown::Question);
    // With No as the default, confirming the box without choosing does not delete anything.
    EXPECT_EQ(question.default_answer, ui::DefaultAnswer::No);
    EXPECT_EQ(question.icon, ui::BoxIcon::Warning);
    EXPECT_EQ(question.title, "Confirmar ação — Apagar espécie");
    EXPECT_EQ(question.text,
              "⚠️ Tens a certeza que queres apagar a espécie 'Caturras'?\n\n"
              "Isto vai remover PERMANENTEMENTE:\n• aves\n• casais\n• posturas\n• finanças\n\n"
              "Esta ação não pode ser desfeita.");
    EXPECT_EQ(ctx().collection_service().list_collections().size(), 2u);
    EXPECT_EQ(tabs().currentIndex(), 1);
    EXPECT_EQ(ctx().current_collection_id(), ids[0]);

    // Forgets the first question, so the count of one below covers the second attempt alone.
    ui_.clear();
    ui_.answer_yes_no(true);
    QTest::mouseClick(find_button("main.delete_species"), Qt::LeftButton);
    EXPECT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(ctx().collection_service().list_collections().size(), 1u);
    // Three tabs less the deleted one: Geral and Agapornis.
    EXPECT_EQ(tabs().count(), 2);
    EXPECT_EQ(tabs().currentIndex(), 0);
    // Deleting leaves no current species, even though Agapornis still exists. Merely going back to
    // Geral would have kept the current one.
    EXPECT_EQ(ctx().current_collection_id(), std::nullopt);
    EXPECT_EQ(window.current_module_key(), "geral");
    EXPECT_EQ(status(), "Espécie apagada: Caturras");
    EXPECT_FALSE(find_button("main.delete_species")->isVisible());

    ui_.clear();
    // The delete button is hidden on Geral, so the method is called directly; it warns and asks no
    // question.
    window.species().delete_current_species();
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].title, "⚠️ Atenção — Apagar espécie");
    EXPECT_EQ(ui_.boxes()[0].text, "Escolhe primeiro uma aba de espécie.");
}

TEST_F(MainWindowTest, RenamingASpeciesRelabelsItsTabAndKeepsItSelected) {
    auto ids = given_species({"Caturras", "A&B"});
    MainWindow& window = open();
    // A tab bar reads a single "&" as the mark of a shortcut key, so the label doubles it to show
    // the character itself.
    EXPECT_EQ(tabs().tabText(2), "A&&B");  // shown as one "&"
    tabs().setCurrentIndex(1);

    // The rename goes to the service, not to the window. The tab, the sidebar title and the
    // settings page must all follow without any call to the window here.
    ctx().collection_service().rename_collection(ids[0], "Calopsitas");

    EXPECT_EQ(tabs().tabText(1), "Calopsitas");
    EXPECT_EQ(tabs().currentIndex(), 1);
    EXPECT_EQ(window.sidebar().title(), "Plumaris • Calopsitas");
    EXPECT_EQ(log_->settings_names.back(), QString("Calopsitas"));
    EXPECT_EQ(window.current_module_key(), "dashboard");
}

// Opening settings leaves tab 0 selected. A click on that tab does not change the index, so the
// tab bar sends no currentChanged and the click itself has to bring the general page back.
TEST_F(MainWindowTest, ClickingTheSelectedGeralTabShowsTheGeneralPageAgain) {
    given_species({"Caturras"});
    MainWindow& window = open();
    QTest::mouseClick(window.sidebar().button("settings"), Qt::LeftButton);
    ASSERT_EQ(window.current_module_key(), "settings");

    // Clicks the middle of the tab's own rectangle, since a click on the bar without a position
    // would land at the centre of the whole bar.
    QTest::mouseClick(&tabs(), Qt::LeftButton, {}, tabs().tabRect(0).center());

    EXPECT_EQ(tabs().currentIndex(), 0);
    EXPECT_EQ(window.current_module_key(), "geral");
    EXPECT_EQ(status(), "Módulo ativo: Geral | Aba: Geral");
}

// The log records which view was on screen when a controller was called, and this reveals the
// order of the two steps. "over birds.view" means that the screen came first; "over
// dashboard.view" means that the call came first.
TEST_F(MainWindowTest, NavigationEventsShowTheirModuleAndCallItsController) {
    given_species({"Caturras"});
    MainWindow& window = open();
    tabs().setCurrentIndex(1);

    struct Case {
        const char* event;
        const char* call;  // with the view shown when it was made
        const char* shown;
    };
    const Case cases[] = {
        {events::OPEN_BIRD_DETAILS, "open_details_by_id 7 over birds.view", "birds"},
        {events::OPEN_CLUTCH_DETAILS, "open_clutch_by_id 7 over births.view", "births"},
        // The filter first, then the screen.
        {events::OPEN_BIRTHS_FOR_PAIR, "open_for_pair 7 over dashboard.view", "births"},
        {events::OPEN_PAIR_DETAILS, "open_pair_details 7 over pairs.view", "pairs"},
    };
    for (const auto& c : cases) {
        // Each row starts from the dashboard again, so a view left by the row before cannot pass
        // for the right one.
        window.show_module("dashboard");
        log_->navigation.clear();
        ctx().event_bus().emit(c.event, std::int64_t{7});
        // Comparing the whole list also proves that the event caused one call and no more.
        EXPECT_EQ(log_->navigation, std::vector<std::string>{c.call}) << c.event;
        EXPECT_EQ(window.current_module_key(), c.shown) << c.event;
    }
}

TEST_F(MainWindowTest, ANavigationEventWithoutItsScreenIsLoggedAsHandledByNobody) {
    // Logging is set up before the window opens and the events are sent, so that their warnings
    // reach the file read below.
    const auto log_file = logging::setup_logging(paths_.LOG_DIR);
    given_species({"Caturras"});
    MainWindow& window = open({"geral", "dashboard", "settings"});
    tabs().setCurrentIndex(1);

    // Neither "birds" nor "births" is among the three modules, so both events find no screen. The
    // page stays as it was and a warning names the event and the module it lacked.
    ctx().event_bus().emit(events::OPEN_BIRD_DETAILS, std::int64_t{3});
    ctx().event_bus().emit(events::OPEN_BIRTHS_FOR_PAIR, std::int64_t{4});

    EXPECT_EQ(window.current_module_key(), "dashboard");
    const std::string log = read_log(log_file);
    EXPECT_NE(log.find("| WARNING | plumaris.ui | Evento 'open_bird_details' tratado por "
                       "ninguém: nenhum módulo 'birds' o trata."),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("Evento 'open_births_for_pair' tratado por ninguém: nenhum módulo "
                       "'births' o trata."),
              std::string::npos);
}

// The request is the requester's step, not its failure: the error is logged and
// goes no further (neither to the requester nor to the internal-error box).
TEST_F(MainWindowTest, AShowRequestThatFailsIsLogged) {
    const auto log_file = logging::setup_logging(paths_.LOG_DIR);
    given_species({"Caturras"});
    open();
    tabs().setCurrentIndex(1);
    std::filesystem::remove(paths_.DB_PATH);  // the species can no longer be read

    // The emitter must not see the exception, because the failure belongs to the window that
    // handles the request.
    EXPECT_NO_THROW(ctx().event_bus().emit(events::SHOW_MODULE_REQUESTED, std::string("pairs")));

    const std::string log = read_log(log_file);
    // The searched text runs over the line break: the message comes first and the type of the
    // exception starts the next line.
    EXPECT_NE(log.find("| ERROR | plumaris.ui | Falha ao mostrar o módulo pedido 'pairs'\n"
                       "plumaris::DatabaseError: "),
              std::string::npos)
        << log;
}

// A species name of two hundred characters is cut where it is shown, whole in a
// tooltip, and neither the window nor the stored name changes for it.
// At the smallest window the tabs after the fourth hide behind the scroll
// arrows; the button beside them lists every species, and choosing one selects it.
TEST_F(MainWindowTest, SpeciesTabsThatDoNotFitAreReachedFromTheirList) {
    given_species(
        {"Caturras", "Agapornis", "Periquitos", "Canários", "Ring Neck", "Papagaios", "Catatuas"});
    MainWindow& window = open();
    auto* list = window.findChild<QToolButton*>("main.species_list");
    ASSERT_NE(list, nullptr);
    // The size is set after open(), which shows the window maximised, and the events are processed
    // so that the layout has settled before widths are compared.
    window.resize(1100, 680);
    QApplication::processEvents();
    tabs().setCurrentIndex(1);  // "Apagar espécie" comes and takes room from the tabs
    QApplication::processEvents();
    // Checks the premise of the test: a bar narrower than it would like to be. If all the tabs
    // fitted, the list would prove little.
    ASSERT_LT(tabs().width(), tabs().sizeHint().width());  // some tabs out of sight
    EXPECT_TRUE(list->isVisible());
    // The button keeps its full width when room is short; the tabs are what gives way.
    EXPECT_GE(list->width(), list->sizeHint().width());
    QMenu* menu = list->menu();
    // Sends the signal that a menu gives before it opens, so anything that prepares the entries
    // has run, without a popup on the screen.
    Q_EMIT menu->aboutToShow();
    QStringList names;
    for (QAction* action : menu->actions()) {
        names << action->text();
    }
    EXPECT_EQ(names, (QStringList{"Geral", "Caturras", "Agapornis", "Periquitos", "Canários",
                                  "Ring Neck", "Papagaios", "Catatuas"}));
    // The last entry is Catatuas, whose tab is among those most likely to be out of sight.
    // Choosing it acts like a change of tab, so the dashboard stays.
    menu->actions().back()->trigger();
    EXPECT_EQ(tabs().tabText(tabs().currentIndex()), "Catatuas");
    EXPECT_EQ(window.current_module_key(), "dashboard");
}

TEST_F(MainWindowTest, ALongSpeciesNameIsCutWhereItIsShownAndStoredWhole) {
    QString name;
    // Each piece has 18 characters, so the loop stops after ten at exactly 180, and trimming the
    // last space leaves 179.
    while (name.size() < 180) {
        name += QStringLiteral("Papagaio-cinzento ");
    }
    name = name.trimmed();
    const auto ids = given_species({name.toStdString()});
    MainWindow& window = open();
    tabs().setCurrentIndex(1);
    QApplication::processEvents();

    EXPECT_TRUE(tabs().tabText(1).endsWith(QStringLiteral("…")));
    EXPECT_LT(tabs().tabRect(1).width(), 400);  // whole, it would take some 2,500 pixels
    EXPECT_EQ(tabs().tabToolTip(1), name);

    // title() returns the whole text, while the label holds the cut one. The two are checked
    // separately, and the tooltip must match the whole.
    EXPECT_EQ(window.sidebar().title(), QStringLiteral("Plumaris • ") + name);
    auto* title = window.findChild<QLabel*>(QStringLiteral("main.sidebar_title"));
    ASSERT_NE(title, nullptr);
    // One line break at most means that the title takes no more than two lines.
    EXPECT_LE(title->text().count('\n'), 1);
    EXPECT_TRUE(title->text().endsWith(QStringLiteral("…")));
    EXPECT_EQ(title->toolTip(), window.sidebar().title());
    EXPECT_EQ(window.sidebar().width(), 260);

    EXPECT_TRUE(status().endsWith(name));  // the status bar cuts only what it shows
    // The long name must not raise the window's minimum width above 1100, or the window could no
    // longer be made that narrow.
    EXPECT_LE(window.minimumSizeHint().width(), 1100);

    // A question quoting the name keeps to one line of it.
    ui_.answer_yes_no(false);
    // The question is answered with No, so the species is still there for the check of its stored
    // name at the end.
    QTest::mouseClick(find_button("main.delete_species"), Qt::LeftButton);
    ASSERT_EQ(ui_.shown().size(), 1u);
    const QString question = ui_.shown()[0].text;
    // The searched text "espécie '" has 9 characters, so adding 9 moves from its start to the
    // first character of the name. The name then runs up to the closing "'?".
    const auto from = question.indexOf(QStringLiteral("espécie '")) + 9;
    const QString quoted = question.mid(from, question.indexOf(QStringLiteral("'?")) - from);
    EXPECT_TRUE(quoted.startsWith(QStringLiteral("Papagaio-cinzento")));
    EXPECT_TRUE(quoted.endsWith(QStringLiteral("…")));
    EXPECT_LT(quoted.size(), 80);
    // Cutting belongs to the display alone: the service still returns all the characters.
    EXPECT_EQ(ctx().collection_service().get_collection(ids[0])->name, name.toStdString());
}

TEST_F(MainWindowTest, ClosingTheProgramFromAPageDestroysTheMainWindow) {
    given_species({"Caturras"});
    open();
    // close_program() ends the window's life, so the unique_ptr gives up ownership first;
    // otherwise the fixture would delete the window again. The QPointer turns null when the object
    // dies, which the last check reads.
    QPointer<MainWindow> window(window_.release());
    ui::close_program(window->module_view("settings"));
    // deleteLater() takes effect when deferred deletions are delivered. No event loop runs here,
    // so they are sent by hand, and the null receiver covers the objects of this thread.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

}  // namespace
}  // namespace plumaris::testing
