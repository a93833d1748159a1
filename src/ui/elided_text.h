#pragma once

#include <QLabel>
#include <QString>

class QFont;

// Texts the user chose, such as a species name, may run to hundreds of
// characters; where they are shown they are cut to the room there is, so they
// never widen the window, and the whole text is the tooltip.
namespace plumaris::ui {

// The text cut at its end with "…" so that it fits `width` pixels of `font` in at
// most `max_lines` lines (broken between words, or inside a word too long for a
// line). A text that fits comes back unchanged.
QString elide_text(const QString& text, const QFont& font, int width, int max_lines = 1);

// A name quoted in a message box, cut to one line of the box's width: a box
// grows with its text and would otherwise outgrow the screen.
QString elide_in_message(const QString& name);

// A label that shows as much of its text as its width holds, in at most
// `max_lines` lines, with the whole text as its tooltip when cut. It asks for no
// more width than it is given.
class ElidedLabel : public QLabel {
  public:
    explicit ElidedLabel(QWidget* parent, int max_lines = 1);

    void set_full_text(const QString& text);
    const QString& full_text() const { return full_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return max_lines_ > 1; }
    int heightForWidth(int width) const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void refit();
    int height_of(const QString& shown) const;

    QString full_;
    int max_lines_;
};

}  // namespace plumaris::ui
