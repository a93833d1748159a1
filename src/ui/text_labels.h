#pragma once

#include <QString>
#include <string>

class QLabel;
class QWidget;

// Texts between the services (std::string, UTF-8) and Qt, and the plain labels
// the kit and every screen build.
namespace plumaris::ui {

inline QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

inline std::string ss(const QString& text) {
    return text.toStdString();
}

// A label of a text role of the theme ("info", "hint").
QLabel* tinted_label(QWidget* parent, const QString& text, const char* role);

// A label in the interface font at a size, bold or not.
QLabel* font_label(QWidget* parent, const QString& text, int point_size, bool bold);

}  // namespace plumaris::ui
