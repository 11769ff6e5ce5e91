#include "engine/storage/PreferencesStore.h"

#include <sqlite3.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kMemoryPath = ":memory:";

// What the type column holds; a read of another type than the one stored returns the default.
enum class ValueType : int { Int = 0, Float = 1, String = 2 };

constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
    "WITHOUT ROWID";
constexpr const char* kSelect = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

PreferencesStore* installed_store = nullptr;

// A key quoted for a log line, shortened so that odd input cannot flood the log.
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

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    return std::filesystem::path(path.string() + std::string(suffix));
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

enum class Verdict { Ready, Damaged, Unavailable };

struct Check {
    Verdict verdict = Verdict::Ready;
    std::string reason;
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

// Reads every page's structure without writing anything, so a damaged file is kept as it was.
Check CheckIntegrity(sqlite3* db) {
    std::string result;
    if (const int code = QueryText(db, "PRAGMA quick_check(1)", result); code != SQLITE_OK) {
        return FromError(db, code);
    }
    if (result != "ok") {
        // The report may span lines; the log keeps one line per event.
        for (std::size_t at; (at = result.find('\n')) != std::string::npos;) {
            result.replace(at, 1, "; ");
        }
        return {Verdict::Damaged, "integrity check: " + result};
    }
    return {};
}

// The file must hold nothing (a new store) or exactly the prefs table; the cached statements,
// prepared afterwards, then confirm its columns.
Check CheckSchema(sqlite3* db, bool& empty) {
    std::string names;
    const int code =
        QueryText(db, "SELECT group_concat(type || ' ' || name, ', ') FROM sqlite_master", names);
    if (code != SQLITE_OK) {
        return FromError(db, code);
    }
    empty = names.empty();
    if (!empty && names != "table prefs") {
        return {Verdict::Damaged, "unexpected schema: " + names};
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

// A file that the game could not read is kept beside the new one, with its journal files, for
// whoever wants to look at it or recover it.
bool SetAside(const std::filesystem::path& path, std::filesystem::path& aside, std::string& error) {
    const std::string base = path.string() + ".damaged-" + Timestamp();
    aside = base;
    for (int n = 2; std::filesystem::exists(aside) && n < 1000; ++n) {
        aside = base + "-" + std::to_string(n);
    }
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (const char* journal : {"-wal", "-shm", "-journal"}) {
        if (std::filesystem::exists(WithSuffix(path, journal), ec)) {
            std::filesystem::rename(WithSuffix(path, journal), WithSuffix(aside, journal), ec);
        }
    }
    return true;
}

bool Unreadable(const std::filesystem::path& path, const Check& check) {
    std::error_code ec;
    return check.verdict == Verdict::Unavailable && std::filesystem::is_regular_file(path, ec) &&
           std::filesystem::file_size(path, ec) > 0 && access(path.c_str(), R_OK) != 0;
}

}  // namespace

struct PreferencesStore::Impl {
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* upsert = nullptr;
    std::string name;
    // Only the first of a run of failed reads or writes is logged: a full disk fails every save.
    bool writes_failing = false;
    bool reads_failing = false;

    ~Impl() {
        sqlite3_finalize(select);
        sqlite3_finalize(upsert);
        sqlite3_close(db);
    }

    Check Start(const std::filesystem::path& path);
    Check Configure(bool file_backed);
    void Write(std::string_view key, ValueType type, const auto& bind_value);
    void ReportRead(std::string_view key, int code);
};

Check PreferencesStore::Impl::Start(const std::filesystem::path& path) {
    name = path.string();
    const int code =
        sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        return FromError(db, code);
    }
    // Until the file has passed the checks, closing it must not fold a journal into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, 2000);
    return Configure(name != kMemoryPath);
}

// WAL with synchronous=NORMAL: a commit appends its pages to the write-ahead log with write()
// before it returns, so a write survives the process being killed at any later moment; only a
// power cut may lose the last few commits, and even that never corrupts the file (OFF could).
// FULL would add an fsync per write, milliseconds each on phone storage, and the game writes
// hundreds of keys at once.
Check PreferencesStore::Impl::Configure(bool file_backed) {
    bool empty = true;
    if (Check check = CheckIntegrity(db); check.verdict != Verdict::Ready) {
        return check;
    }
    if (Check check = CheckSchema(db, empty); check.verdict != Verdict::Ready) {
        return check;
    }
    const bool read_only = sqlite3_db_readonly(db, "main") == 1;
    if (file_backed && !read_only) {
        std::string mode;
        if (QueryText(db, "PRAGMA journal_mode=WAL", mode) != SQLITE_OK || mode != "wal") {
            Log::Warning("preferences file " + name +
                         " cannot use a write-ahead log; saving with a rollback journal");
        }
        sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    }
    if (empty) {
        if (const int code = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
            code != SQLITE_OK) {
            return FromError(db, code);
        }
    }
    if (sqlite3_prepare_v3(db, kSelect, -1, SQLITE_PREPARE_PERSISTENT, &select, nullptr) !=
            SQLITE_OK ||
        sqlite3_prepare_v3(db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr) !=
            SQLITE_OK) {
        return {Verdict::Damaged, std::string("unexpected schema: ") + sqlite3_errmsg(db)};
    }
    if (read_only) {
        Log::Warning("preferences file " + name + " is read-only; changes will not be saved");
    }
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
    if (code == SQLITE_DONE) {
        writes_failing = false;
        return;
    }
    if (!writes_failing) {
        Log::Error("cannot save preference " + Quoted(key) + " to " + name + ": " +
                   sqlite3_errstr(code) + " (further failed saves are not logged until one works)");
    }
    writes_failing = true;
}

void PreferencesStore::Impl::ReportRead(std::string_view key, int code) {
    if (!reads_failing) {
        Log::Error("cannot read preference " + Quoted(key) + " from " + name + ": " +
                   sqlite3_errstr(code) + " (further failed reads are not logged until one works)");
    }
    reads_failing = true;
}

PreferencesStore::PreferencesStore(std::filesystem::path path, std::unique_ptr<Impl> impl)
    : path_(std::move(path)), impl_(std::move(impl)) {}

PreferencesStore::~PreferencesStore() {
    if (installed_store == this) {
        installed_store = nullptr;
    }
}

std::unique_ptr<PreferencesStore> PreferencesStore::Open(const std::filesystem::path& path) {
    auto in_memory = [](std::string_view why) {
        if (!why.empty()) {
            Log::Error(std::string(why) + "; preferences are kept in memory for this run");
        }
        auto impl = std::make_unique<Impl>();
        impl->Start(kMemoryPath);
        return std::unique_ptr<PreferencesStore>(
            new PreferencesStore(kMemoryPath, std::move(impl)));
    };
    if (path.empty() || path == kMemoryPath) {
        return in_memory({});
    }
    std::error_code ec;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) {
            return in_memory("cannot create the folder " + path.parent_path().string() + ": " +
                             ec.message());
        }
    }
    auto impl = std::make_unique<Impl>();
    const Check first = impl->Start(path);
    if (first.verdict == Verdict::Ready) {
        return std::unique_ptr<PreferencesStore>(new PreferencesStore(path, std::move(impl)));
    }
    if (first.verdict == Verdict::Unavailable && !Unreadable(path, first)) {
        return in_memory("cannot open preferences file " + path.string() + " (" + first.reason +
                         ")");
    }
    impl = std::make_unique<Impl>();
    std::filesystem::path aside;
    std::string error;
    if (!SetAside(path, aside, error)) {
        return in_memory("preferences file " + path.string() + " is damaged (" + first.reason +
                         ") and cannot be moved aside (" + error + ")");
    }
    if (const Check fresh = impl->Start(path); fresh.verdict != Verdict::Ready) {
        return in_memory("preferences file " + path.string() + " was damaged and set aside as " +
                         aside.string() + ", but a new one cannot be started (" + fresh.reason +
                         ")");
    }
    Log::Error("preferences file " + path.string() + " is damaged (" + first.reason +
               "); kept it as " + aside.string() + " and started with fresh preferences");
    return std::unique_ptr<PreferencesStore>(new PreferencesStore(path, std::move(impl)));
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

std::filesystem::path PreferencesStore::DefaultPath() {
    if (const char* prefs = std::getenv("RALLY_PREFS"); prefs != nullptr && *prefs != '\0') {
        return prefs;
    }
    const std::filesystem::path relative = std::filesystem::path("rally") / "preferences.db";
    // A relative XDG_DATA_HOME is invalid and is to be ignored.
    if (const char* data = std::getenv("XDG_DATA_HOME");
        data != nullptr && std::filesystem::path(data).is_absolute()) {
        return std::filesystem::path(data) / relative;
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / relative;
    }
    Log::Warning("neither XDG_DATA_HOME nor HOME is set; saving preferences in the current folder");
    return relative;
}

int PreferencesStore::GetInt(std::string_view key, int default_value) const {
    StoredValue stored(impl_->select, key, ValueType::Int);
    if (stored.Failed()) {
        impl_->ReportRead(key, stored.Code());
        return default_value;
    }
    impl_->reads_failing = false;
    return stored.Found() ? sqlite3_column_int(stored.Row(), 1) : default_value;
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
    return static_cast<float>(sqlite3_column_double(stored.Row(), 1));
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
    impl_->Write(key, ValueType::Int, [value](sqlite3_stmt* statement, int index) {
        return sqlite3_bind_int(statement, index, value);
    });
}

void PreferencesStore::SetFloat(std::string_view key, float value) {
    // A float widens to a double exactly, so the value reads back bit for bit.
    impl_->Write(key, ValueType::Float, [value](sqlite3_stmt* statement, int index) {
        return sqlite3_bind_double(statement, index, static_cast<double>(value));
    });
}

void PreferencesStore::SetString(std::string_view key, std::string_view value) {
    impl_->Write(key, ValueType::String, [value](sqlite3_stmt* statement, int index) {
        return BindText(statement, index, value);
    });
}

}  // namespace engine
