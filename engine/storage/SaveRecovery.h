#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// One row of the preferences table read back from a damaged save.
struct RecoveredRow {
    enum class Kind { Null, Integer, Real, Text, Blob };

    std::string key;
    int type = 0;
    Kind kind = Kind::Null;
    std::int64_t integer = 0;
    double real = 0.0;
    std::string bytes;

    int BindValue(sqlite3_stmt* statement, int index) const;
};

// The rows that the database can still hand out through its own table, walked from both ends so
// that one damaged page costs only its own rows. `db` may be null (nothing readable).
std::vector<RecoveredRow> ReadableRows(sqlite3* db);

// Adds the rows found on the pages of the file at `path`, and on the committed pages of its
// write-ahead log beside it, whose keys are not in `rows` yet: a damaged page hides whole ranges
// of others from the table walk, though they are whole.
void AddRowsFromPages(const std::filesystem::path& path, std::vector<RecoveredRow>& rows);

}  // namespace engine
