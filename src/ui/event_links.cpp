#include "ui/event_links.h"

#include <typeinfo>

#include "util/errors.h"

namespace plumaris::ui {

std::string subscriber_name(const QObject* owner) {
    if (!owner) {
        return {};
    }
    // The dynamic type: the controllers carry no meta-object of their own.
    std::string name = type_name(typeid(*owner));
    if (!owner->objectName().isEmpty()) {
        name += " '" + owner->objectName().toStdString() + "'";
    }
    return name;
}

}  // namespace plumaris::ui
