/*
 * Checks that the texts Qt itself supplies, in menus, standard buttons, message boxes and file
 * choosers, appear in Portuguese. One test compares well-known texts word for word. Another
 * installs a recording translator, shows the widgets and then asks the program's own translator
 * for each recorded text, so a gap is found without listing Qt's texts here. The tests depend on
 * the running application having installed its translation already, under an object name by which
 * it is looked up.
 */
#include "ui/translations.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <vector>

#include "support/ui/qt_printers.h"

namespace plumaris::testing {
namespace {

// The texts of a menu's actions, without their shortcuts.
QStringList action_texts(const QMenu& menu) {
    QStringList texts;
    for (QAction* action : menu.actions()) {
        if (!action->isSeparator()) {
            // Qt may append the shortcut to an action's text after a tab: "&Desfazer\tCtrl+Z"
            // becomes "&Desfazer". The & marks stay, so the expected lists include them.
            texts << action->text().section(QLatin1Char('\t'), 0, 0);
        }
    }
    return texts;
}

// Opens the widget's context menu, notes what it offered and closes it.
QStringList context_menu_of(QWidget* widget) {
    QStringList texts;
    // A scroll bar runs its menu in a nested event loop, so sendEvent() below returns only once
    // the menu is closed. The timer is therefore set beforehand and fires inside that loop. It
    // writes to a local of this function, so the widget passed in must be one whose menu blocks
    // like that.
    QTimer::singleShot(0, [&texts] {
        // If another kind of popup is active, or none, the list stays empty and the caller's
        // comparison fails.
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            texts = action_texts(*menu);
            menu->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4),
                            widget->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(widget, &event);
    return texts;
}

TEST(TranslationsTest, QtsOwnTextsArePortuguese) {
    QLineEdit entry(QStringLiteral("Caturras"));
    entry.show();
    // The caller owns the menu that createStandardContextMenu() returns.
    std::unique_ptr<QMenu> menu(entry.createStandardContextMenu());
    EXPECT_EQ(action_texts(*menu), (QStringList{"&Desfazer", "&Refazer", "Cor&tar", "&Copiar",
                                                "Co&lar", "Eliminar", "Selecionar tudo"}));

    QScrollBar bar(Qt::Vertical);
    bar.resize(16, 200);
    bar.show();
    EXPECT_EQ(context_menu_of(&bar),
              (QStringList{"Deslocar para aqui", "Parte superior", "Parte inferior", "Página acima",
                           "Página abaixo", "Deslocar para cima", "Deslocar para baixo"}));

    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                             QDialogButtonBox::Save | QDialogButtonBox::Close);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Ok)->text(), "OK");
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), "Cancelar");
    EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text(), "Guardar");
    EXPECT_EQ(buttons.button(QDialogButtonBox::Close)->text(), "Fechar");
    // A default-constructed QLocale reports the application's default, so this shows that dates
    // and numbers follow Portugal too, not just the texts.
    EXPECT_EQ(QLocale().language(), QLocale::Portuguese);
    EXPECT_EQ(QLocale().territory(), QLocale::Portugal);
}

// Notes every text Qt asks for; installed after the program's translation, it is
// asked first and answers nothing, so the program's translation still answers.
class AskedTexts final : public QTranslator {
  public:
    // Holds copies, since the character pointers Qt passes need not outlive the call.
    struct Asked {
        QString context;
        QString source;
        QString disambiguation;
    };
    QString translate(const char* context, const char* source, const char* disambiguation,
                      int) const override {
        // A missing disambiguation arrives as a null pointer, which fromUtf8() turns into an empty
        // string.
        asked.push_back({QString::fromUtf8(context), QString::fromUtf8(source),
                         QString::fromUtf8(disambiguation)});
        // A null string means "not found" to Qt, which then asks the next translator.
        return {};
    }
    // A QTranslator with no file loaded reports itself empty, and installTranslator() would then
    // return false; this one has to count as filled.
    bool isEmpty() const override { return false; }
    // Mutable because translate() is const in Qt's interface and yet has to record.
    mutable std::vector<Asked> asked;
};

// Shows what the program shows of Qt's own: text-field and log menus, scroll-bar
// menus, a message box with details, the standard buttons, scrolling tabs, and
// both file choosers with their lists.
void show_qts_own_widgets() {
    QLineEdit entry(QStringLiteral("Caturras"));
    // Building the menu is enough, as its texts are requested while the actions are created; it
    // need not be opened.
    delete entry.createStandardContextMenu();
    QPlainTextEdit log(QStringLiteral("2025-03-15 | INFO"));
    // A read-only field offers a different menu from an editable one.
    log.setReadOnly(true);
    delete log.createStandardContextMenu();
    // The two orientations name their ends differently, so each has texts of its own.
    for (Qt::Orientation orientation : {Qt::Vertical, Qt::Horizontal}) {
        QScrollBar bar(orientation);
        bar.resize(200, 200);
        bar.show();
        context_menu_of(&bar);
    }
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Erro"), QStringLiteral("Texto"),
                    QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
    // Detailed text makes the box add the button that shows and hides it, with its own label.
    box.setDetailedText(QStringLiteral("Pormenores"));
    box.show();
    QTabBar tabs;
    tabs.setUsesScrollButtons(true);
    // Twenty tabs cannot fit in 200 pixels, which brings up the scroll buttons.
    for (int i = 0; i < 20; ++i) {
        tabs.addTab(QStringLiteral("Espécie %1").arg(i));
    }
    tabs.resize(200, 40);
    tabs.show();
    QTemporaryDir folder;  // a folder, a backup and a list to show
    QDir(folder.path()).mkdir(QStringLiteral("backups"));
    for (const char* name : {"backup_2025-03-15.zip", "aves.csv"}) {
        QFile file(QDir(folder.path()).filePath(QLatin1String(name)));
        file.open(QIODevice::WriteOnly);
        file.write("x");
    }
    // Opening and saving label the chooser's buttons and fields differently.
    for (auto mode : {QFileDialog::AcceptOpen, QFileDialog::AcceptSave}) {
        QFileDialog chooser(nullptr, QStringLiteral("Selecionar backup"), folder.path(),
                            QStringLiteral("Backup ZIP (*.zip);;Todos os ficheiros (*.*)"));
        // A native chooser would take its texts from the system and ask Qt's translators for
        // little.
        chooser.setOption(QFileDialog::DontUseNativeDialog);
        chooser.setAcceptMode(mode);
        // The detailed view adds column headings over the files, whose texts need translating too.
        chooser.setViewMode(QFileDialog::Detail);
        chooser.show();
        QTest::qWait(200);  // the folder's files arrive from a thread
        // Rendering makes the views paint, and so request texts that are looked up only then.
        chooser.grab();
    }
}

TEST(TranslationsTest, EveryTextQtAsksForWhileShowingItsWidgetsHasAPortugueseTranslation) {
    auto* ours = qApp->findChild<QTranslator*>(QStringLiteral("plumaris.qt_translation"),
                                               Qt::FindDirectChildrenOnly);
    ASSERT_NE(ours, nullptr) << "the program's translation is not installed";
    AskedTexts recorder;
    // Recording lasts from here to the removal, so texts requested by other tests stay out. The
    // recorder is a local and must be removed before it goes.
    QCoreApplication::installTranslator(&recorder);
    show_qts_own_widgets();
    QCoreApplication::removeTranslator(&recorder);

    // With nothing recorded the loop below would pass without having checked a single text.
    ASSERT_FALSE(recorder.asked.empty());
    QStringList missing;
    for (const auto& asked : recorder.asked) {
        // Key names and the shortcuts Qt reads back from its own texts stay as
        // Qt writes them.
        if (asked.context == QLatin1String("QShortcut") ||
            asked.source.contains(QRegularExpression(QStringLiteral("^(Alt|Ctrl)\\+")))) {
            continue;
        }
        // Asks the translator directly, because tr() falls back to the source text and would hide
        // a gap. An empty disambiguation goes back as a null pointer, the way Qt passes a missing
        // one. The temporary byte arrays live until the call ends.
        const QString translated = ours->translate(
            asked.context.toUtf8().constData(), asked.source.toUtf8().constData(),
            asked.disambiguation.isEmpty() ? nullptr : asked.disambiguation.toUtf8().constData());
        if (translated.isEmpty()) {
            missing << asked.context + QStringLiteral(": ") + asked.source;
        }
    }
    // Many widgets ask for the same text; each gap is listed once.
    missing.removeDuplicates();
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char('\n')).toStdString();
}

TEST(TranslationsTest, InstallingTwiceKeepsOneTranslation) {
    // A repeated call counts as success but must not add a second translator under the same name.
    EXPECT_TRUE(ui::install_translations(*qApp));
    EXPECT_EQ(qApp->findChildren<QTranslator*>(QStringLiteral("plumaris.qt_translation")).size(),
              1);
}

}  // namespace
}  // namespace plumaris::testing
