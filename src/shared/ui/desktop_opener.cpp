/*
 * Turns a path into a local file URL for the toolkit to open, and registers that function as the
 * program's opener.
 */
#include "shared/ui/desktop_opener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "core/desktop.h"
#include "shared/ui/path_text.h"

namespace plumaris::ui {

void open_with_desktop(const std::filesystem::path& path) {
    // A relative path is resolved against the current directory.
    const QString absolute = QFileInfo(to_qstring(path)).absoluteFilePath();
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(absolute))) {
        throw desktop::OpenError(path);
    }
}

void install_desktop_opener() {
    desktop::set_opener(open_with_desktop);
}

}  // namespace plumaris::ui
