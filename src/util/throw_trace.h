#pragma once

#include <string>
#include <vector>

// Where an error was raised, for errors the program does not raise itself (the
// file system's, libzip's, SQLite's): every throw in the process records its call
// stack beside the thrown object, and the log reads it back from the object.
namespace plumaris::throw_trace {

// The frames where the object at `thrown` was raised on this thread, innermost
// first; empty when no throw of it was seen (another thread, or long ago).
std::vector<std::string> frames_of(const void* thrown);

}  // namespace plumaris::throw_trace
