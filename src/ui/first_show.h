#pragma once

#include <QWidget>
#include <functional>

namespace plumaris::ui {

// Runs `first` once, when `view` is first shown (at once when it is in sight
// already), for as long as `owner` exists. A screen the main window builds out of
// sight reads its first figures when it is first looked at, not while the window
// starts; the events it subscribes to refresh it as before, shown or not. An
// error `first` raises reaches the program's error path.
void on_first_show(QWidget& view, QObject* owner, std::function<void()> first);

}  // namespace plumaris::ui
