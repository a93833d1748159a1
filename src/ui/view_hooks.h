#pragma once

#include <QString>

#include <functional>

class QHBoxLayout;
class QPushButton;
class QWidget;

// A view exposes std::function callbacks that its controller assigns; these are
// the two ways every view raises them.
namespace plumaris::ui {

// Calls the callback when the controller assigned one; a view shown before its
// controller is built (or without one, in a test) does nothing.
void raise_hook(const std::function<void()>& hook);

// A button added to the row that raises `hook` when clicked; the hook is read at
// the click, so the controller may assign it after the view is built.
QPushButton* add_hook_button(QWidget* parent, QHBoxLayout* row, const QString& text,
                             const char* name, std::function<void()>& hook,
                             const char* role = "secondary");

}  // namespace plumaris::ui
