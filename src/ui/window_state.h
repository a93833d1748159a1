#pragma once

#include <QList>
#include <QPair>
#include <QPoint>
#include <QSize>
#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QWidget;

// Remembered window sizes: window_state.json in the data folder (data/ of the
// program directory, or the user's own data folder when installed), one member per window key,
// {"state": "normal" | "zoomed" | …, "geometry": "1180x760+40+30"} (no geometry when zoomed). A
// missing or malformed file reads as empty; failures to write are ignored, the program goes on
// without memory.
//
// Saves are coalesced: a burst of moves and resizes is written once, shortly
// after, and always when the window is hidden or closed, so the file is current
// whenever a window closes.
namespace plumaris::ui {

struct WindowStateEntry {
    QString state;  // empty when the file has no entry
    std::optional<QString> geometry;
    bool empty() const { return state.isEmpty() && !geometry; }
};

struct Geometry {
    QSize size;
    std::optional<QPoint> position;
};

// "WxH" or "WxH+X+Y" (a negative position is written "+-10").
std::optional<Geometry> parse_geometry(const QString& text);
QString format_geometry(const QSize& size, const QPoint& position);

std::filesystem::path window_state_file();
WindowStateEntry read_window_state(const std::filesystem::path& file, const std::string& key);
// Replaces the member `key`, keeping every other member as it was.
void write_window_state(const std::filesystem::path& file, const std::string& key,
                        const WindowStateEntry& entry);

// What a list remembers under "table:<its object name>": {"widths": {"Anilha":
// 140, …}, "sort": {"column": "Anilha", "order": "ascending" | "descending"}},
// columns named by their heading so a list that gains a column keeps the rest.
struct TableMemory {
    QList<QPair<QString, int>> widths;
    QString sort_column;  // empty: the order the rows were given in
    bool descending = false;
};
TableMemory read_table_memory(const std::filesystem::path& file, const std::string& key);
void write_table_memory(const std::filesystem::path& file, const std::string& key,
                        const TableMemory& memory);

// "normal", "zoomed" (maximised) or "iconic" (minimised).
QString window_state_name(const QWidget* window);

void save_window_state(QWidget* window, const std::string& key);
void restore_window_state(QWidget* window, const std::string& key,
                          const QString& default_geometry = {}, bool zoom_if_missing = false);
// Restores, then saves on every move and resize, and makes the close button save
// and then run on_close (the toolkit's close when none is given). The window is
// kept within its screen (screen_fit.h), its minimum size then being its usual one.
void attach_window_state(QWidget* window, const std::string& key,
                         std::function<void()> on_close = {}, const QString& default_geometry = {},
                         bool zoom_if_missing = false);

}  // namespace plumaris::ui
