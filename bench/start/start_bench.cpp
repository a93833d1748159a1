// The start of the real program, from its exec to its main window mapped on the X
// display, over a copy of each register in a program directory of its own. A next
// start finds the file as a first start leaves it (columns and indexes in place,
// the day's start-up archive made) and still runs the whole start-up check of the
// file; a first start, for comparison, opens a register the program has never
// opened: its migration and the day's archive. Each repetition is one start, so
// the median is that of single starts. Needs an X server: run it under
// `xvfb-run -a` (no window manager: the window is mapped as soon as it asks).
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "support/demo_database.h"

namespace plumaris::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The title every main window of the program starts with; a start-up error shows
// a box with another title instead.
constexpr std::string_view WINDOW_TITLE_START = "Plumaris";
constexpr auto START_TIMEOUT = std::chrono::seconds(60);

// The X connection, watching every window that is mapped on the screen.
class Display {
  public:
    Display() : connection_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(connection_)) {
            throw std::runtime_error("no X display: run under xvfb-run -a");
        }
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        protocols_ = atom("WM_PROTOCOLS");
        delete_window_ = atom("WM_DELETE_WINDOW");
        xcb_flush(connection_);
    }
    ~Display() { xcb_disconnect(connection_); }
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // The next top-level window mapped, with its title; none before the deadline.
    std::optional<std::pair<xcb_window_t, std::string>> next_mapped(Clock::time_point deadline) {
        while (Clock::now() < deadline) {
            std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(
                xcb_poll_for_event(connection_), &std::free);
            if (!event) {
                pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
                poll(&fd, 1, 5);
                continue;
            }
            if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) {
                continue;
            }
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
            if (!map->override_redirect) {
                return std::make_pair(map->window, title(map->window));
            }
        }
        return std::nullopt;
    }

    // Asks the window to close, as a window manager's close button does.
    void close(xcb_window_t window) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = protocols_;
        message.data.data32[0] = delete_window_;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection_);
    }

  private:
    xcb_atom_t atom(const char* name) {
        std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
            xcb_intern_atom_reply(
                connection_,
                xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)),
                                name),
                nullptr),
            &std::free);
        return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }

    std::string title(xcb_window_t window) {
        std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
            xcb_get_property_reply(connection_,
                                   xcb_get_property(connection_, 0, window, XCB_ATOM_WM_NAME,
                                                    XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
                                   nullptr),
            &std::free);
        if (!reply) {
            return {};
        }
        return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                           static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
    }

    xcb_connection_t* connection_;
    xcb_window_t root_ = 0;
    xcb_atom_t protocols_ = XCB_ATOM_NONE;
    xcb_atom_t delete_window_ = XCB_ATOM_NONE;
};

// The program of this build, or the one PLUMARIS_START_PROGRAM names (another
// build to compare with, an assets folder beside it).
fs::path program_to_time() {
    const char* other = std::getenv("PLUMARIS_START_PROGRAM");
    return other && *other ? fs::path(other) : fs::path(PLUMARIS_PROGRAM);
}

// A program directory: a copy of the program beside its assets, and the register
// as data/app.db.
class ProgramDir {
  public:
    ProgramDir(const std::string& name, RegisterShape shape)
        : dir_(bench_temp_dir("start_" + name)), shape_(shape) {
        const fs::path program = program_to_time();
        fs::copy_file(program, executable());
        fs::create_directory_symlink(program.parent_path() / "assets", dir_ / "assets");
        fresh_register();
    }
    ~ProgramDir() {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    ProgramDir(const ProgramDir&) = delete;
    ProgramDir& operator=(const ProgramDir&) = delete;

    fs::path executable() const { return dir_ / "plumaris"; }

    // The register as the program has never seen it: no archive, no log, no state.
    void fresh_register() {
        std::error_code ignored;
        fs::remove_all(dir_ / "data", ignored);
        copy_register(shape_, dir_ / "data" / "app.db");
    }

  private:
    fs::path dir_;
    RegisterShape shape_;
};

// Starts the program, waits for its main window and closes it; the seconds from
// the exec to the window mapped.
double time_one_start(Display& display, const ProgramDir& dir) {
    const std::string program = dir.executable().string();
    const Clock::time_point started = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    const auto mapped = display.next_mapped(started + START_TIMEOUT);
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    if (mapped) {
        display.close(mapped->first);
    } else {
        kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!mapped || !mapped->second.starts_with(WINDOW_TITLE_START)) {
        throw std::runtime_error(mapped ? "the program showed \"" + mapped->second + "\""
                                        : "no window was mapped");
    }
    return seconds;
}

Display& display() {
    static Display shared;
    return shared;
}

constexpr RegisterShape START_SHAPES[] = {RegisterShape::demo, RegisterShape::season};

// One program directory per register, opened once by a first start before the
// next starts are timed.
ProgramDir& opened_program_dir(RegisterShape shape) {
    static std::map<RegisterShape, std::unique_ptr<ProgramDir>> dirs;
    auto& dir = dirs[shape];
    if (!dir) {
        dir = std::make_unique<ProgramDir>("next", shape);
        time_one_start(display(), *dir);
    }
    return *dir;
}

void BM_NextStart(benchmark::State& state) {
    const RegisterShape shape = START_SHAPES[state.range(0)];
    try {
        ProgramDir& dir = opened_program_dir(shape);
        for (auto _ : state) {
            state.SetIterationTime(time_one_start(display(), dir));
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
    state.SetLabel(shape_label(shape));
}
BENCHMARK(BM_NextStart)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void BM_FirstStart(benchmark::State& state) {
    const RegisterShape shape = START_SHAPES[state.range(0)];
    try {
        ProgramDir dir("first", shape);
        for (auto _ : state) {
            state.SetIterationTime(time_one_start(display(), dir));
        }
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
    }
    state.SetLabel(shape_label(shape));
}
BENCHMARK(BM_FirstStart)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace plumaris::bench

BENCHMARK_MAIN();
