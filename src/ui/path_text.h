#pragma once

#include <QString>
#include <filesystem>

// Paths cross between Qt and the core only through these two functions. Both go
// through UTF-8 (the core's text) and Qt's UTF-16, never through the narrow
// native form, so a name such as "Criação/ração.xlsx" arrives intact on every
// platform (on Windows the native narrow form is the ANSI code page).
namespace plumaris::ui {

QString to_qstring(const std::filesystem::path& path);
std::filesystem::path to_path(const QString& text);

}  // namespace plumaris::ui
