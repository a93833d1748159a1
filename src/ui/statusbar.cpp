/*
 * Shows the program's state as a coloured circle beside a line of text. set_state changes both
 * from the name of a kind, while set_text leaves the circle with its last colours. The circle and
 * the label hold the current values, and the getters read them back from there.
 */
#include "ui/statusbar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/elided_text.h"
#include "ui/palette.h"
#include "ui/theme.h"

namespace plumaris::ui {

class StatusBar::Circle final : public QWidget {
  public:
    explicit Circle(QWidget* parent) : QWidget(parent) { setFixedSize(16, 16); }

    void set_colors(const QColor& fill, const QColor& outline) {
        fill_ = fill;
        outline_ = outline;
        // Schedules a repaint; the new colours appear once paintEvent runs.
        update();
    }
    QColor fill() const { return fill_; }
    QColor outline() const { return outline_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The bar's background goes first, so the circle's smoothed edge blends into that colour.
        painter.fillRect(rect(), color(PALETTE.status));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(outline_, 1));
        painter.setBrush(fill_);
        // The half pixel makes the 1-pixel outline fall on whole pixels: the ellipse runs from 3.5
        // to 13.5, its outline from 3 to 14, within the 16-pixel square.
        painter.drawEllipse(QRectF(3.5, 3.5, 10, 10));
    }

  private:
    // The ready colours go with the label's first text, "Pronto".
    QColor fill_ = color(STATUS_LIGHTS.ready.fill);
    QColor outline_ = color(STATUS_LIGHTS.ready.outline);
};

namespace {

struct StateLook {
    StatusLight light;
    const char* symbol;
};

StateLook state_look(const QString& kind) {
    if (kind == QLatin1String("success")) {
        return {STATUS_LIGHTS.success, "✔"};
    }
    if (kind == QLatin1String("warning")) {
        return {STATUS_LIGHTS.warning, "⚠"};
    }
    if (kind == QLatin1String("error")) {
        return {STATUS_LIGHTS.error, "✖"};
    }
    // Any other kind, a misspelt one included, looks like information.
    return {STATUS_LIGHTS.info, "ℹ"};
}

}  // namespace

StatusBar::StatusBar(QWidget* parent)
    : Card(parent, QString::fromLatin1(PALETTE.status), QString::fromLatin1(PALETTE.status_border),
           QMargins(10, 0, 0, 0)) {
    setObjectName(QStringLiteral("main.statusbar"));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);  // 2 pixels between the circle and the text
    // The cast is unchecked and relies on Card having a QVBoxLayout; another layout type there
    // must be matched here.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    circle_ = new Circle(this);
    row->addWidget(circle_, 0, Qt::AlignVCenter);
    // A long text (a species name of hundreds of characters) is cut, not widening the window.
    label_ = new ElidedLabel(this);
    label_->setObjectName(QStringLiteral("main.statusbar.text"));
    label_->setFont(symbol_font(9, true));
    label_->setContentsMargins(8, 7, 8, 7);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Keeps names with markup characters from being read as rich text.
    label_->setTextFormat(Qt::PlainText);
    label_->set_full_text(QStringLiteral("Pronto"));
    row->addWidget(label_, 1);
}

void StatusBar::set_text(const QString& text) {
    label_->set_full_text(text);
}

void StatusBar::set_state(const QString& kind, const QString& text) {
    StateLook look = state_look(kind);
    circle_->set_colors(color(look.light.fill), color(look.light.outline));
    // The symbol becomes part of the text: "success" with "Guardado" gives "✔ Guardado", and
    // text() returns it so.
    label_->set_full_text(QString::fromUtf8(look.symbol) + QLatin1Char(' ') + text);
}

QString StatusBar::text() const {
    return label_->full_text();
}

QColor StatusBar::circle_fill() const {
    return circle_->fill();
}

QColor StatusBar::circle_outline() const {
    return circle_->outline();
}

// A text from a hidden screen is dropped, not kept for later.
void report_in_sight(StatusBar& bar, const QWidget& screen, const QString& text) {
    if (screen.isVisible()) {
        bar.set_text(text);
    }
}

}  // namespace plumaris::ui
