/*
 * Builds small styled labels, groups and buttons for the bird screens, and converts between
 * QString and filesystem paths by way of UTF-8. The label helpers stack: hint_label goes through
 * coloured_label, which colours through set_text_colour.
 */
#include "modules/aves/aves_widgets.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shared/ui/palette.h"

namespace plumaris::ui::aves {

// Starts from the widget's current palette, so its other roles survive. Both text roles are set
// because labels paint with WindowText and entry widgets with Text.
void set_text_colour(QWidget* widget, const char* colour) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, color(colour));
    pal.setColor(QPalette::Text, color(colour));
    widget->setPalette(pal);
}

QLabel* coloured_label(QWidget* parent, const QString& text, const char* colour,
                       const QString& object_name) {
    auto* label = new QLabel(text, parent);
    if (!object_name.isEmpty()) {
        label->setObjectName(object_name);
    }
    set_text_colour(label, colour);
    return label;
}

QLabel* hint_label(QWidget* parent, const QString& text, int wrap_width) {
    auto* label = coloured_label(parent, text, BIRD_COLOURS.hint);
    // A width of zero or less leaves the label on one line, without a limit.
    if (wrap_width > 0) {
        label->setWordWrap(true);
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

// The cast is unchecked: pass only widgets laid out by a QVBoxLayout, such as those from
// group_box.
QVBoxLayout* layout_of(QWidget* widget) {
    return static_cast<QVBoxLayout*>(widget->layout());
}

QPushButton* action_button(QWidget* parent, const QString& text, const QString& object_name) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(object_name);
    // Inside a dialog, an auto-default button could take the Return key.
    button->setAutoDefault(false);
    return button;
}

std::filesystem::path to_path(const QString& text) {
    // char8_t marks the bytes as UTF-8; a plain char string would be read in the system's code
    // page on Windows, spoiling accents.
    const QByteArray utf8 = text.toUtf8();
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.constData()),
                                               static_cast<std::size_t>(utf8.size())));
}

QString path_text(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()),
                             static_cast<qsizetype>(utf8.size()));
}

}  // namespace plumaris::ui::aves
