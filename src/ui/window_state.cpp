/*
 * Keeps window geometry and table column settings as members of JSON files, and ties a window to
 * its member. A write reads the whole file, replaces one member and writes everything back, so the
 * other keys survive. attach_window_state restores the window first, then fits it to the screen,
 * and only then installs the event filter that starts the save timer. Exceptions while saving or
 * restoring a window are logged and go no further, while the table functions let them pass to
 * their caller.
 */
#include "ui/window_state.h"

#include <QEvent>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "ui/close_handler.h"
#include "ui/screen_fit.h"
#include "util/logging.h"
#include "util/paths.h"

namespace plumaris::ui {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

constexpr int SAVE_DELAY_MS = 150;

Json read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return Json::object();
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, malformed text gives a discarded value, which is not an object, so the
    // next line turns it into an empty one.
    Json data = Json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    return data.is_object() ? data : Json::object();
}

void write_file(const fs::path& file, const Json& data) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // Written beside and renamed into place, so an interrupted write never leaves
    // half a file.
    fs::path temporary = file;
    temporary += ".tmp";
    {
        // The enclosing block ends the stream's life before the rename, so the file is closed by
        // the time it is moved.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            return;
        }
        // The replace handler puts U+FFFD in place of invalid UTF-8, where the default one would
        // throw.
        out << data.dump(2, ' ', false, Json::error_handler_t::replace) << '\n';
        if (!out) {
            return;
        }
    }
    fs::rename(temporary, file, ec);
    if (ec) {
        fs::remove(temporary, ec);
    }
}

void apply_geometry(QWidget* window, const Geometry& geometry) {
    window->resize(geometry.size);
    if (geometry.position) {
        window->move(*geometry.position);
    }
}

// Saves the window's state after moves and resizes, coalescing bursts.
class WindowStateMemory final : public QObject {
  public:
    // As a child of the window this object is deleted with it, so nobody else has to own it.
    WindowStateMemory(QWidget* window, std::string key)
        : QObject(window), window_(window), key_(std::move(key)) {
        timer_.setSingleShot(true);
        timer_.setInterval(SAVE_DELAY_MS);
        connect(&timer_, &QTimer::timeout, this, [this] { flush(); });
        window->installEventFilter(this);
    }

    // Saves at once and stops the timer, so a pending delayed save does not write the same state
    // again.
    void flush() {
        timer_.stop();
        save_window_state(window_, key_);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_) {
            return false;
        }
        switch (event->type()) {
            case QEvent::Resize:
            case QEvent::Move:
            case QEvent::WindowStateChange:
                // Starting a running timer begins its interval anew: with moves at 0, 100 and 200
                // ms, the one save comes at about 350 ms.
                timer_.start();
                break;
            case QEvent::Hide:
                flush();
                break;
            default:
                break;
        }
        return false;
    }

  private:
    QWidget* window_;
    std::string key_;
    QTimer timer_;
};

}  // namespace

std::optional<Geometry> parse_geometry(const QString& text) {
    // The position is optional as a pair: "1180x760" gives only a size. The plus is a separator
    // and the sign belongs to the number, so "800x600+-10+20" gives x = -10 and y = 20.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d+)x(\\d+)(?:\\+(-?\\d+)\\+(-?\\d+))?\\s*$"));
    auto match = pattern.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    Geometry geometry;
    geometry.size = QSize(match.captured(1).toInt(), match.captured(2).toInt());
    if (match.hasCaptured(3)) {
        geometry.position = QPoint(match.captured(3).toInt(), match.captured(4).toInt());
    }
    return geometry;
}

QString format_geometry(const QSize& size, const QPoint& position) {
    return QStringLiteral("%1x%2+%3+%4")
        .arg(size.width())
        .arg(size.height())
        .arg(position.x())
        .arg(position.y());
}

fs::path window_state_file() {
    return app_paths().WINDOW_STATE_PATH;
}

WindowStateEntry read_window_state(const fs::path& file, const std::string& key) {
    WindowStateEntry entry;
    Json data = read_file(file);
    // A missing or wrongly typed value leaves its field at the default, so a partly damaged member
    // still gives the half that can be read.
    auto it = data.find(key);
    if (it == data.end() || !it->is_object()) {
        return entry;
    }
    if (auto state = it->find("state"); state != it->end() && state->is_string()) {
        entry.state = QString::fromStdString(state->get<std::string>());
    }
    if (auto geometry = it->find("geometry"); geometry != it->end() && geometry->is_string()) {
        entry.geometry = QString::fromStdString(geometry->get<std::string>());
    }
    return entry;
}

void write_window_state(const fs::path& file, const std::string& key,
                        const WindowStateEntry& entry) {
    Json data = read_file(file);
    Json member = Json::object();
    member["state"] = entry.state.toStdString();
    if (entry.geometry) {
        member["geometry"] = entry.geometry->toStdString();
    }
    // The member is replaced whole, so an entry without geometry also drops the geometry stored
    // before, as when a window is saved maximised.
    data[key] = member;
    write_file(file, data);
}

TableMemory read_table_memory(const fs::path& file, const std::string& key) {
    TableMemory memory;
    Json data = read_file(file);
    auto it = data.find(key);
    if (it == data.end() || !it->is_object()) {
        return memory;
    }
    if (auto widths = it->find("widths"); widths != it->end() && widths->is_object()) {
        for (const auto& [heading, width] : widths->items()) {
            // Zero, negative and non-integer widths are passed over, which leaves that column
            // without a remembered width.
            if (width.is_number_integer() && width.get<int>() > 0) {
                memory.widths.append({QString::fromStdString(heading), width.get<int>()});
            }
        }
    }
    if (auto sort = it->find("sort"); sort != it->end() && sort->is_object()) {
        auto column = sort->find("column");
        auto order = sort->find("order");
        if (column != sort->end() && column->is_string()) {
            memory.sort_column = QString::fromStdString(column->get<std::string>());
            memory.descending = order != sort->end() && order->is_string() &&
                                order->get<std::string>() == "descending";
        }
    }
    return memory;
}

void write_table_memory(const fs::path& file, const std::string& key, const TableMemory& memory) {
    Json data = read_file(file);
    Json member = Json::object();
    Json widths = Json::object();
    for (const auto& [heading, width] : memory.widths) {
        // Headings are the keys, so of two columns with the same heading only the later width is
        // kept.
        widths[heading.toStdString()] = width;
    }
    member["widths"] = widths;
    // Without a sort column no sort member is written, and read_table_memory then gives back an
    // empty column.
    if (!memory.sort_column.isEmpty()) {
        member["sort"] = {{"column", memory.sort_column.toStdString()},
                          {"order", memory.descending ? "descending" : "ascending"}};
    }
    data[key] = member;
    write_file(file, data);
}

QString window_state_name(const QWidget* window) {
    Qt::WindowStates states = window->windowState();
    // Both flags can be set at once, so the order matters: a maximised window that is then
    // minimised is "iconic".
    if (states & Qt::WindowMinimized) {
        return QStringLiteral("iconic");
    }
    if (states & Qt::WindowMaximized) {
        return QStringLiteral("zoomed");
    }
    return QStringLiteral("normal");
}

void save_window_state(QWidget* window, const std::string& key) {
    try {
        WindowStateEntry entry;
        entry.state = window_state_name(window);
        // A maximised window's size is not the one it has when normal, so it is left out, and the
        // next restore puts the default geometry, if given, beneath the maximised state.
        if (entry.state != QLatin1String("zoomed")) {
            entry.geometry = format_geometry(window->size(), window->pos());
        }
        write_window_state(window_state_file(), key, entry);
    } catch (...) {
        // Without memory the program goes on with default sizes.
        logging::log_exception(logging::UI_SOURCE, "Falha ao guardar o tamanho da janela " + key,
                               std::current_exception());
    }
}

void restore_window_state(QWidget* window, const std::string& key, const QString& default_geometry,
                          bool zoom_if_missing) {
    try {
        WindowStateEntry entry = read_window_state(window_state_file(), key);
        std::optional<Geometry> geometry;
        if (entry.geometry) {
            geometry = parse_geometry(*entry.geometry);
        }
        if (!geometry && !default_geometry.isEmpty()) {
            geometry = parse_geometry(default_geometry);
        }
        if (geometry) {
            apply_geometry(window, *geometry);
        }
        // Only these two flags are cleared; others, such as full screen, stay. A window saved as
        // "iconic" therefore comes back unminimised, with its stored geometry.
        Qt::WindowStates states =
            window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
        // zoom_if_missing counts only when nothing was stored: a saved "normal" keeps the window
        // from opening maximised.
        bool zoom = entry.state == QLatin1String("zoomed") || (entry.empty() && zoom_if_missing);
        window->setWindowState(zoom ? states | Qt::WindowMaximized : states);
    } catch (...) {
        // The window keeps the size it was built with.
        logging::log_exception(logging::UI_SOURCE, "Falha ao repor o tamanho da janela " + key,
                               std::current_exception());
    }
}

void attach_window_state(QWidget* window, const std::string& key, std::function<void()> on_close,
                         const QString& default_geometry, bool zoom_if_missing) {
    restore_window_state(window, key, default_geometry, zoom_if_missing);
    keep_within_screen(window);
    auto* memory = new WindowStateMemory(window, key);
    add_before_close(window, [memory] { memory->flush(); });
    set_close_handler(window, std::move(on_close));
}

}  // namespace plumaris::ui
