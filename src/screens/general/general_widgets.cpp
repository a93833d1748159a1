/*
 * Builds the labels, cards, buttons and scrolling frame from which pages are put together. The
 * widgets end up under the parent given, so Qt's parent chain frees them, and their look comes
 * from fonts, roles and tones. Callers fill the returned layout, or change a card's value later.
 */
#include "screens/general/general_widgets.h"

#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/theme.h"

namespace plumaris::ui::geral {

QLabel* make_label(QWidget* parent, const QString& text, int points, bool bold, const char* role) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(ui_font(points, bold));
    if (role) {
        set_role(label, role);
    }
    return label;
}

TextLine::TextLine(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
}

// Measures the text as one line, adds the margins and a spare pixel, then asks for the height that
// width needs: 200 pixels of text without margins give a hint 201 wide.
QSize TextLine::sizeHint() const {
    const QMargins m = contentsMargins();
    const int width = fontMetrics().horizontalAdvance(text()) + m.left() + m.right() + 2 * margin();
    return QSize(width + 1, heightForWidth(width + 1));
}

ScrollingPage make_scrolling_page(QWidget* page) {
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* canvas = new QScrollArea(page);
    canvas->setFrameShape(QFrame::NoFrame);
    canvas->setWidgetResizable(true);
    canvas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that is always there keeps the viewport's width the same for a short and a long body,
    // so rows do not wrap anew when the height changes.
    canvas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    outer->addWidget(canvas);

    // Never shorter than the canvas, so its background is the canvas's.
    auto* body = new QFrame;
    set_role(body, "page");
    canvas->setWidget(body);

    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(0);
    return {canvas, body, layout};
}

FigureCard::FigureCard(QWidget* parent, const QString& title, const char* tone, Style style)
    : Card(parent, {}, {}, QMargins(10, 8, 10, 8)) {
    setFixedHeight(style.height);
    set_role(this, "figure");
    set_tone(this, tone);
    // The cast is unchecked: it relies on Card having installed a QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    title_ = make_label(this, title, style.title_points, true);
    layout->addWidget(title_, 0, Qt::AlignLeft | Qt::AlignTop);
    value_ = make_label(this, QStringLiteral("0"), style.value_points, true);
    value_->setAlignment(Qt::AlignCenter);
    layout->addWidget(value_, 1);
}

QPushButton* make_tone_button(QWidget* parent, const QString& text, const char* tone, int points) {
    auto* button = new QPushButton(text, parent);
    configure_flat_button(button, FlatKind::Secondary);
    button->setFont(ui_font(points, true));
    set_tone(button, tone);
    return button;
}

}  // namespace plumaris::ui::geral
