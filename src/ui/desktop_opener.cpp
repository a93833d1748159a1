#include "ui/desktop_opener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "ui/path_text.h"
#include "util/desktop.h"
#include "util/platform.h"

namespace plumaris::ui {

void open_with_desktop(const std::filesystem::path& path) {
    const QString absolute = QFileInfo(to_qstring(path)).absoluteFilePath();
    bool opened = false;
    // The viewer started here is the user's program, not ours: it must not
    // inherit the private modes of the data folder.
    platform::with_session_file_modes(
        [&] { opened = QDesktopServices::openUrl(QUrl::fromLocalFile(absolute)); });
    if (!opened) {
        throw desktop::OpenError(path);
    }
}

void install_desktop_opener() {
    desktop::set_opener(open_with_desktop);
}

}  // namespace plumaris::ui
