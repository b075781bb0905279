// Where the system keeps a user's files: the per-user application-data
// folder and the Documents and Downloads folders.
#pragma once

#include <filesystem>
#include <optional>

namespace zipfoot::os {

// The per-user folder for application data: APPDATA on Windows;
// $XDG_DATA_HOME, else ~/.local/share, on Linux. Nothing when unset, empty
// or not an absolute path. It need not exist.
std::optional<std::filesystem::path> app_data_folder();

// The user's Documents and Downloads folders: the known folders on Windows,
// the XDG user directories on Linux. Nothing when the system names none or
// the folder does not exist.
std::optional<std::filesystem::path> documents_folder();
std::optional<std::filesystem::path> downloads_folder();

}  // namespace zipfoot::os
