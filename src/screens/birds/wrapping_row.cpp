/*
 * Lays two widgets out in a grid, in one line or in two. Each resize compares the width with what
 * both parts ask for, and arrange moves them when the answer changes.
 */
#include "screens/birds/wrapping_row.h"

#include <QGridLayout>
#include <QResizeEvent>

namespace plumaris::ui {

namespace {
constexpr int GAP = 8;
}

WrappingRow::WrappingRow(QWidget* parent, QWidget* leading, QWidget* trailing)
    : QWidget(parent), grid_(new QGridLayout(this)), leading_(leading), trailing_(trailing) {
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setHorizontalSpacing(GAP);
    grid_->setVerticalSpacing(GAP);
    leading_->setParent(this);
    trailing_->setParent(this);
    // wrapped_ starts as true, so this first call differs from it and really places the widgets.
    arrange(false);
}

void WrappingRow::arrange(bool wrapped) {
    if (wrapped == wrapped_) {
        return;
    }
    wrapped_ = wrapped;
    grid_->removeWidget(leading_);
    grid_->removeWidget(trailing_);
    grid_->addWidget(leading_, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    if (wrapped) {
        grid_->addWidget(trailing_, 1, 0, 1, 2, Qt::AlignRight);
    } else {
        grid_->addWidget(trailing_, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
    }
    grid_->setColumnStretch(0, 1);
}

void WrappingRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // With parts 300 and 200 wide, 508 is needed: at 508 they share a line, at 507 they wrap.
    const int needed = leading_->sizeHint().width() + GAP + trailing_->sizeHint().width();
    arrange(event->size().width() < needed);
}

}  // namespace plumaris::ui
