#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The files of a save on disk: what a path holds, the copies set aside from a damaged save, the
// fresh save built beside it, the journals, and where saves live. Every step that replaces a
// file is a rename, so a kill at any moment leaves either the old file or the new one whole.
class SaveFiles {
  public:
    SaveFiles() = delete;

    // What a path holds, looked at without changing anything.
    enum class FileKind { Absent, Empty, NotAFile, Unreadable, NoHeader, Database };
    static FileKind Inspect(const std::filesystem::path& path, std::string& why);

    // Whether `path` lies inside `folder` (not the folder itself), links followed.
    static bool InsideFolder(const std::filesystem::path& path,
                             const std::filesystem::path& folder);

    // Copies a damaged save (its journals first) to a free "<save>.damaged-<timestamp>" name.
    static bool CopyAside(const std::filesystem::path& path, std::filesystem::path& aside,
                          std::string& error);
    static void RemoveJournals(const std::filesystem::path& path);

    // A fresh save is built beside a damaged one under these names, each step a rename, so that
    // a kill at any moment leaves the damaged save as it was or a complete fresh save to finish
    // with: being built; complete, the damaged one not yet copied aside; complete and the copy
    // made.
    static constexpr std::string_view kFreshBuilding = ".fresh-partial";
    static constexpr std::string_view kFreshComplete = ".fresh";
    static constexpr std::string_view kFreshKept = ".fresh-kept";
    static bool PutFreshInPlace(const std::filesystem::path& path, bool copied,
                                std::filesystem::path& aside, std::string& error);

    // A write-ahead log with no save beside it is moved aside, never taken for a new save's own.
    static void KeepOrphanedLog(const std::filesystem::path& path);

    // The game's own folder: $XDG_DATA_HOME/rally, else ~/.local/share/rally.
    static std::filesystem::path DataFolder();
    // Where saves live: $RALLY_PREFS if set, else DataFolder()/preferences.db.
    static std::filesystem::path DefaultPath();

    // A path as a message names it, cut short when long.
    static std::string Named(const std::filesystem::path& path);
    static std::filesystem::path WithSuffix(const std::filesystem::path& path,
                                            std::string_view suffix);
    // The log keeps one line per event.
    static std::string OneLine(std::string text);

  private:
    static std::string Timestamp();
    static bool CopyWhole(const std::filesystem::path& from, const std::filesystem::path& to,
                          std::string& error);
    static std::filesystem::path FreeAsideName(const std::filesystem::path& path);
};

}  // namespace engine
