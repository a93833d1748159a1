/*
 * Shows a clickable notice: a level string picks a background, a foreground and an emoji, and
 * show_alert puts them with the message on the card and its two labels. The labels are built once
 * in the constructor, so a later show_alert only changes text and colours. A mouse release and a
 * key press both end in click, which runs on_clicked if one is set.
 */
#include "modules/reproducao/alert_banner.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "shared/ui/application.h"
#include "shared/ui/palette.h"
#include "shared/ui/theme.h"

namespace plumaris::ui {

namespace {

struct LevelLook {
    Tint tint;
    const char* icon;
};

// The match is exact and case-sensitive: "Info" or an empty string falls through to the warning
// look.
LevelLook look_of(const QString& level) {
    const auto& t = BANNER_TINTS;
    if (level == QLatin1String("info")) {
        return {t.info, "ℹ️"};
    }
    if (level == QLatin1String("success")) {
        return {t.success, "✅"};
    }
    if (level == QLatin1String("danger")) {
        return {t.danger, "🚨"};
    }
    return {t.warning, "⚠️"};
}

// "Segoe UI Emoji", else the colour emoji font, before any text font: a symbol
// such as ℹ️ would otherwise take a text font's plain glyph.
QFont emoji_font(int points) {
    QFont font = ui_font(points);
    QStringList families = font.families();
    // Removed first, so that the family is not listed twice when ui_font already names it.
    families.removeAll(QStringLiteral("Noto Color Emoji"));
    families.prepend(QStringLiteral("Noto Color Emoji"));
    families.prepend(QStringLiteral("Segoe UI Emoji"));
    font.setFamilies(families);
    return font;
}

}  // namespace

AlertBanner::AlertBanner(QWidget* parent) : Card(parent, {}, {}, QMargins(10, 8, 10, 8)) {
    setObjectName(QStringLiteral("reproduction.banner"));
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the banner, but a mouse click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    icon_ = new QLabel(this);
    icon_->setObjectName(QStringLiteral("reproduction.banner_icon"));
    icon_->setFont(emoji_font(16));
    row->addWidget(icon_);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("reproduction.banner_text"));
    // A message holding markup such as "<b>" is shown as written, not read as rich text.
    message_->setTextFormat(Qt::PlainText);
    message_->setFont(ui_font(10, true));
    message_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    message_->setWordWrap(true);
    row->addWidget(message_, 1);
    // Card must have installed a QVBoxLayout by now, since static_cast does not check it.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

void AlertBanner::show_alert(const QString& message, const QString& level) {
    const LevelLook look = look_of(level);
    set_colors(QLatin1String(look.tint.bg), QLatin1String(look.tint.fg));
    icon_->setText(QString::fromUtf8(look.icon));
    message_->setText(message);
    set_text_colour(icon_, look.tint.fg);
    set_text_colour(message_, look.tint.fg);
}

QString AlertBanner::message() const {
    return message_->text();
}

QString AlertBanner::icon() const {
    return icon_->text();
}

void AlertBanner::mousePressEvent(QMouseEvent* event) {
    // Taken here, so the release comes back to the banner.
    event->accept();
}

void AlertBanner::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the banner, after dragging off it, cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        click();
    }
}

void AlertBanner::keyPressEvent(QKeyEvent* event) {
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

void AlertBanner::paintEvent(QPaintEvent* event) {
    // The card is painted first, or it would cover the focus line.
    Card::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        QPen pen(palette().color(QPalette::Highlight));
        pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        // A one-pixel outline reaches one pixel past the rectangle's width, hence -3 against 2: at
        // width 100 it runs from x 2 to 97, two pixels clear on both sides.
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

void AlertBanner::click() {
    if (on_clicked) {
        run_guarded(this, on_clicked);
    }
}

}  // namespace plumaris::ui
