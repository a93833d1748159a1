/*
 * Swaps the visible view inside a layout without margins; a view joins the layout on first showing
 * and stays there, hidden, when another replaces it.
 */
#include "ui/module_host.h"

#include <QVBoxLayout>

namespace plumaris::ui {

ModuleHost::ModuleHost(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("main.module_host"));
    setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void ModuleHost::show(QWidget* view) {
    if (current_ && current_ != view) {
        current_->hide();
    }
    if (view->parentWidget() != this) {
        view->setParent(this);
    }
    // Showing a view again must not add it a second time.
    if (layout()->indexOf(view) < 0) {
        layout()->addWidget(view);
    }
    current_ = view;
    view->show();
}

void ModuleHost::clear() {
    if (current_) {
        current_->hide();
    }
    current_ = nullptr;
}

}  // namespace plumaris::ui
