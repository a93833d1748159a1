#include "shared/ui/qt_interaction.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "ui/support/qt_printers.h"

namespace plumaris::testing {
namespace {

// What the platform box looked like when it opened, and the button pressed in it.
struct SeenBox {
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString default_button;
};

// Presses the button with the given text in the next box that opens.
SeenBox* answer_next_box(const QString& press) {
    auto* seen = new SeenBox;
    QTimer::singleShot(0, [seen, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->format = box->textFormat();
        seen->icon = box->icon();
        for (QAbstractButton* button : box->buttons()) {
            seen->buttons << button->text();
        }
        if (box->defaultButton()) {
            seen->default_button = box->defaultButton()->text();
        }
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == press) {
                button->click();
                return;
            }
        }
        box->reject();
    });
    return seen;
}

TEST(QtInteractionTest, TheQuestionAnswersSimOrNaoAndShowsTheBreedersTextAsTyped) {
    ui::QtInteraction interaction;
    // A species name that looks like markup, on the question's first line.
    const QString question =
        QStringLiteral("Apagar a espécie '<i>Psittacus</i>'?\n\nEsta ação não pode ser desfeita.");
    ASSERT_TRUE(Qt::mightBeRichText(question));

    std::unique_ptr<SeenBox> seen(answer_next_box(QStringLiteral("Sim")));
    EXPECT_TRUE(interaction.ask_yes_no(QStringLiteral("Confirmar ação — Apagar espécie"), question,
                                       ui::BoxIcon::Warning, nullptr, ui::DefaultAnswer::No));
    EXPECT_EQ(seen->title, "Confirmar ação — Apagar espécie");
    EXPECT_EQ(seen->text, question);
    EXPECT_EQ(seen->format, Qt::PlainText);
    EXPECT_EQ(seen->icon, QMessageBox::Warning);
    EXPECT_EQ(seen->buttons.size(), 2);
    EXPECT_TRUE(seen->buttons.contains("Sim") && seen->buttons.contains("Não"));
    EXPECT_EQ(seen->default_button, "Não");

    seen.reset(answer_next_box(QStringLiteral("Não")));
    EXPECT_FALSE(interaction.ask_yes_no(QStringLiteral("Confirmar ação"), question,
                                        ui::BoxIcon::Default, nullptr, ui::DefaultAnswer::Yes));
    EXPECT_EQ(seen->icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen->default_button, "Sim");

    seen.reset(answer_next_box(QStringLiteral("OK")));
    interaction.show_message(ui::BoxKind::Error, QStringLiteral("❌ Erro — Erro"), question,
                             nullptr);
    EXPECT_EQ(seen->format, Qt::PlainText);
    EXPECT_EQ(seen->icon, QMessageBox::Critical);
}

TEST(QtInteractionTest, TheQuestionWithCancelAnswersEachOfItsThreeButtons) {
    ui::QtInteraction interaction;
    const QString question = QStringLiteral("Guardar as alterações?");
    struct Case {
        const char* press;  // none: the box is closed (Escape)
        ui::Reply reply;
    };
    for (const Case& c : {Case{"Sim", ui::Reply::Yes}, Case{"Não", ui::Reply::No},
                          Case{"Cancelar", ui::Reply::Cancel}, Case{"", ui::Reply::Cancel}}) {
        std::unique_ptr<SeenBox> seen(answer_next_box(QString::fromUtf8(c.press)));
        EXPECT_EQ(interaction.ask_yes_no_cancel(QStringLiteral("Confirmar ação"), question,
                                                ui::BoxIcon::Question, nullptr),
                  c.reply)
            << c.press;
        EXPECT_EQ(seen->buttons.size(), 3);
        EXPECT_TRUE(seen->buttons.contains("Cancelar"));
        EXPECT_EQ(seen->default_button, "Sim");
        EXPECT_EQ(seen->format, Qt::PlainText);
    }
}

}  // namespace
}  // namespace plumaris::testing
