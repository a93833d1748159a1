/*
 * Checks how windows remember size, position and zoom between openings in one JSON file that holds
 * an entry per window name. The tests save from one QWidget and restore into another, or write the
 * file by hand, and compare both the widget and the stored JSON. Most never show the window, since
 * state and geometry can be set and read on a hidden widget. The file lies in a temporary program
 * directory, so no test sees another's entries.
 */
#include "ui/window_state.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/test_support.h"
#include "support/ui/qt_printers.h"

namespace plumaris::testing {
namespace {

using namespace plumaris::ui;
using Json = nlohmann::ordered_json;

class WindowStateTest : public ProgramDirTest {
  protected:
    std::filesystem::path file() const { return dir_.path() / "data" / "window_state.json"; }

    // Expects the file to exist: parsing a missing one throws and fails the test.
    Json read() const {
        std::ifstream in(file());
        return Json::parse(in);
    }

    // Writes the text untouched, so it can also plant broken JSON. The directory is created first,
    // as a stream does not create it, and the temporary stream closes at the end of its statement,
    // so the file is complete on return.
    void write_raw(const std::string& text) const {
        std::filesystem::create_directories(file().parent_path());
        std::ofstream(file()) << text;
    }
};

TEST_F(WindowStateTest, GeometryTextsRoundTrip) {
    struct Case {
        const char* text;
        bool valid;
        QSize size;
        std::optional<QPoint> position;
    };
    // A position is optional but comes as a pair. The plus sign only separates, and a minus
    // belongs to the number after it: "+-10+-4" is x = -10, y = -4. A size without its width is no
    // geometry at all.
    const Case cases[] = {
        {"1180x760", true, {1180, 760}, std::nullopt},
        {"1100x760+40+30", true, {1100, 760}, QPoint(40, 30)},
        {"800x600+-10+-4", true, {800, 600}, QPoint(-10, -4)},
        {"x760", false, {}, std::nullopt},
        {"zoomed", false, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        auto geometry = parse_geometry(QString::fromLatin1(c.text));
        // An ASSERT, because a wrong answer here would leave nothing sensible to compare below.
        ASSERT_EQ(geometry.has_value(), c.valid) << c.text;
        if (geometry) {
            EXPECT_EQ(geometry->size, c.size) << c.text;
            EXPECT_EQ(geometry->position, c.position) << c.text;
        }
    }
    EXPECT_EQ(format_geometry({800, 600}, {-10, 4}), "800x600+-10+4");
}

TEST_F(WindowStateTest, ANormalWindowSavesItsGeometryAndReopensThere) {
    {
        // The block destroys the first window before the second is opened, as between two real
        // uses.
        QWidget window;
        restore_window_state(&window, "bird_form_dialog", "1100x760", false);
        EXPECT_EQ(window.size(), QSize(1100, 760));
        EXPECT_FALSE(window.windowState() & Qt::WindowMaximized);
        window.move(60, 50);
        window.resize(900, 640);
        save_window_state(&window, "bird_form_dialog");
    }
    EXPECT_EQ(read()["bird_form_dialog"], Json::parse(R"({"state": "normal",
                                                          "geometry": "900x640+60+50"})"));
    QWidget again;
    // The default differs from the stored 900x640, so the sizes below can only come from the file.
    restore_window_state(&again, "bird_form_dialog", "1100x760", false);
    EXPECT_EQ(again.size(), QSize(900, 640));
    EXPECT_EQ(again.pos(), QPoint(60, 50));
}

TEST_F(WindowStateTest, AZoomedWindowSavesOnlyItsStateAndReopensMaximised) {
    QWidget window;
    window.setWindowState(Qt::WindowMaximized);
    save_window_state(&window, "main_window");
    // Comparing the whole entry shows that no geometry is stored, so the size of the maximised
    // window cannot return later as its normal size.
    EXPECT_EQ(read()["main_window"], Json::parse(R"({"state": "zoomed"})"));

    QWidget again;
    restore_window_state(&again, "main_window", "1180x760", false);
    EXPECT_TRUE(again.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(again.size(), QSize(1180, 760));  // the default stays its normal size

    // Without an entry, zoom_if_missing decides.
    QWidget fresh;
    restore_window_state(&fresh, "pair_details_dialog", "1360x880", true);
    EXPECT_TRUE(fresh.windowState() & Qt::WindowMaximized);
}

TEST_F(WindowStateTest, AnIconifiedStateComesBackNormal) {
    write_raw(R"({"genealogy_dialog": {"state": "iconic", "geometry": "700x500+1+2"}})");
    QWidget window;
    // The last argument asks for a maximised window when there is no entry. Here one exists, so
    // the flag must not apply, and the stored geometry is still used although the state is not.
    restore_window_state(&window, "genealogy_dialog", "1080x640", true);
    EXPECT_EQ(window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), 0);
    EXPECT_EQ(window.size(), QSize(700, 500));
}

TEST_F(WindowStateTest, InvalidJsonReadsAsEmptyAndTheNextSaveReplacesIt) {
    write_raw("{ not json");
    QWidget window;
    restore_window_state(&window, "finance_entry_dialog", "1000x720", false);
    EXPECT_EQ(window.size(), QSize(1000, 720));
    save_window_state(&window, "finance_entry_dialog");
    Json data = read();
    // One member means that the unreadable content was dropped as a whole and just the new entry
    // written.
    EXPECT_EQ(data.size(), 1u);
    EXPECT_EQ(data["finance_entry_dialog"]["state"], "normal");
}

TEST_F(WindowStateTest, OtherMembersArePreservedAsTheyWere) {
    write_raw(R"({"pair_form_dialog": {"state": "normal", "geometry": "1100x760+5+5"},
                  "notas": ["çedilha", 3]})");
    QWidget window;
    window.resize(640, 480);
    // Saves under a name not yet in the file, so the two planted members have to survive the
    // rewrite, including one that is not a window entry.
    save_window_state(&window, "date_picker_popup");

    Json data = read();
    EXPECT_EQ(data["pair_form_dialog"]["geometry"], "1100x760+5+5");
    EXPECT_EQ(data["notas"], Json::parse(R"(["çedilha", 3])"));
    // Only the size is compared, as this window was never moved and the test does not fix its
    // position.
    EXPECT_EQ(data["date_picker_popup"]["geometry"].get<std::string>().substr(0, 7), "640x480");
    // Two-space indentation, accents unescaped.
    std::ifstream in(file());
    // Reads the raw text, since parsing would hide both indentation and escapes.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\n  \"pair_form_dialog\": {\n    \"state\""), std::string::npos);
    EXPECT_NE(text.find("çedilha"), std::string::npos);
}

TEST_F(WindowStateTest, AnAttachedWindowIsCurrentInTheFileWhenItCloses) {
    bool closed = false;
    {
        QWidget window;
        // Attaching takes over both ends: it restores from the default geometry given last and
        // saves on closing, then calls the function passed in.
        attach_window_state(
            &window, "pair_terminate_dialog", [&] { closed = true; }, "760x360");
        window.show();
        window.move(120, 80);
        window.resize(780, 400);
        window.close();  // saves at once, whatever is still pending
        // Checked straight after close(), so the callback has to run within that call and not from
        // a later event.
        EXPECT_TRUE(closed);
    }
    // The move and the resize came just before closing with no events processed in between, yet
    // both must be in the file.
    EXPECT_EQ(read()["pair_terminate_dialog"]["geometry"], "780x400+120+80");
}

}  // namespace
}  // namespace plumaris::testing
