#include <gtest/gtest.h>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/errors.h"
#include "core/logging.h"
#include "shared/ui/application.h"
#include "shared/ui/flat_widgets.h"
#include "support/test_support.h"
#include "ui/support/scripted_interaction.h"

namespace plumaris::testing {
namespace {

class ErrorHandlerTest : public ProgramDirTest {
  protected:
    ErrorHandlerTest()
        : log_path_(logging::setup_logging(paths_.LOG_DIR)), previous_(app().error_handler()) {
        app().set_error_handler(ui::make_internal_error_handler(&window_, ui_, log_path_));
    }
    ~ErrorHandlerTest() override { app().set_error_handler(previous_); }

    static ui::Application& app() { return *static_cast<ui::Application*>(qApp); }

    std::string log_text() const {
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

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(ui_.boxes().size(), 2u);
}

TEST_F(ErrorHandlerTest, AnErrorInADelayedCallIsHandledWithItsTrace) {
    ui::later(0, &window_, [] { throw ValidationError("Valor impossível."); });
    EXPECT_TRUE(QTest::qWaitFor([this] { return !ui_.boxes().empty(); }));

    ASSERT_EQ(ui_.boxes().size(), 1u);
    const std::string log = log_text();
    EXPECT_NE(log.find("plumaris::ValidationError: Valor impossível."), std::string::npos);
    EXPECT_NE(log.find("\n  at "), std::string::npos);  // where it was raised
}

// An event handler that lets an error escape.
class FailingWidget : public QWidget {
  protected:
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

}  // namespace
}  // namespace plumaris::testing
