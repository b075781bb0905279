// Windows side of the user's folders: APPDATA and the known folders.
#include <windows.h>
// Shell headers after windows.h.
#include <knownfolders.h>
#include <objbase.h>
#include <shlobj.h>

#include <cstdlib>

#include "os/folders.h"

namespace zipfoot::os {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path> known_folder(REFKNOWNFOLDERID id) {
    PWSTR text = nullptr;
    const HRESULT result = SHGetKnownFolderPath(id, 0, nullptr, &text);
    // The text is ours to release whether the call succeeded or not.
    std::optional<fs::path> folder;
    if (SUCCEEDED(result) && text != nullptr && text[0] != L'\0') folder = fs::path(text);
    CoTaskMemFree(text);
    return folder;
}

}  // namespace

std::optional<fs::path> app_data_folder() {
    const wchar_t* value = _wgetenv(L"APPDATA");
    if (value == nullptr || value[0] == L'\0') return std::nullopt;
    fs::path folder(value);
    if (!folder.is_absolute()) return std::nullopt;
    return folder;
}

std::optional<fs::path> documents_folder() {
    return known_folder(FOLDERID_Documents);
}

std::optional<fs::path> downloads_folder() {
    return known_folder(FOLDERID_Downloads);
}

}  // namespace zipfoot::os
