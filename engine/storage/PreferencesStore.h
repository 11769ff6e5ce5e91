#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct StoreConnection;

// Whether what the game writes reaches the file the player's progress lives in.
enum class SaveCondition {
    Saving,     // every write is kept in the save file
    InMemory,   // no file was asked for (":memory:")
    NotSaving,  // the save could not be used: this run plays in memory and saves nothing
    Refused,    // the path names a file that is not a save; it was left untouched
};

// Integer, float and string values by key, kept in one SQLite database. A write outside a
// StoreTransaction is its own transaction, so whatever a write has returned survives a crash or a
// kill of the process. A key read as another type than the one it holds reads the default.
class PreferencesStore {
  public:
    // Opens (creating the folder and the file if needed) the store at `path`; ":memory:" keeps it
    // in memory. Never returns null; Condition() tells what became of the file:
    // - a file that is not a save (no SQLite header, or a database without the store's table)
    //   outside DataFolder() is refused and left as it was; inside it, it is treated as damaged;
    // - a damaged save is copied aside with a timestamp (its write-ahead log first), every row
    //   that can still be read goes into the fresh save, and one line is logged;
    // - a save that cannot be read or written, or that another running copy of the game holds,
    //   stays where it is: this run plays from a copy in memory and saves nothing.
    // A save removed while the game runs is started afresh with everything the run knew at the
    // next commit; one replaced (by a folder, another file) is left alone, and the run goes on
    // in memory, saving nothing.
    static std::unique_ptr<PreferencesStore> Open(const std::filesystem::path& path);

    // The store the game reads and writes; an in-memory store until the host installs one.
    static PreferencesStore& Active();
    static void SetActive(PreferencesStore* store);

    // Where saves live: $RALLY_PREFS if set, else DataFolder()/preferences.db.
    static std::filesystem::path DefaultPath();
    // The game's own folder: $XDG_DATA_HOME/rally, else ~/.local/share/rally.
    static std::filesystem::path DataFolder();

    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    // A stored integer beyond the range of int reads as the nearest int.
    int GetInt(std::string_view key, int default_value) const;
    std::int64_t GetInt64(std::string_view key, std::int64_t default_value) const;
    // A stored number beyond the range of float reads as an infinity of its sign.
    float GetFloat(std::string_view key, float default_value) const;
    std::string GetString(std::string_view key, std::string_view default_value) const;
    void SetInt(std::string_view key, int value);
    void SetInt64(std::string_view key, std::int64_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    // Binary values by key, in their own table ("blobs") of the same file, written in the same
    // transactions. Empty when the key is absent or cannot be read.
    std::vector<std::uint8_t> GetBlob(std::string_view key) const;
    void SetBlob(std::string_view key, const std::vector<std::uint8_t>& value);
    void RemoveBlob(std::string_view key);

    const std::filesystem::path& Path() const { return path_; }
    SaveCondition Condition() const;
    // False when the player's progress is not being kept: the save could not be used, or the
    // last write to it failed (a full disk).
    bool SavesProgress() const;
    // Why the save could not be used, in one line; empty when it can. Open logs it, except a
    // refusal, which the caller reports.
    const std::string& Problem() const;
    // The host's word that the file no longer reaches storage that outlasts the run (a browser
    // that refuses to keep it, or keeps it for another tab): the run goes on with the file as it
    // is, SavesProgress() turns false and Problem() says why, logged once.
    void MarkNotKept(std::string_view why);

  private:
    friend class StoreTransaction;
    PreferencesStore(std::filesystem::path path, std::unique_ptr<StoreConnection> impl);

    void BeginTransaction();
    void EndTransaction();
    // After each commit: the file under the save's path must still be the one open.
    void CheckStillTheSave();

    std::filesystem::path path_;
    std::unique_ptr<StoreConnection> impl_;
};

}  // namespace engine
