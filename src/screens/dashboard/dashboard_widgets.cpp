/*
 * Builds the dashboard's two kinds of tinted box, one that shows a figure and one that can be
 * clicked. Both create their labels through one helper, so text format, font and colour are set
 * alike, and place them in the vertical layout that comes with the base card. The labels
 * themselves hold the current title and value: setters write to them and getters read the shown
 * text back.
 */
#include "screens/dashboard/dashboard_widgets.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/theme.h"

namespace plumaris::ui {

namespace {

// A figure or caption of a tile, in the tile's own colour.
QLabel* tile_label(QWidget* parent, const QString& text, int points, bool bold,
                   const char* colour) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(ui_font(points, bold));
    set_text_colour(label, colour);
    return label;
}

// The cast is unchecked, so the base card's layout has to be a QVBoxLayout by the time a tile's
// constructor body runs.
QVBoxLayout* box_layout(QWidget* card) {
    return static_cast<QVBoxLayout*>(card->layout());
}

}  // namespace

FigureTile::FigureTile(QWidget* parent, const QString& title, Tint tint, Fonts fonts)
    : Card(parent, QLatin1String(tint.bg), QLatin1String(tint.bg), QMargins(12, 8, 12, 8)) {
    setFixedHeight(74);
    title_ = tile_label(this, title, fonts.title_points, true, tint.fg);
    box_layout(this)->addWidget(title_, 0, Qt::AlignLeft | Qt::AlignTop);
    value_ = tile_label(this, QStringLiteral("0"), fonts.value_points, true, tint.fg);
    value_->setAlignment(Qt::AlignCenter);
    // The stretch gives the value all the height the title leaves, and its alignment centres it in
    // that space.
    box_layout(this)->addWidget(value_, 1);
}

void FigureTile::set_value(const QString& value) {
    value_->setText(value);
}

QString FigureTile::value() const {
    return value_->text();
}

QString FigureTile::title() const {
    return title_->text();
}

namespace {

constexpr int TITLE_LINES = 3;

}  // namespace

// Starts at a count of 0; the owner sets the real one later with set_count.
AlertTile::AlertTile(QWidget* parent, const QString& title, Tint tint)
    : ClickableCard(parent, QLatin1String(tint.bg), QLatin1String(tint.bg), QMargins(4, 4, 4, 4)) {
    QVBoxLayout* layout = box_layout(this);
    title_ = tile_label(this, title, 9, true, tint.fg);
    title_->setAlignment(Qt::AlignCenter);
    title_->setWordWrap(true);
    title_->setMaximumWidth(120);
    // Room for a title wrapped on three lines ("Eclosões próximas (posturas)" in a
    // narrow card), so every card's count sits at one height.
    const int line = title_->fontMetrics().lineSpacing();
    title_->setMinimumHeight(TITLE_LINES * line);
    // The card grows by one line beyond its base of 96: with a line spacing of 15 the title gets
    // at least 45 pixels and the card is 111 high. Raising TITLE_LINES enlarges both together.
    setFixedHeight(96 + (TITLE_LINES - 2) * line);
    layout->addWidget(title_, 0, Qt::AlignHCenter);
    count_ = tile_label(this, QStringLiteral("0"), 20, true, tint.fg);
    count_->setAlignment(Qt::AlignCenter);
    layout->addWidget(count_, 1);
    QLabel* open = tile_label(this, QStringLiteral("Abrir"), 9, false, tint.fg);
    // A copy is changed and then set again, because font() gives read-only access to the label's
    // font.
    QFont underlined = open->font();
    underlined.setUnderline(true);
    open->setFont(underlined);
    open->setAlignment(Qt::AlignCenter);
    layout->addWidget(open);
}

void AlertTile::set_count(int count) {
    count_->setText(QString::number(count));
}

QString AlertTile::count() const {
    return count_->text();
}

QString AlertTile::title() const {
    return title_->text();
}

}  // namespace plumaris::ui
