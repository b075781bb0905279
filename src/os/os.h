// What the core asks of the operating system; one implementation per system.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace zipfoot::os {

// Full path of the running program, when the system tells it.
std::optional<std::filesystem::path> program_path();
// The folder that holds the running program.
std::optional<std::filesystem::path> program_folder();

// std::fopen for a path that may hold any characters (wide on Windows).
std::FILE* open_file(const std::filesystem::path& path, const char* mode);

// Creates or truncates the file and writes the bytes in one operation;
// nothing on success, else the system's error text.
std::optional<std::string> write_file(const std::filesystem::path& path,
                                      std::span<const std::uint8_t> bytes);

// Shows the folder in the system's file manager (explorer on Windows, the
// desktop's through xdg-open on Linux) and returns without waiting for it;
// nothing once the file manager has started, else why it could not start.
std::optional<std::string> open_folder(const std::filesystem::path& folder);

}  // namespace zipfoot::os
