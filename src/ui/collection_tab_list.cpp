/*
 * Builds a drop-down button that mirrors a tab bar. The menu is filled when it is about to open,
 * from the bar's own labels, and an entry only sets the bar's current index, so whatever listens
 * to the bar reacts as if the tab had been clicked.
 */
#include "ui/collection_tab_list.h"

#include <QMenu>
#include <QTabBar>
#include <QToolButton>

#include "ui/application.h"
#include "ui/theme.h"

namespace plumaris::ui {

QToolButton* make_collection_tab_list(QWidget* parent, QTabBar* tabs) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("main.species_list"));
    button->setText(QStringLiteral("▾"));
    button->setToolTip(QStringLiteral("Todas as espécies"));
    button->setPopupMode(QToolButton::InstantPopup);
    set_role(button, "tab-list");
    // The tabs give up room for it, never the other way round.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("main.species_list_menu"));
    button->setMenu(menu);
    QObject::connect(menu, &QMenu::aboutToShow, menu, guarded(menu, [menu, tabs] {
                         // Each action holds a tab index that is right only for the tabs as they
                         // stand now, so the entries of the last opening are dropped and made
                         // again.
                         menu->clear();
                         for (int index = 0; index < tabs->count(); ++index) {
                             QAction* action = menu->addAction(tabs->tabText(index));
                             action->setCheckable(true);
                             action->setChecked(index == tabs->currentIndex());
                             QObject::connect(
                                 action, &QAction::triggered, tabs,
                                 guarded(tabs, [tabs, index] { tabs->setCurrentIndex(index); }));
                         }
                     }));
    return button;
}

}  // namespace plumaris::ui
