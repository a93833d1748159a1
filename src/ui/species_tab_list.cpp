/*
 * Builds a button whose menu mirrors a tab bar, and shows it while the tabs want more width than
 * they have. The menu is refilled from the tab bar at each opening, so added or renamed tabs need
 * no notice. An event filter, owned by the button, rechecks the widths after resizes and layout
 * changes.
 */
#include "ui/species_tab_list.h"

#include <QEvent>
#include <QMenu>
#include <QTabBar>
#include <QToolButton>

#include "ui/application.h"
#include "ui/theme.h"

namespace plumaris::ui {

namespace {

// Shows the button when the tabs want more room than they have.
class OverflowWatch final : public QObject {
  public:
    OverflowWatch(QTabBar* tabs, QToolButton* button)
        : QObject(button), tabs_(tabs), button_(button) {
        tabs->installEventFilter(this);
        if (QWidget* parent = tabs->parentWidget()) {
            parent->installEventFilter(this);
        }
        // Sets the first visibility without waiting for an event.
        update();
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Resize:
            case QEvent::LayoutRequest:
            case QEvent::Show:
                update();
                break;
            default:
                break;
        }
        // False lets the event go on to its widget; this filter merely observes.
        return false;
    }

  private:
    void update() {
        // A lone tab never counts. With two tabs wanting 500 pixels, a width of 400 shows the
        // button and 500 hides it.
        const bool overflows = tabs_->count() > 1 && tabs_->sizeHint().width() > tabs_->width();
        // isVisibleTo ignores whether the window itself is shown yet. Acting just on a change
        // avoids needless new layout requests.
        if (button_->isVisibleTo(button_->parentWidget()) != overflows) {
            button_->setVisible(overflows);
        }
    }

    QTabBar* tabs_;
    QToolButton* button_;
};

}  // namespace

QToolButton* make_species_tab_list(QWidget* parent, QTabBar* tabs) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("main.species_list"));
    button->setText(QStringLiteral("▾"));
    button->setToolTip(QStringLiteral("Todas as espécies"));
    button->setPopupMode(QToolButton::InstantPopup);
    set_role(button, "tab-list");
    auto* menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("main.species_list_menu"));
    button->setMenu(menu);
    QObject::connect(menu, &QMenu::aboutToShow, menu, guarded(menu, [menu, tabs] {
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
    new OverflowWatch(tabs, button);
    return button;
}

}  // namespace plumaris::ui
