#include "engine/storage/PreferencesStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <map>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/storage/SaveRecovery.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMemoryPath = ":memory:";

// What the type column holds; a read of another type than the one stored returns the default.
enum class ValueType : int { Int = 0, Float = 1, String = 2 };

// IF NOT EXISTS: a copy of an older version of the game, which takes no lock, may be creating
// the same table at this moment.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "value) WITHOUT ROWID";
constexpr const char* kSelect = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

PreferencesStore* installed_store = nullptr;

// Text quoted for a log line, shortened so that odd input cannot flood the log.
std::string Quoted(std::string_view key) {
    constexpr std::size_t kShown = 64;
    std::string quoted(1, '"');
    quoted.append(key.substr(0, kShown));
    quoted.append(key.size() > kShown ? "...\"" : "\"");
    return quoted;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A path as a message names it: a long one is cut in the middle, keeping its start and the
// file's own name, so that an odd path cannot flood the log.
std::string Named(const fs::path& path) {
    constexpr std::size_t kShown = 80;
    const std::string text = path.string();
    if (text.size() <= 2 * kShown) {
        return text;
    }
    std::string named = text.substr(0, kShown);
    named.append("...");
    named.append(text, text.size() - kShown, kShown);
    return named;
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    return fs::path(path.string() + std::string(suffix));
}

// The log keeps one line per event.
std::string OneLine(std::string text) {
    for (std::size_t at; (at = text.find('\n')) != std::string::npos;) {
        text.replace(at, 1, "; ");
    }
    return text;
}

// Text is bound without copying: every statement is stepped and reset before the text goes away.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return SQLITE_TOOBIG;
    }
    // An empty view may carry a null pointer, which SQLite would store as NULL.
    const char* data = text.data() != nullptr ? text.data() : "";
    return sqlite3_bind_text(statement, index, data, static_cast<int>(text.size()), SQLITE_STATIC);
}

// Resets a cached statement when a read or write is done with it, whatever the outcome.
class StatementUse {
  public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        if (statement_ != nullptr) {
            sqlite3_reset(statement_);
            sqlite3_clear_bindings(statement_);
        }
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

  private:
    sqlite3_stmt* statement_;
};

// Ready: the file is a sound save (or a new one). NotASave: a database of something else.
// Damaged: a save, or a file whose kind cannot be told, that cannot be read whole.
// Unavailable: the file cannot be used now, though nothing says it is damaged.
enum class Verdict { Ready, NotASave, Damaged, Unavailable };

struct Check {
    Verdict verdict = Verdict::Ready;
    std::string reason;
    // For Damaged: the store's table was found, so the file is a save of the game.
    bool holds_table = false;
};

Check FromError(sqlite3* db, int code) {
    const int primary = code & 0xff;
    const bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    const char* message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return {damaged ? Verdict::Damaged : Verdict::Unavailable, message};
}

// Single-row pragma or query whose first column is text; empty when there is no row.
int QueryText(sqlite3* db, const char* sql, std::string& result) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            result = text != nullptr ? reinterpret_cast<const char*>(text) : "";
            code = SQLITE_OK;
        } else if (code == SQLITE_DONE) {
            result.clear();
            code = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return code;
}

// What the file holds, told from its first page alone: nothing yet, the store's table (with
// perhaps more tables and indices of a newer version of the game), or something else.
Check CheckSchema(sqlite3* db, bool& empty) {
    std::string counts;
    const int code = QueryText(db,
                               "SELECT count(*) || ' ' || count(CASE WHEN type = 'table' AND "
                               "name = 'prefs' THEN 1 END) FROM sqlite_master",
                               counts);
    if (code != SQLITE_OK) {
        return FromError(db, code);
    }
    empty = counts == "0 0";
    if (!empty && !counts.ends_with(" 1")) {
        return {Verdict::NotASave, "it holds no preferences table"};
    }
    return {};
}

// Reads every page's structure without writing anything, so a damaged file is kept as it was.
Check CheckIntegrity(sqlite3* db) {
    std::string result;
    if (const int code = QueryText(db, "PRAGMA quick_check(1)", result); code != SQLITE_OK) {
        Check check = FromError(db, code);
        check.holds_table = true;
        return check;
    }
    if (result != "ok") {
        return {Verdict::Damaged, "integrity check: " + OneLine(result), true};
    }
    return {};
}

// The row stored for a key, when it holds a value of the wanted type.
class StoredValue {
  public:
    StoredValue(sqlite3_stmt* select, std::string_view key, ValueType wanted)
        : select_(select), use_(select) {
        code_ = BindText(select, 1, key);
        if (code_ == SQLITE_OK) {
            code_ = sqlite3_step(select);
        }
        found_ = code_ == SQLITE_ROW && sqlite3_column_int(select, 0) == static_cast<int>(wanted);
    }

    bool Found() const { return found_; }
    bool Failed() const { return code_ != SQLITE_ROW && code_ != SQLITE_DONE; }
    int Code() const { return code_; }
    sqlite3_stmt* Row() const { return select_; }

  private:
    sqlite3_stmt* select_;
    StatementUse use_;
    int code_ = SQLITE_OK;
    bool found_ = false;
};

// What a path holds, looked at without changing anything.
enum class FileKind { Absent, Empty, NotAFile, Unreadable, NoHeader, Database };

FileKind Inspect(const fs::path& path, std::string& why) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) {
        return FileKind::Absent;
    }
    if (ec) {
        why = ec.message();
        return FileKind::Unreadable;
    }
    if (status.type() != fs::file_type::regular) {
        return FileKind::NotAFile;
    }
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        why = std::strerror(errno);
        return FileKind::Unreadable;
    }
    static constexpr char kHeader[] = "SQLite format 3";  // with its terminating zero: 16 bytes
    char start[sizeof kHeader] = {};
    const ssize_t got = read(fd, start, sizeof start);
    const int read_error = errno;
    close(fd);
    if (got < 0) {
        why = std::strerror(read_error);
        return FileKind::Unreadable;
    }
    if (got == 0) {
        return FileKind::Empty;
    }
    const bool header = got == static_cast<ssize_t>(sizeof start) &&
                        std::memcmp(start, kHeader, sizeof kHeader) == 0;
    return header ? FileKind::Database : FileKind::NoHeader;
}

// Whether the store's statements fit the table the database holds; preparing writes nothing.
bool PreparesOn(sqlite3* db) {
    bool fits = true;
    for (const char* sql : {kSelect, kUpsert}) {
        sqlite3_stmt* statement = nullptr;
        fits = fits && sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK;
        sqlite3_finalize(statement);
    }
    return fits;
}

// Opens a file for reading only, so that nothing is written to it or beside it: no journal is
// read and no lock is taken.
int OpenUntouched(const fs::path& path, sqlite3** db) {
    std::string uri = "file:";
    for (const char c : path.string()) {
        if (c == '?' || c == '#' || c == '%') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[static_cast<unsigned char>(c) >> 4];
            uri += kHex[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    uri += "?immutable=1";
    return sqlite3_open_v2(uri.c_str(), db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
}

// How the database keeps the store's table in its schema.
constexpr std::string_view kStoredTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

// Whether a database too damaged to read its schema still has the store's table in it: the
// schema's text lies on the file's first pages, as the game wrote it.
bool HoldsStoreTable(const fs::path& path) {
    constexpr std::size_t kSchemaBytes = 64 * 1024;
    std::ifstream file(path, std::ios::binary);
    std::string start(kSchemaBytes, '\0');
    file.read(start.data(), static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<std::size_t>(file.gcount()));
    return start.find(kStoredTable) != std::string::npos;
}

// Whether a database that is not in the game's own folder is a save: it must hold the store's
// table, or nothing at all yet.
Check PeekAtDatabase(const fs::path& path) {
    sqlite3* db = nullptr;
    Check check;
    if (const int code = OpenUntouched(path, &db); code != SQLITE_OK) {
        check = FromError(db, code);
    } else {
        bool empty = true;
        check = CheckSchema(db, empty);
        if (check.verdict == Verdict::Ready && !empty && !PreparesOn(db)) {
            check = {Verdict::NotASave, "its preferences table is not the game's"};
        }
    }
    sqlite3_close(db);
    return check;
}

bool InsideFolder(const fs::path& path, const fs::path& folder) {
    std::error_code ec;
    const fs::path file = fs::weakly_canonical(fs::absolute(path, ec), ec);
    const fs::path own = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    if (ec || own.empty()) {
        return false;
    }
    const auto [mismatch, unused] = std::mismatch(own.begin(), own.end(), file.begin(), file.end());
    return mismatch == own.end() && file != own;
}

// One running copy of the game writes a save: the others read it and save nothing, so no copy
// overwrites another's progress with its own older values. The lock goes with the process, also
// when it is killed.
class SaveLock {
  public:
    enum class Result { Held, Busy, Unavailable };

    SaveLock() = default;
    ~SaveLock() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

    void Release() {
        if (fd_ >= 0) {
            close(fd_);
        }
        fd_ = -1;
    }

    Result Take(const fs::path& save, std::string& why) {
        const fs::path lock = WithSuffix(save, ".lock");
        fd_ = open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
        if (fd_ < 0) {
            why = "cannot create " + Named(lock) + ": " + std::strerror(errno);
            return Result::Unavailable;
        }
        if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            return Result::Held;
        }
        const int error = errno;
        close(fd_);
        fd_ = -1;
        if (error == EWOULDBLOCK) {
            return Result::Busy;
        }
        why = "cannot lock " + Named(lock) + ": " + std::strerror(error);
        return Result::Unavailable;
    }

  private:
    int fd_ = -1;
};

// Copies a file through a temporary name, so a kill leaves either the whole copy or none.
bool CopyWhole(const fs::path& from, const fs::path& to, std::string& error) {
    const fs::path partial = WithSuffix(to, ".partial");
    std::error_code ec;
    fs::copy_file(from, partial, fs::copy_options::overwrite_existing, ec);
    if (!ec) {
        fs::rename(partial, to, ec);
    }
    if (ec) {
        error = ec.message();
        fs::remove(partial, ec);
        return false;
    }
    return true;
}

const char* const kJournals[] = {"-wal", "-shm", "-journal"};

fs::path FreeAsideName(const fs::path& path) {
    const std::string base = path.string() + ".damaged-" + Timestamp();
    fs::path aside = base;
    std::error_code ec;
    for (int n = 2;
         (fs::exists(aside, ec) || fs::exists(WithSuffix(aside, "-wal"), ec)) && n < 1000; ++n) {
        aside = base + "-" + std::to_string(n);
    }
    return aside;
}

// Keeps a copy of a damaged save beside it for whoever wants to look at it. The journals are
// copied before the file, each through a temporary name: the copy is complete with its newest
// commits once the file itself is there.
bool CopyAside(const fs::path& path, fs::path& aside, std::string& error) {
    aside = FreeAsideName(path);
    std::error_code ec;
    for (const char* journal : kJournals) {
        const fs::path from = WithSuffix(path, journal);
        if (fs::exists(from, ec) && !CopyWhole(from, WithSuffix(aside, journal), error)) {
            return false;
        }
    }
    return !fs::exists(path, ec) || CopyWhole(path, aside, error);
}

void RemoveJournals(const fs::path& path) {
    std::error_code ec;
    for (const char* journal : kJournals) {
        fs::remove(WithSuffix(path, journal), ec);
    }
}

// A fresh save is built beside a damaged one under these names, each step a rename, so that a
// kill at any moment leaves the damaged save as it was or a complete fresh save to finish with:
// being built; complete, the damaged one not yet copied aside; complete and the copy made.
constexpr std::string_view kFreshBuilding = ".fresh-partial";
constexpr std::string_view kFreshComplete = ".fresh";
constexpr std::string_view kFreshKept = ".fresh-kept";

// Whether a file holds the store's table, every page of it sound.
bool SoundSave(const fs::path& path) {
    sqlite3* db = nullptr;
    bool empty = true;
    const bool sound = OpenUntouched(path, &db) == SQLITE_OK &&
                       CheckSchema(db, empty).verdict == Verdict::Ready && !empty &&
                       CheckIntegrity(db).verdict == Verdict::Ready;
    sqlite3_close(db);
    return sound;
}

// The last steps of starting afresh: the damaged save copied aside (unless that was done), its
// journals removed, so that none is taken for the fresh save's own, then the fresh save moved
// into its place in one rename.
bool PutFreshInPlace(const fs::path& path, bool copied, fs::path& aside, std::string& error) {
    const fs::path complete = WithSuffix(path, kFreshComplete);
    const fs::path kept = WithSuffix(path, kFreshKept);
    std::error_code ec;
    if (!copied) {
        if (!CopyAside(path, aside, error)) {
            return false;
        }
        fs::rename(complete, kept, ec);
    }
    RemoveJournals(path);
    if (!ec) {
        fs::rename(kept, path, ec);
    }
    if (ec) {
        error = ec.message();
        return false;
    }
    return true;
}

// A start after a kill half-way through starting afresh finishes the work from where it was.
void FinishFreshSave(const fs::path& path) {
    std::error_code ec;
    for (const fs::path& leftover : {WithSuffix(path, kFreshBuilding),
                                     WithSuffix(path, std::string(kFreshBuilding) + "-journal")}) {
        fs::remove(leftover, ec);
    }
    const fs::path kept = WithSuffix(path, kFreshKept);
    const fs::path complete = WithSuffix(path, kFreshComplete);
    const bool copied = fs::exists(kept, ec);
    const fs::path fresh = copied ? kept : complete;
    if (!fs::exists(fresh, ec)) {
        return;
    }
    if (!SoundSave(fresh)) {
        fs::remove(fresh, ec);
        return;
    }
    fs::path aside;
    std::string error;
    if (PutFreshInPlace(path, copied, aside, error)) {
        Log::Warning(
            "finished starting the fresh save " + Named(path) + ", which was stopped half-way" +
            (aside.empty() ? std::string() : "; the damaged one is kept as " + Named(aside)));
    } else {
        Log::Error("cannot finish starting the fresh save " + Named(path) + ": " + error);
    }
}

// A write-ahead log with no save beside it is what an older version of the game left when it
// was killed while setting a damaged save aside. A new save must not take it for its own.
void KeepOrphanedLog(const fs::path& path) {
    std::error_code ec;
    const fs::path wal = WithSuffix(path, "-wal");
    if (!fs::exists(wal, ec) || fs::file_size(wal, ec) == 0 || ec) {
        fs::remove(WithSuffix(path, "-shm"), ec);
        return;
    }
    const fs::path aside = FreeAsideName(path);
    fs::rename(wal, WithSuffix(aside, "-wal"), ec);
    if (ec) {
        Log::Error("cannot move the write-ahead log " + Named(wal) +
                   " left without its save: " + ec.message());
        return;
    }
    fs::remove(WithSuffix(path, "-shm"), ec);
    Log::Warning("kept the write-ahead log " + Named(wal) + ", left without its save, as " +
                 Named(WithSuffix(aside, "-wal")));
}

}  // namespace

struct PreferencesStore::Impl {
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

    ~Impl() { Close(); }

    void Close() {
        sqlite3_finalize(select);
        sqlite3_finalize(upsert);
        sqlite3_close(db);
        select = nullptr;
        upsert = nullptr;
        db = nullptr;
    }

    Check Start(const fs::path& path, int flags);
    Check Classify();
    Check Configure(bool file_backed);
    bool Exec(const char* sql);
    void Write(std::string_view key, ValueType type, const auto& bind_value);
    // Only the first of a run of failed writes is logged, and the first that works after it.
    void WriteFailed(const std::string& what);
    void WriteSaved();
    void ReportRead(std::string_view key, int code);
    int Insert(const std::vector<SaveRecovery::Row>& rows);

    bool CopyFrom(const fs::path& path, int flags);

    static std::unique_ptr<Impl> FreshInMemory();
    static std::unique_ptr<Impl> SnapshotInMemory(const fs::path& path);

    // The steps of opening a save file.
    using ImplPtr = std::unique_ptr<Impl>;
    struct Opened;
    static Opened OpenSave(const fs::path& path);
    static Opened OpenLocked(const fs::path& path, bool no_header, bool own_folder,
                             std::unique_ptr<Impl> impl);
    static Opened StartAfresh(const fs::path& path, const Check& first, std::unique_ptr<Impl> impl);
    static int BuildFresh(const fs::path& path, const std::vector<SaveRecovery::Row>& rows,
                          std::string& error);
    static Opened Refused(const fs::path& path, const std::string& why);
    // What the game goes on with once the file under the save's path is no longer the one open:
    // a fresh save there with everything when the path is free, else a copy in memory.
    static Opened Replacement(const fs::path& path, Impl& old, const std::string& what);
    static ImplPtr CopyInMemory(Impl& from);
    bool Watch(const fs::path& path);
    bool StillAt(const fs::path& path, std::string& what) const;
    static Opened NotSaving(std::unique_ptr<Impl> impl, const std::string& why);
};

Check PreferencesStore::Impl::Start(const fs::path& path, int flags) {
    name = path.string();
    const int code = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (code != SQLITE_OK) {
        return FromError(db, code);
    }
    // Until the file has passed the checks, closing it must not fold a journal into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, 2000);
    return Classify();
}

Check PreferencesStore::Impl::Classify() {
    bool empty = true;
    if (Check check = CheckSchema(db, empty); check.verdict != Verdict::Ready) {
        return check;
    }
    return empty ? Check{} : CheckIntegrity(db);
}

bool PreferencesStore::Impl::Exec(const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// WAL with synchronous=NORMAL: a commit appends its pages to the write-ahead log with write()
// before it returns, so a write survives the process being killed at any later moment; only a
// power cut may lose the last few commits, and even that never corrupts the file (OFF could).
// FULL would add an fsync per commit, milliseconds each on phone storage.
Check PreferencesStore::Impl::Configure(bool file_backed) {
    if (!Exec("BEGIN IMMEDIATE") || !Exec(kCreateTable) || !Exec("COMMIT")) {
        const Check failed = FromError(db, sqlite3_errcode(db));
        Exec("ROLLBACK");
        return failed;
    }
    if (sqlite3_prepare_v3(db, kSelect, -1, SQLITE_PREPARE_PERSISTENT, &select, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v3(db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr) !=
            SQLITE_OK) {
        return {Verdict::NotASave,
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
        if (QueryText(db, "PRAGMA journal_mode=WAL", mode) != SQLITE_OK || mode != "wal") {
            Log::Warning("preferences file " + Named(name) +
                         " cannot use a write-ahead log; saving with a rollback journal");
        }
        Exec("PRAGMA synchronous=NORMAL");
    }
#endif
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {};
}

void PreferencesStore::Impl::Write(std::string_view key, ValueType type, const auto& bind_value) {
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
        WriteFailed("cannot save preference " + Quoted(key) + " to " + Named(name) + ": " +
                    sqlite3_errstr(code));
    } else if (transaction_depth == 0) {
        // Inside an action only its commit tells whether it was saved.
        WriteSaved();
    }
}

void PreferencesStore::Impl::WriteFailed(const std::string& what) {
    if (!writes_failing) {
        Log::Error(what + " (further failed saves are not logged until one works)");
    }
    writes_failing = true;
}

void PreferencesStore::Impl::WriteSaved() {
    if (writes_failing) {
        Log::Info("saving to " + Named(name) + " works again");
    }
    writes_failing = false;
}

void PreferencesStore::Impl::ReportRead(std::string_view key, int code) {
    if (!reads_failing) {
        Log::Error("cannot read preference " + Quoted(key) + " from " + Named(name) + ": " +
                   sqlite3_errstr(code) + " (further failed reads are not logged until one works)");
    }
    reads_failing = true;
}

// Puts recovered rows into the store in one transaction; returns how many went in, or -1 when
// none could.
int PreferencesStore::Impl::Insert(const std::vector<SaveRecovery::Row>& rows) {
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
bool PreferencesStore::Impl::CopyFrom(const fs::path& path, int flags) {
    sqlite3* file = nullptr;
    const int code = flags == 0 ? OpenUntouched(path, &file)
                                : sqlite3_open_v2(path.c_str(), &file, flags, nullptr);
    bool copied = false;
    bool empty = true;
    if (code == SQLITE_OK && CheckSchema(file, empty).verdict == Verdict::Ready && !empty &&
        CheckIntegrity(file).verdict == Verdict::Ready) {
        if (sqlite3_backup* backup = sqlite3_backup_init(db, "main", file, "main")) {
            copied = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
            sqlite3_backup_finish(backup);
        }
    }
    sqlite3_close(file);
    return copied;
}

std::unique_ptr<PreferencesStore::Impl> PreferencesStore::Impl::FreshInMemory() {
    auto impl = std::make_unique<Impl>();
    impl->Start(kMemoryPath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    impl->Configure(false);
    return impl;
}

// A copy of the save in memory, for a run that may show the player's progress but not save it.
std::unique_ptr<PreferencesStore::Impl> PreferencesStore::Impl::SnapshotInMemory(
    const fs::path& path) {
    auto impl = std::make_unique<Impl>();
    impl->Start(kMemoryPath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // A folder the game may not write in has no room for the journal index a reader needs; the
    // file alone then holds everything but the commits of a run that was killed.
    if (!impl->CopyFrom(path, SQLITE_OPEN_READONLY)) {
        impl->CopyFrom(path, 0);
    }
    impl->Configure(false);
    return impl;
}

PreferencesStore::PreferencesStore(fs::path path, std::unique_ptr<Impl> impl)
    : path_(std::move(path)), impl_(std::move(impl)) {}

PreferencesStore::~PreferencesStore() {
    if (installed_store == this) {
        installed_store = nullptr;
    }
}

// What became of a save being opened.
struct PreferencesStore::Impl::Opened {
    ImplPtr impl;
    SaveCondition condition = SaveCondition::Saving;
    std::string problem;
};

PreferencesStore::Impl::Opened PreferencesStore::Impl::Refused(const fs::path& path,
                                                               const std::string& why) {
    return {FreshInMemory(), SaveCondition::Refused,
            Named(path) + " " + why + "; it was left untouched"};
}

PreferencesStore::Impl::Opened PreferencesStore::Impl::NotSaving(ImplPtr impl,
                                                                 const std::string& why) {
    return {std::move(impl), SaveCondition::NotSaving,
            why + "; this run plays in memory and progress will not be saved"};
}

// Looks at the file before anything is written to it or beside it, then takes the save's lock.
PreferencesStore::Impl::Opened PreferencesStore::Impl::OpenSave(const fs::path& path) {
    const bool own_folder = InsideFolder(path, DataFolder());
    std::string why;
    const FileKind kind = Inspect(path, why);
    if (kind == FileKind::NotAFile) {
        return Refused(path, "is not a file, so it cannot be a save");
    }
    if (kind == FileKind::Unreadable) {
        return NotSaving(FreshInMemory(), "cannot read the save " + Named(path) + " (" + why +
                                              "); it is kept as it is");
    }
    if (kind == FileKind::NoHeader && !own_folder) {
        return Refused(path, "is not a save of this game");
    }
    if (kind == FileKind::Database && !own_folder) {
        if (const Check peek = PeekAtDatabase(path);
            peek.verdict == Verdict::NotASave ||
            (peek.verdict == Verdict::Damaged && !HoldsStoreTable(path))) {
            return Refused(path, "is not a save of this game (" + peek.reason + ")");
        }
    }
    std::error_code ec;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
        if (ec) {
            return NotSaving(FreshInMemory(), "cannot create the folder " +
                                                  Named(path.parent_path()) + ": " + ec.message());
        }
    }
    auto impl = std::make_unique<Impl>();
    switch (impl->lock.Take(path, why)) {
        case SaveLock::Result::Held:
            break;
        case SaveLock::Result::Busy:
            return NotSaving(SnapshotInMemory(path),
                             "another running copy of the game is using the save " + Named(path));
        case SaveLock::Result::Unavailable:
            return NotSaving(SnapshotInMemory(path), why);
    }
    FinishFreshSave(path);
    const FileKind now = Inspect(path, why);
    if (now == FileKind::Absent) {
        KeepOrphanedLog(path);
    }
    return OpenLocked(path, now == FileKind::NoHeader, own_folder, std::move(impl));
}

PreferencesStore::Impl::Opened PreferencesStore::Impl::OpenLocked(const fs::path& path,
                                                                  bool no_header, bool own_folder,
                                                                  ImplPtr impl) {
    Check first;
    if (no_header) {
        first = {Verdict::Damaged, "it does not start with a database header"};
    } else {
        first = impl->Start(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        if (first.verdict == Verdict::Ready && sqlite3_db_readonly(impl->db, "main") == 1) {
            impl->Close();
            return NotSaving(SnapshotInMemory(path), "the save " + Named(path) + " is read-only");
        }
        if (first.verdict == Verdict::Ready) {
            first = impl->Configure(true);
        }
    }
    switch (first.verdict) {
        case Verdict::Ready:
            return {std::move(impl), SaveCondition::Saving, {}};
        case Verdict::Unavailable:
            // A full disk: the progress is shown from what can still be read.
            impl->Close();
            return NotSaving(SnapshotInMemory(path), "cannot open the save " + Named(path) + " (" +
                                                         first.reason + "); it is kept as it is");
        case Verdict::NotASave:
        case Verdict::Damaged:
            break;
    }
    if (!own_folder &&
        (first.verdict == Verdict::NotASave || !(first.holds_table || HoldsStoreTable(path)))) {
        return Refused(path, "is not a save of this game (" + first.reason + ")");
    }
    return StartAfresh(path, first, std::move(impl));
}

// A damaged save: what can still be read goes into a fresh one. A database of something else in
// the game's folder is set aside whole; its rows are not the player's.
PreferencesStore::Impl::Opened PreferencesStore::Impl::StartAfresh(const fs::path& path,
                                                                   const Check& first,
                                                                   ImplPtr impl) {
    const bool recover = first.verdict == Verdict::Damaged;
    std::vector<SaveRecovery::Row> rows =
        recover ? SaveRecovery::ReadableRows(impl->db) : std::vector<SaveRecovery::Row>();
    impl->Close();
    if (recover) {
        SaveRecovery::AddRowsFromPages(path, rows);
    }
    const std::string damaged = "the save " + Named(path) + " is damaged (" + first.reason + ")";
    const auto in_memory = [&](const std::string& why) {
        ImplPtr memory = FreshInMemory();
        memory->Insert(rows);
        return NotSaving(std::move(memory), damaged + why);
    };
    std::string error;
    const int recovered = BuildFresh(path, rows, error);
    if (recovered < 0) {
        return in_memory("; a new one cannot be started (" + error + ")");
    }
    fs::path aside;
    if (!PutFreshInPlace(path, false, aside, error)) {
        return in_memory(" and cannot be copied aside (" + error + ")");
    }
    const Check fresh = impl->Start(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (fresh.verdict != Verdict::Ready || impl->Configure(true).verdict != Verdict::Ready) {
        impl->Close();
        return in_memory("; it was kept as " + Named(aside) +
                         ", but the new one cannot be opened (" + fresh.reason + ")");
    }
    Log::Error("preferences file " + Named(path) + " is damaged (" + OneLine(first.reason) +
               "); kept it as " + Named(aside) + " and started a fresh save" +
               (recover
                    ? " with the " + std::to_string(recovered) + " values that could still be read"
                    : std::string()));
    return {std::move(impl), SaveCondition::Saving, {}};
}

// Builds the fresh save beside the damaged one with the rows, in a rollback journal so that no
// journal is left beside it once it is closed; returns how many rows went in, or -1.
int PreferencesStore::Impl::BuildFresh(const fs::path& path,
                                       const std::vector<SaveRecovery::Row>& rows,
                                       std::string& error) {
    const fs::path building = WithSuffix(path, kFreshBuilding);
    std::error_code ec;
    fs::remove(building, ec);
    Impl fresh;
    Check check = fresh.Start(building, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (check.verdict == Verdict::Ready) {
        check = fresh.Configure(false);
    }
    const int inserted = check.verdict == Verdict::Ready ? fresh.Insert(rows) : -1;
    if (inserted < 0 && check.verdict == Verdict::Ready) {
        check.reason = sqlite3_errmsg(fresh.db);
    }
    fresh.Close();
    if (inserted >= 0) {
        fs::rename(building, WithSuffix(path, kFreshComplete), ec);
    }
    if (inserted < 0 || ec) {
        error = inserted < 0 ? check.reason : ec.message();
        fs::remove(building, ec);
        return -1;
    }
    return inserted;
}

bool PreferencesStore::Impl::Watch(const fs::path& path) {
    struct stat now {};
    if (stat(path.c_str(), &now) != 0) {
        return false;
    }
    device = now.st_dev;
    inode = now.st_ino;
    return true;
}

bool PreferencesStore::Impl::StillAt(const fs::path& path, std::string& what) const {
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

std::unique_ptr<PreferencesStore::Impl> PreferencesStore::Impl::CopyInMemory(Impl& from) {
    auto memory = std::make_unique<Impl>();
    memory->Start(kMemoryPath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (sqlite3_backup* backup = sqlite3_backup_init(memory->db, "main", from.db, "main")) {
        sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
    }
    memory->Configure(false);
    return memory;
}

PreferencesStore::Impl::Opened PreferencesStore::Impl::Replacement(const fs::path& path, Impl& old,
                                                                   const std::string& what) {
    ImplPtr memory = CopyInMemory(old);
    const std::string gone = "the save " + Named(path) + " was " + what + " while the game ran";
    std::error_code ec;
    if (fs::exists(path, ec) || ec) {
        return NotSaving(std::move(memory), gone + "; it is left as it is");
    }
    // The lock goes with the old file; the fresh save takes its own.
    old.lock.Release();
    auto fresh = std::make_unique<Impl>();
    std::string why;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
    }
    if (fresh->lock.Take(path, why) != SaveLock::Result::Held) {
        return NotSaving(std::move(memory), gone + "; a new one cannot be started (" + why + ")");
    }
    const fs::path building = WithSuffix(path, kFreshBuilding);
    fs::remove(building, ec);
    bool written = false;
    sqlite3* file = nullptr;
    if (sqlite3_open_v2(building.c_str(), &file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) == SQLITE_OK) {
        if (sqlite3_backup* backup = sqlite3_backup_init(file, "main", memory->db, "main")) {
            written = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
            sqlite3_backup_finish(backup);
        }
    }
    written = sqlite3_close(file) == SQLITE_OK && written;
    if (written) {
        fs::rename(building, path, ec);
    }
    if (!written || ec ||
        fresh->Start(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE).verdict != Verdict::Ready ||
        fresh->Configure(true).verdict != Verdict::Ready || !fresh->Watch(path)) {
        fs::remove(building, ec);
        return NotSaving(std::move(memory), gone + "; a new one cannot be started");
    }
    Log::Error(gone + "; started it afresh with everything this run knew");
    return {std::move(fresh), SaveCondition::Saving, {}};
}

void PreferencesStore::CheckStillTheSave() {
    std::string what;
    if (impl_->condition != SaveCondition::Saving || impl_->transaction_depth > 0 ||
        impl_->StillAt(path_, what)) {
        return;
    }
    Impl::Opened opened = Impl::Replacement(path_, *impl_, what);
    opened.impl->condition = opened.condition;
    opened.impl->problem = OneLine(std::move(opened.problem));
    if (!opened.impl->problem.empty()) {
        Log::Error(opened.impl->problem);
    }
    impl_ = std::move(opened.impl);
}

std::unique_ptr<PreferencesStore> PreferencesStore::Open(const fs::path& path) {
    Impl::Opened opened = path.empty() || path == kMemoryPath
                              ? Impl::Opened{Impl::FreshInMemory(), SaveCondition::InMemory, {}}
                              : Impl::OpenSave(path);
    opened.impl->condition = opened.condition;
    opened.impl->problem = OneLine(std::move(opened.problem));
    if (opened.condition == SaveCondition::Saving && !opened.impl->Watch(path)) {
        opened.impl->condition = SaveCondition::NotSaving;
        opened.impl->problem = "the save " + Named(path) + " went as it was opened";
    }
    // A refusal is the caller's to report: the game stops on it.
    if (!opened.impl->problem.empty() && opened.condition != SaveCondition::Refused) {
        Log::Error(opened.impl->problem);
    }
    return std::unique_ptr<PreferencesStore>(new PreferencesStore(path, std::move(opened.impl)));
}

PreferencesStore& PreferencesStore::Active() {
    if (installed_store != nullptr) {
        return *installed_store;
    }
    static const std::unique_ptr<PreferencesStore> fallback = Open(kMemoryPath);
    return *fallback;
}

void PreferencesStore::SetActive(PreferencesStore* store) {
    installed_store = store;
}

fs::path PreferencesStore::DataFolder() {
    // A relative XDG_DATA_HOME is invalid and is to be ignored.
    if (const char* data = std::getenv("XDG_DATA_HOME");
        data != nullptr && fs::path(data).is_absolute()) {
        return fs::path(data) / "rally";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return fs::path(home) / ".local" / "share" / "rally";
    }
    return "rally";
}

fs::path PreferencesStore::DefaultPath() {
    if (const char* prefs = std::getenv("RALLY_PREFS"); prefs != nullptr && *prefs != '\0') {
        return prefs;
    }
    const fs::path folder = DataFolder();
    if (folder.is_relative()) {
        Log::Warning(
            "neither XDG_DATA_HOME nor HOME is set; saving preferences in the current folder");
    }
    return folder / "preferences.db";
}

SaveCondition PreferencesStore::Condition() const {
    return impl_->condition;
}

bool PreferencesStore::SavesProgress() const {
    return (impl_->condition == SaveCondition::Saving ||
            impl_->condition == SaveCondition::InMemory) &&
           !impl_->writes_failing;
}

const std::string& PreferencesStore::Problem() const {
    return impl_->problem;
}

void PreferencesStore::MarkNotKept(std::string_view why) {
    if (impl_->condition == SaveCondition::NotSaving) {
        return;
    }
    impl_->condition = SaveCondition::NotSaving;
    impl_->problem =
        OneLine(std::string(why) + "; this run plays in memory and progress will not be saved");
    Log::Warning(impl_->problem);
}

void PreferencesStore::BeginTransaction() {
    if (impl_->transaction_depth++ > 0) {
        return;
    }
    impl_->transaction_open = impl_->Exec("BEGIN IMMEDIATE");
    if (!impl_->transaction_open) {
        impl_->WriteFailed("cannot begin saving an action to " + Named(impl_->name) + ": " +
                           sqlite3_errmsg(impl_->db) + "; its values are saved one by one");
    }
}

void PreferencesStore::EndTransaction() {
    if (--impl_->transaction_depth > 0 || !impl_->transaction_open) {
        return;
    }
    impl_->transaction_open = false;
    if (std::exchange(impl_->action_failed, false)) {
        impl_->Exec("ROLLBACK");
        return;
    }
    if (impl_->Exec("COMMIT")) {
        impl_->WriteSaved();
        CheckStillTheSave();
        return;
    }
    const std::string error = sqlite3_errmsg(impl_->db);
    impl_->Exec("ROLLBACK");
    impl_->WriteFailed("cannot save an action to " + Named(impl_->name) + ": " + error);
}

int PreferencesStore::GetInt(std::string_view key, int default_value) const {
    const std::int64_t value = GetInt64(key, default_value);
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

std::int64_t PreferencesStore::GetInt64(std::string_view key, std::int64_t default_value) const {
    StoredValue stored(impl_->select, key, ValueType::Int);
    if (stored.Failed()) {
        impl_->ReportRead(key, stored.Code());
        return default_value;
    }
    impl_->reads_failing = false;
    return stored.Found() ? sqlite3_column_int64(stored.Row(), 1) : default_value;
}

float PreferencesStore::GetFloat(std::string_view key, float default_value) const {
    StoredValue stored(impl_->select, key, ValueType::Float);
    if (stored.Failed()) {
        impl_->ReportRead(key, stored.Code());
        return default_value;
    }
    impl_->reads_failing = false;
    if (!stored.Found()) {
        return default_value;
    }
    // SQLite keeps a NaN as NULL.
    if (sqlite3_column_type(stored.Row(), 1) == SQLITE_NULL) {
        return std::numeric_limits<float>::quiet_NaN();
    }
    const double value = sqlite3_column_double(stored.Row(), 1);
    if (std::fabs(value) > std::numeric_limits<float>::max()) {
        return std::copysign(std::numeric_limits<float>::infinity(), value);
    }
    return static_cast<float>(value);
}

std::string PreferencesStore::GetString(std::string_view key,
                                        std::string_view default_value) const {
    StoredValue stored(impl_->select, key, ValueType::String);
    if (stored.Failed()) {
        impl_->ReportRead(key, stored.Code());
        return std::string(default_value);
    }
    impl_->reads_failing = false;
    if (!stored.Found()) {
        return std::string(default_value);
    }
    const auto* text = static_cast<const char*>(sqlite3_column_blob(stored.Row(), 1));
    const int size = sqlite3_column_bytes(stored.Row(), 1);
    return text != nullptr ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

bool PreferencesStore::HasKey(std::string_view key) const {
    StatementUse use(impl_->select);
    int code = BindText(impl_->select, 1, key);
    if (code == SQLITE_OK) {
        code = sqlite3_step(impl_->select);
    }
    if (code != SQLITE_ROW && code != SQLITE_DONE) {
        impl_->ReportRead(key, code);
        return false;
    }
    impl_->reads_failing = false;
    return code == SQLITE_ROW;
}

void PreferencesStore::SetInt(std::string_view key, int value) {
    SetInt64(key, value);
}

void PreferencesStore::SetInt64(std::string_view key, std::int64_t value) {
    impl_->Write(key, ValueType::Int, [value](sqlite3_stmt* statement, int index) {
        return sqlite3_bind_int64(statement, index, value);
    });
    CheckStillTheSave();
}

void PreferencesStore::SetFloat(std::string_view key, float value) {
    // A float widens to a double exactly, so the value reads back bit for bit.
    impl_->Write(key, ValueType::Float, [value](sqlite3_stmt* statement, int index) {
        return sqlite3_bind_double(statement, index, static_cast<double>(value));
    });
    CheckStillTheSave();
}

void PreferencesStore::SetString(std::string_view key, std::string_view value) {
    impl_->Write(key, ValueType::String, [value](sqlite3_stmt* statement, int index) {
        return BindText(statement, index, value);
    });
    CheckStillTheSave();
}

namespace {

constexpr const char* kCreateBlobs =
    "CREATE TABLE IF NOT EXISTS blobs(key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL) "
    "WITHOUT ROWID";

// A statement prepared for one use; a missing table makes it fail, which reads as absent.
class OneStatement {
  public:
    OneStatement(sqlite3* db, const char* sql) {
        code_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr);
    }
    ~OneStatement() { sqlite3_finalize(statement_); }
    OneStatement(const OneStatement&) = delete;
    OneStatement& operator=(const OneStatement&) = delete;

    sqlite3_stmt* Get() const { return statement_; }
    int Code() const { return code_; }
    int Step() {
        if (code_ == SQLITE_OK) {
            code_ = sqlite3_step(statement_);
        }
        return code_;
    }

  private:
    sqlite3_stmt* statement_ = nullptr;
    int code_ = SQLITE_OK;
};

}  // namespace

std::vector<std::uint8_t> PreferencesStore::GetBlob(std::string_view key) const {
    OneStatement select(impl_->db, "SELECT value FROM blobs WHERE key = ?1");
    if (select.Code() != SQLITE_OK || BindText(select.Get(), 1, key) != SQLITE_OK ||
        select.Step() != SQLITE_ROW) {
        return {};
    }
    const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(select.Get(), 0));
    const int size = sqlite3_column_bytes(select.Get(), 0);
    return data != nullptr ? std::vector<std::uint8_t>(data, data + size)
                           : std::vector<std::uint8_t>{};
}

void PreferencesStore::SetBlob(std::string_view key, const std::vector<std::uint8_t>& value) {
    // Should the table not be made, preparing the write fails and says why.
    impl_->Exec(kCreateBlobs);
    OneStatement upsert(impl_->db,
                        "INSERT INTO blobs(key, value) VALUES(?1, ?2) "
                        "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    int code = upsert.Code();
    if (code == SQLITE_OK) {
        code = BindText(upsert.Get(), 1, key);
    }
    if (code == SQLITE_OK) {
        code = sqlite3_bind_blob64(upsert.Get(), 2, value.data(), value.size(), SQLITE_STATIC);
    }
    if (code == SQLITE_OK) {
        code = upsert.Step();
    }
    if (code == SQLITE_DONE) {
        impl_->writes_failing = false;
        return;
    }
    if (!impl_->writes_failing) {
        Log::Error("cannot save " + Quoted(key) + " to " + impl_->name + ": " +
                   sqlite3_errstr(code) + " (further failed saves are not logged until one works)");
    }
    impl_->writes_failing = true;
}

void PreferencesStore::RemoveBlob(std::string_view key) {
    OneStatement remove(impl_->db, "DELETE FROM blobs WHERE key = ?1");
    if (remove.Code() == SQLITE_OK && BindText(remove.Get(), 1, key) == SQLITE_OK) {
        remove.Step();
    }
}

}  // namespace engine
