#pragma once

#include <QString>

class QLabel;
class QWidget;

// The plain-text labels of the finance screen.
namespace plumaris::ui::finance_labels {

// "Segoe UI" at the size given, in the colour given (the theme's text colour when none).
QLabel* text(QWidget* parent, const QString& content, int points, bool bold,
             const char* colour = nullptr);
// A wrapped grey note.
QLabel* note(QWidget* parent, const QString& content);

}  // namespace plumaris::ui::finance_labels
