#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/storage/PreferencesStore.h"
#include "engine/storage/StoreConnection.h"

namespace engine {

// The decisions of opening a save: refuse a file that is not one, play from memory when it
// cannot be used, start afresh from what a damaged one still holds, and start again when the
// file goes while the game runs. Nothing is written to a file, or beside it, before it has
// shown to be a save.
class SaveOpening {
  public:
    SaveOpening() = delete;

    // What became of a save being opened.
    struct Opened {
        std::unique_ptr<StoreConnection> connection;
        SaveCondition condition = SaveCondition::Saving;
        std::string problem;
    };

    // Looks at the file before anything is written to it or beside it, then takes its lock.
    static Opened OpenSave(const std::filesystem::path& path);
    // What the game goes on with once the file under the save's path is no longer the one open:
    // a fresh save there with everything when the path is free, else a copy in memory.
    static Opened Replacement(const std::filesystem::path& path, StoreConnection& old,
                              const std::string& what);

  private:
    using ConnectionPtr = std::unique_ptr<StoreConnection>;

    static Opened OpenLocked(const std::filesystem::path& path, bool no_header, bool own_folder,
                             ConnectionPtr connection);
    static Opened StartAfresh(const std::filesystem::path& path, const SaveCheck& first,
                              ConnectionPtr connection);
    static int BuildFresh(const std::filesystem::path& path,
                          const std::vector<SaveRecovery::Row>& rows, std::string& error);
    static Opened Refused(const std::filesystem::path& path, const std::string& why);
    static Opened NotSaving(ConnectionPtr connection, const std::string& why);
    // A start after a kill half-way through starting afresh finishes the work from where it was.
    static void FinishFreshSave(const std::filesystem::path& path);
};

}  // namespace engine
