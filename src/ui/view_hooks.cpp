/*
 * Raises controller callbacks from views: a button's click goes through guarded to raise_hook,
 * which passes over an unset callback.
 */
#include "ui/view_hooks.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "ui/application.h"
#include "ui/theme.h"

namespace plumaris::ui {

void raise_hook(const std::function<void()>& hook) {
    if (hook) {
        hook();
    }
}

QPushButton* add_hook_button(QWidget* parent, QHBoxLayout* row, const QString& text,
                             const char* name, std::function<void()>& hook, const char* role) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    set_role(button, role);
    // The lambda keeps a reference to the caller's std::function, so that object must outlive the
    // button's clicks.
    QObject::connect(button, &QPushButton::clicked, button,
                     guarded(button, [&hook] { raise_hook(hook); }));
    row->addWidget(button);
    return button;
}

}  // namespace plumaris::ui
