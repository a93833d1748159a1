/*
 * Lays items out from left to right in rows that wrap, as a Qt layout whose height depends on its
 * width. arrange computes the rectangles from the origin for a given width; heightForWidth takes
 * the height from them and setGeometry shifts them into place, so both follow the same arithmetic.
 * Items that report themselves empty, such as hidden widgets, take no room. The last height is
 * cached until invalidate clears it, so code that changes the entries has to call invalidate.
 */
#include "ui/wrap_layout.h"

#include <QWidget>
#include <algorithm>

namespace plumaris::ui {

namespace {

int item_height(QLayoutItem* item, int width) {
    const int wanted =
        item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
    // std::clamp needs its lower bound not to exceed the upper, so a maximum below the minimum is
    // raised to it.
    return std::clamp(wanted, item->minimumSize().height(),
                      std::max(item->minimumSize().height(), item->maximumSize().height()));
}

}  // namespace

WrapLayout::WrapLayout(int spacing, bool equal_widths) : equal_widths_(equal_widths) {
    setSpacing(spacing);
    setContentsMargins(0, 0, 0, 0);
}

WrapLayout::~WrapLayout() {
    // The layout owns its items but not the widgets in them; takeAt returns null once none are
    // left, which ends the loop.
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void WrapLayout::add_widget(QWidget* widget, int stretch) {
    addChildWidget(widget);
    // A negative stretch counts as 0, so it cannot take width away from an item in arrange.
    entries_.push_back({new QWidgetItemV2(widget), std::max(stretch, 0)});
    invalidate();
}

void WrapLayout::addItem(QLayoutItem* item) {
    entries_.push_back({item, 1});
    invalidate();
}

int WrapLayout::count() const {
    return static_cast<int>(entries_.size());
}

QLayoutItem* WrapLayout::itemAt(int index) const {
    if (index < 0 || index >= count()) {
        return nullptr;
    }
    return entries_[static_cast<std::size_t>(index)].item;
}

QLayoutItem* WrapLayout::takeAt(int index) {
    if (index < 0 || index >= count()) {
        return nullptr;
    }
    QLayoutItem* item = entries_[static_cast<std::size_t>(index)].item;
    entries_.erase(entries_.begin() + index);
    invalidate();
    return item;
}

// With equal widths the answer is the same for each entry: the widest minimum among the shown
// items, so that one column width suits them all.
int WrapLayout::min_width(const Entry& entry) const {
    if (!equal_widths_) {
        return entry.item->minimumSize().width();
    }
    int widest = 0;
    for (const Entry& e : entries_) {
        if (!e.item->isEmpty()) {
            widest = std::max(widest, e.item->minimumSize().width());
        }
    }
    return widest;
}

std::vector<WrapLayout::Placed> WrapLayout::arrange(int width) const {
    std::vector<const Entry*> shown;
    for (const Entry& entry : entries_) {
        if (!entry.item->isEmpty()) {
            shown.push_back(&entry);
        }
    }
    const int gap = spacing();
    std::vector<Placed> placed;
    int top = 0;
    // Places the items [first, end) on one row, each of the width `width_of` gives.
    auto place_row = [&](std::size_t first, std::size_t end, auto width_of) {
        int left = 0;
        int row_height = 0;
        for (std::size_t i = first; i < end; ++i) {
            const int w = std::min(width_of(i), shown[i]->item->maximumSize().width());
            const int h = item_height(shown[i]->item, w);
            placed.push_back({shown[i]->item, QRect(left, top, w, h)});
            row_height = std::max(row_height, h);
            left += w + gap;
        }
        top += row_height + gap;
    };

    if (equal_widths_) {
        const int widest = shown.empty() ? 0 : min_width(*shown.front());
        // n columns need n * widest + (n - 1) * gap, hence the gap added on both sides of the
        // division: width 350, widest 100 and gap 10 give 360 / 110 = 3 columns. A narrow row
        // still gets one column, and there are no more columns than items.
        const auto columns = static_cast<std::size_t>(std::clamp<int>(
            (width + gap) / std::max(1, widest + gap), 1, std::max<int>(1, int(shown.size()))));
        // The columns share the whole row: in that example (350 - 20) / 3 = 110 each.
        const int column_width = std::max(
            widest, (width - gap * static_cast<int>(columns - 1)) / static_cast<int>(columns));
        for (std::size_t first = 0; first < shown.size(); first += columns) {
            place_row(first, std::min(shown.size(), first + columns),
                      [&](std::size_t) { return column_width; });
        }
        return placed;
    }

    // Each item as wide as it would like, never wider than the row.
    auto preferred = [&](std::size_t i) {
        return std::min(width, std::max(min_width(*shown[i]), shown[i]->item->sizeHint().width()));
    };
    for (std::size_t first = 0; first < shown.size();) {
        // As many items as fit, at least one; the width left over goes by stretch.
        std::size_t end = first;
        int used = 0;
        int stretch = 0;
        while (end < shown.size()) {
            const int needed = preferred(end) + (end > first ? gap : 0);
            // The first item of a row is taken whatever its width, so end moves past first and the
            // outer loop finishes.
            if (end > first && used + needed > width) {
                break;
            }
            used += needed;
            stretch += shown[end]->stretch;
            ++end;
        }
        const int extra = std::max(0, width - used);
        place_row(first, end, [&](std::size_t i) {
            // The division rounds down: 100 spare pixels over stretches 1 and 2 give 33 and 66.
            // When the row's stretches are all 0, the spare width stays empty at its end.
            const int share = stretch > 0 ? extra * shown[i]->stretch / stretch : 0;
            return preferred(i) + share;
        });
        first = end;
    }
    return placed;
}

QSize WrapLayout::sizeHint() const {
    int width = 0;
    int height = 0;
    for (const Entry& entry : entries_) {
        if (entry.item->isEmpty()) {
            continue;
        }
        // The hint is all shown items side by side in one row; the gap is added only once there is
        // width before it.
        width += (width > 0 ? spacing() : 0) +
                 std::max(min_width(entry), entry.item->sizeHint().width());
        height = std::max(height, entry.item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

// One item wide and one item high: the height that a width needs comes from
// heightForWidth, which the layouts above ask with the width they give.
QSize WrapLayout::minimumSize() const {
    int width = 0;
    int height = 0;
    for (const Entry& entry : entries_) {
        if (!entry.item->isEmpty()) {
            width = std::max(width, min_width(entry));
            height = std::max(height, entry.item->minimumSize().height());
        }
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

Qt::Orientations WrapLayout::expandingDirections() const {
    return Qt::Horizontal;
}

bool WrapLayout::hasHeightForWidth() const {
    return true;
}

int WrapLayout::heightForWidth(int width) const {
    if (width == cached_width_) {
        return cached_height_;
    }
    const QMargins m = contentsMargins();
    int bottom = 0;
    for (const Placed& p : arrange(width - m.left() - m.right())) {
        // QRect::bottom() is top + height - 1, so 1 is added back. Measuring the rectangles also
        // leaves out the gap that follows the last row.
        bottom = std::max(bottom, p.rect.bottom() + 1);
    }
    cached_width_ = width;
    cached_height_ = bottom + m.top() + m.bottom();
    return cached_height_;
}

void WrapLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const QRect area = rect.marginsRemoved(contentsMargins());
    for (const Placed& p : arrange(area.width())) {
        p.item->setGeometry(p.rect.translated(area.topLeft()));
    }
}

void WrapLayout::invalidate() {
    // -1 marks the cache as empty, so the next real width is computed afresh.
    cached_width_ = -1;
    QLayout::invalidate();
}

}  // namespace plumaris::ui
