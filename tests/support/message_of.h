#pragma once

#include <functional>
#include <string>

#include "util/errors.h"

namespace plumaris::testing {

// The message of the error the call raises, or "" when it raises none. An error
// of another type than `Error` escapes and fails the test.
template <class Error = ValidationError>
std::string message_of(const std::function<void()>& call) {
    try {
        call();
    } catch (const Error& e) {
        return e.what();
    }
    return "";
}

}  // namespace plumaris::testing
