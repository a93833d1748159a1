/*
 * Cuts text with an ellipsis to a width in pixels, on one line or over several joined by line
 * breaks, and keeps a label's shown text fitted to its size. The label holds the whole text in
 * full_ and gives QLabel only the cut one. A resize or font change cuts again from full_, so words
 * lost in a narrow label return when it widens.
 */
#include "ui/elided_text.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

namespace plumaris::ui {

namespace {

// About the width of a message box's text on a 1100-pixel window.
constexpr int MESSAGE_NAME_WIDTH = 420;

}  // namespace

QString elide_in_message(const QString& name) {
    return elide_text(name, QApplication::font(), MESSAGE_NAME_WIDTH);
}

QString elide_text(const QString& text, const QFont& font, int width, int max_lines) {
    const QFontMetrics metrics(font);
    if (max_lines <= 1) {
        return metrics.elidedText(text, Qt::ElideRight, width);
    }
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    // With max_lines 2 and text enough for three lines, the first pass stores line one and the
    // second takes everything from the start of line two, elided.
    while (lines.size() < max_lines) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        // The width decides where this line ends, so it is set before textLength() is read and
        // before the next createLine(), which starts where this one stopped.
        line.setLineWidth(width);
        if (lines.size() == max_lines - 1) {
            // The last line takes all the rest, cut to fit.
            lines << metrics.elidedText(text.mid(line.textStart()).trimmed(), Qt::ElideRight,
                                        width);
        } else {
            lines << text.mid(line.textStart(), line.textLength()).trimmed();
        }
    }
    layout.endLayout();
    return lines.join(QLatin1Char('\n'));
}

ElidedLabel::ElidedLabel(QWidget* parent, int max_lines)
    : QLabel(parent), max_lines_(std::max(1, max_lines)) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);  // the lines are broken here, to the width given
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ElidedLabel::set_full_text(const QString& text) {
    full_ = text;
    refit();
    updateGeometry();
}

void ElidedLabel::refit() {
    // With no width yet, the whole text is set as it is; resizeEvent() cuts it once there is room
    // to measure.
    const int width = contentsRect().width();
    const QString shown = width > 0 ? elide_text(full_, font(), width, max_lines_) : full_;
    QLabel::setText(shown);
    setToolTip(shown == full_ ? QString() : full_);
}

int ElidedLabel::height_of(const QString& shown) const {
    const QMargins margins = contentsMargins();
    // One line break counts as two lines, and an empty text still as one, so an empty label keeps
    // the height of a line.
    const auto lines = static_cast<int>(std::max<qsizetype>(1, shown.count(QLatin1Char('\n')) + 1));
    return lines * fontMetrics().lineSpacing() + margins.top() + margins.bottom();
}

QSize ElidedLabel::sizeHint() const {
    const QMargins margins = contentsMargins();
    const int width = fontMetrics().horizontalAdvance(full_) + margins.left() + margins.right();
    return {width, height_of(text())};
}

QSize ElidedLabel::minimumSizeHint() const {
    const QMargins margins = contentsMargins();
    const int width =
        fontMetrics().horizontalAdvance(QStringLiteral("…")) + margins.left() + margins.right();
    return {width, height_of(text())};
}

int ElidedLabel::heightForWidth(int width) const {
    // Cuts for the proposed width without touching the shown text; the margins come off because
    // refit() also measures inside them.
    const QMargins margins = contentsMargins();
    return height_of(
        elide_text(full_, font(), width - margins.left() - margins.right(), max_lines_));
}

void ElidedLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    refit();
}

void ElidedLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        refit();
        updateGeometry();
    }
}

}  // namespace plumaris::ui
