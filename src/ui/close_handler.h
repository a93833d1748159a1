#pragma once

#include <functional>

class QWidget;

// What a close request (the window manager's close button, or close()) does to a
// window. Checks added with add_close_check run first and may refuse the close
// (unsaved data the user wants to keep editing). Then hooks added with
// add_before_close run, whatever the handler (the window-state memory saves
// there), and the window's one close handler: the last one set decides.
namespace plumaris::ui {

// An empty handler restores the toolkit's own close.
void set_close_handler(QWidget* window, std::function<void()> handler);
void add_before_close(QWidget* window, std::function<void()> hook);
// False keeps the window open, and nothing else of the close runs.
void add_close_check(QWidget* window, std::function<bool()> check);

}  // namespace plumaris::ui
