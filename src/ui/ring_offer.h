#pragma once

#include <QStringList>
#include <functional>

class QLineEdit;

namespace plumaris::ui {

// Offers rings in an entry without forcing them: while the entry is empty its
// placeholder shows the first ring offered, and when it takes the focus a list
// of the rings offered opens under it, to pick one with the mouse or Return;
// typing anything else ignores them. `offers` is asked each time, so rings typed
// elsewhere meanwhile are left out. The function returned asks again at once
// (after a ring was typed elsewhere); it lives as long as the entry.
std::function<void()> offer_rings(QLineEdit* entry, std::function<QStringList()> offers);

}  // namespace plumaris::ui
