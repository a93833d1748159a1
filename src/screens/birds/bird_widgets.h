#pragma once

#include <QString>
#include <filesystem>

class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// Small building blocks the birds screens share.
namespace plumaris::ui::bird_widgets {

// A label in the given colour (a literal colour of the screen, or the palette's).
QLabel* coloured_label(QWidget* parent, const QString& text, const char* colour,
                       const QString& object_name = {});
// A grey hint that wraps at `wrap_width` pixels (0: does not wrap).
QLabel* hint_label(QWidget* parent, const QString& text, int wrap_width = 0);

// A labelled frame with a vertical layout inside the given margin.
QGroupBox* group_box(QWidget* parent, const QString& caption, int margin = 12);
QVBoxLayout* layout_of(QWidget* widget);

// A themed button that Return does not press by itself (forms have their own Return).
QPushButton* action_button(QWidget* parent, const QString& text, const QString& object_name);

}  // namespace plumaris::ui::bird_widgets
