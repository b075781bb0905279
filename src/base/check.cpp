// The one place a programming error stops the program.
#include "base/check.h"

#include <cstdio>
#include <cstdlib>

namespace zipfoot {

void fail(std::string_view message) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
    std::abort();
}

}  // namespace zipfoot
