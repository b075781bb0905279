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

}  // namespace zipfoot::os
