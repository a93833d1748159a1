/*
 * Checks that paths with accents and emoji survive the conversion to and from Qt strings, and that
 * the installed opener passes a file to the desktop or raises an error. A recorder first stands in
 * for the desktop through Qt's URL handlers; once it is removed, the same call reaches the
 * platform and fails.
 */
#include "ui/desktop_opener.h"

#include <gtest/gtest.h>
#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include "support/ui/qt_printers.h"
#include "ui/path_text.h"
#include "util/desktop.h"

namespace plumaris::testing {
namespace {

namespace fs = std::filesystem;

// A path's UTF-8 text, whatever the platform's native form.
std::string utf8(const fs::path& path) {
    // u8string() gives char8_t units in C++20, which do not convert to std::string by themselves,
    // so the bytes are copied one by one.
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

TEST(PathTextTest, NonAsciiNamesCrossIntactBothWays) {
    const QString text = QStringLiteral("/dados/Criação de aves/ração ü 🐦/Declaração.xlsx");
    const fs::path path = ui::to_path(text);
    EXPECT_EQ(utf8(path), "/dados/Criação de aves/ração ü 🐦/Declaração.xlsx");
    EXPECT_EQ(utf8(path.filename()), "Declaração.xlsx");
    EXPECT_EQ(ui::to_qstring(path), text);
    EXPECT_EQ(ui::to_qstring(path.filename()), QStringLiteral("Declaração.xlsx"));
    EXPECT_EQ(ui::to_qstring(fs::path()), QString());
}

// Takes what the desktop would be asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> urls;
  public Q_SLOTS:
    // Qt calls this slot by its name, the "open" passed to setUrlHandler(), so renaming it means
    // changing that string too.
    void open(const QUrl& url) { urls << url; }
};

TEST(DesktopOpenerTest, TheProgramsOpenerHandsTheFileToTheDesktop) {
    ui::install_desktop_opener();
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
    const fs::path file = ui::to_path(QStringLiteral("/tmp/Declaração preenchida.xlsx"));
    desktop::open_path(file);
    // Unregistered before the second opening, which must reach the platform instead of the
    // recorder.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    ASSERT_EQ(recorder.urls.size(), 1);
    EXPECT_EQ(recorder.urls[0].toLocalFile(), QStringLiteral("/tmp/Declaração preenchida.xlsx"));

    // The offscreen platform opens nothing: the failure is raised, in Portuguese.
    try {
        desktop::open_path(file);
        ADD_FAILURE() << "opened";
    } catch (const desktop::OpenError& e) {
        EXPECT_EQ(e.path(), file);
        EXPECT_STREQ(e.what(),
                     "Não foi possível abrir /tmp/Declaração preenchida.xlsx com a aplicação "
                     "predefinida.");
    }
    // The opener outlives this test, so it is cleared to keep later ones from using it.
    desktop::set_opener({});
}

}  // namespace
}  // namespace plumaris::testing

#include "desktop_opener_test.moc"
