#pragma once

#include <functional>
#include <vector>

// The per-thread bookkeeping of the open unit of work: how deep it is nested and
// which events wait for its outermost commit. DatabaseManager opens and closes
// the levels; EventBus queues into it.
namespace plumaris::unit_of_work {

bool is_open();
// Queues an action to run right after the outermost commit.
void defer(std::function<void()> action);

namespace detail {
// Marks entering a level; returns the depth after entering (1 = outermost).
int enter();
// Leaves a level. The outermost level hands back the queued actions on success
// and discards them on failure; inner levels drop what they queued on failure.
std::vector<std::function<void()>> leave(bool success);
}  // namespace detail

}  // namespace plumaris::unit_of_work
