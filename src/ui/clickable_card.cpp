/*
 * Mouse and keyboard input both end in click(), which runs on_clicked through run_guarded and does
 * nothing while none is set. Tab focus is enabled so that the key handler can be reached, and the
 * focus frame is painted over the card's own drawing.
 */
#include "ui/clickable_card.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include "ui/application.h"

namespace plumaris::ui {

ClickableCard::ClickableCard(QWidget* parent, const QString& bg, const QString& border,
                             const QMargins& margins)
    : Card(parent, bg, border, margins) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void ClickableCard::mousePressEvent(QMouseEvent* event) {
    // Taken here, so the release comes back to the card.
    event->accept();
}

void ClickableCard::mouseReleaseEvent(QMouseEvent* event) {
    // Dragging off the card before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        click();
    }
}

void ClickableCard::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            click();
            return;
        default:
            Card::keyPressEvent(event);
    }
}

void ClickableCard::paintEvent(QPaintEvent* event) {
    Card::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        QPen pen(palette().color(QPalette::Highlight));
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        // drawRect paints one pixel past the rectangle's width, so a card 100 wide gets its frame
        // from 2 to 97, two pixels free on both sides.
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

void ClickableCard::click() {
    if (on_clicked) {
        run_guarded(this, on_clicked);
    }
}

}  // namespace plumaris::ui
