#include "engine/storage/SaveFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const char* const kJournals[] = {"-wal", "-shm", "-journal"};

}  // namespace

std::string SaveFiles::Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A path as a message names it: a long one is cut in the middle, keeping its start and the
// file's own name, so that an odd path cannot flood the log.
std::string SaveFiles::Named(const fs::path& path) {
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

fs::path SaveFiles::WithSuffix(const fs::path& path, std::string_view suffix) {
    return fs::path(path.string() + std::string(suffix));
}

// The log keeps one line per event.
std::string SaveFiles::OneLine(std::string text) {
    for (std::size_t at; (at = text.find('\n')) != std::string::npos;) {
        text.replace(at, 1, "; ");
    }
    return text;
}

SaveFiles::FileKind SaveFiles::Inspect(const fs::path& path, std::string& why) {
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

bool SaveFiles::InsideFolder(const fs::path& path, const fs::path& folder) {
    std::error_code ec;
    const fs::path file = fs::weakly_canonical(fs::absolute(path, ec), ec);
    const fs::path own = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    if (ec || own.empty()) {
        return false;
    }
    const auto [mismatch, unused] = std::mismatch(own.begin(), own.end(), file.begin(), file.end());
    return mismatch == own.end() && file != own;
}

// Copies a file through a temporary name, so a kill leaves either the whole copy or none.
bool SaveFiles::CopyWhole(const fs::path& from, const fs::path& to, std::string& error) {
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

fs::path SaveFiles::FreeAsideName(const fs::path& path) {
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
bool SaveFiles::CopyAside(const fs::path& path, fs::path& aside, std::string& error) {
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

void SaveFiles::RemoveJournals(const fs::path& path) {
    std::error_code ec;
    for (const char* journal : kJournals) {
        fs::remove(WithSuffix(path, journal), ec);
    }
}

// The last steps of starting afresh: the damaged save copied aside (unless that was done), its
// journals removed, so that none is taken for the fresh save's own, then the fresh save moved
// into its place in one rename.
bool SaveFiles::PutFreshInPlace(const fs::path& path, bool copied, fs::path& aside,
                                std::string& error) {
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

// A write-ahead log with no save beside it is what an older version of the game left when it
// was killed while setting a damaged save aside. A new save must not take it for its own.
void SaveFiles::KeepOrphanedLog(const fs::path& path) {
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

fs::path SaveFiles::DataFolder() {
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

fs::path SaveFiles::DefaultPath() {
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

}  // namespace engine
