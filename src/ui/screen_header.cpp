/*
 * Builds a row widget without margins, owned by the given parent; the returned struct holds plain
 * pointers, and placing the row in the screen's own layout is left to the caller.
 */
#include "ui/screen_header.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QString>
#include <QWidget>

#include "ui/theme.h"

namespace plumaris::ui {

ScreenHeader make_screen_header(QWidget* parent, const QString& title, const QString& title_name) {
    auto* header = new QWidget(parent);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(title, header);
    label->setObjectName(title_name);
    set_role(label, "title");
    row->addWidget(label);
    row->addStretch(1);
    return {header, row};
}

}  // namespace plumaris::ui
