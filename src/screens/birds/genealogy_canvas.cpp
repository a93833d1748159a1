/*
 * Turns a tree of genealogy nodes into a painted drawing and answers the mouse from that same
 * drawing. set_tree and resizeEvent lead to relayout, which replaces drawing_ for the current size
 * and asks for a repaint. Painting, tooltips, clicks and the cursor shape then read drawing_ and
 * leave the tree alone. A click reaches the rest of the program through the on_open callback.
 */
#include "screens/birds/genealogy_canvas.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "ui/palette.h"
#include "ui/theme.h"

namespace plumaris::ui {

QString shown_text(const birds::TreeText& text);

namespace {

QColor colour(const std::string& name) {
    return QColor(QString::fromStdString(name));
}

QRectF rect_of(const birds::TreeRect& r) {
    return QRectF(QPointF(r.left, r.top), QPointF(r.right, r.bottom));
}

// The text's x and y are its centre, not its corner: with x = 100 and a text 40 wide, the
// rectangle is 42 wide and runs from 79 to 121.
void draw_text(QPainter& painter, const birds::TreeText& text) {
    const QFont font = ui_font(text.point_size, text.bold);
    painter.setFont(font);
    painter.setPen(colour(text.colour));
    const QFontMetricsF metrics(font);
    const QString shown = shown_text(text);
    const double width = metrics.horizontalAdvance(shown) + 2;
    const double height = metrics.height();
    painter.drawText(QRectF(text.x - width / 2, text.y - height / 2, width, height),
                     Qt::AlignCenter, shown);
}

}  // namespace

// A max_width of zero or less means no limit. The text is measured with the same font that
// draw_text sets, so the cut fits what is painted.
QString shown_text(const birds::TreeText& text) {
    QString whole = QString::fromStdString(text.text);
    if (text.max_width <= 0) {
        return whole;
    }
    return QFontMetricsF(ui_font(text.point_size, text.bold))
        .elidedText(whole, Qt::ElideRight, text.max_width);
}

GenealogyCanvas::GenealogyCanvas(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("birds.genealogy.canvas"));
    setMinimumSize(static_cast<int>(birds::TREE_MIN_WIDTH),
                   static_cast<int>(birds::TREE_MIN_HEIGHT));
    // Without tracking, Qt sends move events only while a button is held, and the cursor would not
    // change on a plain hover.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

void GenealogyCanvas::set_tree(const birds::GenealogyNode* root) {
    root_ = root;
    relayout();
}

// Reads the tree through root_ again on each resize, so a caller that destroys the tree must first
// set another one or null. Null gives an empty drawing, painted as a blank white area.
void GenealogyCanvas::relayout() {
    drawing_ = root_ ? birds::layout_genealogy(*root_, width(), height()) : birds::TreeDrawing{};
    update();
}

void GenealogyCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), color(WHITE));
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The painting order is the stacking order: a filled box covers the lines that run under it,
    // and the texts come last so that no fill hides them.
    for (const auto& line : drawing_.lines) {
        painter.setPen(QPen(colour(line.colour), line.width));
        painter.drawLine(QLineF(line.x1, line.y1, line.x2, line.y2));
    }
    for (const auto& box : drawing_.boxes) {
        QPen pen(colour(box.outline), box.outline_width);
        if (box.dashed) {
            // Qt counts dashes in pen widths: with an outline 2 wide, each dash and each gap is 6
            // long.
            pen.setDashPattern({3, 3});
        }
        painter.setPen(pen);
        // An empty fill needs an explicit empty brush, or the painter would keep the brush of the
        // box before.
        painter.setBrush(box.fill.empty() ? QBrush(Qt::NoBrush) : QBrush(colour(box.fill)));
        painter.drawRect(rect_of(box.rect));
    }
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const auto& text : drawing_.texts) {
        draw_text(painter, text);
    }
}

bool GenealogyCanvas::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QString whole = whole_text_at(help->pos());
        if (whole.isEmpty()) {
            // Takes down a tooltip still showing from a box the pointer has left.
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), whole, this);
        }
        return true;
    }
    return QWidget::event(event);
}

QString GenealogyCanvas::whole_text_at(const QPoint& point) const {
    for (const birds::TreeHitBox& hit : drawing_.hit_boxes) {
        if (hit.rect.contains(point.x(), point.y())) {
            return QString::fromStdString(hit.whole);
        }
    }
    return {};
}

void GenealogyCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void GenealogyCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const auto hit = birds::tree_hit(drawing_, event->position().x(), event->position().y());
    // The callback may be unset, and a click outside the boxes yields no id; in both cases nothing
    // happens.
    if (hit && on_open) {
        on_open(*hit);
    }
}

void GenealogyCanvas::mouseMoveEvent(QMouseEvent* event) {
    const bool over_box =
        birds::tree_hit(drawing_, event->position().x(), event->position().y()).has_value();
    setCursor(over_box ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

}  // namespace plumaris::ui
