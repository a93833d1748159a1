#pragma once

class QHBoxLayout;
class QString;
class QWidget;

namespace plumaris::ui {

// The row across the top of a list screen: its title on the left (the theme's
// "title" role) and, after a stretch, the buttons the screen adds to `row`.
struct ScreenHeader {
    QWidget* widget = nullptr;
    QHBoxLayout* row = nullptr;
};

// The title label is named `title_name` ("birds.title").
ScreenHeader make_screen_header(QWidget* parent, const QString& title, const QString& title_name);

}  // namespace plumaris::ui
