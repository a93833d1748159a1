#pragma once

#include <QString>
#include <vector>

class QTreeView;

// How a list's columns share its width. Every column can be sorted by a click
// on its heading and resized by dragging the heading's edge; a column is never
// narrower than its heading, and a column that fits its content (a ring) is as
// wide as its longest text. The others start at their own width and, when the
// list is narrower than all of them together, give up room in proportion down
// to their heading, so every column stays in sight in the smallest window (the
// texts cut short show whole in their tooltip). The widths the breeder dragged
// and the sort column are remembered per list (its object name) in the
// window-state file and win over the rest.
namespace plumaris::ui {

class RowTableModel;

// Called by make_table for every list.
void manage_table_columns(QTreeView* table, RowTableModel* model);

struct ColumnSpace {
    int wanted = 0;   // the width it starts at
    int minimum = 0;  // the least it may give up to
    bool fixed = false;
};

// The widths of the columns in `available` pixels: each column its wanted width
// when they all fit, else the columns that are not fixed shrink in proportion to
// what they may give up, never below their minimum.
std::vector<int> share_width(const std::vector<ColumnSpace>& columns, int available);

}  // namespace plumaris::ui
