// Reading and writing the small text files the game keeps: settings, scores
// and the like, always whole.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zipfoot {

// Larger files are not ours: they are treated as unreadable rather than
// pulled into memory.
inline constexpr std::size_t RECORD_FILE_LIMIT = 1 << 20;

// The whole file; nothing when it is not a plain file (a folder or a pipe in
// its place), can't be opened or read, or is longer than `limit` bytes.
// Links are followed: the player's own files may be links into dotfiles.
std::optional<std::string> read_small_file(const std::filesystem::path& path,
                                           std::size_t limit = RECORD_FILE_LIMIT);

// Writes the text whole or not at all (a temporary file renamed over the
// old one); true when it was written.
bool write_whole_file(const std::filesystem::path& path, std::string_view text);

// Where an unreadable record file is kept: "scores.txt.unreadable".
std::filesystem::path unreadable_path_for(const std::filesystem::path& path);

// Writes a record file (settings.txt, scores.txt) whole. A file in its
// place that can't be read as text (unreadable, too long, not UTF-8) may
// still hold a player's scores: it is first renamed aside to
// <name>.unreadable, replacing an older one, and when that fails nothing
// is written. True when the new file was written.
bool write_record_file(const std::filesystem::path& path, std::string_view text);

}  // namespace zipfoot
