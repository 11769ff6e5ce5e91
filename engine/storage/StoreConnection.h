#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/PreferencesStore.h"
#include "engine/storage/SaveCheck.h"
#include "engine/storage/SaveLock.h"
#include "engine/storage/SaveRecovery.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The open database behind a PreferencesStore: its statements, what became of its file, the
// save's lock, and the state of the writes and of the action under way.
struct StoreConnection {
    static constexpr const char* kMemoryPath = ":memory:";

    // What the type column holds; a read of another type than the one stored returns the default.
    enum class ValueType : int { Int = 0, Float = 1, String = 2 };

    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    std::string name;
    SaveCondition condition = SaveCondition::InMemory;
    std::string problem;
    SaveLock lock;
    // Only the first of a run of failed reads or writes is logged: a full disk fails every save.
    bool writes_failing = false;
    bool reads_failing = false;
    int transaction_depth = 0;
    bool transaction_open = false;
    // A write of the open action failed: the action is undone whole, never saved in part.
    bool action_failed = false;
    // Which file the save is, to notice it being removed or replaced while the game runs.
    dev_t device = 0;
    ino_t inode = 0;

    StoreConnection() = default;
    ~StoreConnection() { Close(); }
    StoreConnection(const StoreConnection&) = delete;
    StoreConnection& operator=(const StoreConnection&) = delete;

    void Close();

    SaveCheck Start(const std::filesystem::path& path, int flags);
    SaveCheck Classify();
    SaveCheck Configure(bool file_backed);
    bool Exec(const char* sql);
    void Write(std::string_view key, ValueType type,
               const std::function<int(sqlite3_stmt*, int)>& bind_value);
    // Only the first of a run of failed writes is logged, and the first that works after it.
    void WriteFailed(const std::string& what);
    void WriteSaved();
    void ReportRead(std::string_view key, int code);
    int Insert(const std::vector<SaveRecovery::Row>& rows);
    bool CopyFrom(const std::filesystem::path& path, int flags);
    bool Watch(const std::filesystem::path& path);
    bool StillAt(const std::filesystem::path& path, std::string& what) const;

    static std::unique_ptr<StoreConnection> FreshInMemory();
    static std::unique_ptr<StoreConnection> SnapshotInMemory(const std::filesystem::path& path);
    static std::unique_ptr<StoreConnection> CopyInMemory(StoreConnection& from);

    // Text is bound without copying: every statement is stepped and reset before the text goes.
    static int BindText(sqlite3_stmt* statement, int index, std::string_view text);
    // Text quoted for a log line, shortened so that odd input cannot flood the log.
    static std::string Quoted(std::string_view key);

    // Resets a cached statement when a read or write is done with it, whatever the outcome.
    class StatementUse {
      public:
        explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
        ~StatementUse();
        StatementUse(const StatementUse&) = delete;
        StatementUse& operator=(const StatementUse&) = delete;

      private:
        sqlite3_stmt* statement_;
    };
};

}  // namespace engine
