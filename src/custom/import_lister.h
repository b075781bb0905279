// The files the import screen offers, found away from the frame: the
// folders are looked at again and again, but a file is read only when it is
// new or has changed, and the game looks on a worker thread so that no
// frame ever waits on the disk.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <variant>
#include <vector>

#include "custom/level_file.h"
#include "os/file_stamps.h"

namespace zipfoot {

struct ImportCandidate {
    std::filesystem::path path;
    std::string shown_name;                       // the file's name, as text
    std::variant<LevelFile, std::string> result;  // the level, or why it can't be imported
    std::uint64_t hash = 0;                       // FNV-1a of the bytes; 0 when unread
    bool from_downloads = false;
    os::FileStamp stamp;  // the file as it was when read

    const std::string* fault() const { return std::get_if<std::string>(&result); }
};

// Reads one file for the list: its name, its level and whether it may be
// imported.
ImportCandidate examine_file(const std::filesystem::path& path, bool from_downloads);

// What to look at.
struct ImportLook {
    std::vector<std::filesystem::path> import_folders;  // offered always
    std::optional<std::filesystem::path> downloads;     // offered until imported
    // The folders of the player's levels: a file whose hash is known and
    // whose level is still kept here counts as imported.
    std::vector<std::filesystem::path> level_folders;
    std::set<std::uint64_t> remembered;  // imported this run, whatever imported.txt holds
};

// The files seen so far with what reading them gave: one look reads only
// the files that are new or changed since the last.
class ImportCatalogue {
  public:
    // The candidates on offer now, sorted as shown, held here until the next
    // look; nothing when `stop` turned true on the way.
    std::optional<std::vector<const ImportCandidate*>> look(const ImportLook& look,
                                                            const std::atomic<bool>& stop);
    // How many files were read whole by the last look.
    std::size_t files_read() const { return files_read_; }

  private:
    struct Seen {
        ImportCandidate candidate;
        std::string order;  // the name as shown, sorted by
    };
    struct SeenLevel {
        os::FileStamp stamp;
        std::optional<std::string> id;  // the level's, when the file is one
    };
    using Key = std::filesystem::path::string_type;
    std::unordered_map<Key, Seen> files_;
    std::unordered_map<Key, SeenLevel> levels_;
    std::size_t files_read_ = 0;
};

// Looks at the folders when asked, at once or on a worker thread of its own.
class ImportLister {
  public:
    // Called on the worker at the start of every look: a test holds the
    // worker there to see that the frame goes on meanwhile.
    using LookHook = std::function<void()>;

    ImportLister(bool in_background, LookHook on_look = {});
    ~ImportLister();
    ImportLister(const ImportLister&) = delete;
    ImportLister& operator=(const ImportLister&) = delete;

    // Asks for a look; a wish not yet taken up is replaced. At once, the
    // look is done before this returns.
    void ask(ImportLook look);
    // The newest list found since the last call, when it differs from the
    // one before; never waits for the worker.
    std::optional<std::vector<ImportCandidate>> answer();

  private:
    void work();
    // Hands the list over when it differs from the last one handed over.
    void publish(const std::vector<const ImportCandidate*>& found);

    ImportCatalogue catalogue_;
    LookHook on_look_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<ImportLook> wish_;
    std::optional<std::vector<ImportCandidate>> found_;
    // What was last handed out, to hand out only changes.
    std::vector<std::pair<std::filesystem::path::string_type, os::FileStamp>> last_;
    bool answered_ = false;
    std::atomic<bool> stop_ = false;
    std::thread worker_;
};

}  // namespace zipfoot
