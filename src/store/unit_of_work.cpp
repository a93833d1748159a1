#include "store/unit_of_work.h"

#include <vector>

namespace plumaris::unit_of_work {

namespace {

struct State {
    int depth = 0;
    std::vector<std::function<void()>> queued;
    // Queue size when each level was entered, so a failed inner level drops its own events.
    std::vector<std::size_t> marks;
};

State& state() {
    thread_local State s;
    return s;
}

}  // namespace

bool is_open() {
    return state().depth > 0;
}

void defer(std::function<void()> action) {
    state().queued.push_back(std::move(action));
}

namespace detail {

int enter() {
    auto& s = state();
    s.marks.push_back(s.queued.size());
    return ++s.depth;
}

std::vector<std::function<void()>> leave(bool success) {
    auto& s = state();
    std::size_t mark = s.marks.back();
    s.marks.pop_back();
    --s.depth;
    if (!success) {
        s.queued.resize(mark);
    }
    if (s.depth > 0) {
        return {};
    }
    std::vector<std::function<void()>> out;
    out.swap(s.queued);
    return out;
}

}  // namespace detail

}  // namespace plumaris::unit_of_work
