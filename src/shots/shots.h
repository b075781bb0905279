// The screenshot run: fresh games driven by scripted keys, a PNG of every
// screen written into a folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace zipfoot {

// Nothing on success, else the first failure's message.
std::optional<std::string> run_shots(const std::filesystem::path& folder);

}  // namespace zipfoot
