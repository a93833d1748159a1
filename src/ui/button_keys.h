#pragma once

class QCoreApplication;
class QKeyEvent;
class QObject;

// Return (and the keypad's Enter) clicks the button that has the keyboard focus,
// on pages as in dialogs, the way Space does; Qt alone does so only for a
// dialog's default buttons.
namespace plumaris::ui {

// Installs the key handling program-wide (once; a second call does nothing).
void install_button_keys(QCoreApplication& app);

// Whether this key, sent to this object, clicks it: a plain Return or Enter on a
// push or tool button that has the focus and is enabled. The form dialogs' own
// Return (save) leaves such a key to the button.
bool return_clicks_button(const QObject* target, const QKeyEvent& key);

}  // namespace plumaris::ui
