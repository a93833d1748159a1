/*
 * Builds the labels, scrolling page, figure cards and coloured buttons of the general module.
 * Cards make both of their texts with make_label, so fonts and colours are set in one place.
 * Everything is parented on creation except the scrolling body, which the scroll area adopts.
 */
#include "modules/geral/geral_widgets.h"

#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "shared/ui/theme.h"

namespace plumaris::ui::geral {

QLabel* make_label(QWidget* parent, const QString& text, int points, bool bold, const QString& fg,
                   const std::optional<QString>& bg) {
    auto* label = new QLabel(text, parent);
    // Without this, Qt would guess the format and could render text that looks like HTML.
    label->setTextFormat(Qt::PlainText);
    label->setFont(ui_font(points, bold));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(fg));
    if (bg) {
        pal.setColor(QPalette::Window, QColor(*bg));
        // A label does not paint its Window colour unless filling is on; with no background given,
        // the parent shows through.
        label->setAutoFillBackground(true);
    }
    label->setPalette(pal);
    return label;
}

ScrollingPage make_scrolling_page(QWidget* page) {
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* canvas = new QScrollArea(page);
    canvas->setFrameShape(QFrame::NoFrame);
    canvas->setWidgetResizable(true);
    canvas->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    canvas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    outer->addWidget(canvas);

    // Created without a parent because setWidget below hands its ownership to the scroll area.
    auto* body = new QWidget;
    QPalette pal = body->palette();
    pal.setColor(QPalette::Window, QColor(PAGE_BACKGROUND));
    body->setPalette(pal);
    body->setAutoFillBackground(true);
    canvas->setWidget(body);
    canvas->viewport()->setPalette(pal);
    canvas->viewport()->setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(0);
    return {canvas, body, layout};
}

FigureCard::FigureCard(QWidget* parent, const QString& title, const QString& bg, const QString& fg,
                       Style style)
    : Card(parent, bg, fg, QMargins(10, 8, 10, 8)) {
    setFixedHeight(style.height);
    // Relies on the Card base having already installed a vertical layout; the cast does not check
    // it.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    title_ = make_label(this, title, style.title_points, true, fg);
    layout->addWidget(title_, 0, Qt::AlignLeft | Qt::AlignTop);
    value_ = make_label(this, QStringLiteral("0"), style.value_points, true, fg);
    value_->setAlignment(Qt::AlignCenter);
    // The stretch of 1 gives the number all the height the title leaves.
    layout->addWidget(value_, 1);
}

QPushButton* make_coloured_button(QWidget* parent, const QString& text, const QString& bg,
                                  const QString& fg, int points) {
    auto* button = new QPushButton(text, parent);
    configure_flat_button(button, FlatKind::Secondary, false);
    button->setFont(ui_font(points, true));
    set_button_colors(button, bg, fg);
    // darker(110) divides the colour's brightness by 1.1, so "#dcdcdc" (220) becomes "#c8c8c8"
    // (200) under the pointer.
    apply_button_hover(button, bg, QColor(bg).darker(110).name(), fg, fg);
    return button;
}

}  // namespace plumaris::ui::geral
