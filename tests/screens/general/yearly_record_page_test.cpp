/*
 * Drives the yearly record buttons and the daily notice of the general screen with real mouse
 * clicks. The answers to the year question and the file dialog are queued first, because the click
 * runs the whole exchange before it returns. The tests then read back what was asked, the status
 * bar, the message box or the notice label. The clock decides which year is proposed and which
 * papers are due, so the February tests set it before they open the page.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "domain/birds/bird_service.h"
#include "domain/paper/yearly_record.h"
#include "general_fixture.h"
#include "support/records.h"

namespace plumaris::testing {
namespace {

namespace fs = std::filesystem;

class YearlyRecordPageTest : public GeneralScreenTest {
  protected:
    // The lookup result is handed on unchecked, so name must be the object name of a button in a
    // page that is already open.
    void click(const char* name) {
        QTest::mouseClick(view_->findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
    }
};

TEST_F(YearlyRecordPageTest, TheYearAskedIsWrittenAsAWorkbookAndSaidSo) {
    add_species("Canários");
    BirdData born = bird_data("Piu", "M", "PT-1");
    born.origin = "Criada";
    born.birth_date = "2024-05-05";
    ctx().bird_service().create_bird(born);
    open();
    const fs::path target = dir_.path() / "registo.xlsx";
    // Queued in the order they are asked for: the year first, then the file to write.
    ui_.answer_text(QStringLiteral("2024"));
    ui_.answer_save_file(QString::fromStdString(target.string()));
    click("geral.yearly_record_xlsx");

    // On 15 March the year proposed is the current one.
    EXPECT_EQ(ui_.shown()[0].kind, Shown::Text);
    EXPECT_EQ(ui_.shown()[0].chooser.initial_file, "2025");
    EXPECT_TRUE(fs::exists(target));
    EXPECT_EQ(statusbar_->text(), "Excel do registo anual de movimentos exportado: registo.xlsx");
    EXPECT_EQ(ui_.boxes().back().text,
              QStringLiteral("Registo anual de movimentos exportado com sucesso:\n%1")
                  .arg(QString::fromStdString(target.string())));
    // The bird born on 2024-05-05 is the single movement of 2024.
    EXPECT_EQ(ctx().yearly_record().rows(2024).size(), 1u);
}

TEST_F(YearlyRecordPageTest, InFebruaryTheLastYearIsProposedAndACancelWritesNothing) {
    clock_.set(clock::local_time_point(2025, 2, 10));
    open();
    // An empty answer stands for a cancelled question. No file answer is queued, and the single
    // question shown proves that the export stopped there.
    ui_.answer_text(std::nullopt);
    click("geral.yearly_record_csv");
    ASSERT_EQ(ui_.shown().size(), 1u);
    EXPECT_EQ(ui_.shown()[0].kind, Shown::Text);
    EXPECT_EQ(ui_.shown()[0].chooser.initial_file, "2024");
    EXPECT_FALSE(ui_.answers_left());
}

TEST_F(YearlyRecordPageTest, TheDailyPanelSaysWhatIsDueAndForgetsTheRecordOnceWritten) {
    clock_.set(clock::local_time_point(2025, 2, 10));
    open();
    auto* notice = view_->findChild<QLabel*>(QStringLiteral("geral.papers_notice"));
    EXPECT_TRUE(notice->isVisibleTo(view_));
    EXPECT_EQ(notice->text(), "📄 Registo de movimentos de 2024 até 28 de fevereiro");

    // A licence typed on the "Dados" page is read back at once.
    view_->findChild<QLineEdit*>(QStringLiteral("geral.field.licence_expiry"))
        ->setText(QStringLiteral("2025-03-01"));
    click("geral.save_breeder");
    // From 10 February to 1 March 2025 is 18 days to the 28th and one more, hence 19. The licence
    // line goes above the record line.
    EXPECT_EQ(notice->text(),
              "📄 Licença expira em 19 dias\n📄 Registo de movimentos de 2024 até 28 de "
              "fevereiro");

    ui_.answer_text(QStringLiteral("2024"));
    ui_.answer_save_file(QString::fromStdString((dir_.path() / "registo.csv").string()));
    click("geral.yearly_record_csv");
    // The label found at the start is read again: writing 2024 drops that line from the open page,
    // and the licence stays due.
    EXPECT_EQ(notice->text(), "📄 Licença expira em 19 dias");
}

}  // namespace
}  // namespace plumaris::testing
