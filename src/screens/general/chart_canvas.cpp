/*
 * Paints a chart from a prepared drawing of lines, bars and texts, and turns left clicks into hit
 * boxes of that same drawing. Both set_layout and a resize go through relayout, which runs the
 * stored layout function at the current size and schedules a repaint. Painting and clicking then
 * only read drawing_, so neither computes positions of its own.
 */
#include "screens/general/chart_canvas.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/palette.h"
#include "ui/theme.h"

namespace plumaris::ui {

namespace {

constexpr int CANVAS_HEIGHT = 150;

QColor colour(const std::string& name) {
    return QColor(QString::fromStdString(name));
}

QFont font_of(const charts::Text& text) {
    return ui_font(text.point_size, text.bold);
}

// The y of a text is its vertical middle; its x is the left edge or, with Anchor::Centre, the
// middle, so a text 40 wide centred at x = 100 starts at 80.
void draw_text(QPainter& painter, const charts::Text& text) {
    const QFont font = font_of(text);
    painter.setFont(font);
    painter.setPen(colour(text.colour));
    const QString shown = QString::fromStdString(text.text);
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(shown);
    const double height = metrics.height();
    const double left = text.anchor == charts::Anchor::Centre ? text.x - width / 2 : text.x;
    painter.drawText(QRectF(left, text.y - height / 2, width + 1, height),
                     Qt::AlignLeft | Qt::AlignVCenter, shown);
}

}  // namespace

// Measures with the font that draw_text uses, so a layout that reserves this width fits what is
// painted.
double ChartCanvas::text_width(const charts::Text& text) {
    return QFontMetricsF(font_of(text)).horizontalAdvance(QString::fromStdString(text.text));
}

ChartCanvas::ChartCanvas(QWidget* parent) : QWidget(parent) {
    setFixedHeight(CANVAS_HEIGHT);
    setCursor(Qt::PointingHandCursor);
    setAutoFillBackground(false);
}

void ChartCanvas::set_layout(Layout layout) {
    layout_ = std::move(layout);
    relayout();
}

void ChartCanvas::relayout() {
    // Until set_layout gives a function, calling it would throw; the drawing stays empty and only
    // the background and frame appear.
    if (layout_) {
        drawing_ = layout_(width(), height());
    }
    update();
}

void ChartCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(rect(), color(GENERAL_COLOURS.chart));
    // Lines come first, then bars, then texts, so bars cover the lines and texts stay readable on
    // top.
    for (const auto& line : drawing_.lines) {
        painter.setPen(QPen(colour(line.colour), 1));
        painter.drawLine(QLineF(line.x1, line.y1, line.x2, line.y2));
    }
    for (const auto& bar : drawing_.bars) {
        painter.fillRect(
            QRectF(QPointF(bar.box.left, bar.box.top), QPointF(bar.box.right, bar.box.bottom)),
            colour(bar.colour));
    }
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const auto& text : drawing_.texts) {
        draw_text(painter, text);
    }
    painter.setPen(QPen(color(GENERAL_COLOURS.chart_border), 1));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline falls one pixel past the rectangle's width and height, so without the -1
    // the right and bottom edges would be cut off.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ChartCanvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void ChartCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    auto hit = charts::hit_test(drawing_, event->position().x(), event->position().y());
    if (hit && on_hit) {
        on_hit(*hit);
    }
}

}  // namespace plumaris::ui
