#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Integer, float and string values by key, kept in one SQLite database. Every write is its own
// transaction, so whatever a write has returned survives a crash or a kill of the process. A
// key read as another type than the one it holds reads the default.
class PreferencesStore {
  public:
    // Opens (creating the folder and the file if needed) the store at `path`; ":memory:" keeps it
    // in memory. A damaged or unreadable file is renamed aside with a timestamp, one line is
    // logged, and the store starts empty. Never returns null.
    static std::unique_ptr<PreferencesStore> Open(const std::filesystem::path& path);

    // The store the game reads and writes; an in-memory store until the host installs one.
    static PreferencesStore& Active();
    static void SetActive(PreferencesStore* store);

    // Where saves live: $RALLY_PREFS if set, else $XDG_DATA_HOME/rally/preferences.db, else
    // ~/.local/share/rally/preferences.db.
    static std::filesystem::path DefaultPath();

    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    int GetInt(std::string_view key, int default_value) const;
    float GetFloat(std::string_view key, float default_value) const;
    std::string GetString(std::string_view key, std::string_view default_value) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;

    const std::filesystem::path& Path() const { return path_; }

  private:
    struct Impl;
    PreferencesStore(std::filesystem::path path, std::unique_ptr<Impl> impl);

    std::filesystem::path path_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
