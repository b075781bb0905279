// Checks on programming errors that stay on in release builds.
#pragma once

#include <string_view>

namespace zipfoot {

// Prints the message to the standard error stream and aborts.
[[noreturn]] void fail(std::string_view message);

// Stops the program with the message when the condition is false. Used for
// misuse that correct code never commits (malformed built-in art, a short
// frame buffer), never for outside input.
inline void check(bool condition, std::string_view message) {
    if (!condition) fail(message);
}

}  // namespace zipfoot
