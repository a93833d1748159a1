/*
 * Records where errors are raised and turns an exception with its causes into log lines. A
 * TracedError captures its stack as readable text while it is constructed; for other exceptions
 * the frames are asked of the throw hook. describe_into() rethrows the stored pointer to reach the
 * type, message and frames, then calls itself for the nested cause.
 */
#include "util/errors.h"

#include <cxxabi.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "util/platform.h"
#include "util/throw_trace.h"

namespace plumaris {

namespace {

std::string demangle(const char* name) {
    int status = 0;
    // __cxa_demangle returns memory from malloc, so it must go back through free, not delete. A
    // name it cannot read is returned as it came.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                               std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(name);
}

// backtrace_symbols gives "binary(mangled+0x12) [0xaddr]"; keep the function part readable.
std::string readable_frame(const std::string& raw) {
    auto open = raw.find('(');
    // The plus sign is sought after the bracket because the path before it may contain one. A
    // frame with no function name, such as "app(+0x12)", is kept raw.
    auto plus = raw.find('+', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) {
        return raw;
    }
    // For example, "app(_Z3foov+0x12) [0x1]" gives the name "_Z3foov" and the line "app: foo()".
    std::string mangled = raw.substr(open + 1, plus - open - 1);
    return raw.substr(0, open) + ": " + demangle(mangled.c_str());
}

void describe_into(const std::exception_ptr& error, std::vector<std::string>& lines, int depth) {
    // A null pointer ends the chain of causes. The depth limit allows nine errors, 0 to 8, which
    // bounds the recursion.
    if (!error || depth > 8) {
        return;
    }
    try {
        // Rethrowing is how the object behind the pointer is reached; catching it by reference
        // keeps its real type for typeid and the casts.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::string prefix = depth == 0 ? "" : "Causado por: ";
        lines.push_back(prefix + demangle(typeid(e).name()) + ": " + e.what());
        // The program's own errors carry their trace; any other (the file
        // system's, a library's) was seen by the throw hook.
        const auto traced = dynamic_cast<const TracedError*>(&e);
        for (const auto& frame : traced ? traced->trace() : throw_trace::frames_of(&e)) {
            lines.push_back("  at " + frame);
        }
        // std::throw_with_nested adds this base class to what it throws, so the cast succeeds on
        // errors that carry a cause.
        if (auto nested = dynamic_cast<const std::nested_exception*>(&e)) {
            describe_into(nested->nested_ptr(), lines, depth + 1);
        }
    } catch (...) {
        lines.push_back("erro desconhecido");
    }
}

}  // namespace

std::string type_name(const std::type_info& type) {
    return demangle(type.name());
}

// Three frames are left out of the trace: the 2 asked for here and the 1 that capture_stack() adds
// for itself.
TracedError::TracedError(const std::string& message)
    : std::runtime_error(message), trace_(capture_stack(2)) {}

DatabaseError::DatabaseError(const std::string& message, int code, int extended_code,
                             const std::string& detail)
    : TracedError(message),
      code_(code),
      extended_code_(extended_code),
      detail_(detail.empty() ? message : detail) {}

IntegrityError::IntegrityError(const std::string& message, int code, int extended_code,
                               const std::string& detail)
    : DatabaseError(message, code, extended_code, detail) {}

bool IntegrityError::is_foreign_key() const {
    // The primary code is the same for each kind of constraint, so the extended one has to be
    // compared. An error built without it holds 0 and answers false.
    return extended_code() == SQLITE_CONSTRAINT_FOREIGNKEY;
}

std::vector<std::string> capture_stack(int skip) {
    void* frames[48];
    const int count = platform::stack_frames(frames, 48);
    return symbolize(frames, count, skip + 1);
}

std::vector<std::string> symbolize(void* const* frames, int count, int skip) {
    std::vector<std::string> out;
    const std::vector<std::string> lines = platform::describe_frames(frames, count);
    // A negative skip counts as 0, and one beyond the last frame gives an empty list.
    for (std::size_t i = static_cast<std::size_t>(std::max(skip, 0)); i < lines.size(); ++i) {
        out.push_back(readable_frame(lines[i]));
    }
    return out;
}

std::vector<std::string> describe_exception(const std::exception_ptr& error) {
    std::vector<std::string> lines;
    describe_into(error, lines, 0);
    return lines;
}

std::string describe_exception_text(const std::exception_ptr& error) {
    std::string text;
    for (const auto& line : describe_exception(error)) {
        if (!text.empty()) {
            text += '\n';
        }
        text += line;
    }
    return text;
}

}  // namespace plumaris
