// Windows-only helpers of the operating-system services, open for tests.
#pragma once

#include <string>
#include <string_view>

namespace zipfoot::os {

// The argument in double quotes, escaped so that the usual Windows splitting
// (CommandLineToArgvW, the C runtime) gives it back unchanged.
std::wstring quote_argument(std::wstring_view argument);

// UTF-8 text of a wide string, for messages.
std::string narrow(std::wstring_view text);

}  // namespace zipfoot::os
