/*
 * Takes pictures of the general look of the interface in three independent parts: the general page
 * at growing window sizes, the texts Qt supplies itself, and the focus ring on flat buttons. Only
 * the first part changes the main window; the others build their own small widgets or open dialogs
 * over a given parent. File names carry the size or the subject, so shots of one page can be
 * compared side by side.
 */
#include "look_shots.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSize>
#include <QTabWidget>

#include "screens/general/general_view.h"
#include "screens/general/summary_page.h"
#include "ui/flat_widgets.h"
#include "ui/interaction.h"
#include "ui/main_window.h"

namespace plumaris::screenshots {

void window_sizes(Shooter& shots, ui::MainWindow& window) {
    auto* geral = static_cast<ui::GeneralView*>(window.module_view("geral"));
    // The order matters to the caller, as the window keeps the last size, 1600x1000.
    for (const QSize size : {QSize(1100, 680), QSize(1180, 760), QSize(1600, 1000)}) {
        window.resize(size);
        wait(100);
        const QString suffix = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        shots.save(window, QStringLiteral("20_geral_") + suffix);
        // This is the page inside the scroll area, so parts scrolled out of the window are drawn
        // too.
        shots.save(*geral->summary_page().canvas().widget(),
                   QStringLiteral("21_geral_whole_page_") + suffix);
        if (size.width() == 1100) {  // the other pages at the smallest size
            geral->notebook().setCurrentIndex(1);
            shots.save(window, QStringLiteral("20_geral_dados_") + suffix);
            // The first page and then the general module are brought back, because the next sizes
            // expect the summary on show.
            geral->notebook().setCurrentIndex(0);
            window.show_module("settings");
            shots.save(window, QStringLiteral("20_settings_") + suffix);
            window.show_module("geral");
        }
    }
}

void qt_texts(Shooter& shots, ui::Interaction& interaction, QWidget* parent) {
    QLineEdit entry(QStringLiteral("Caturras"), parent);
    // Cut, copy and delete are enabled in the standard menu only when some text is selected.
    entry.selectAll();
    entry.show();
    // Qt gives this menu to the caller, which is why it is deleted after the shot.
    QMenu* menu = entry.createStandardContextMenu();
    // popup() returns at once, where exec() would block until the menu closed and leave no moment
    // for the picture.
    menu->popup(parent->mapToGlobal(QPoint(40, 40)));
    shots.save(*menu, QStringLiteral("22_text_field_menu"));
    delete menu;

    ui::FileChooserOptions open;
    open.title = QStringLiteral("Selecionar backup");
    open.file_types = {{QStringLiteral("Backup ZIP"), QStringLiteral("*.zip")},
                       {QStringLiteral("Todos os ficheiros"), QStringLiteral("*.*")}};
    // The chooser is opened from inside save_modal, and the file it returns is ignored.
    shots.save_modal(QStringLiteral("23_open_file_chooser"),
                     [&] { interaction.choose_open_file(open, parent); });
    ui::FileChooserOptions save;
    save.title = QStringLiteral("Guardar exportação CSV");
    save.initial_file = QStringLiteral("aves_2025-03-15.csv");
    save.default_extension = QStringLiteral(".csv");
    save.file_types = {{QStringLiteral("CSV"), QStringLiteral("*.csv")},
                       {QStringLiteral("Todos os ficheiros"), QStringLiteral("*.*")}};
    shots.save_modal(QStringLiteral("24_save_file_chooser"),
                     [&] { interaction.choose_save_file(save, parent); });
    shots.save_modal(QStringLiteral("25_species_prompt"), [&] {
        interaction.ask_text(QStringLiteral("Nova espécie"),
                             QStringLiteral("Nome da nova aba/espécie:"), QString(), parent);
    });
}

void focus_ring(Shooter& shots) {
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    layout->setContentsMargins(12, 12, 12, 12);
    QPushButton* focused = nullptr;
    // Two buttons of each kind go into the row in order: primary 1 and 2, secondary 3 and 4,
    // danger 5 and 6. The second secondary one is therefore the fourth, as the file name says.
    for (auto kind : {ui::FlatKind::Primary, ui::FlatKind::Secondary, ui::FlatKind::Danger}) {
        for (int copy = 0; copy < 2; ++copy) {
            auto* button = ui::make_flat_button(&row, QStringLiteral("Guardar"), kind);
            layout->addWidget(button);
            if (copy == 1 && kind == ui::FlatKind::Secondary) {
                focused = button;
            }
        }
    }
    row.show();
    // Focus is given with the reason Qt uses for the Tab key, as when a user moves by keyboard.
    focused->setFocus(Qt::TabFocusReason);
    shots.save(row, QStringLiteral("26_focus_ring_on_the_fourth_button"));
}

}  // namespace plumaris::screenshots
