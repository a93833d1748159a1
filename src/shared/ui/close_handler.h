#pragma once

#include <functional>

class QWidget;

// What a close request (the window manager's close button, or close()) does to a
// window. A window has one close handler: the last one set decides. Hooks added
// with add_before_close run first, whatever the handler (the window-state memory
// saves there).
namespace plumaris::ui {

// An empty handler restores the toolkit's own close.
void set_close_handler(QWidget* window, std::function<void()> handler);
void add_before_close(QWidget* window, std::function<void()> hook);

}  // namespace plumaris::ui
