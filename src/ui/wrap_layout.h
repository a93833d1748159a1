#pragma once

#include <QLayout>
#include <vector>

// A row of cards, charts or texts that fits any width: as many items on a row as
// their widths allow (each as wide as it would like, not less than its minimum,
// not more than the row), the width left over shared by stretch, and the items
// that do not fit wrapped onto the next row, so a page needs no sideways
// scrolling. With equal widths every item counts as wide as the widest minimum,
// so cards keep equal columns that line up from row to row.
namespace plumaris::ui {

class WrapLayout : public QLayout {
  public:
    // Items `spacing` pixels apart, across and down.
    explicit WrapLayout(int spacing, bool equal_widths);
    ~WrapLayout() override;

    void add_widget(QWidget* widget, int stretch = 1);

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;
    void invalidate() override;

  private:
    struct Entry {
        QLayoutItem* item;
        int stretch;
    };
    struct Placed {
        QLayoutItem* item;
        QRect rect;
    };

    int min_width(const Entry& entry) const;
    // The items' places inside a rectangle of the given width, from its top left.
    std::vector<Placed> arrange(int width) const;

    std::vector<Entry> entries_;
    bool equal_widths_;
    mutable int cached_width_ = -1;
    mutable int cached_height_ = 0;
};

}  // namespace plumaris::ui
