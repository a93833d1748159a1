/*
 * Builds the flat buttons and framed cards that screens share. Their looks are not painted here:
 * buttons get a role and cards get colour properties for the style to act on. make_flat_button()
 * creates a button, passes it through configure_flat_button(), then adds width and handler; a
 * button made elsewhere can go to configure_flat_button() directly. Card colours must appear in
 * named_colours(), or std::invalid_argument is thrown.
 */
#include "ui/flat_widgets.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

#include "ui/application.h"
#include "ui/palette.h"
#include "ui/theme.h"

namespace plumaris::ui {

namespace {

const char* kind_role(FlatKind kind) {
    switch (kind) {
        case FlatKind::Primary:
            return "primary";
        case FlatKind::Danger:
            return "danger";
        case FlatKind::Secondary:
            break;
    }
    return "secondary";
}

QString named_colour(const QString& given, const char* fallback) {
    // Lower-casing lets "#FFAA00" find "#ffaa00"; an entry of named_colours() written with
    // capitals would not match. The fallback goes through the same check.
    QString hex = (given.isEmpty() ? QString::fromLatin1(fallback) : given).toLower();
    const auto& named = named_colours();
    if (std::find(named.begin(), named.end(), hex) == named.end()) {
        throw std::invalid_argument("card colour " + hex.toStdString() +
                                    " is not named in palette.h");
    }
    return hex;
}

}  // namespace

// Qt reads a single "&" in a button's text as the mark of a shortcut key, so "A & B" must become
// "A && B" to show one. make_flat_button() does not call this; its callers escape such text
// themselves.
QString escape_mnemonic(const QString& text) {
    QString escaped = text;
    escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
    return escaped;
}

int char_width(const QWidget* widget, int chars) {
    return QFontMetrics(widget->font()).horizontalAdvance(QLatin1Char('0')) * chars;
}

void configure_flat_button(QPushButton* button, FlatKind kind, bool hover_colors) {
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    // Reached by Tab but not by a click, so clicking the button leaves the focus in the entry
    // being edited.
    button->setFocusPolicy(Qt::TabFocus);
    // In a QDialog, push buttons are auto-default unless told otherwise, and Return could then
    // press this one.
    button->setAutoDefault(false);
    button->setFont(ui_font(10, true));
    if (!hover_colors) {
        button->setProperty("hover", QStringLiteral("off"));
    }
    set_role(button, kind_role(kind));
}

QPushButton* make_flat_button(QWidget* parent, const QString& text, FlatKind kind,
                              std::optional<int> width_chars, std::function<void()> on_click) {
    auto* button = new QPushButton(text, parent);
    configure_flat_button(button, kind);
    if (width_chars) {
        // Measured after configure_flat_button() has set the font. With a "0" 8 pixels wide, 10
        // characters give 80 + 24 = 104 pixels.
        button->setMinimumWidth(char_width(button, *width_chars) + 24);
    }
    if (on_click) {
        QObject::connect(button, &QPushButton::clicked, button,
                         guarded(button, std::move(on_click)));
    }
    return button;
}

Card::Card(QWidget* parent, const QString& bg, const QString& border, const QMargins& margins)
    : QFrame(parent) {
    set_colors(bg, border);
    auto* layout = new QVBoxLayout(this);
    // Inside the border: Qt leaves the style sheet's border out of the contents.
    layout->setContentsMargins(margins);
    layout->setSpacing(0);
}

void Card::set_colors(const QString& bg, const QString& border) {
    setProperty("card_bg", named_colour(bg, PALETTE.card));
    setProperty("card_border", named_colour(border, PALETTE.border_soft));
    // Style sheet rules that select on a property are not evaluated again when it changes;
    // polishing anew makes the new colours take effect.
    style()->unpolish(this);
    style()->polish(this);
    update();
}

}  // namespace plumaris::ui
