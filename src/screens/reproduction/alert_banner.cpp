/*
 * Shows one alert as an icon and a wrapped message inside a clickable card. The constructor lays
 * out two empty labels, and each show_alert call maps the level to a tint and an icon and then
 * recolours the card and both labels together. The look lives in the widgets alone, so message()
 * and icon() read back what the labels show.
 */
#include "screens/reproduction/alert_banner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/palette.h"
#include "ui/theme.h"

namespace plumaris::ui {

namespace {

struct LevelLook {
    Tint tint;
    const char* icon;
};

// The match is exact and case-sensitive: "danger" gives the red-alert icon, while "Danger" or an
// empty level falls through to the warning look.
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
    // Removing the family first avoids listing it twice. The prepends run in reverse order of
    // preference: a list of A and Noto becomes A, then Noto, A, then Segoe, Noto, A.
    families.removeAll(QStringLiteral("Noto Color Emoji"));
    families.prepend(QStringLiteral("Noto Color Emoji"));
    families.prepend(QStringLiteral("Segoe UI Emoji"));
    font.setFamilies(families);
    return font;
}

}  // namespace

AlertBanner::AlertBanner(QWidget* parent) : ClickableCard(parent, {}, {}, QMargins(10, 8, 10, 8)) {
    setObjectName(QStringLiteral("reproduction.banner"));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    icon_ = new QLabel(this);
    icon_->setObjectName(QStringLiteral("reproduction.banner_icon"));
    icon_->setFont(emoji_font(16));
    row->addWidget(icon_);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("reproduction.banner_text"));
    // Plain text shows characters such as < or & in a message literally instead of letting Qt read
    // them as markup.
    message_->setTextFormat(Qt::PlainText);
    message_->setFont(ui_font(10, true));
    message_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    message_->setWordWrap(true);
    row->addWidget(message_, 1);
    // The cast is unchecked and relies on ClickableCard having installed a QVBoxLayout, so a
    // different layout in the base class needs a change here too.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

void AlertBanner::show_alert(const QString& message, const QString& level) {
    const LevelLook look = look_of(level);
    set_colors(QLatin1String(look.tint.bg), QLatin1String(look.tint.fg));
    // The icons are multi-byte UTF-8, which a Latin-1 conversion would split into wrong
    // characters.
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

}  // namespace plumaris::ui
