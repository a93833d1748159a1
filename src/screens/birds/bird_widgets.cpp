/*
 * Builds labels, frames and buttons with the settings the birds screens have in common. Each
 * widget is created as a child of the given parent, which deletes it, and the caller places it in
 * a layout.
 */
#include "screens/birds/bird_widgets.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/palette.h"
#include "ui/theme.h"

namespace plumaris::ui::bird_widgets {

QLabel* coloured_label(QWidget* parent, const QString& text, const char* colour,
                       const QString& object_name) {
    auto* label = new QLabel(text, parent);
    if (!object_name.isEmpty()) {
        label->setObjectName(object_name);
    }
    ui::set_text_colour(label, colour);
    return label;
}

QLabel* hint_label(QWidget* parent, const QString& text, int wrap_width) {
    auto* label = coloured_label(parent, text, PALETTE.info_text);
    if (wrap_width > 0) {
        label->setWordWrap(true);
        // A maximum and not a fixed width: in a narrower place the label shrinks and wraps
        // earlier.
        label->setMaximumWidth(wrap_width);
    }
    return label;
}

QGroupBox* group_box(QWidget* parent, const QString& caption, int margin) {
    auto* group = new QGroupBox(caption, parent);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(6);
    return group;
}

// The cast is not checked: the widget must carry a QVBoxLayout, as those from group_box do. A
// widget without a layout gives null.
QVBoxLayout* layout_of(QWidget* widget) {
    return static_cast<QVBoxLayout*>(widget->layout());
}

QPushButton* action_button(QWidget* parent, const QString& text, const QString& object_name) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(object_name);
    button->setAutoDefault(false);
    return button;
}

}  // namespace plumaris::ui::bird_widgets
