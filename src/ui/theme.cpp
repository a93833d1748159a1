/*
 * Installs the program-wide look and switches the look of single widgets. apply_theme puts the
 * style, font substitutions, palette, default font and style sheet on the QApplication, which must
 * already exist. The setters write a dynamic property that selectors of the sheet match, then go
 * through repolish, because Qt does not evaluate those selectors again when a property changes.
 * Literal colours pass checked_colour first, so the sheet has a rule for them.
 */
#include "ui/theme.h"

#include <QApplication>
#include <QPalette>
#include <QStringList>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <algorithm>
#include <stdexcept>

#include "ui/palette.h"

namespace plumaris::ui {

namespace {

const QStringList& fallback_families() {
    // Colour emoji right after the text font: a later symbol font (DejaVu) would
    // otherwise draw them in monochrome.
    static const QStringList families{QStringLiteral("Noto Sans"),
                                      QStringLiteral("Noto Color Emoji"),
                                      QStringLiteral("DejaVu Sans")};
    return families;
}

QPalette application_palette() {
    const auto& p = PALETTE;
    QPalette pal;
    pal.setColor(QPalette::Window, color(p.bg));
    pal.setColor(QPalette::WindowText, color(p.text));
    pal.setColor(QPalette::Base, color(WHITE));
    pal.setColor(QPalette::AlternateBase, color(p.card));
    pal.setColor(QPalette::Text, color(p.text));
    pal.setColor(QPalette::Button, color(p.secondary));
    pal.setColor(QPalette::ButtonText, color(p.text));
    pal.setColor(QPalette::Highlight, color(p.primary));
    pal.setColor(QPalette::HighlightedText, color(WHITE));
    pal.setColor(QPalette::ToolTipBase, color(p.card));
    pal.setColor(QPalette::ToolTipText, color(p.text));
    pal.setColor(QPalette::PlaceholderText, color(p.muted));
    // setColor without a group writes all the groups, so the disabled shades have to come after
    // the general ones or they would be overwritten.
    pal.setColor(QPalette::Disabled, QPalette::WindowText, color(p.muted));
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, color(p.muted));
    pal.setColor(QPalette::Disabled, QPalette::Text, color(p.muted));
    return pal;
}

QFont family_font(const QString& family, int point_size, bool bold) {
    QFont font(family, point_size, bold ? QFont::Bold : QFont::Normal);
    QStringList families{family};
    families += fallback_families();
    // The list replaces the family given to the constructor, so the wanted family stands again at
    // its head; glyphs it lacks are looked up in the rest, in order.
    font.setFamilies(families);
    return font;
}

}  // namespace

QFont ui_font(int point_size, bool bold) {
    return family_font(QString::fromLatin1(UI_FONT_FAMILY), point_size, bold);
}

QFont symbol_font(int point_size, bool bold) {
    QFont font(QString::fromLatin1(UI_FONT_FAMILY), point_size, bold ? QFont::Bold : QFont::Normal);
    font.setFamilies({QString::fromLatin1(UI_FONT_FAMILY), QStringLiteral("Noto Sans"),
                      QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans Symbols2"),
                      QStringLiteral("Noto Color Emoji")});
    return font;
}

void install_font_fallbacks() {
    // Covers fonts that name the family without a fallback list of their own, unlike those from
    // family_font.
    QFont::insertSubstitutions(QString::fromLatin1(UI_FONT_FAMILY), fallback_families());
}

void apply_theme(QWidget* root) {
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        // The application takes ownership of the style; a null result leaves the current style in
        // place.
        QApplication::setStyle(fusion);
    }
    install_font_fallbacks();
    QApplication::setPalette(application_palette());
    QApplication::setFont(ui_font(10));
    qApp->setStyleSheet(theme_style_sheet());
    if (root) {
        root->update();  // its background is the palette's window colour, `bg`
    }
}

namespace {

void repolish(QWidget* widget) {
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

}  // namespace

void set_role(QWidget* widget, const char* role) {
    widget->setProperty("role", QString::fromLatin1(role));
    repolish(widget);
}

void set_tone(QWidget* widget, const char* tone) {
    widget->setProperty("tone", QString::fromLatin1(tone));
    repolish(widget);
}

namespace {

QString checked_colour(const char* hex) {
    // Lower-casing lets #ABCDEF find an entry #abcdef. The spelling matters because the sheet's
    // selectors compare the property as text.
    QString name = QString::fromLatin1(hex).toLower();
    const auto& named = named_colours();
    if (std::find(named.begin(), named.end(), name) == named.end()) {
        throw std::invalid_argument("colour " + name.toStdString() + " is not named in palette.h");
    }
    return name;
}

}  // namespace

void set_text_colour(QWidget* widget, const char* hex) {
    // checked_colour throws before the property is touched, so a refused colour leaves the widget
    // as it was.
    widget->setProperty("text_colour", checked_colour(hex));
    repolish(widget);
}

void set_fill_colour(QWidget* widget, const char* hex) {
    widget->setProperty("fill_colour", checked_colour(hex));
    // A plain QWidget paints a style sheet's background only when asked to.
    widget->setAttribute(Qt::WA_StyledBackground, true);
    repolish(widget);
}

void set_active(QWidget* widget, bool active) {
    // A repeated state costs no repolish. On a widget never marked, the property is invalid and
    // differs even from false, so the first call goes through.
    if (widget->property("active") == QVariant(active)) {
        return;
    }
    widget->setProperty("active", active);
    repolish(widget);
}

}  // namespace plumaris::ui
