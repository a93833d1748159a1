// The throw hook of the C++ runtime (GCC's and Clang's on Linux): the program's
// definition of __cxa_throw records the stack, then hands the throw to the
// runtime's own. Kept apart from <cxxabi.h>, which declares the same function.
#include "util/throw_trace.h"

#include <array>
#include <cstddef>

#include "util/errors.h"
#include "util/platform.h"

namespace plumaris::throw_trace {

namespace {

constexpr int MAX_FRAMES = 32;
constexpr std::size_t KEPT = 16;

struct Record {
    const void* object = nullptr;
    int count = 0;
    std::array<void*, MAX_FRAMES> frames{};
};

// The latest throws of this thread; an error is logged soon after it is raised.
thread_local std::array<Record, KEPT> records;
thread_local std::size_t next_record = 0;

void record(const void* object) {
    Record& r = records[next_record++ % KEPT];
    r.object = object;
    r.count = platform::stack_frames(r.frames.data(), MAX_FRAMES);
}

}  // namespace

std::vector<std::string> frames_of(const void* thrown) {
    for (std::size_t back = 1; back <= KEPT && back <= next_record; ++back) {
        const Record& r = records[(next_record - back) % KEPT];
        if (r.object == thrown && r.count > 0) {
            // The first two frames are the hook and the runtime's throw.
            return symbolize(r.frames.data(), r.count, 2);
        }
    }
    return {};
}

}  // namespace plumaris::throw_trace

extern "C" {

// The type is passed on untouched, so it is declared as the compiler declares the
// function itself on the first throw it compiles (the standard headers that this
// file includes hold such throws).
using CxaThrow = void (*)(void*, void*, void (*)(void*));

// NOLINTNEXTLINE(bugprone-reserved-identifier): the hook must bear the runtime's own name.
[[noreturn]] void __cxa_throw(void* object, void* type, void (*destroy)(void*)) {
    plumaris::throw_trace::record(object);
    static const auto runtime_throw =
        reinterpret_cast<CxaThrow>(plumaris::platform::next_definition("__cxa_throw"));
    runtime_throw(object, type, destroy);
    __builtin_unreachable();
}

}  // extern "C"
