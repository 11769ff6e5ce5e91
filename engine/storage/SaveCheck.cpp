#include "engine/storage/SaveCheck.h"

#include <sqlite3.h>

#include <fstream>

#include "engine/storage/SaveFiles.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// How the database keeps the store's table in its schema.
constexpr std::string_view kStoredTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

}  // namespace

SaveCheck SaveCheck::FromError(sqlite3* db, int code) {
    const int primary = code & 0xff;
    const bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
    const char* message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return {damaged ? Verdict::Damaged : Verdict::Unavailable, message};
}

// Single-row pragma or query whose first column is text; empty when there is no row.
int SaveCheck::QueryText(sqlite3* db, const char* sql, std::string& result) {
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
SaveCheck SaveCheck::Schema(sqlite3* db, bool& empty) {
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
SaveCheck SaveCheck::Integrity(sqlite3* db) {
    std::string result;
    if (const int code = QueryText(db, "PRAGMA quick_check(1)", result); code != SQLITE_OK) {
        SaveCheck check = FromError(db, code);
        check.holds_table = true;
        return check;
    }
    if (result != "ok") {
        return {Verdict::Damaged, "integrity check: " + SaveFiles::OneLine(result), true};
    }
    return {};
}

// Whether the store's statements fit the table the database holds; preparing writes nothing.
bool SaveCheck::PreparesOn(sqlite3* db) {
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
int SaveCheck::OpenUntouched(const fs::path& path, sqlite3** db) {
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

// Whether a database too damaged to read its schema still has the store's table in it: the
// schema's text lies on the file's first pages, as the game wrote it.
bool SaveCheck::HoldsStoreTable(const fs::path& path) {
    constexpr std::size_t kSchemaBytes = 64 * 1024;
    std::ifstream file(path, std::ios::binary);
    std::string start(kSchemaBytes, '\0');
    file.read(start.data(), static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<std::size_t>(file.gcount()));
    return start.find(kStoredTable) != std::string::npos;
}

// Whether a database that is not in the game's own folder is a save: it must hold the store's
// table, or nothing at all yet.
SaveCheck SaveCheck::Peek(const fs::path& path) {
    sqlite3* db = nullptr;
    SaveCheck check;
    if (const int code = OpenUntouched(path, &db); code != SQLITE_OK) {
        check = FromError(db, code);
    } else {
        bool empty = true;
        check = Schema(db, empty);
        if (check.verdict == Verdict::Ready && !empty && !PreparesOn(db)) {
            check = {Verdict::NotASave, "its preferences table is not the game's"};
        }
    }
    sqlite3_close(db);
    return check;
}

// Whether a file holds the store's table, every page of it sound.
bool SaveCheck::SoundSave(const fs::path& path) {
    sqlite3* db = nullptr;
    bool empty = true;
    const bool sound = OpenUntouched(path, &db) == SQLITE_OK &&
                       Schema(db, empty).verdict == Verdict::Ready && !empty &&
                       Integrity(db).verdict == Verdict::Ready;
    sqlite3_close(db);
    return sound;
}

}  // namespace engine
