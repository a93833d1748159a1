/*
 * Joins the core's UTF-8 path helpers to QString's UTF-8 conversions, one function for each
 * direction.
 */
#include "ui/path_text.h"

#include "util/path_text.h"

namespace plumaris::ui {

QString to_qstring(const std::filesystem::path& path) {
    return QString::fromStdString(utf8_of(path));
}

std::filesystem::path to_path(const QString& text) {
    return path_of_utf8(text.toStdString());
}

}  // namespace plumaris::ui
