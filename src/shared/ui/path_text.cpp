/*
 * Converts between paths and Qt strings by viewing the same UTF-8 bytes as char or char8_t, with
 * the length passed along.
 */
#include "shared/ui/path_text.h"

#include <QByteArray>
#include <string>

namespace plumaris::ui {

QString to_qstring(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()),
                             static_cast<qsizetype>(utf8.size()));
}

std::filesystem::path to_path(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // The char8_t string tells the path constructor that the bytes are UTF-8.
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.constData()),
                                               static_cast<std::size_t>(utf8.size())));
}

}  // namespace plumaris::ui
