#pragma once

class QApplication;

namespace plumaris::ui {

// What the interface needs before its first widget is built, so every widget,
// the first-run screen and the start-up boxes included, is built in the same
// look: Qt's texts in Portuguese (translations.h), the theme (theme.h) and
// Return on a focused button (button_keys.h). Call right after the application
// exists.
void start_interface(QApplication& app);

}  // namespace plumaris::ui
