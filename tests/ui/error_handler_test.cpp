/*
 * Checks that exceptions thrown inside the interface end up in the log and in one error box
 * instead of stopping the program. The fixture installs the error policy on the running
 * application, with a scripted interaction that records boxes and a real log file. Tests raise
 * errors from a button callback, a delayed call, an event handler and event bus subscribers, then
 * compare the boxes with the log text. Its destructor takes the policy off again, because the
 * application object is shared between tests.
 */
#include <gtest/gtest.h>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "store/event_bus.h"
#include "support/test_support.h"
#include "support/ui/scripted_interaction.h"
#include "ui/application.h"
#include "ui/event_links.h"
#include "ui/flat_widgets.h"
#include "util/errors.h"
#include "util/logging.h"

namespace plumaris::testing {
namespace {

class ErrorHandlerTest : public ProgramDirTest {
  protected:
    ErrorHandlerTest()
        : log_path_(logging::setup_logging(paths_.LOG_DIR)), previous_(app().error_handler()) {
        ui::install_error_policy(app(), &window_, ui_, log_path_);
    }
    ~ErrorHandlerTest() override {
        // Runs while window_ and ui_ still exist, since members are destroyed after this body. The
        // policy was given both and must not outlast them.
        ui::remove_error_policy(app());
        app().set_error_handler(previous_);
    }

    // The cast is unchecked, so the test program has to create a ui::Application as its
    // application object.
    static ui::Application& app() { return *static_cast<ui::Application*>(qApp); }

    std::string log_text() const {
        // Flushing comes first so that entries logged just before are in the file when it is read.
        logging::flush();
        std::ifstream in(log_path_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path log_path_;
    ui::Application::ErrorHandler previous_;
    ScriptedInteraction ui_;
    QWidget window_;
};

TEST_F(ErrorHandlerTest, AnErrorInAButtonCallbackIsLoggedAndAnnouncedAndTheLoopGoesOn) {
    int clicks = 0;
    QPushButton* button =
        ui::make_flat_button(&window_, QStringLiteral("Rebenta"), ui::FlatKind::Primary, {}, [&] {
            ++clicks;
            throw std::runtime_error("falha no botão");
        });
    button->setObjectName(QStringLiteral("teste.rebenta"));
    window_.show();

    QTest::mouseClick(button, Qt::LeftButton);

    const auto boxes = ui_.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    const Shown& box = boxes[0];
    EXPECT_EQ(box.kind, Shown::Error);
    EXPECT_EQ(box.title, "Erro");  // no prefix
    EXPECT_EQ(box.text, QString("Ocorreu um erro interno.\n\nConsulta o ficheiro de log em:\n") +
                            QString::fromStdString(log_path_.string()));
    EXPECT_EQ(box.parent, &window_);
    const std::string log = log_text();
    EXPECT_NE(log.find("| ERROR | plumaris.ui | Erro não tratado na interface"), std::string::npos);
    EXPECT_NE(log.find("QPushButton 'teste.rebenta'"), std::string::npos);
    EXPECT_NE(log.find("std::runtime_error: falha no botão"), std::string::npos);

    // A second click still reaches the callback, and it brings its own box: errors from separate
    // clicks are not merged.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(ui_.boxes().size(), 2u);
}

TEST_F(ErrorHandlerTest, AnErrorInADelayedCallIsHandledWithItsTrace) {
    ui::later(0, &window_, [] { throw ValidationError("Valor impossível."); });
    // The delayed call runs from the event loop even with a delay of 0, so the test waits until
    // its box appears.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !ui_.boxes().empty(); }));

    ASSERT_EQ(ui_.boxes().size(), 1u);
    const std::string log = log_text();
    EXPECT_NE(log.find("plumaris::ValidationError: Valor impossível."), std::string::npos);
    EXPECT_NE(log.find("\n  at "), std::string::npos);  // where it was raised
}

// An event handler that lets an error escape.
class FailingWidget : public QWidget {
  protected:
    // Nothing here catches the error, so it travels out through Qt's event delivery to the
    // application, which logs the receiver's name and the event type.
    void keyPressEvent(QKeyEvent*) override { throw std::logic_error("tecla sem dono"); }
};

TEST_F(ErrorHandlerTest, AnErrorEscapingAnEventHandlerIsCaughtByTheApplication) {
    auto* failing = new FailingWidget;
    failing->setParent(&window_);
    failing->setObjectName(QStringLiteral("teste.tecla"));
    window_.show();
    QTest::keyClick(failing, Qt::Key_A);
    QTest::keyClick(failing, Qt::Key_B);

    EXPECT_EQ(ui_.boxes().size(), 2u);
    const std::string log = log_text();
    EXPECT_NE(log.find("'teste.tecla', evento KeyPress"), std::string::npos);
    EXPECT_NE(log.find("std::logic_error: tecla sem dono"), std::string::npos);
}

// Subscribers that fail after a click: the click's own work stands, every other
// subscriber still runs, each failure is logged with its subscriber, and the user
// sees one internal-error box for the round.
TEST_F(ErrorHandlerTest, FailingSubscribersShowOneBoxAndTheOthersStillRun) {
    EventBus bus;
    QObject birds;
    birds.setObjectName(QStringLiteral("aves.controller"));
    QObject pairs;
    int refreshed = 0;
    // The first subscriber fails, the second still counts a refresh and emits PAIR_CHANGED from
    // inside the round, and that event's subscriber fails as well. One click thus produces two
    // failures at different depths, yet a single box.
    ui::subscribe(bus, events::BIRD_CHANGED, &birds,
                  [](const EventPayload&) { throw std::runtime_error("lista partida"); });
    ui::subscribe(bus, events::BIRD_CHANGED, &pairs, [&](const EventPayload&) {
        ++refreshed;
        bus.emit(events::PAIR_CHANGED);
    });
    ui::subscribe(bus, events::PAIR_CHANGED, &pairs,
                  [](const EventPayload&) { throw ValidationError("Casais por ler."); });
    int saved = 0;
    QPushButton* save =
        ui::make_flat_button(&window_, QStringLiteral("Guardar"), ui::FlatKind::Primary, {}, [&] {
            ++saved;
            bus.emit(events::BIRD_CHANGED);
        });
    window_.show();

    QTest::mouseClick(save, Qt::LeftButton);

    // The failures come after the callback's own work and do not undo or repeat it.
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(refreshed, 1);
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].title, "Erro");
    EXPECT_EQ(ui_.boxes()[0].text, ui::internal_error_text(log_path_));
    const std::string log = log_text();
    EXPECT_NE(log.find("Falha num subscritor do evento 'bird_changed' (QObject 'aves.controller')"
                       "\nstd::runtime_error: lista partida"),
              std::string::npos)
        << log;
    // The pairs object was given no name, so the log identifies it by its class alone, unlike
    // 'aves.controller' above.
    EXPECT_NE(log.find("evento 'pair_changed' (QObject)\nplumaris::ValidationError: Casais"),
              std::string::npos);
    // The general message for unhandled errors must be absent: subscriber failures have their own
    // entries, and a second report would log them twice.
    EXPECT_EQ(log.find(ui::INTERNAL_ERROR_LOG_MESSAGE), std::string::npos);  // logged once each

    QTest::mouseClick(save, Qt::LeftButton);  // another round, another box
    EXPECT_EQ(ui_.boxes().size(), 2u);
}

}  // namespace
}  // namespace plumaris::testing
