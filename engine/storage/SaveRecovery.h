#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Reads back what a damaged save still holds, row by row, without trusting its structure.
class SaveRecovery {
  public:
    SaveRecovery() = delete;

    // One row of the preferences table.
    struct Row {
        enum class Kind { Null, Integer, Real, Text, Blob };

        std::string key;
        int type = 0;
        Kind kind = Kind::Null;
        std::int64_t integer = 0;
        double real = 0.0;
        std::string bytes;

        int BindValue(sqlite3_stmt* statement, int index) const;
    };

    // The rows that the database can still hand out through its own table, walked from both ends
    // so that one damaged page costs only its own rows. `db` may be null (nothing readable).
    static std::vector<Row> ReadableRows(sqlite3* db);

    // Adds the rows found on the pages of the file at `path`, and on the committed pages of its
    // write-ahead log beside it, whose keys are not in `rows` yet: a damaged page hides whole
    // ranges of others from the table walk, though they are whole.
    static void AddRowsFromPages(const std::filesystem::path& path, std::vector<Row>& rows);
};

}  // namespace engine
