/*
 * Gives the whole program one look: the Fusion style, a palette, a default font with fallbacks and
 * a single style sheet, with nearly all colours taken from PALETTE. The palette and the
 * application font set the defaults, and the style sheet adds what depends on widget class, state
 * or the "role" property. apply_theme installs it all and needs a live QApplication. Later changes
 * of role go through set_role, because the style sheet does not notice a changed property by
 * itself.
 */
#include "shared/ui/theme.h"

#include <QApplication>
#include <QPalette>
#include <QStringList>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include "shared/ui/palette.h"

namespace plumaris::ui {

namespace {

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const QStringList& fallback_families() {
    // Colour emoji right after the text font: a later symbol font (DejaVu) would
    // otherwise draw them in monochrome.
    static const QStringList families{QStringLiteral("Noto Sans"),
                                      QStringLiteral("Noto Color Emoji"),
                                      QStringLiteral("DejaVu Sans")};
    return families;
}

// Returns bare declarations without a selector, to be placed inside a rule's braces: 18 and true
// end in "font-size: 18pt; font-weight: bold;". The families are spelled out because a style sheet
// does not use the fallback list above.
QString font_rule(int points, bool bold) {
    return QStringLiteral(
               "font-family: \"Segoe UI\", \"Noto Sans\", \"Noto Color Emoji\"; "
               "font-size: %1pt; font-weight: %2;")
        .arg(points)
        .arg(bold ? QStringLiteral("bold") : QStringLiteral("normal"));
}

// Writes the normal, hover and disabled rules of one kind of button. The selector must be a single
// one, since the states are appended to its end: with "A, B" the hover rule would read "A,
// B:hover" and colour A at all times.
QString button_rule(const char* selector, const char* bg, const char* fg, const char* hover,
                    const char* disabled_fg) {
    return QStringLiteral(
               "%1 { padding: 8px 12px; background: %2; color: %3; border: none; outline: none; }\n"
               "%1:hover, %1:pressed { background: %4; }\n"
               "%1:disabled { color: %5; }\n")
        .arg(QLatin1String(selector), QLatin1String(bg), QLatin1String(fg), QLatin1String(hover),
             QLatin1String(disabled_fg));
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
    // Must follow the calls above: setColor without a group writes all the groups, Disabled
    // included, and would overwrite these muted colours.
    pal.setColor(QPalette::Disabled, QPalette::WindowText, color(p.muted));
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, color(p.muted));
    pal.setColor(QPalette::Disabled, QPalette::Text, color(p.muted));
    return pal;
}

QFont family_font(const QString& family, int point_size, bool bold) {
    QFont font(family, point_size, bold ? QFont::Bold : QFont::Normal);
    // The requested family stays first; the others serve characters it lacks, or replace it where
    // it is not installed.
    QStringList families{family};
    families += fallback_families();
    font.setFamilies(families);
    return font;
}

}  // namespace

QFont ui_font(int point_size, bool bold) {
    return family_font(QString::fromLatin1(UI_FONT_FAMILY), point_size, bold);
}

// Unlike ui_font, lists the colour emoji font last, so a symbol that an earlier font also has is
// drawn as a plain glyph in the text colour.
QFont symbol_font(int point_size, bool bold) {
    QFont font(QString::fromLatin1(UI_FONT_FAMILY), point_size, bold ? QFont::Bold : QFont::Normal);
    font.setFamilies({QString::fromLatin1(UI_FONT_FAMILY), QStringLiteral("Noto Sans"),
                      QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans Symbols2"),
                      QStringLiteral("Noto Color Emoji")});
    return font;
}

// Registers the fallbacks for the family name itself, so fonts that name only that family, without
// going through ui_font, get them too.
void install_font_fallbacks() {
    QFont::insertSubstitutions(QString::fromLatin1(UI_FONT_FAMILY), fallback_families());
}

namespace {

// One style sheet for the whole program, generated from the palette.
QString theme_style_sheet() {
    const auto& p = PALETTE;
    // Wraps a palette entry as a Latin-1 string, the form that arg accepts next to the QString
    // from font_rule.
    auto c = [](const char* hex) { return QLatin1String(hex); };
    QString sheet;
    // Plain widgets take font and colours from the application font and palette, so a
    // screen may still give one widget its own font or colours.
    sheet += QStringLiteral("QLabel[role=\"title\"] { %1 color: %2; }\n")
                 .arg(font_rule(18, true), c(p.text));
    sheet += QStringLiteral("QLabel[role=\"subtitle\"] { %1 color: %2; }\n")
                 .arg(font_rule(10, false), c(p.muted));
    sheet += QStringLiteral("QLabel[role=\"card-title\"] { %1 background: %2; color: %3; }\n")
                 .arg(font_rule(11, true), c(p.card), c(p.text));
    sheet += QStringLiteral("QLabel[role=\"muted\"] { color: %1; }\n").arg(c(p.muted));

    // A button with a role matches this plain rule as well as its own; the attribute selector is
    // the more specific, so the role's colours win. A button without a role looks like a secondary
    // one.
    sheet += button_rule("QPushButton", p.secondary, p.text, p.secondary_hover, p.muted);
    sheet += button_rule("QPushButton[role=\"secondary\"]", p.secondary, p.text, p.secondary_hover,
                         p.muted);
    // The disabled rule changes only the text, so a disabled primary or danger button keeps its
    // strong background and needs this light shade instead of the muted brown.
    sheet +=
        button_rule("QPushButton[role=\"primary\"]", p.primary, WHITE, p.primary_hover, "#f8f3ec");
    sheet +=
        button_rule("QPushButton[role=\"danger\"]", p.danger, WHITE, p.danger_hover, "#f8f3ec");

    sheet += QStringLiteral("QFrame[role=\"card\"] { background: %1; border: 1px solid %2; }\n")
                 .arg(c(p.card), c(p.border_soft));
    // The caption is bold; the box's own content keeps the normal weight.
    sheet += QStringLiteral(
                 "QGroupBox { background: %1; border: 1px solid %2; margin-top: 14px; "
                 "padding-top: 6px; %4 }\n"
                 "QGroupBox > QWidget { font-weight: normal; }\n"
                 "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; "
                 "background: %1; color: %3; }\n")
                 .arg(c(p.card), c(p.border_soft), c(p.text), font_rule(10, true));

    // Both row backgrounds use %1, so rows show no stripes even where a view turns alternating
    // colours on. The same white is the text colour of a selected row on the primary background.
    sheet += QStringLiteral(
                 "QTreeView { background: %1; alternate-background-color: %1; color: %2; "
                 "border: 1px solid %3; outline: none; }\n"
                 "QTreeView::item { height: 30px; }\n"
                 "QTreeView::item:selected, QTreeView::item:focus { background: %4; color: %1; }\n")
                 .arg(c(WHITE), c(p.text), c(p.border_soft), c(p.primary));
    sheet += QStringLiteral(
                 "QHeaderView::section { %1 color: %2; background: %3; border: none; "
                 "border-right: 1px solid %4; padding: 6px 8px; }\n"
                 "QHeaderView::section:hover { background: %5; }\n")
                 .arg(font_rule(10, true), c(p.text), c(p.secondary), c(p.border_soft),
                      c(p.secondary_hover));

    // The hover rule excludes the selected tab, which would otherwise lose its card colour under
    // the pointer. The tear mark at a scrolled edge is given no image and no width, and the scroll
    // buttons take the colours of the tabs.
    sheet += QStringLiteral(
                 "QTabWidget::pane { border: none; background: %1; }\n"
                 "QTabBar { background: %1; }\n"
                 "QTabBar::tab { %2 padding: 8px 14px; background: %3; color: %4; border: none; "
                 "margin-right: 2px; }\n"
                 "QTabBar::tab:selected { background: %5; }\n"
                 "QTabBar::tab:hover:!selected { background: %6; }\n"
                 "QTabBar::tear { image: none; width: 0px; border: none; }\n"
                 "QTabBar QToolButton { background: %3; border: none; }\n"
                 "QTabBar QToolButton:hover { background: %6; }\n")
                 .arg(c(p.bg), font_rule(10, true), c(p.secondary), c(p.text), c(p.card),
                      c(p.secondary_hover));

    // The drop-down list of a combo box is a separate view, so it needs its own rule; %1 serves as
    // its background and as the text of the selected entry.
    sheet += QStringLiteral(
                 "QLineEdit, QComboBox, QSpinBox, QDoubleSpinBox { padding: 6px; background: %1; "
                 "border: 1px solid %2; color: %3; }\n"
                 "QComboBox QAbstractItemView { background: %1; selection-background-color: %4; "
                 "selection-color: %1; }\n")
                 .arg(c(WHITE), c(p.border), c(p.text), c(p.primary));
    sheet += QStringLiteral("QScrollArea { background: transparent; border: none; }\n");
    return sheet;
}

}  // namespace

// Themes the application and, when root is given, also that widget's background; a null root is
// allowed and skips only the last part.
void apply_theme(QWidget* root) {
    // The factory returns null for a style it does not know, and the current style then stays.
    // QApplication takes ownership of the new one.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(fusion);
    }
    install_font_fallbacks();
    // Comes after setStyle, because changing the style can reset the application palette.
    QApplication::setPalette(application_palette());
    QApplication::setFont(ui_font(10));
    qApp->setStyleSheet(theme_style_sheet());
    if (root) {
        QPalette pal = root->palette();
        pal.setColor(QPalette::Window, color(PALETTE.bg));
        root->setPalette(pal);
        // Makes the widget paint its Window colour itself; without this a child widget would let
        // its parent's background show through.
        root->setAutoFillBackground(true);
    }
}

// Changes which style sheet rules apply to a widget that may already be styled: a button given
// "danger" turns from the secondary colours to the danger ones. A role that no rule names leaves
// just the rules of the widget's class.
void set_role(QWidget* widget, const char* role) {
    widget->setProperty("role", QString::fromLatin1(role));
    // Property selectors are evaluated when a widget is polished, so the old styling is removed
    // and the widget polished again after the property is set; update then schedules the repaint.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

}  // namespace plumaris::ui
