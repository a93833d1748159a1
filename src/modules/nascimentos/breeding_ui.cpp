/*
 * Makes coloured and font-styled labels for the breeding screens, each owned by the parent it is
 * given.
 */
#include "modules/nascimentos/breeding_ui.h"

#include <QLabel>
#include <QPalette>

#include "shared/ui/palette.h"
#include "shared/ui/theme.h"

namespace plumaris::ui {

// Changes a copy of the current palette and sets it back, so roles other than the two text ones
// keep their colours.
void set_text_colour(QWidget* widget, const char* hex) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, color(hex));
    pal.setColor(QPalette::Text, color(hex));
    widget->setPalette(pal);
}

QLabel* tinted_label(QWidget* parent, const QString& text, const char* hex) {
    auto* label = new QLabel(text, parent);
    set_text_colour(label, hex);
    return label;
}

QLabel* font_label(QWidget* parent, const QString& text, int point_size, bool bold) {
    auto* label = new QLabel(text, parent);
    label->setFont(ui_font(point_size, bold));
    return label;
}

}  // namespace plumaris::ui
