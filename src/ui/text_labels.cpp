/*
 * Builds labels whose look comes either from a role the style sheet matches or from a font set on
 * the label; a parent owns its label.
 */
#include "ui/text_labels.h"

#include <QLabel>

#include "ui/theme.h"

namespace plumaris::ui {

QLabel* tinted_label(QWidget* parent, const QString& text, const char* role) {
    auto* label = new QLabel(text, parent);
    set_role(label, role);
    return label;
}

QLabel* font_label(QWidget* parent, const QString& text, int point_size, bool bold) {
    auto* label = new QLabel(text, parent);
    label->setFont(ui_font(point_size, bold));
    return label;
}

}  // namespace plumaris::ui
