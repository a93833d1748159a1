/*
 * Colours classic buttons through style sheets and paints bordered cards. A button's colours and
 * text alignment are kept as dynamic properties on the button itself, and set_button_colors
 * rebuilds the whole style sheet from them. HoverColors, a child object of the button, calls that
 * same function when the pointer enters or leaves. The alignment and the font have to be in place
 * before the button is coloured or measured, which is why make_flat_button configures first and
 * sets the width afterwards.
 */
#include "shared/ui/flat_widgets.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontMetrics>
#include <QLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

#include "shared/ui/application.h"
#include "shared/ui/palette.h"
#include "shared/ui/theme.h"

namespace plumaris::ui {

namespace {

constexpr const char* BG_PROPERTY = "flat_bg";
constexpr const char* FG_PROPERTY = "flat_fg";

// Pointer-enter and pointer-leave colouring. Colourings added later run after the
// earlier ones, so the newest colours show.
class HoverColors final : public QObject {
  public:
    struct Colors {
        QString normal_bg;
        QString hover_bg;
        std::optional<QString> normal_fg;
        std::optional<QString> hover_fg;
    };

    // Being a child of the button, the filter is deleted with it, so button_ cannot outlive its
    // target.
    explicit HoverColors(QAbstractButton* button) : QObject(button), button_(button) {
        button->installEventFilter(this);
    }

    // Keeps one filter per button, creating it on first use. Qt runs the filter installed last
    // first, so separate filters would let the oldest colours win; one ordered list lets the
    // newest win.
    static HoverColors* of(QAbstractButton* button) {
        for (QObject* child : button->children()) {
            if (auto* hover = dynamic_cast<HoverColors*>(child)) {
                return hover;
            }
        }
        return new HoverColors(button);
    }

    void add(Colors colors) { colorings_.push_back(std::move(colors)); }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        for (const auto& c : colorings_) {
            if (event->type() == QEvent::Enter) {
                // Without a hover text colour the normal one is used; without either,
                // set_button_colors keeps the present colour.
                set_button_colors(button_, c.hover_bg, c.hover_fg ? c.hover_fg : c.normal_fg);
            } else if (event->type() == QEvent::Leave) {
                set_button_colors(button_, c.normal_bg, c.normal_fg);
            }
        }
        // The event goes on to the button, which still needs it for its own hover state.
        return false;
    }

  private:
    QAbstractButton* button_;
    std::vector<Colors> colorings_;
};

struct KindColors {
    const char* bg;
    const char* fg;
    const char* hover_bg;
};

KindColors kind_colors(FlatKind kind) {
    const auto& p = PALETTE;
    switch (kind) {
        case FlatKind::Primary:
            return {p.primary, WHITE, p.primary_hover};
        case FlatKind::Danger:
            return {p.danger, WHITE, p.danger_hover};
        case FlatKind::Secondary:
            break;
    }
    return {p.secondary, p.text, p.secondary_hover};
}

}  // namespace

QString escape_mnemonic(const QString& text) {
    // "A & B" becomes "A && B", which Qt draws as "A & B".
    QString escaped = text;
    escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
    return escaped;
}

int char_width(const QWidget* widget, int chars) {
    // Uses the font set at the time of the call: with a "0" 7 pixels wide, 16 characters give 112.
    return QFontMetrics(widget->font()).horizontalAdvance(QLatin1Char('0')) * chars;
}

void set_button_colors(QAbstractButton* button, const QString& bg,
                       const std::optional<QString>& fg) {
    button->setProperty(BG_PROPERTY, bg);
    if (fg) {
        button->setProperty(FG_PROPERTY, *fg);
    }
    // Read back from the property, so a call without a text colour reuses the last one given; a
    // button that never had one gets the palette's.
    QString text_color = button->property(FG_PROPERTY).toString();
    if (text_color.isEmpty()) {
        text_color = QLatin1String(PALETTE.text);
    }
    button->setStyleSheet(QStringLiteral("QAbstractButton { background: %1; color: %2; "
                                         "border: none; outline: none; padding: 8px 12px; "
                                         "text-align: %3; }")
                              .arg(bg, text_color, button->property("flat_align").toString()));
}

QAbstractButton* apply_button_hover(QAbstractButton* button, const QString& normal_bg,
                                    const QString& hover_bg,
                                    const std::optional<QString>& normal_fg,
                                    const std::optional<QString>& hover_fg) {
    // The order must follow the fields of Colors: the two backgrounds have the same type, as do
    // the two text colours, so a swap would still compile.
    HoverColors::of(button)->add({normal_bg, hover_bg, normal_fg, hover_fg});
    return button;
}

void configure_flat_button(QPushButton* button, FlatKind kind, bool hover_colors) {
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFocusPolicy(Qt::TabFocus);
    // Otherwise a button in a dialog could become the default one and be pressed by Enter in
    // another field.
    button->setAutoDefault(false);
    button->setFont(ui_font(10, true));
    // Set before the first colouring, which writes it into the style sheet. A caller that wants
    // another alignment sets the property before this call.
    if (!button->property("flat_align").isValid()) {
        button->setProperty("flat_align", QStringLiteral("center"));
    }
    KindColors colors = kind_colors(kind);
    set_button_colors(button, QLatin1String(colors.bg), QString::fromLatin1(colors.fg));
    if (hover_colors) {
        apply_button_hover(button, QLatin1String(colors.bg), QLatin1String(colors.hover_bg),
                           QString::fromLatin1(colors.fg), QString::fromLatin1(colors.fg));
    }
}

QPushButton* make_flat_button(QWidget* parent, const QString& text, FlatKind kind,
                              std::optional<int> width_chars, std::function<void()> on_click) {
    auto* button = new QPushButton(text, parent);
    configure_flat_button(button, kind);
    if (width_chars) {
        // The 24 pixels are the style sheet's padding of 12 on each side: 112 pixels of characters
        // give a minimum of 136. A longer text can still widen the button.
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
    set_colors(bg.isEmpty() ? QString::fromLatin1(PALETTE.card) : bg,
               border.isEmpty() ? QString::fromLatin1(PALETTE.border_soft) : border);
    auto* layout = new QVBoxLayout(this);
    // The 1-pixel border lies inside the margins.
    layout->setContentsMargins(margins + QMargins(1, 1, 1, 1));
    layout->setSpacing(0);
}

void Card::set_colors(const QString& bg, const QString& border) {
    bg_ = QColor(bg);
    border_ = QColor(border);
    update();
}

void Card::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), bg_);
    painter.setPen(border_);
    // A 1-pixel pen draws the right and bottom lines just outside the rectangle's size, so a card
    // of 100 x 40 needs a rectangle of 99 x 39 to keep them visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace plumaris::ui
