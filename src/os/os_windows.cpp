// Windows side of the operating-system services.
#include "os/os_windows.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "os/os.h"

namespace zipfoot::os {

namespace {

// The system's text for an error code, as UTF-8 without the trailing newline.
std::string error_text(DWORD code) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = length > 0 && buffer != nullptr ? std::wstring(buffer, length) : L"";
    if (buffer != nullptr) LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' ||
                             text.back() == L'.')) {
        text.pop_back();
    }
    if (text.empty()) return "error " + std::to_string(code);
    return narrow(text);
}

std::optional<std::filesystem::path> windows_folder() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const UINT length = GetWindowsDirectoryW(buffer.data(), static_cast<UINT>(buffer.size()));
        if (length == 0) return std::nullopt;
        if (length < buffer.size())
            return std::filesystem::path(std::wstring(buffer.data(), length));
        buffer.resize(length + 1);
    }
}

}  // namespace

std::wstring quote_argument(std::wstring_view argument) {
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes count double only before a quote, where one more
        // escapes the quote itself.
        quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted.push_back(c);
    }
    quoted.append(backslashes * 2, L'\\');
    quoted.push_back(L'"');
    return quoted;
}

std::string narrow(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    if (size <= 0) return {};
    std::string result(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size,
                        nullptr, nullptr);
    return result;
}

std::optional<std::filesystem::path> program_path() {
    // Paths may be longer than MAX_PATH; the answer is cut short (and fills
    // the buffer) until the buffer is big enough.
    std::vector<wchar_t> buffer(MAX_PATH);
    while (buffer.size() <= 65536) {
        const DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return std::nullopt;
        if (length < buffer.size())
            return std::filesystem::path(std::wstring(buffer.data(), length));
        buffer.resize(buffer.size() * 2);
    }
    return std::nullopt;
}

std::FILE* open_file(const std::filesystem::path& path, const char* mode) {
    std::wstring wide_mode;
    for (const char* c = mode; *c != '\0'; ++c) wide_mode.push_back(static_cast<wchar_t>(*c));
    return _wfopen(path.c_str(), wide_mode.c_str());
}

std::optional<std::string> open_folder(const std::filesystem::path& folder) {
    if (folder.empty()) return std::string("no folder to open");
    std::error_code error;
    std::filesystem::path target = std::filesystem::absolute(folder, error);
    if (error) return error.message();
    // explorer wants backslashes and no trailing separator (a drive's root
    // keeps its own).
    target.make_preferred();
    std::wstring text = target.native();
    while (text.size() > 3 && text.back() == L'\\') text.pop_back();
    // Windows names never hold a quote; one here could only end the argument.
    if (text.find(L'"') != std::wstring::npos) return std::string("the folder name holds a quote");

    // The full path, so that no explorer.exe in the working folder is taken.
    const auto windows = windows_folder();
    if (!windows) return "can't find the Windows folder: " + error_text(GetLastError());
    const std::filesystem::path explorer = *windows / L"explorer.exe";
    std::wstring command_line = quote_argument(explorer.native()) + L" " + quote_argument(text);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(explorer.c_str(), command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        return "can't start explorer: " + error_text(GetLastError());
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return std::nullopt;
}

}  // namespace zipfoot::os

namespace zipfoot::os {

bool can_create_files_in(const std::filesystem::path& folder, std::string_view prefix) {
    // Names of this process's own; CREATE_NEW passes over any name that is
    // taken (a file, a link), and the file goes when its handle is closed.
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::filesystem::path probe =
            folder / (std::string(prefix) + "-" + std::to_string(GetCurrentProcessId()) + "-" +
                      std::to_string(counter++));
        const HANDLE file = CreateFileW(
            probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
            FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS)
                continue;
            return false;
        }
        CloseHandle(file);
        return true;
    }
    return false;
}

std::optional<std::string> write_file_safely(const std::filesystem::path& path,
                                             std::span<const std::uint8_t> bytes) {
    // A name of this save's own, made anew: CREATE_NEW passes over any name
    // that is taken, and a reparse point is opened as itself, never followed.
    std::filesystem::path temporary;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 16 && file == INVALID_HANDLE_VALUE; ++attempt) {
        temporary = temporary_path_for(path, process_id(), random_name_part());
        file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS &&
            GetLastError() != ERROR_ALREADY_EXISTS) {
            return error_text(GetLastError());
        }
    }
    if (file == INVALID_HANDLE_VALUE) return std::string("no free name for a temporary file");
    DWORD error = 0;
    if (GetFileType(file) != FILE_TYPE_DISK) error = ERROR_INVALID_HANDLE;
    std::size_t done = 0;
    while (error == 0 && done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
        DWORD wrote = 0;
        if (!WriteFile(file, bytes.data() + done, chunk, &wrote, nullptr) || wrote == 0) {
            error = GetLastError();
            if (error == 0) error = ERROR_WRITE_FAULT;
        }
        done += wrote;
    }
    if (error == 0 && !FlushFileBuffers(file)) error = GetLastError();
    CloseHandle(file);
    if (error == 0 && !MoveFileExW(temporary.c_str(), path.c_str(),
                                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = GetLastError();
    }
    if (error != 0) {
        DeleteFileW(temporary.c_str());
        return error_text(error);
    }
    return std::nullopt;
}

std::uint64_t process_id() {
    return GetCurrentProcessId();
}

std::variant<std::filesystem::path, std::string> make_unique_folder(
    const std::filesystem::path& parent, std::string_view prefix) {
    static constexpr char HEX[] = "0123456789abcdef";
    // CreateDirectoryW makes the folder itself and fails on any name that
    // is taken, a reparse point included: that name is passed over.
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string name(prefix);
        const std::uint32_t random = random_name_part();
        for (int shift = 28; shift >= 0; shift -= 4) name += HEX[(random >> shift) & 0xF];
        const std::filesystem::path folder = parent / name;
        if (CreateDirectoryW(folder.c_str(), nullptr)) return folder;
        if (GetLastError() != ERROR_ALREADY_EXISTS && GetLastError() != ERROR_FILE_EXISTS) {
            return error_text(GetLastError());
        }
    }
    return std::string("no free name for a folder");
}

}  // namespace zipfoot::os

namespace zipfoot::os {

std::variant<std::string, ReadFailure> read_plain_file(const std::filesystem::path& path,
                                                       std::size_t limit, Links links) {
    // Refused links: a reparse point is opened as itself and then refused.
    // A folder does not open without backup semantics.
    const DWORD flags = links == Links::Refuse ? FILE_FLAG_OPEN_REPARSE_POINT : 0;
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, flags, nullptr);
    if (file == INVALID_HANDLE_VALUE) return ReadFailure::NotPlain;
    BY_HANDLE_FILE_INFORMATION info{};
    LARGE_INTEGER size{};
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0 ||
        !GetFileSizeEx(file, &size) || size.QuadPart < 0) {
        CloseHandle(file);
        return ReadFailure::NotPlain;
    }
    if (static_cast<unsigned long long>(size.QuadPart) > limit) {
        CloseHandle(file);
        return ReadFailure::TooBig;
    }
    std::string bytes;
    std::vector<char> buffer(16384);
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) {
            CloseHandle(file);
            return ReadFailure::Failed;
        }
        if (got == 0) break;
        bytes.append(buffer.data(), got);
        if (bytes.size() > limit) {
            CloseHandle(file);
            return ReadFailure::TooBig;
        }
    }
    CloseHandle(file);
    return bytes;
}

}  // namespace zipfoot::os
