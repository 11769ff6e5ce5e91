#pragma once

#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;

namespace engine {

// What a database holds, told without writing to it: the verdict the opening of a save acts on.
struct SaveCheck {
    // Ready: the file is a sound save (or a new one). NotASave: a database of something else.
    // Damaged: a save, or a file whose kind cannot be told, that cannot be read whole.
    // Unavailable: the file cannot be used now, though nothing says it is damaged.
    enum class Verdict { Ready, NotASave, Damaged, Unavailable };

    Verdict verdict = Verdict::Ready;
    std::string reason;
    // For Damaged: the store's table was found, so the file is a save of the game.
    bool holds_table = false;

    // The store's table and its statements.
    static constexpr const char* kCreateTable =
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
        "value) WITHOUT ROWID";
    static constexpr const char* kSelect = "SELECT type, value FROM prefs WHERE key = ?1";
    static constexpr const char* kUpsert =
        "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
        "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";

    static SaveCheck FromError(sqlite3* db, int code);
    // Nothing yet, the store's table (with perhaps more of a newer version), or something else.
    static SaveCheck Schema(sqlite3* db, bool& empty);
    // Every page's structure, read without writing anything.
    static SaveCheck Integrity(sqlite3* db);
    // A database outside the game's own folder is a save when it holds the store's table, or
    // nothing at all yet.
    static SaveCheck Peek(const std::filesystem::path& path);
    // Whether a database too damaged to read its schema still has the store's table in it.
    static bool HoldsStoreTable(const std::filesystem::path& path);
    // Whether a file holds the store's table, every page of it sound.
    static bool SoundSave(const std::filesystem::path& path);

    // Opens a file for reading only: no journal is read and no lock is taken.
    static int OpenUntouched(const std::filesystem::path& path, sqlite3** db);
    // Single-row pragma or query whose first column is text; empty when there is no row.
    static int QueryText(sqlite3* db, const char* sql, std::string& result);

  private:
    static bool PreparesOn(sqlite3* db);
};

}  // namespace engine
