#include "engine/storage/StoreConnection.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <limits>

#include "engine/core/Log.h"
#include "engine/storage/SaveFiles.h"

namespace engine {

namespace fs = std::filesystem;

StoreConnection::StatementUse::~StatementUse() {
    if (statement_ != nullptr) {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
}

void StoreConnection::Close() {
    sqlite3_finalize(select);
    sqlite3_finalize(upsert);
    sqlite3_close(db);
    select = nullptr;
    upsert = nullptr;
    db = nullptr;
}

// Text is bound without copying: every statement is stepped and reset before the text goes away.
int StoreConnection::BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return SQLITE_TOOBIG;
    }
    // An empty view may carry a null pointer, which SQLite would store as NULL.
    const char* data = text.data() != nullptr ? text.data() : "";
    return sqlite3_bind_text(statement, index, data, static_cast<int>(text.size()), SQLITE_STATIC);
}

// Text quoted for a log line, shortened so that odd input cannot flood the log.
std::string StoreConnection::Quoted(std::string_view key) {
    constexpr std::size_t kShown = 64;
    std::string quoted(1, '"');
    quoted.append(key.substr(0, kShown));
    quoted.append(key.size() > kShown ? "...\"" : "\"");
    return quoted;
}

SaveCheck StoreConnection::Start(const fs::path& path, int flags) {
    name = path.string();
    const int code = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (code != SQLITE_OK) {
        return SaveCheck::FromError(db, code);
    }
    // Until the file has passed the checks, closing it must not fold a journal into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, 2000);
    return Classify();
}

SaveCheck StoreConnection::Classify() {
    bool empty = true;
    if (SaveCheck check = SaveCheck::Schema(db, empty);
        check.verdict != SaveCheck::Verdict::Ready) {
        return check;
    }
    return empty ? SaveCheck{} : SaveCheck::Integrity(db);
}

bool StoreConnection::Exec(const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// WAL with synchronous=NORMAL: a commit appends its pages to the write-ahead log with write()
// before it returns, so a write survives the process being killed at any later moment; only a
// power cut may lose the last few commits, and even that never corrupts the file (OFF could).
// FULL would add an fsync per commit, milliseconds each on phone storage.
SaveCheck StoreConnection::Configure(bool file_backed) {
    if (!Exec("BEGIN IMMEDIATE") || !Exec(SaveCheck::kCreateTable) || !Exec("COMMIT")) {
        const SaveCheck failed = SaveCheck::FromError(db, sqlite3_errcode(db));
        Exec("ROLLBACK");
        return failed;
    }
    if (sqlite3_prepare_v3(db, SaveCheck::kSelect, -1, SQLITE_PREPARE_PERSISTENT, &select,
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db, SaveCheck::kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert,
                           nullptr) != SQLITE_OK) {
        return {SaveCheck::Verdict::NotASave,
                std::string("its preferences table is not the game's: ") + sqlite3_errmsg(db)};
    }
#ifdef __EMSCRIPTEN__
    // In a page the file lives in memory, and the page stores it whole after each change: one
    // tab holds it, so the journal stays in memory and only the database itself is stored.
    if (file_backed) {
        Exec("PRAGMA journal_mode=MEMORY");
    }
#else
    // Only a file that has proved to be a save is switched to a write-ahead log.
    if (file_backed) {
        std::string mode;
        if (SaveCheck::QueryText(db, "PRAGMA journal_mode=WAL", mode) != SQLITE_OK ||
            mode != "wal") {
            Log::Warning("preferences file " + SaveFiles::Named(name) +
                         " cannot use a write-ahead log; saving with a rollback journal");
        }
        Exec("PRAGMA synchronous=NORMAL");
    }
#endif
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {};
}

void StoreConnection::Write(std::string_view key, ValueType type,
                            const std::function<int(sqlite3_stmt*, int)>& bind_value) {
    StatementUse use(upsert);
    int code = BindText(upsert, 1, key);
    if (code == SQLITE_OK) {
        code = sqlite3_bind_int(upsert, 2, static_cast<int>(type));
    }
    if (code == SQLITE_OK) {
        code = bind_value(upsert, 3);
    }
    if (code == SQLITE_OK) {
        code = sqlite3_step(upsert);
    }
    if (code != SQLITE_DONE) {
        action_failed = transaction_depth > 0;
        WriteFailed("cannot save preference " + Quoted(key) + " to " + SaveFiles::Named(name) +
                    ": " + sqlite3_errstr(code));
    } else if (transaction_depth == 0) {
        // Inside an action only its commit tells whether it was saved.
        WriteSaved();
    }
}

void StoreConnection::WriteFailed(const std::string& what) {
    if (!writes_failing) {
        Log::Error(what + " (further failed saves are not logged until one works)");
    }
    writes_failing = true;
}

void StoreConnection::WriteSaved() {
    if (writes_failing) {
        Log::Info("saving to " + SaveFiles::Named(name) + " works again");
    }
    writes_failing = false;
}

void StoreConnection::ReportRead(std::string_view key, int code) {
    if (!reads_failing) {
        Log::Error("cannot read preference " + Quoted(key) + " from " + SaveFiles::Named(name) +
                   ": " + sqlite3_errstr(code) +
                   " (further failed reads are not logged until one works)");
    }
    reads_failing = true;
}

// Puts recovered rows into the store in one transaction; returns how many went in, or -1 when
// none could.
int StoreConnection::Insert(const std::vector<SaveRecovery::Row>& rows) {
    int inserted = 0;
    Exec("BEGIN IMMEDIATE");
    for (const SaveRecovery::Row& row : rows) {
        StatementUse use(upsert);
        int code = BindText(upsert, 1, row.key);
        if (code == SQLITE_OK) {
            code = sqlite3_bind_int(upsert, 2, row.type);
        }
        if (code == SQLITE_OK) {
            code = row.BindValue(upsert, 3);
        }
        if (code == SQLITE_OK && sqlite3_step(upsert) == SQLITE_DONE) {
            ++inserted;
        }
    }
    if (!Exec("COMMIT")) {
        Exec("ROLLBACK");
        return -1;
    }
    return inserted;
}

// Copies the whole of a sound save into this (in-memory) database; flags 0 reads the file alone.
bool StoreConnection::CopyFrom(const fs::path& path, int flags) {
    sqlite3* file = nullptr;
    const int code = flags == 0 ? SaveCheck::OpenUntouched(path, &file)
                                : sqlite3_open_v2(path.c_str(), &file, flags, nullptr);
    bool copied = false;
    bool empty = true;
    if (code == SQLITE_OK && SaveCheck::Schema(file, empty).verdict == SaveCheck::Verdict::Ready &&
        !empty && SaveCheck::Integrity(file).verdict == SaveCheck::Verdict::Ready) {
        if (sqlite3_backup* backup = sqlite3_backup_init(db, "main", file, "main")) {
            copied = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
            sqlite3_backup_finish(backup);
        }
    }
    sqlite3_close(file);
    return copied;
}

std::unique_ptr<StoreConnection> StoreConnection::FreshInMemory() {
    auto impl = std::make_unique<StoreConnection>();
    impl->Start(kMemoryPath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    impl->Configure(false);
    return impl;
}

// A copy of the save in memory, for a run that may show the player's progress but not save it.
std::unique_ptr<StoreConnection> StoreConnection::SnapshotInMemory(const fs::path& path) {
    auto impl = std::make_unique<StoreConnection>();
    impl->Start(kMemoryPath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // A folder the game may not write in has no room for the journal index a reader needs; the
    // file alone then holds everything but the commits of a run that was killed.
    if (!impl->CopyFrom(path, SQLITE_OPEN_READONLY)) {
        impl->CopyFrom(path, 0);
    }
    impl->Configure(false);
    return impl;
}

bool StoreConnection::Watch(const fs::path& path) {
    struct stat now {};
    if (stat(path.c_str(), &now) != 0) {
        return false;
    }
    device = now.st_dev;
    inode = now.st_ino;
    return true;
}

bool StoreConnection::StillAt(const fs::path& path, std::string& what) const {
    struct stat now {};
    if (stat(path.c_str(), &now) != 0) {
        what = errno == ENOENT ? "removed"
                               : std::string("out of reach (") + std::strerror(errno) + ")";
        return false;
    }
    if (!S_ISREG(now.st_mode)) {
        what = "replaced by something that is not a file";
        return false;
    }
    if (now.st_dev != device || now.st_ino != inode) {
        what = "replaced by another file";
        return false;
    }
    return true;
}

std::unique_ptr<StoreConnection> StoreConnection::CopyInMemory(StoreConnection& from) {
    auto memory = std::make_unique<StoreConnection>();
    memory->Start(kMemoryPath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (sqlite3_backup* backup = sqlite3_backup_init(memory->db, "main", from.db, "main")) {
        sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
    }
    memory->Configure(false);
    return memory;
}

}  // namespace engine
