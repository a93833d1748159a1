#pragma once

#include "shooter.h"

class QWidget;

namespace plumaris::ui {
class Interaction;
class MainWindow;
}  // namespace plumaris::ui

// The pictures of the shell's look: the general page at the smallest, the
// default and a large window size, Qt's own texts in Portuguese (a text field's
// context menu, the file choosers, the one-line prompt) and the focus ring.
namespace plumaris::screenshots {

// The window shows the "Geral" tab; it is left at its largest size. At the
// smallest size the breeder page and the settings page are taken too.
void window_sizes(Shooter& shots, ui::MainWindow& window);
void qt_texts(Shooter& shots, ui::Interaction& interaction, QWidget* parent);
void focus_ring(Shooter& shots);

}  // namespace plumaris::screenshots
