// The program's one style sheet, generated from the named colours of palette.h.
// The rules of a role follow the roles list of theme.h. Where two rules meet, the
// more specific selector wins, and between equals the later one: the rules of a
// role come after the rules they refine.
#include <QColor>

#include "ui/palette.h"
#include "ui/theme.h"

namespace plumaris::ui {

namespace {

QLatin1String c(const char* hex) {
    // The view does not copy the characters, so hex has to outlive the arg call that reads it.
    return QLatin1String(hex);
}

// Gives complete declarations ending in a semicolon, so a caller can go straight on with the next
// one: font_rule(18, true) ends in "font-size: 18pt; font-weight: bold;". The family names are
// spelled out here, so a change of UI_FONT_FAMILY has to be repeated in this string.
QString font_rule(int points, bool bold) {
    return QStringLiteral(
               "font-family: \"Segoe UI\", \"Noto Sans\", \"Noto Color Emoji\"; "
               "font-size: %1pt; font-weight: %2;")
        .arg(points)
        .arg(bold ? QStringLiteral("bold") : QStringLiteral("normal"));
}

// The colours of one kind of button: normal, under the pointer or pressed, and
// disabled; a button marked hover="off" keeps its normal background.
QString button_kind(const QString& selector, const char* bg, const char* fg, const char* hover,
                    const char* disabled_fg) {
    // The states are appended to the selector, so it must be a single one: with "A, B" the :hover
    // would reach B only, and A would show the hover colour at rest. Passing all values in one arg
    // call fills the places in a single pass, so inserted text is not searched for further places.
    return QStringLiteral(
               "%1 { background: %2; color: %3; }\n"
               "%1:hover, %1:pressed { background: %4; }\n"
               "%1:disabled { color: %5; }\n"
               "%1[hover=\"off\"]:hover, %1[hover=\"off\"]:pressed { background: %2; }\n")
        .arg(selector, c(bg), c(fg), c(hover), c(disabled_fg));
}

// Roles without a font_rule set no font and leave it to the widget. These selectors weigh the same
// as the text_colour rule that frames() writes later, so set_text_colour overrides a role's
// colour.
QString labels() {
    const auto& p = PALETTE;
    const auto& g = GENERAL_COLOURS;
    QString s;
    s += QStringLiteral("QLabel[role=\"title\"] { %1 color: %2; }\n")
             .arg(font_rule(18, true), c(p.text));
    s += QStringLiteral("QLabel[role=\"subtitle\"] { %1 color: %2; }\n")
             .arg(font_rule(10, false), c(p.muted));
    s += QStringLiteral("QLabel[role=\"card-title\"] { %1 background: %2; color: %3; }\n")
             .arg(font_rule(11, true), c(p.card), c(p.text));
    s += QStringLiteral("QLabel[role=\"muted\"] { color: %1; }\n").arg(c(p.muted));
    s += QStringLiteral("QLabel[role=\"heading\"] { color: %1; }\n").arg(c(g.heading));
    s += QStringLiteral("QLabel[role=\"note\"] { color: %1; }\n").arg(c(g.note));
    s += QStringLiteral("QLabel[role=\"info\"] { color: %1; }\n").arg(c(p.info_text));
    s += QStringLiteral("QLabel[role=\"hint\"] { color: %1; }\n").arg(c(p.hint_text));
    s += QStringLiteral("QLabel[role=\"ring-result\"] { background: %1; color: %2; }\n")
             .arg(c(g.ring_result_bg), c(g.ring_result_fg));
    return s;
}

// Inner spacing 12 x 8 pixels, of which the outer 2 are the focus ring's room:
// a border that stays transparent (showing the button's own background) until
// the button has the keyboard focus.
QString buttons() {
    const auto& p = PALETTE;
    QString s;
    // 6 + 2 pixels above and below and 10 + 2 at the sides make the 8 and 12. Keeping the border
    // without focus too means the button does not change size when the ring appears.
    s += QStringLiteral(
        "QPushButton { padding: 6px 10px; border: 2px solid transparent; outline: none; }\n");
    s +=
        button_kind(QStringLiteral("QPushButton"), p.secondary, p.text, p.secondary_hover, p.muted);
    // The attribute makes this selector outweigh the bare QPushButton one above, which serves
    // buttons without a role and those with role "secondary", as that role has no rule of its own.
    s += button_kind(QStringLiteral("QPushButton[role=\"primary\"]"), p.primary, WHITE,
                     p.primary_hover, ON_ACCENT_DISABLED);
    s += button_kind(QStringLiteral("QPushButton[role=\"danger\"]"), p.danger, WHITE,
                     p.danger_hover, ON_ACCENT_DISABLED);
    for (const Tone& tone : TONES) {
        // darker(110) divides the colour's HSV value by 1.1, so a value of 220 becomes 200; name()
        // turns the result back into #rrggbb.
        const QString darker = QColor(c(tone.bg)).darker(110).name();
        // Written after the primary and danger rules with selectors of equal weight, so on a
        // button that has such a role and a tone, the tone's normal and hover colours win.
        s += QStringLiteral(
                 "QPushButton[tone=\"%1\"] { background: %2; color: %3; }\n"
                 "QPushButton[tone=\"%1\"]:hover, QPushButton[tone=\"%1\"]:pressed "
                 "{ background: %4; }\n")
                 .arg(c(tone.name), c(tone.bg), c(tone.fg), darker);
    }
    // The sidebar: the current module's button stays primary under the pointer.
    s += QStringLiteral(
             "QPushButton[role=\"module\"] { text-align: left; }\n"
             "QPushButton[role=\"module\"][active=\"true\"], "
             "QPushButton[role=\"module\"][active=\"true\"]:hover, "
             "QPushButton[role=\"module\"][active=\"true\"]:pressed "
             "{ background: %1; color: %2; }\n")
             .arg(c(p.primary), c(WHITE));
    // Only the colour changes here; width and style come from the first rule, without which no
    // ring would be drawn.
    s += QStringLiteral("QPushButton:focus { border-color: %1; }\n").arg(c(FOCUS_RING));
    return s;
}

QString frames() {
    const auto& p = PALETTE;
    const auto& g = GENERAL_COLOURS;
    QString s;
    // A Card given its colours (flat_widgets.h).
    for (const QString& hex : named_colours()) {
        // Background and border are separate properties to keep the sheet small: ten names need 20
        // card rules, where a rule for each pair would need 100.
        s += QStringLiteral("QFrame[card_bg=\"%1\"] { background: %1; }\n").arg(hex);
        s += QStringLiteral("QFrame[card_border=\"%1\"] { border: 1px solid %1; }\n").arg(hex);
        // set_text_colour and set_fill_colour (theme.h).
        s += QStringLiteral("QWidget[text_colour=\"%1\"] { color: %1; }\n").arg(hex);
        s += QStringLiteral("QWidget[fill_colour=\"%1\"] { background: %1; }\n").arg(hex);
    }
    s += QStringLiteral("QFrame[role=\"sheet\"] { background: %1; border: 2px solid %2; }\n")
             .arg(c(g.sheet), c(g.sheet_border));
    // Other widget classes can take this role too, but a plain QWidget paints the background only
    // with WA_StyledBackground, which set_role leaves to the caller.
    s += QStringLiteral("QWidget[role=\"page\"] { background: %1; }\n").arg(c(g.page));
    s += QStringLiteral("QWidget[role=\"card-body\"] { background: %1; border: none; }\n")
             .arg(c(p.card));
    for (const Tone& tone : TONES) {
        // The tone's fg serves as border and label colour. The label selector carries two
        // attributes, so it beats the label's own role: a card-title inside a figure shows in the
        // tone's colour on the figure's background.
        s += QStringLiteral(
                 "QFrame[role=\"figure\"][tone=\"%1\"] { background: %2; border: 1px solid %3; }\n"
                 "QFrame[role=\"figure\"][tone=\"%1\"] QLabel { background: transparent; "
                 "color: %3; }\n")
                 .arg(c(tone.name), c(tone.bg), c(tone.fg));
    }
    // The caption is bold; the box's own content keeps the normal weight.
    s += QStringLiteral(
             "QGroupBox { background: %1; border: 1px solid %2; margin-top: 14px; "
             "padding-top: 6px; %4 }\n"
             "QGroupBox > QWidget { font-weight: normal; }\n"
             "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; "
             "background: %1; color: %3; }\n")
             .arg(c(p.card), c(p.border_soft), c(p.text), font_rule(10, true));
    s += QStringLiteral("QScrollArea { background: transparent; border: none; }\n");
    return s;
}

QString lists_and_tabs() {
    const auto& p = PALETTE;
    QString s;
    s += QStringLiteral(
             "QTreeView { background: %1; alternate-background-color: %1; color: %2; "
             "border: 1px solid %3; outline: none; }\n"
             "QTreeView::item { height: 30px; }\n"
             "QTreeView::item:selected, QTreeView::item:focus { background: %4; color: %1; }\n")
             .arg(c(WHITE), c(p.text), c(p.border_soft), c(p.primary));
    // TableColumns counts on this rule: its HEADING_EXTRA of 2 * 8 + 2 pixels covers the side
    // padding and border, and heading_metrics measures in bold. If the padding or weight changed
    // here alone, column widths and two-line headings would be worked out from the wrong size.
    s += QStringLiteral(
             "QHeaderView::section { %1 color: %2; background: %3; border: none; "
             "border-right: 1px solid %4; padding: 6px 8px; }\n"
             "QHeaderView::section:hover { background: %5; }\n")
             .arg(font_rule(10, true), c(p.text), c(p.secondary), c(p.border_soft),
                  c(p.secondary_hover));
    s += QStringLiteral(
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
    // Zero width and no image remove the arrow Qt draws on a button with a menu.
    s += QStringLiteral(
             "QToolButton[role=\"tab-list\"] { %1 padding: 8px 10px; background: %2; color: %3; "
             "border: none; }\n"
             "QToolButton[role=\"tab-list\"]:hover { background: %4; }\n"
             "QToolButton[role=\"tab-list\"]::menu-indicator { image: none; width: 0px; }\n")
             .arg(font_rule(10, true), c(p.secondary), c(p.text), c(p.secondary_hover));
    // The tabs of the birds and clutches pages read larger.
    s += QStringLiteral("QTabWidget[role=\"module-tabs\"] QTabBar::tab { %1 }\n")
             .arg(font_rule(12, true));
    return s;
}

QString inputs() {
    const auto& p = PALETTE;
    QString s;
    // Focus recolours the 1-pixel border rather than adding one, so the field keeps its size. The
    // list of a combo box is a view of its own and gets its colours stated separately.
    s += QStringLiteral(
             "QLineEdit, QComboBox, QSpinBox, QDoubleSpinBox { padding: 6px; background: %1; "
             "border: 1px solid %2; color: %3; selection-background-color: %4; "
             "selection-color: %1; }\n"
             "QLineEdit:focus, QComboBox:focus, QSpinBox:focus, QDoubleSpinBox:focus "
             "{ border-color: %4; }\n"
             "QComboBox QAbstractItemView { background: %1; selection-background-color: %4; "
             "selection-color: %1; }\n")
             .arg(c(WHITE), c(p.border), c(p.text), c(p.primary));
    s += QStringLiteral(
             "QPlainTextEdit[role=\"log\"] { background: %1; color: %2; border: none; "
             "selection-background-color: %3; selection-color: %4; }\n")
             .arg(c(LOG_COLOURS.bg), c(LOG_COLOURS.text), c(p.primary), c(WHITE));
    return s;
}

// A thumb as strong as the primary buttons on a groove of the secondary colour,
// without arrow buttons.
QString scroll_bars() {
    const auto& p = PALETTE;
    // The 12-pixel bar less a 2-pixel margin on both sides leaves a thumb 8 pixels thick, whose
    // ends a radius of 4 rounds completely. The minimum of 32 keeps the thumb large enough to grab
    // in a very long list. The page areas have no background, so the groove shows through.
    return QStringLiteral(
               "QScrollBar:vertical { background: %1; width: 12px; margin: 0; border: none; }\n"
               "QScrollBar:horizontal { background: %1; height: 12px; margin: 0; border: none; "
               "}\n"
               "QScrollBar::handle:vertical { background: %2; min-height: 32px; margin: 2px; "
               "border-radius: 4px; }\n"
               "QScrollBar::handle:horizontal { background: %2; min-width: 32px; margin: 2px; "
               "border-radius: 4px; }\n"
               "QScrollBar::handle:hover, QScrollBar::handle:pressed { background: %3; }\n"
               "QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; "
               "border: none; background: none; }\n"
               "QScrollBar::add-page, QScrollBar::sub-page { background: none; }\n")
        .arg(c(p.secondary), c(p.primary), c(p.primary_hover));
}

QString menus_and_tips() {
    const auto& p = PALETTE;
    // The disabled rule follows the selected one with equal weight, so an entry that matches both
    // keeps its muted text. Tooltips share the first three colours with menus, so changing one of
    // those arguments reaches both.
    return QStringLiteral(
               "QMenu { background: %1; color: %2; border: 1px solid %3; padding: 4px 0; }\n"
               "QMenu::item { padding: 5px 24px 5px 20px; background: transparent; }\n"
               "QMenu::item:selected { background: %4; color: %5; }\n"
               "QMenu::item:disabled { color: %6; }\n"
               "QMenu::separator { height: 1px; background: %7; margin: 4px 8px; }\n"
               "QToolTip { background: %1; color: %2; border: 1px solid %3; padding: 4px; }\n")
        .arg(c(p.card), c(p.text), c(p.border), c(p.primary), c(WHITE), c(p.muted),
             c(p.border_soft));
}

}  // namespace

// The order of the parts counts: frames() has to follow labels() and buttons() so that its
// text_colour and fill_colour rules win where selectors weigh the same.
QString theme_style_sheet() {
    // Plain widgets take font and colours from the application font and palette, so a
    // screen may still give one widget its own font.
    return labels() + buttons() + frames() + lists_and_tabs() + inputs() + scroll_bars() +
           menus_and_tips();
}

}  // namespace plumaris::ui
