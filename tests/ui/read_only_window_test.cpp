#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <fstream>
#include <iterator>

#include "app/app_context.h"
#include "domain/birds/bird_service.h"
#include "domain/collections/collection_service.h"
#include "domain/pairs/pair_service.h"
#include "screens/catalogue.h"
#include "store/database.h"
#include "support/test_support.h"
#include "support/ui/scripted_interaction.h"
#include "support/unwritable.h"
#include "ui/feedback.h"
#include "ui/main_window.h"
#include "ui/read_only_notice.h"
#include "ui/sidebar.h"
#include "ui/theme.h"
#include "util/logging.h"

namespace plumaris::testing {
namespace {

namespace fs = std::filesystem;

std::string bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Two species with birds, a pair and the breeder's data, written by a context of
// its own that is gone before the file is protected.
void write_register(const fs::path& db_path) {
    auto context = build_context(db_path);
    for (const char* name : {"Canários", "Caturras"}) {
        const auto species = context->collection_service().create_collection(name);
        context->set_current_collection(species.id);
        BirdData male;
        male.name = "Kiwi";
        male.sex = "M";
        BirdData female;
        female.name = "Sol";
        female.sex = "F";
        PairInput pair;
        pair.male_bird_id = context->bird_service().create_bird(male).id;
        pair.female_bird_id = context->bird_service().create_bird(female).id;
        pair.start_date = "2026-03-01";
        context->pair_service().create_pair(pair);
    }
    context->db().save_breeder_info({{"name", "Ana Criadora"}});
}

// The program's window over a register that may only be read: it says so once,
// every screen shows its data without a complaint, and a write the breeder tries
// is refused with the reason while what they typed stays in the form.
class ReadOnlyWindowTest : public ProgramDirTest {
  protected:
    std::unique_ptr<AppContext> context_;
    ScriptedInteraction ui_;
    std::unique_ptr<ui::MainWindow> window_;
};

TEST_F(ReadOnlyWindowTest, TheWindowSaysWhyNothingCanBeSavedAndEveryScreenStillShows) {
    write_register(paths_.DB_PATH);
    Unwritable locked(paths_.DB_PATH);
    if (!locked.ok()) {
        GTEST_SKIP() << "this file system cannot protect a file";
    }
    const std::string before = bytes_of(paths_.DB_PATH);
    logging::setup_logging(paths_.LOG_DIR);
    context_ = build_context(paths_.DB_PATH);
    ASSERT_TRUE(context_->db().read_only().has_value());
    window_ = std::make_unique<ui::MainWindow>(*context_, ui_, screens::catalogue());
    ui::apply_theme(window_.get());
    window_->show();
    ui::announce_read_only(*context_, *window_, ui_);

    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].kind, Shown::Warning);
    EXPECT_EQ(ui_.boxes()[0].title, "⚠️ Atenção — Registo só de leitura");
    EXPECT_EQ(ui_.boxes()[0].text, ui::read_only_text(*context_->db().read_only()));
    EXPECT_TRUE(
        ui_.boxes()[0].text.startsWith("O Plumaris abriu o registo só para leitura, porque "))
        << ui_.boxes()[0].text.toStdString();
    EXPECT_TRUE(window_->windowTitle().endsWith(" — só leitura"));
    ui_.clear();

    // Every screen of every tab, as the breeder would look through them.
    for (int tab = 0; tab < window_->species_tabs().count(); ++tab) {
        window_->species_tabs().setCurrentIndex(tab);
        for (const char* key :
             {"dashboard", "birds", "pairs", "births", "expenses", "reproduction", "settings"}) {
            QPushButton* button = window_->sidebar().button(key);
            if (button && button->isVisible()) {
                QTest::mouseClick(button, Qt::LeftButton);
            }
        }
    }
    EXPECT_TRUE(ui_.shown().empty()) << ui_.shown().front().text.toStdString();
    EXPECT_EQ(read_log(paths_.LOG_DIR / "plumaris.log").find(" | ERROR | "), std::string::npos)
        << read_log(paths_.LOG_DIR / "plumaris.log");

    // A new bird: refused with the reason, and the form comes back as typed.
    window_->species_tabs().setCurrentIndex(1);
    QTest::mouseClick(window_->sidebar().button("birds"), Qt::LeftButton);
    ui_.answer_dialog([](QDialog& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("birds.form.ring_number"))->setText("PT-9");
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("dialog.save")),
                          Qt::LeftButton);
        return dialog.result();
    });
    ui_.answer_dialog([](QDialog& dialog) {
        EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("birds.form.ring_number"))->text(),
                  "PT-9");
        dialog.reject();
        return dialog.result();
    });
    QTest::mouseClick(window_->findChild<QPushButton*>(QStringLiteral("birds.new")),
                      Qt::LeftButton);
    ASSERT_EQ(ui_.boxes().size(), 1u);
    EXPECT_EQ(ui_.boxes()[0].text.toStdString(),
              "Não foi possível gravar: o registo está aberto só para leitura, porque " +
                  context_->db().read_only()->reason + ". Nada foi alterado.");
    EXPECT_FALSE(ui_.answers_left());
    EXPECT_EQ(bytes_of(paths_.DB_PATH), before);
}

}  // namespace
}  // namespace plumaris::testing
