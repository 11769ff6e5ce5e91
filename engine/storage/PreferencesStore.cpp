/*
 * Keeps ints, floats, strings and byte blobs under text keys in an SQLite database, on disk or in
 * memory. Typed reads step the connection's shared select statement and fall back to the caller's
 * default when the key is absent or holds another type. Typed writes go through the connection,
 * which is then checked against the file at the path and swapped for a new one if that file is no
 * longer the one opened. Transactions nest by a depth count, and only the outermost pair reaches
 * SQLite. Condition, problem and failure flags live on the connection.
 */
#include "engine/storage/PreferencesStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/SaveFiles.h"
#include "engine/storage/SaveOpening.h"
#include "engine/storage/StoreConnection.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ValueType = StoreConnection::ValueType;
using StatementUse = StoreConnection::StatementUse;
constexpr const char* kMemoryPath = StoreConnection::kMemoryPath;

// Not owned. Null means no store is installed, and Active() then uses its own in-memory one.
PreferencesStore* installed_store = nullptr;

// The row stored for a key, when it holds a value of the wanted type.
class StoredValue {
  public:
    // Binds the key and steps once. A failed bind skips the step and leaves its error in code_, so
    // Failed() covers both.
    StoredValue(sqlite3_stmt* select, std::string_view key, ValueType wanted)
        : select_(select), use_(select) {
        code_ = StoreConnection::BindText(select, 1, key);
        if (code_ == SQLITE_OK) {
            code_ = sqlite3_step(select);
        }
        // Column 0 holds the type and column 1 the value. A key stored as Int but read by GetFloat
        // leaves code_ at SQLITE_ROW with found_ false: not a failure, so the caller's default is
        // returned.
        found_ = code_ == SQLITE_ROW && sqlite3_column_int(select, 0) == static_cast<int>(wanted);
    }

    bool Found() const { return found_; }
    // SQLITE_DONE means the key has no row, which is ordinary absence and not an error.
    bool Failed() const { return code_ != SQLITE_ROW && code_ != SQLITE_DONE; }
    int Code() const { return code_; }
    sqlite3_stmt* Row() const { return select_; }

  private:
    sqlite3_stmt* select_;
    StatementUse use_;
    int code_ = SQLITE_OK;
    bool found_ = false;
};

}  // namespace

PreferencesStore::PreferencesStore(fs::path path, std::unique_ptr<StoreConnection> impl)
    : path_(std::move(path)), impl_(std::move(impl)) {}

// Uninstalls itself so that Active() never returns a destroyed store. The comparison keeps an
// older store's end from uninstalling a newer one.
PreferencesStore::~PreferencesStore() {
    if (installed_store == this) {
        installed_store = nullptr;
    }
}

void PreferencesStore::CheckStillTheSave() {
    std::string what;
    // Swapping the connection inside a transaction would lose its depth count and the values not
    // yet committed, so the check waits until the depth is back to 0. Connections that are not
    // saving have no file to compare.
    if (impl_->condition != SaveCondition::Saving || impl_->transaction_depth > 0 ||
        impl_->StillAt(path_, what)) {
        return;
    }
    SaveOpening::Opened opened = SaveOpening::Replacement(path_, *impl_, what);
    opened.connection->condition = opened.condition;
    opened.connection->problem = SaveFiles::OneLine(std::move(opened.problem));
    if (!opened.connection->problem.empty()) {
        Log::Error(opened.connection->problem);
    }
    // The old connection has to live until here because Replacement is handed a reference to it.
    // Statements and pointers taken from it are invalid afterwards.
    impl_ = std::move(opened.connection);
}

// Hands back a store even when the save was refused or cannot be kept, so callers must look at
// Condition(). An empty path or kMemoryPath gives a fresh database in memory.
std::unique_ptr<PreferencesStore> PreferencesStore::Open(const fs::path& path) {
    SaveOpening::Opened opened =
        path.empty() || path == kMemoryPath
            ? SaveOpening::Opened{StoreConnection::FreshInMemory(), SaveCondition::InMemory, {}}
            : SaveOpening::OpenSave(path);
    opened.connection->condition = opened.condition;
    opened.connection->problem = SaveFiles::OneLine(std::move(opened.problem));
    if (opened.condition == SaveCondition::Saving && !opened.connection->Watch(path)) {
        opened.connection->condition = SaveCondition::NotSaving;
        opened.connection->problem =
            "the save " + SaveFiles::Named(path) + " went as it was opened";
    }
    // A refusal is the caller's to report: the game stops on it.
    if (!opened.connection->problem.empty() && opened.condition != SaveCondition::Refused) {
        Log::Error(opened.connection->problem);
    }
    return std::unique_ptr<PreferencesStore>(
        new PreferencesStore(path, std::move(opened.connection)));
}

// The fallback is made on the first call that finds nothing installed and lives until the program
// ends. Values written to it are not carried over to a store installed later.
PreferencesStore& PreferencesStore::Active() {
    if (installed_store != nullptr) {
        return *installed_store;
    }
    static const std::unique_ptr<PreferencesStore> fallback = Open(kMemoryPath);
    return *fallback;
}

// Takes no ownership: the caller keeps the store alive, and null uninstalls it.
void PreferencesStore::SetActive(PreferencesStore* store) {
    installed_store = store;
}

fs::path PreferencesStore::DataFolder() {
    return SaveFiles::DataFolder();
}

fs::path PreferencesStore::DefaultPath() {
    return SaveFiles::DefaultPath();
}

SaveCondition PreferencesStore::Condition() const {
    return impl_->condition;
}

// A store in memory counts as saving; a failing write turns the answer to false until a write
// works again.
bool PreferencesStore::SavesProgress() const {
    return (impl_->condition == SaveCondition::Saving ||
            impl_->condition == SaveCondition::InMemory) &&
           !impl_->writes_failing;
}

const std::string& PreferencesStore::Problem() const {
    return impl_->problem;
}

// The first reason stays: once the condition is NotSaving, later calls change nothing and log
// nothing.
void PreferencesStore::MarkNotKept(std::string_view why) {
    if (impl_->condition == SaveCondition::NotSaving) {
        return;
    }
    impl_->condition = SaveCondition::NotSaving;
    impl_->problem = SaveFiles::OneLine(
        std::string(why) + "; this run plays in memory and progress will not be saved");
    Log::Warning(impl_->problem);
}

// The depth grows even when BEGIN fails, so each call needs its EndTransaction. With two nested
// calls, BEGIN runs as the depth goes from 0 to 1 and COMMIT as it returns from 1 to 0. IMMEDIATE
// takes the write lock here, so a busy database shows now and not at the first write.
void PreferencesStore::BeginTransaction() {
    if (impl_->transaction_depth++ > 0) {
        return;
    }
    impl_->transaction_open = impl_->Exec("BEGIN IMMEDIATE");
    if (!impl_->transaction_open) {
        impl_->WriteFailed("cannot begin saving an action to " + SaveFiles::Named(impl_->name) +
                           ": " + sqlite3_errmsg(impl_->db) + "; its values are saved one by one");
    }
}

void PreferencesStore::EndTransaction() {
    // When BEGIN failed, SQLite committed each write by itself, so there is nothing to commit or
    // roll back.
    if (--impl_->transaction_depth > 0 || !impl_->transaction_open) {
        return;
    }
    impl_->transaction_open = false;
    // One failed write drops the whole action, so half of it is never stored. The exchange also
    // clears the flag for the next action.
    if (std::exchange(impl_->action_failed, false)) {
        impl_->Exec("ROLLBACK");
        return;
    }
    if (impl_->Exec("COMMIT")) {
        impl_->WriteSaved();
        // Writes inside the transaction skipped this check, so it is made once here, after the
        // depth has reached 0.
        CheckStillTheSave();
        return;
    }
    // Copied before ROLLBACK, since the next call on the database replaces SQLite's message.
    const std::string error = sqlite3_errmsg(impl_->db);
    impl_->Exec("ROLLBACK");
    impl_->WriteFailed("cannot save an action to " + SaveFiles::Named(impl_->name) + ": " + error);
}

// Clamps instead of wrapping: a stored 3000000000 reads as 2147483647.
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
    // A read that works ends a run of failures, even when it finds no value.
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
    // Converting a double outside float's range is undefined in C++, so 1e39 becomes infinity and
    // -1e39 minus infinity. A stored infinity takes this path too and keeps its sign.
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
    // The length comes from SQLite, so zero bytes inside the text survive. A null pointer here
    // means a stored empty value, which gives an empty string and not the default.
    return text != nullptr ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

// Ignores the stored type, so it can be true for a key on which GetInt still returns its default.
// A failed read is reported and counts as absent.
bool PreferencesStore::HasKey(std::string_view key) const {
    StatementUse use(impl_->select);
    int code = StoreConnection::BindText(impl_->select, 1, key);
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
    // Both widths share one stored type, so a key written here can be read by GetInt64 as well.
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
        return StoreConnection::BindText(statement, index, value);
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
    // Finalizing null does nothing, so a failed prepare needs no special case. Copying is deleted
    // because two owners would finalize the same statement twice.
    ~OneStatement() { sqlite3_finalize(statement_); }
    OneStatement(const OneStatement&) = delete;
    OneStatement& operator=(const OneStatement&) = delete;

    sqlite3_stmt* Get() const { return statement_; }
    int Code() const { return code_; }
    // Steps at most once: after an error or a first row, code_ is no longer SQLITE_OK and later
    // calls just return it.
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

// A missing table, a missing key and a failed read all give an empty vector, without a log line.
std::vector<std::uint8_t> PreferencesStore::GetBlob(std::string_view key) const {
    OneStatement select(impl_->db, "SELECT value FROM blobs WHERE key = ?1");
    if (select.Code() != SQLITE_OK ||
        StoreConnection::BindText(select.Get(), 1, key) != SQLITE_OK ||
        select.Step() != SQLITE_ROW) {
        return {};
    }
    // These bytes belong to the statement and go when select is finalized, so they are copied into
    // the result.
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
        code = StoreConnection::BindText(upsert.Get(), 1, key);
    }
    if (code == SQLITE_OK) {
        // SQLITE_STATIC makes SQLite use the caller's bytes without copying them. They outlast the
        // statement, which is finalized when this function returns.
        code = sqlite3_bind_blob64(upsert.Get(), 2, value.data(), value.size(), SQLITE_STATIC);
    }
    if (code == SQLITE_OK) {
        code = upsert.Step();
    }
    // An INSERT yields no rows, so success is SQLITE_DONE. Clearing the flag lets SavesProgress()
    // be true again and the next failure be logged.
    if (code == SQLITE_DONE) {
        impl_->writes_failing = false;
        return;
    }
    if (!impl_->writes_failing) {
        Log::Error("cannot save " + StoreConnection::Quoted(key) + " to " + impl_->name + ": " +
                   sqlite3_errstr(code) + " (further failed saves are not logged until one works)");
    }
    impl_->writes_failing = true;
}

// Without the table the prepare fails and there is nothing to delete; a key with no row deletes
// nothing.
void PreferencesStore::RemoveBlob(std::string_view key) {
    OneStatement remove(impl_->db, "DELETE FROM blobs WHERE key = ?1");
    if (remove.Code() == SQLITE_OK &&
        StoreConnection::BindText(remove.Get(), 1, key) == SQLITE_OK) {
        remove.Step();
    }
}

}  // namespace engine
