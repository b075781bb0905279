// Reading and writing the small text files the game keeps: settings, scores
// and the like, always whole.
#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "records/data_folders.h"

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

// Whether a record file's text was read whole and clean: every line of it
// understood, nothing that the next save would drop.
using CleanCheck = bool (*)(std::string_view text);

// Text a record can be read from: UTF-8 without NUL bytes (a UTF-16 file
// without a byte-order mark is not).
bool is_record_text(std::string_view text);

// Writes a record file (settings.txt, scores.txt) whole. A file in its
// place that was not read whole and clean (unreadable, too long, not text,
// or with lines the game does not understand) may still hold a player's
// scores: it is first renamed aside to <name>.unreadable, replacing an older
// one, and when that fails nothing is written. True when the new file was
// written.
bool write_record_file(const std::filesystem::path& path, std::string_view text,
                       CleanCheck is_clean);

// A record file as it lies in the data folders: the one of the latest save
// that can be read as text, with the text.
struct StoredRecord {
    std::filesystem::path path;
    std::string text;
};
std::optional<StoredRecord> read_record(const DataFolders& data, std::string_view name);

// Writes the record into the first data folder that takes it, making
// <app data>/Zipfoot when the save goes there; true when it was written.
bool write_record(const DataFolders& data, std::string_view name, std::string_view text,
                  CleanCheck is_clean);

// Removes the temporary files of the named record files that saves cut
// short left in the data folders.
void remove_stale_record_temporaries(const DataFolders& data,
                                     std::initializer_list<std::string_view> names);

}  // namespace zipfoot
