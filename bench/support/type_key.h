#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>

namespace plumaris::bench {

// Types one key into a line edit as the window system hands it to the focused
// widget: sent to the widget itself, so no shortcut, no change of focus and no
// window left inactive on the offscreen platform can take it.
inline void type_key(QLineEdit& entry, Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&entry, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&entry, &release);
}

}  // namespace plumaris::bench
