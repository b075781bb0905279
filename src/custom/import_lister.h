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
#include <utility>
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
    // A file the player opened the game with: offered even when its level
    // was imported before, so the screen can ask about it.
    std::filesystem::path asked_for;
};

// The files seen so far with what reading them gave: one look reads only
// the files that are new or changed since the last. A folder whose own
// stamp is as before is not listed again; only a few of its files are
// looked at each time, in turn, for a file written over in place.
class ImportCatalogue {
  public:
    // `clock` tells the time in a stamp's units: a test sets it.
    explicit ImportCatalogue(std::function<std::int64_t()> clock = os::stamp_clock_now)
        : clock_(std::move(clock)) {}
    // Looks at the folders; false when `stop` turned true on the way.
    bool look(const ImportLook& look, const std::atomic<bool>& stop);
    // What the last look found on offer, as one number: when it is as
    // before, so is the list.
    std::uint64_t offer_mark() const { return offer_mark_; }
    // The candidates on offer after the last look, sorted as shown; held
    // here until the next look.
    std::vector<const ImportCandidate*> offered() const;
    // How many files the last look read whole.
    std::size_t files_read() const { return files_read_; }

  private:
    struct Seen {
        ImportCandidate candidate;
        std::string order;              // the name as shown, sorted by
        std::uint64_t mark = 0;         // the path and stamp as one number
        std::optional<std::string> id;  // the level's, for a file of the player's levels
        bool offered = false;
        // Read when its stamp could no longer hide a change: until then it
        // is read again at every look that reaches it.
        bool settled = false;
        std::uint64_t listed = 0;  // the look that last found it
    };
    struct Folder {
        std::optional<os::FileStamp> stamp;  // the folder's own, when last listed
        std::unordered_map<os::NativeName, Seen> files;
        // The files in the order they are looked at in turn (the table's own
        // keys), and the next one.
        std::vector<const os::NativeName*> names;
        std::size_t next = 0;
    };
    // Brings the folder's files up to date; false when stopped.
    bool refresh(Folder& folder, const std::filesystem::path& path, bool from_downloads,
                 bool player_levels, const std::atomic<bool>& stop);
    void read(Seen& seen, const std::filesystem::path& path, const os::FileStamp& stamp,
              bool from_downloads, bool player_levels);

    std::function<std::int64_t()> clock_;
    std::int64_t now_ = 0;                                 // the clock at the start of this look
    std::unordered_map<os::NativeName, Folder> offering_;  // import folders and Downloads
    std::unordered_map<os::NativeName, Folder> levels_;    // the player's levels folders
    std::uint64_t looks_ = 0;
    std::uint64_t offer_mark_ = 0;
    std::size_t files_read_ = 0;
    // A file came, went or was read since the offer was last worked out.
    bool changed_ = true;
    // The imported hashes and kept ids the offer was worked out with.
    std::uint64_t filter_mark_ = 0;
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
    void publish();

    ImportCatalogue catalogue_;
    LookHook on_look_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<ImportLook> wish_;
    std::optional<std::vector<ImportCandidate>> found_;
    // What was last handed out, to hand out only changes.
    std::uint64_t last_mark_ = 0;
    bool answered_ = false;
    std::atomic<bool> stop_ = false;
    std::thread worker_;
};

}  // namespace zipfoot
