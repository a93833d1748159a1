/*
 * Builds the finance screen's labels as children of the widget given; note is text with a fixed
 * size and colour plus word wrap.
 */
#include "screens/finance/finance_labels.h"

#include <QLabel>

#include "ui/palette.h"
#include "ui/theme.h"

namespace plumaris::ui::finance_labels {

QLabel* text(QWidget* parent, const QString& content, int points, bool bold, const char* colour) {
    auto* label = new QLabel(content, parent);
    // QLabel's default format would render content that looks like HTML as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(ui_font(points, bold));
    if (colour) {
        set_text_colour(label, colour);
    }
    return label;
}

QLabel* note(QWidget* parent, const QString& content) {
    QLabel* label = text(parent, content, 10, false, PALETTE.info_text);
    label->setWordWrap(true);
    return label;
}

}  // namespace plumaris::ui::finance_labels
