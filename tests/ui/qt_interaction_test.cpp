/*
 * Opens the real Qt dialogs and checks both how they look and what they answer. A modal call does
 * not return until its dialog closes, so each test first sets a zero-delay timer, which fires
 * inside the dialog's own event loop. The timer's code finds the active modal widget, notes its
 * appearance and closes it; the checks on those notes follow once the call has returned. The timer
 * has to be set before each call and has to close the dialog, or the test hangs.
 */
#include "ui/qt_interaction.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <functional>

#include "support/ui/qt_printers.h"

namespace plumaris::testing {
namespace {

// What the platform box looked like when it opened, and the button pressed in it.
struct SeenBox {
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    // Stays empty when the box has no default button.
    QString default_button;
};

// Presses the button with the given text in the next box that opens.
SeenBox* answer_next_box(const QString& press) {
    // The caller owns this record and should read it only after the box has closed; until then it
    // holds the defaults.
    auto* seen = new SeenBox;
    // Both values are captured by copy, because this function has returned by the time the timer
    // fires.
    QTimer::singleShot(0, [seen, press] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A failed ASSERT leaves only this lambda, not the test around it.
        ASSERT_NE(box, nullptr);
        seen->title = box->windowTitle();
        seen->text = box->text();
        seen->format = box->textFormat();
        seen->icon = box->icon();
        // Everything is noted before a button is pressed, since the click closes the box.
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
        // No button has the wanted text, so the box is closed as Escape would close it. The empty
        // text of the cancel test relies on this, and a wrong label ends here instead of leaving
        // the call waiting.
        box->reject();
    });
    return seen;
}

TEST(QtInteractionTest, TheQuestionAnswersSimOrNaoAndShowsTheBreedersTextAsTyped) {
    ui::QtInteraction interaction;
    // A species name that looks like markup, on the question's first line.
    const QString question =
        QStringLiteral("Apagar a espécie '<i>Psittacus</i>'?\n\nEsta ação não pode ser desfeita.");
    // Makes sure the sample would be taken for markup under Qt's automatic format; otherwise the
    // PlainText checks below would prove little.
    ASSERT_TRUE(Qt::mightBeRichText(question));

    // "Sim" is pressed while "Não" is the default, so the answer must come from the button and not
    // from the default.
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

    // The mirrored case: the default is "Sim" and "Não" is pressed. The new timer is set before
    // reset frees the old record.
    seen.reset(answer_next_box(QStringLiteral("Não")));
    EXPECT_FALSE(interaction.ask_yes_no(QStringLiteral("Confirmar ação"), question,
                                        ui::BoxIcon::Default, nullptr, ui::DefaultAnswer::Yes));
    EXPECT_EQ(seen->icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen->default_button, "Sim");

    seen.reset(answer_next_box(QStringLiteral("OK")));
    interaction.show_message(ui::BoxKind::Error, QStringLiteral("❌ Erro"), question, nullptr);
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
    // The last case presses nothing that exists, so the box is rejected, and that has to count as
    // Cancel and not as No.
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

TEST(QtInteractionTest, ReturnInADestroyingQuestionAnswersNao) {
    ui::QtInteraction interaction;
    QTimer::singleShot(0, [] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        // A real key press instead of a click, so that the default button decides. The key goes to
        // the box itself when no widget has the focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box,
                        Qt::Key_Return);
    });
    // The same key would answer true if "Sim" were the default.
    EXPECT_FALSE(interaction.ask_yes_no(QStringLiteral("Confirmar ação — Apagar espécie"),
                                        QStringLiteral("Apagar a espécie 'Caturras'?"),
                                        ui::BoxIcon::Warning, nullptr, ui::DefaultAnswer::No));
}

// A short message under a long title: the box grows to its title, so the window
// frame does not cut it to "Informação — … automaticamente".
TEST(QtInteractionTest, EveryBoxIsWideEnoughForItsWholeTitle) {
    const QString title = QStringLiteral("ℹ️ Informação — Aves criadas automaticamente");
    const QString text = QStringLiteral("Foram criadas estas aves\n\nFilho 1-1-1");
    // One entry for each way of opening a box. The lambdas refer to title and text above, which
    // outlive them.
    const struct {
        const char* kind;
        std::function<void(ui::QtInteraction&)> open;
    } cases[] = {
        {"message",
         [&](ui::QtInteraction& i) {
             i.show_message(ui::BoxKind::Information, title, text, nullptr);
         }},
        {"question",
         [&](ui::QtInteraction& i) {
             i.ask_yes_no(title, text, ui::BoxIcon::Question, nullptr, ui::DefaultAnswer::Yes);
         }},
        {"question with cancel",
         [&](ui::QtInteraction& i) {
             i.ask_yes_no_cancel(title, text, ui::BoxIcon::Question, nullptr);
         }},
    };
    for (const auto& c : cases) {
        // Names the kind of box in the message when a check in this round fails.
        SCOPED_TRACE(c.kind);
        ui::QtInteraction interaction;
        int width = 0;
        int needed = 0;
        // Capturing by reference works here because c.open() below does not return before the box
        // is closed, so the locals are still alive.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // Measured while the box is open, after it has been laid out for its title.
            width = box->width();
            // The title bar's own buttons and icon beside the title.
            needed = QFontMetrics(box->font()).horizontalAdvance(title) + 120;
            box->reject();
        });
        c.open(interaction);
        EXPECT_GE(width, needed);
    }
    // A title of any length (a species name of hundreds of characters) is cut
    // rather than the box growing past the screen.
    ui::QtInteraction interaction;
    int width = 0;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // The frame is included here, unlike in the loop above, because the whole window has to
        // fit on the screen.
        width = box->frameGeometry().width();
        box->reject();
    });
    // Adds 400 characters, far more than a title bar can show.
    interaction.show_message(ui::BoxKind::Error, title + QString(400, QLatin1Char('x')), text,
                             nullptr);
    EXPECT_LE(width, QGuiApplication::primaryScreen()->availableGeometry().width());
}

TEST(QtInteractionTest, ThePromptIsWideEnoughForItsTextAndAName) {
    ui::QtInteraction interaction;
    QSize size;
    int prompt_width = 0;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        size = dialog->size();
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            // Keeps the widest label's preferred width; the dialog has to be wider than that, so
            // the prompt is not cut.
            prompt_width = std::max(prompt_width, label->sizeHint().width());
        }
        // Typed and accepted as a user would, so the call below returns this name.
        dialog->findChild<QLineEdit*>()->setText(QStringLiteral("Periquitos"));
        dialog->accept();
    });
    EXPECT_EQ(interaction.ask_text(QStringLiteral("Nova espécie"),
                                   QStringLiteral("Nome da nova aba/espécie:"), QString(), nullptr),
              "Periquitos");
    EXPECT_GE(size.width(), 420);
    EXPECT_GT(size.width(), prompt_width);
    EXPECT_GE(size.height(), 100);
}

// What a file chooser looked like when it opened; it then chooses `pick` (a name
// typed into it) or is cancelled.
struct SeenChooser {
    QString folder;
    QSize size;
    QString accept_text;
    QString name_label;
    // The name proposed on opening, read before the pick replaces it.
    QString typed_name;
};

SeenChooser* answer_next_chooser(const QString& pick) {
    auto* seen = new SeenChooser;
    QTimer::singleShot(0, [seen, pick] {
        auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // The cast finds only a chooser drawn by Qt; a native one is not a widget of the
        // application, and nothing below could be read from it.
        ASSERT_NE(chooser, nullptr) << "not Qt's own chooser";
        seen->folder = chooser->directory().absolutePath();
        seen->size = chooser->size();
        auto* buttons = chooser->findChild<QDialogButtonBox*>();
        // constFirst needs a non-empty list, hence the test; an empty text then fails the caller's
        // comparison.
        seen->accept_text =
            buttons->buttons().isEmpty() ? QString() : buttons->buttons().constFirst()->text();
        // fileNameLabel and fileNameEdit are the object names Qt gives these widgets inside
        // QFileDialog.
        seen->name_label = chooser->findChild<QLabel*>(QStringLiteral("fileNameLabel"))->text();
        auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        seen->typed_name = name->text();
        // An empty pick stands for the user cancelling.
        if (pick.isEmpty()) {
            chooser->reject();
            return;
        }
        name->setText(pick);
        // QFileDialog makes accept() protected, but it is a slot and can be called by name through
        // the meta-object.
        QMetaObject::invokeMethod(chooser, "accept");
    });
    return seen;
}

class FileChooserTest : public ::testing::Test {
  protected:
    // The open chooser needs a file that exists; its content does not matter to these tests.
    FileChooserTest() { std::ofstream(dir_.filePath("backup_2025.zip").toStdString()) << "x"; }
    ui::FileChooserOptions options() const {
        ui::FileChooserOptions options;
        options.title = QStringLiteral("Selecionar backup");
        options.file_types = {{QStringLiteral("Backup ZIP"), QStringLiteral("*.zip")},
                              {QStringLiteral("Todos os ficheiros"), QStringLiteral("*.*")}};
        return options;
    }

    QTemporaryDir dir_;
    ui::QtInteraction interaction_;
};

TEST_F(FileChooserTest, TheFirstOpensInTheDocumentsThenWhereTheLastChoiceWas) {
    // Both calls use the same interaction_, since it carries the folder of the last choice from
    // one to the next.
    std::unique_ptr<SeenChooser> seen(answer_next_chooser(dir_.filePath("backup_2025.zip")));
    EXPECT_EQ(interaction_.choose_open_file(options(), nullptr), dir_.filePath("backup_2025.zip"));
    EXPECT_EQ(seen->folder, QDir(ui::documents_folder()).absolutePath());
    EXPECT_EQ(seen->accept_text, "&Abrir");
    EXPECT_EQ(seen->name_label, "&Nome do ficheiro:");
    EXPECT_GE(seen->size.width(), 700);
    EXPECT_GE(seen->size.height(), 500);

    // The chooser is cancelled, yet it has already opened in the folder of the first choice, which
    // is what is checked.
    seen.reset(answer_next_chooser({}));
    EXPECT_EQ(interaction_.choose_open_file(options(), nullptr), std::nullopt);
    EXPECT_EQ(seen->folder, QDir(dir_.path()).absolutePath());

    // A folder the caller gives comes first.
    QTemporaryDir other;
    auto in_other = options();
    // Given although a last folder is remembered, to show which of the two wins.
    in_other.initial_dir = other.path();
    seen.reset(answer_next_chooser({}));
    interaction_.choose_open_file(in_other, nullptr);
    EXPECT_EQ(seen->folder, QDir(other.path()).absolutePath());
}

TEST_F(FileChooserTest, TheSaveChooserProposesTheNameAndAddsTheExtension) {
    auto save = options();
    save.title = QStringLiteral("Guardar exportação CSV");
    save.initial_dir = dir_.path();
    save.initial_file = QStringLiteral("aves_2025-03-15.csv");
    save.default_extension = QStringLiteral(".csv");
    save.file_types = {{QStringLiteral("CSV"), QStringLiteral("*.csv")}};

    // Typed without an extension, "minhas_aves" comes back as "minhas_aves.csv" in the starting
    // folder.
    std::unique_ptr<SeenChooser> seen(answer_next_chooser(QStringLiteral("minhas_aves")));
    EXPECT_EQ(interaction_.choose_save_file(save, nullptr), dir_.filePath("minhas_aves.csv"));
    // The proposed name was in the field before the test typed over it.
    EXPECT_EQ(seen->typed_name, "aves_2025-03-15.csv");
    EXPECT_EQ(seen->accept_text, "&Guardar");
}

}  // namespace
}  // namespace plumaris::testing
