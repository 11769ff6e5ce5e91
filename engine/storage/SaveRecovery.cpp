/*
 * Recovers preference rows from a damaged SQLite save in two passes that build up one row list.
 * ReadableRows asks SQLite for whatever its table can still return; AddRowsFromPages then decodes
 * the raw bytes of the database and its write-ahead log, going from page to cell to record. Both
 * keep the first row met for a key, so the order of the sources decides which value wins: rows
 * passed in, then the log from its newest frame back, then the database file. Input that does not
 * parse is skipped piece by piece, so one bad cell does not stop the rest.
 */
#include "engine/storage/SaveRecovery.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

namespace engine {
namespace {

// Both passes drop rows whose type is outside 0 to 2. This also weeds out stray bytes that happen
// to parse as a record.
bool KnownType(int type) {
    return type >= 0 && type <= 2;
}

// Column types are checked before the values are fetched, because SQLite's accessors convert
// silently: a NULL key would read as empty and a text type as a number.
std::optional<SaveRecovery::Row> RowFromStatement(sqlite3_stmt* statement) {
    if (sqlite3_column_type(statement, 0) != SQLITE_TEXT ||
        sqlite3_column_type(statement, 1) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    SaveRecovery::Row row;
    // SQLite returns a null pointer for a zero-length blob, hence the empty literal below. Taking
    // the length from SQLite keeps keys that contain NUL bytes whole.
    const auto* key = static_cast<const char*>(sqlite3_column_blob(statement, 0));
    row.key.assign(key != nullptr ? key : "",
                   static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    row.type = sqlite3_column_int(statement, 1);
    if (!KnownType(row.type)) {
        return std::nullopt;
    }
    switch (sqlite3_column_type(statement, 2)) {
        case SQLITE_INTEGER:
            row.kind = SaveRecovery::Row::Kind::Integer;
            row.integer = sqlite3_column_int64(statement, 2);
            break;
        case SQLITE_FLOAT:
            row.kind = SaveRecovery::Row::Kind::Real;
            row.real = sqlite3_column_double(statement, 2);
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            row.kind = sqlite3_column_type(statement, 2) == SQLITE_TEXT
                           ? SaveRecovery::Row::Kind::Text
                           : SaveRecovery::Row::Kind::Blob;
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, 2));
            row.bytes.assign(bytes != nullptr ? bytes : "",
                             static_cast<std::size_t>(sqlite3_column_bytes(statement, 2)));
            break;
        }
        // A NULL value leaves the kind at Null, and the row is still returned.
        default:
            break;
    }
    return row;
}

// The loop ends on the normal end of the rows and on a read error alike, and keeps what was read
// before it. The set is shared between calls, so a second walk adds only new keys.
void WalkTable(sqlite3* db, const char* sql, std::vector<SaveRecovery::Row>& rows,
               std::set<std::string>& seen) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            // The row is tested first, so a malformed one does not claim its key and a good row
            // for that key can still be taken later.
            if (std::optional<SaveRecovery::Row> row = RowFromStatement(statement);
                row && seen.insert(row->key).second) {
                rows.push_back(std::move(*row));
            }
        }
    }
    // If the prepare failed the statement is null, which SQLite accepts here as a no-op.
    sqlite3_finalize(statement);
}

// Reading of the database file format: big-endian numbers, variable-length integers and
// records, each read checked against the end of its page.
class PageReader {
  public:
    PageReader(const unsigned char* begin, const unsigned char* end) : at_(begin), end_(end) {}

    // Each byte gives seven bits, highest first, and its top bit says that another follows; the
    // ninth byte gives all eight, making 64. For example 0x81 0x00 is (1 << 7) | 0 = 128. False
    // means the bytes ran out before the number ended.
    bool Varint(std::uint64_t& value) {
        value = 0;
        for (int i = 0; i < 9; ++i) {
            if (at_ >= end_) {
                return false;
            }
            const unsigned char byte = *at_++;
            if (i == 8) {
                value = (value << 8) | byte;
                return true;
            }
            value = (value << 7) | (byte & 0x7f);
            if ((byte & 0x80) == 0) {
                return true;
            }
        }
        return true;
    }

    const unsigned char* Here() const { return at_; }

  private:
    const unsigned char* at_;
    const unsigned char* end_;
};

// Reads a signed number of 1 to 8 bytes. Starting from all ones when the top bit is set extends
// the sign: the single byte 0xFF gives -1, while 0x01 0x2C gives 300. With eight bytes the
// starting value is shifted out completely.
std::int64_t BigEndian(const unsigned char* bytes, int count) {
    std::uint64_t value = (bytes[0] & 0x80) != 0 ? ~std::uint64_t{0} : 0;
    for (int i = 0; i < count; ++i) {
        value = (value << 8) | bytes[i];
    }
    return static_cast<std::int64_t>(value);
}

// Size in bytes of a record field of the given serial type.
std::uint64_t FieldSize(std::uint64_t serial) {
    // Serial types 8 and 9 are the constants 0 and 1 and take no bytes. From 12 on, even numbers
    // are blobs and odd ones text, and the integer division serves both: 16 and 17 each mean two
    // bytes.
    static constexpr int kIntegerSizes[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
    if (serial < 10) {
        return static_cast<std::uint64_t>(kIntegerSizes[serial]);
    }
    return serial >= 12 ? (serial - 12) / 2 : 0;
}

// A record of three fields (key, type, value) as the preferences table stores them.
std::optional<SaveRecovery::Row> RowFromRecord(const unsigned char* begin,
                                               const unsigned char* end) {
    PageReader header(begin, end);
    std::uint64_t header_size = 0;
    if (!header.Varint(header_size) || header_size > static_cast<std::uint64_t>(end - begin)) {
        return std::nullopt;
    }
    // The header size counts its own bytes, so it is measured from the start of the record. For
    // example the header 04 13 08 01 followed by "vol" and 0x32 is a three-byte text key (0x13 is
    // 19, and (19 - 12) / 2 = 3), type 0 and the integer 50.
    const unsigned char* header_end = begin + header_size;
    std::uint64_t serials[3];
    for (std::uint64_t& serial : serials) {
        // Serial types 10 and 11 are reserved by SQLite and do not occur in a well-formed file.
        if (header.Here() >= header_end || !header.Varint(serial) || serial == 10 || serial == 11) {
            return std::nullopt;
        }
    }
    // The header must end exactly after the third field, and the key must be text, which means an
    // odd serial type from 13 up; 13 itself is an empty key.
    if (header.Here() != header_end || serials[0] < 13 || serials[0] % 2 == 0) {
        return std::nullopt;
    }
    const unsigned char* field = header_end;
    std::uint64_t size = FieldSize(serials[0]);
    if (size > static_cast<std::uint64_t>(end - field)) {
        return std::nullopt;
    }
    SaveRecovery::Row row;
    row.key.assign(reinterpret_cast<const char*>(field), size);
    field += size;
    // Types 0 and 1 may be stored in the header alone, so the field pointer does not move for
    // them.
    if (serials[1] == 8 || serials[1] == 9) {
        row.type = static_cast<int>(serials[1] - 8);
    } else if (serials[1] >= 1 && serials[1] <= 6 &&
               FieldSize(serials[1]) <= static_cast<std::uint64_t>(end - field)) {
        row.type = static_cast<int>(BigEndian(field, static_cast<int>(FieldSize(serials[1]))));
        field += FieldSize(serials[1]);
    } else {
        return std::nullopt;
    }
    if (!KnownType(row.type)) {
        return std::nullopt;
    }
    const std::uint64_t value = serials[2];
    size = FieldSize(value);
    if (size > static_cast<std::uint64_t>(end - field)) {
        return std::nullopt;
    }
    // A serial type of 0 is NULL: it matches no branch and leaves the kind at Null.
    if (value == 8 || value == 9) {
        row.kind = SaveRecovery::Row::Kind::Integer;
        row.integer = static_cast<std::int64_t>(value - 8);
    } else if (value >= 1 && value <= 6) {
        row.kind = SaveRecovery::Row::Kind::Integer;
        row.integer = BigEndian(field, static_cast<int>(size));
    } else if (value == 7) {
        row.kind = SaveRecovery::Row::Kind::Real;
        // FieldSize gave 8 for this serial type and the room was checked above, so eight bytes can
        // be read. The copy keeps the bit pattern instead of converting the number.
        const std::uint64_t bits = static_cast<std::uint64_t>(BigEndian(field, 8));
        static_assert(sizeof(double) == sizeof bits);
        std::memcpy(&row.real, &bits, sizeof bits);
    } else if (value >= 12) {
        row.kind = value % 2 == 1 ? SaveRecovery::Row::Kind::Text : SaveRecovery::Row::Kind::Blob;
        row.bytes.assign(reinterpret_cast<const char*>(field), size);
    }
    return row;
}

// Page types that hold rows: the leaves of a table, and every page of a table without row ids
// (an index b-tree, whose inner pages hold rows too).
constexpr unsigned char kIndexInner = 0x02;
constexpr unsigned char kIndexLeaf = 0x0a;
constexpr unsigned char kTableLeaf = 0x0d;

// The rows of one page; cells that spill onto overflow pages are left out.
void RowsOfPage(const unsigned char* page, std::size_t page_size, std::size_t header_at,
                std::size_t usable, std::vector<SaveRecovery::Row>& found) {
    const unsigned char type = page[header_at];
    // An inner page's header has four more bytes, for the number of its right-most child.
    const std::size_t header_size = type == kIndexInner ? 12 : 8;
    if ((type != kIndexInner && type != kIndexLeaf && type != kTableLeaf) ||
        header_at + header_size > page_size) {
        return;
    }
    const std::size_t cells = (std::size_t{page[header_at + 3]} << 8) | page[header_at + 4];
    // The largest payload SQLite keeps whole on a page of each kind. With 4096 usable bytes that
    // is 4061 on a table leaf and 4084 * 64 / 255 - 23 = 1002 on an index page.
    const std::size_t largest_local =
        type == kTableLeaf ? usable - 35 : (usable - 12) * 64 / 255 - 23;
    const std::size_t pointers = header_at + header_size;
    const unsigned char* end = page + page_size;
    // A damaged page may claim more cells than fit, so the walk also stops where the pointer array
    // would leave the page.
    for (std::size_t i = 0; i < cells && pointers + 2 * i + 2 <= page_size; ++i) {
        const unsigned char* pointer = page + pointers + 2 * i;
        // An inner cell starts with the number of its child page.
        const std::size_t offset =
            ((std::size_t{pointer[0]} << 8) | pointer[1]) + (type == kIndexInner ? 4 : 0);
        // Cell offsets count from the start of the page, even on the first page, whose own header
        // sits at 100. One that lands before the pointer array or past the page costs only its own
        // cell.
        if (offset < pointers || offset >= page_size) {
            continue;
        }
        PageReader cell(page + offset, end);
        std::uint64_t payload = 0;
        std::uint64_t rowid = 0;
        // The row id exists only in table leaves and is read just to step over it. The order
        // matters: payload size, row id, then the record.
        if (!cell.Varint(payload) || (type == kTableLeaf && !cell.Varint(rowid)) ||
            payload > largest_local || payload > static_cast<std::uint64_t>(end - cell.Here())) {
            continue;
        }
        if (std::optional<SaveRecovery::Row> row =
                RowFromRecord(cell.Here(), cell.Here() + payload)) {
            found.push_back(std::move(*row));
        }
    }
}

using Bytes = std::vector<unsigned char>;

// A file that cannot be opened gives no bytes, so a save without a log is handled as one with an
// empty log.
Bytes ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::uint32_t BigEndian32(const unsigned char* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

// The write-ahead log: a header, then frames of a header and one page each.
constexpr std::size_t kLogHeader = 32;
constexpr std::size_t kFrameHeader = 24;

// Returns 0 when the log cannot be used. The lowest bit of the magic number only selects the
// checksum's byte order, so it is masked out. The size must be a power of two: 4096 & 4095 is 0,
// 5000 & 4999 is not.
std::size_t LogPageSize(const Bytes& log) {
    if (log.size() < kLogHeader || (BigEndian32(log.data()) & ~std::uint32_t{1}) != 0x377f0682) {
        return 0;
    }
    const std::size_t size = BigEndian32(log.data() + 8);
    return size >= 512 && size <= 65536 && (size & (size - 1)) == 0 ? size : 0;
}

// The pages of the log's committed transactions, oldest first: frames of the log's current
// generation (its salts) up to the last one that ends a transaction. The frames after it belong
// to a transaction that never finished, whose rows must not come back.
std::vector<const unsigned char*> CommittedFrames(const Bytes& log, std::size_t page_size) {
    // The pointers lead into the log's own buffer, so it must outlive them. Each frame's header
    // can still be reached just before its page.
    std::vector<const unsigned char*> frames;
    if (LogPageSize(log) != page_size) {
        return frames;
    }
    std::size_t committed = 0;
    for (std::size_t at = kLogHeader; at + kFrameHeader + page_size <= log.size();
         at += kFrameHeader + page_size) {
        const unsigned char* header = log.data() + at;
        // SQLite reuses the log from its start with new salts, so the first frame with other salts
        // is left over from an earlier use.
        if (std::memcmp(header + 8, log.data() + 16, 8) != 0) {
            break;
        }
        frames.push_back(header + kFrameHeader);
        // This field is nonzero only in a frame that ends a transaction. With such marks on the
        // second and fourth of five frames, the first four are kept.
        if (BigEndian32(header + 4) != 0) {
            committed = frames.size();
        }
    }
    frames.resize(committed);
    return frames;
}

}  // namespace

// Returns SQLite's result code. SQLITE_STATIC makes SQLite use the row's bytes without copying
// them, so the row must stay alive and unchanged until the statement has run and is rebound or
// finalized.
int SaveRecovery::Row::BindValue(sqlite3_stmt* statement, int index) const {
    switch (kind) {
        case Kind::Integer:
            return sqlite3_bind_int64(statement, index, integer);
        case Kind::Real:
            return sqlite3_bind_double(statement, index, real);
        case Kind::Text:
            return sqlite3_bind_text(statement, index, bytes.data(), static_cast<int>(bytes.size()),
                                     SQLITE_STATIC);
        case Kind::Blob:
            return sqlite3_bind_blob(statement, index, bytes.data(), static_cast<int>(bytes.size()),
                                     SQLITE_STATIC);
        case Kind::Null:
            break;
    }
    return sqlite3_bind_null(statement, index);
}

std::vector<SaveRecovery::Row> SaveRecovery::ReadableRows(sqlite3* db) {
    std::vector<SaveRecovery::Row> rows;
    if (db == nullptr) {
        return rows;
    }
    std::set<std::string> seen;
    // A walk stops at the first page it cannot read. With keys a to f and damage at c, this one
    // yields a and b and the next f, e and d; on a whole table the second adds nothing. The result
    // is therefore not sorted by key.
    WalkTable(db, "SELECT key, type, value FROM prefs ORDER BY key", rows, seen);
    WalkTable(db, "SELECT key, type, value FROM prefs ORDER BY key DESC", rows, seen);
    return rows;
}

void SaveRecovery::AddRowsFromPages(const std::filesystem::path& path, std::vector<Row>& rows) {
    const Bytes file = ReadWhole(path);
    const Bytes log = ReadWhole(path.string() + "-wal");
    // A damaged header may give any size; the game's saves use SQLite's default.
    std::size_t page_size = 4096;
    // The log's page size comes first because its frames can only be split with the size they were
    // written with.
    if (const std::size_t in_log = LogPageSize(log); in_log != 0) {
        page_size = in_log;
    } else if (file.size() >= 100) {
        const std::size_t in_header = (std::size_t{file[16]} << 8) | file[17];
        // 65536 does not fit in the two-byte field, so the format stores it as 1.
        page_size = in_header == 1 ? 65536 : in_header;
        if (page_size < 512 || (page_size & (page_size - 1)) != 0) {
            page_size = 4096;
        }
    }
    const std::size_t reserved = file.size() >= 100 ? file[20] : 0;
    // Each page may reserve bytes at its end. The cap keeps at least 480 usable, so the
    // subtractions in RowsOfPage cannot wrap: a page of 512 with 255 reserved counts as 480.
    const std::size_t usable = page_size - std::min<std::size_t>(reserved, page_size - 480);
    std::set<std::string> seen;
    // Rows already recovered keep their values, whatever the pages hold for the same keys.
    for (const SaveRecovery::Row& row : rows) {
        seen.insert(row.key);
    }
    // The log's committed pages are newer than the file's, and its later frames newer than its
    // earlier ones: the first row found for a key is its newest.
    std::vector<SaveRecovery::Row> found;
    const std::vector<const unsigned char*> frames = CommittedFrames(log, page_size);
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame) {
        // A frame header starts with its page number. Page 1 carries the 100-byte database header
        // before its own.
        const bool first_page = BigEndian32(*frame - kFrameHeader) == 1;
        RowsOfPage(*frame, page_size, first_page ? 100 : 0, usable, found);
    }
    // Every whole page is tried, whether or not the tree still leads to it; RowsOfPage turns away
    // other page types.
    for (std::size_t start = 0; start + page_size <= file.size(); start += page_size) {
        RowsOfPage(file.data() + start, page_size, start == 0 ? 100 : 0, usable, found);
    }
    for (SaveRecovery::Row& row : found) {
        if (seen.insert(row.key).second) {
            rows.push_back(std::move(row));
        }
    }
}

}  // namespace engine
