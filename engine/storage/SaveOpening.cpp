/*
 * Turns a save's path into a connection to play on, the condition it is in and a line saying what
 * went wrong, empty when progress is saved. OpenSave inspects the file first, takes the lock,
 * finishes any interrupted fresh start and only then lets OpenLocked open the file for writing.
 * Damage leads to StartAfresh, which builds a new save beside the old one before swapping them.
 * Replacement serves a running game whose file has gone. Failures end in a memory-backed
 * connection, so the game can go on either way.
 */
#include "engine/storage/SaveOpening.h"

#include <sqlite3.h>

#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/SaveFiles.h"

namespace engine {

namespace fs = std::filesystem;

SaveOpening::Opened SaveOpening::Refused(const fs::path& path, const std::string& why) {
    return {StoreConnection::FreshInMemory(), SaveCondition::Refused,
            SaveFiles::Named(path) + " " + why + "; it was left untouched"};
}

SaveOpening::Opened SaveOpening::NotSaving(ConnectionPtr impl, const std::string& why) {
    return {std::move(impl), SaveCondition::NotSaving,
            why + "; this run plays in memory and progress will not be saved"};
}

// Looks at the file before anything is written to it or beside it, then takes the save's lock.
SaveOpening::Opened SaveOpening::OpenSave(const fs::path& path) {
    // The folder decides what a strange file means: outside the game's folder it is refused,
    // inside it is handled as a damaged save.
    const bool own_folder = SaveFiles::InsideFolder(path, SaveFiles::DataFolder());
    std::string why;
    const SaveFiles::FileKind kind = SaveFiles::Inspect(path, why);
    if (kind == SaveFiles::FileKind::NotAFile) {
        return Refused(path, "is not a file, so it cannot be a save");
    }
    if (kind == SaveFiles::FileKind::Unreadable) {
        return NotSaving(StoreConnection::FreshInMemory(), "cannot read the save " +
                                                               SaveFiles::Named(path) + " (" + why +
                                                               "); it is kept as it is");
    }
    // Inside the game's own folder such a file passes on to OpenLocked, which calls it damaged
    // without opening it.
    if (kind == SaveFiles::FileKind::NoHeader && !own_folder) {
        return Refused(path, "is not a save of this game");
    }
    if (kind == SaveFiles::FileKind::Database && !own_folder) {
        // This look comes before the lock because even a lock file should not appear beside a
        // stranger's database. A damaged file is refused only if the table's text is not found
        // near its start either; an Unavailable verdict passes on to the real opening.
        if (const SaveCheck peek = SaveCheck::Peek(path);
            peek.verdict == SaveCheck::Verdict::NotASave ||
            (peek.verdict == SaveCheck::Verdict::Damaged && !SaveCheck::HoldsStoreTable(path))) {
            return Refused(path, "is not a save of this game (" + peek.reason + ")");
        }
    }
    std::error_code ec;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
        if (ec) {
            return NotSaving(StoreConnection::FreshInMemory(),
                             "cannot create the folder " + SaveFiles::Named(path.parent_path()) +
                                 ": " + ec.message());
        }
    }
    // The lock is a member of the connection, so whoever ends up owning the connection owns the
    // lock too.
    auto impl = std::make_unique<StoreConnection>();
    switch (impl->lock.Take(path, why)) {
        case SaveLock::Result::Held:
            break;
        case SaveLock::Result::Busy:
            return NotSaving(
                StoreConnection::SnapshotInMemory(path),
                "another running copy of the game is using the save " + SaveFiles::Named(path));
        case SaveLock::Result::Unavailable:
            return NotSaving(StoreConnection::SnapshotInMemory(path), why);
    }
    // Needs the lock held, since it removes and renames files another copy could be building. It
    // may also put a file at the path, so the kind found earlier is stale and the path is
    // inspected again.
    FinishFreshSave(path);
    const SaveFiles::FileKind now = SaveFiles::Inspect(path, why);
    if (now == SaveFiles::FileKind::Absent) {
        SaveFiles::KeepOrphanedLog(path);
    }
    return OpenLocked(path, now == SaveFiles::FileKind::NoHeader, own_folder, std::move(impl));
}

SaveOpening::Opened SaveOpening::OpenLocked(const fs::path& path, bool no_header, bool own_folder,
                                            ConnectionPtr impl) {
    SaveCheck first;
    if (no_header) {
        first = {SaveCheck::Verdict::Damaged, "it does not start with a database header"};
    } else {
        first = impl->Start(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        // SQLite opens a write-protected file read-only even when asked for read and write, and
        // reports success. Without this check the first sign would be a failed write.
        if (first.verdict == SaveCheck::Verdict::Ready &&
            sqlite3_db_readonly(impl->db, "main") == 1) {
            impl->Close();
            return NotSaving(StoreConnection::SnapshotInMemory(path),
                             "the save " + SaveFiles::Named(path) + " is read-only");
        }
        if (first.verdict == SaveCheck::Verdict::Ready) {
            first = impl->Configure(true);
        }
    }
    switch (first.verdict) {
        case SaveCheck::Verdict::Ready:
            return {std::move(impl), SaveCondition::Saving, {}};
        case SaveCheck::Verdict::Unavailable:
            // A full disk: the progress is shown from what can still be read.
            impl->Close();
            return NotSaving(StoreConnection::SnapshotInMemory(path),
                             "cannot open the save " + SaveFiles::Named(path) + " (" +
                                 first.reason + "); it is kept as it is");
        case SaveCheck::Verdict::NotASave:
        case SaveCheck::Verdict::Damaged:
            break;
    }
    // The lock is held now and the file was opened for real, so this can find what the first look
    // missed. Outside the game's folder, damage alone is not enough to replace a file: something
    // must show that it held the store's table.
    if (!own_folder && (first.verdict == SaveCheck::Verdict::NotASave ||
                        !(first.holds_table || SaveCheck::HoldsStoreTable(path)))) {
        return Refused(path, "is not a save of this game (" + first.reason + ")");
    }
    return StartAfresh(path, first, std::move(impl));
}

// A damaged save: what can still be read goes into a fresh one. A database of something else in
// the game's folder is set aside whole; its rows are not the player's.
SaveOpening::Opened SaveOpening::StartAfresh(const fs::path& path, const SaveCheck& first,
                                             ConnectionPtr impl) {
    // Only a damaged save gives rows. For NotASave the list stays empty, so the fresh save starts
    // with nothing from the other database.
    const bool recover = first.verdict == SaveCheck::Verdict::Damaged;
    std::vector<SaveRecovery::Row> rows =
        recover ? SaveRecovery::ReadableRows(impl->db) : std::vector<SaveRecovery::Row>();
    // The rows reached through the connection are read before it closes; the second pass works
    // from the path and adds to the same list.
    impl->Close();
    if (recover) {
        SaveRecovery::AddRowsFromPages(path, rows);
    }
    const std::string damaged =
        "the save " + SaveFiles::Named(path) + " is damaged (" + first.reason + ")";
    // Used when the fresh save cannot be built, put in place or opened: the recovered rows still
    // go into memory, so the player sees them during this run.
    const auto in_memory = [&](const std::string& why) {
        ConnectionPtr memory = StoreConnection::FreshInMemory();
        memory->Insert(rows);
        return NotSaving(std::move(memory), damaged + why);
    };
    std::string error;
    // The fresh save is finished under its own name before the damaged one is touched, so a
    // failure here leaves the damaged file where it was.
    const int recovered = BuildFresh(path, rows, error);
    if (recovered < 0) {
        return in_memory("; a new one cannot be started (" + error + ")");
    }
    fs::path aside;
    if (!SaveFiles::PutFreshInPlace(path, false, aside, error)) {
        return in_memory(" and cannot be copied aside (" + error + ")");
    }
    const SaveCheck fresh = impl->Start(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (fresh.verdict != SaveCheck::Verdict::Ready ||
        impl->Configure(true).verdict != SaveCheck::Verdict::Ready) {
        impl->Close();
        return in_memory("; it was kept as " + SaveFiles::Named(aside) +
                         ", but the new one cannot be opened (" + fresh.reason + ")");
    }
    Log::Error("preferences file " + SaveFiles::Named(path) + " is damaged (" +
               SaveFiles::OneLine(first.reason) + "); kept it as " + SaveFiles::Named(aside) +
               " and started a fresh save" +
               (recover
                    ? " with the " + std::to_string(recovered) + " values that could still be read"
                    : std::string()));
    return {std::move(impl), SaveCondition::Saving, {}};
}

// Builds the fresh save beside the damaged one with the rows, in a rollback journal so that no
// journal is left beside it once it is closed; returns how many rows went in, or -1.
int SaveOpening::BuildFresh(const fs::path& path, const std::vector<SaveRecovery::Row>& rows,
                            std::string& error) {
    const fs::path building = SaveFiles::WithSuffix(path, SaveFiles::kFreshBuilding);
    std::error_code ec;
    // A leftover from an earlier attempt would otherwise be opened and its old rows mixed with
    // these.
    fs::remove(building, ec);
    StoreConnection fresh;
    SaveCheck check = fresh.Start(building, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (check.verdict == SaveCheck::Verdict::Ready) {
        check = fresh.Configure(false);
    }
    const int inserted = check.verdict == SaveCheck::Verdict::Ready ? fresh.Insert(rows) : -1;
    // Zero rows is a success and still gives an empty fresh save; only a negative count is a
    // failure. The message is fetched here because it belongs to the connection closed next.
    if (inserted < 0 && check.verdict == SaveCheck::Verdict::Ready) {
        check.reason = sqlite3_errmsg(fresh.db);
    }
    fresh.Close();
    if (inserted >= 0) {
        // This rename marks the save as complete. After a kill before it, only the partial name
        // exists and FinishFreshSave deletes it; after a kill just past it, FinishFreshSave finds
        // the complete one and carries on.
        fs::rename(building, SaveFiles::WithSuffix(path, SaveFiles::kFreshComplete), ec);
    }
    if (inserted < 0 || ec) {
        error = inserted < 0 ? check.reason : ec.message();
        fs::remove(building, ec);
        return -1;
    }
    return inserted;
}

// Called with the old connection still open, so its contents can be copied to memory first. That
// copy is both the source of the new file and what the run falls back on when a step fails.
SaveOpening::Opened SaveOpening::Replacement(const fs::path& path, StoreConnection& old,
                                             const std::string& what) {
    ConnectionPtr memory = StoreConnection::CopyInMemory(old);
    const std::string gone =
        "the save " + SaveFiles::Named(path) + " was " + what + " while the game ran";
    std::error_code ec;
    // An error counts as something being there: a new save is made only when the path is known to
    // be free.
    if (fs::exists(path, ec) || ec) {
        return NotSaving(std::move(memory), gone + "; it is left as it is");
    }
    // The lock goes with the old file; the fresh save takes its own.
    old.lock.Release();
    auto fresh = std::make_unique<StoreConnection>();
    std::string why;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
    }
    if (fresh->lock.Take(path, why) != SaveLock::Result::Held) {
        return NotSaving(std::move(memory), gone + "; a new one cannot be started (" + why + ")");
    }
    const fs::path building = SaveFiles::WithSuffix(path, SaveFiles::kFreshBuilding);
    fs::remove(building, ec);
    bool written = false;
    sqlite3* file = nullptr;
    if (sqlite3_open_v2(building.c_str(), &file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) == SQLITE_OK) {
        if (sqlite3_backup* backup = sqlite3_backup_init(file, "main", memory->db, "main")) {
            // A page count of -1 copies the whole database in one step, so SQLITE_DONE means
            // nothing was left out.
            written = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
            sqlite3_backup_finish(backup);
        }
    }
    // The close comes first in the condition so that it runs even when the copy failed; a failed
    // open can also leave a handle to close.
    written = sqlite3_close(file) == SQLITE_OK && written;
    if (written) {
        fs::rename(building, path, ec);
    }
    // The order matters: Start may create a file, so after a failed copy or rename it must not
    // run, or an empty save would appear at the path.
    if (!written || ec ||
        fresh->Start(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE).verdict !=
            SaveCheck::Verdict::Ready ||
        fresh->Configure(true).verdict != SaveCheck::Verdict::Ready || !fresh->Watch(path)) {
        fs::remove(building, ec);
        return NotSaving(std::move(memory), gone + "; a new one cannot be started");
    }
    Log::Error(gone + "; started it afresh with everything this run knew");
    return {std::move(fresh), SaveCondition::Saving, {}};
}

// A start after a kill half-way through starting afresh finishes the work from where it was.
void SaveOpening::FinishFreshSave(const fs::path& path) {
    std::error_code ec;
    // The partial name never held a finished save, so it is dropped with its rollback journal
    // rather than continued.
    for (const fs::path& leftover :
         {SaveFiles::WithSuffix(path, SaveFiles::kFreshBuilding),
          SaveFiles::WithSuffix(path, std::string(SaveFiles::kFreshBuilding) + "-journal")}) {
        fs::remove(leftover, ec);
    }
    const fs::path kept = SaveFiles::WithSuffix(path, SaveFiles::kFreshKept);
    const fs::path complete = SaveFiles::WithSuffix(path, SaveFiles::kFreshComplete);
    // The kept name means the damaged save was already copied aside, so it is taken first and the
    // copy is not made twice. For "a.db", finding "a.db.fresh-kept" leaves only removing the
    // journals and renaming it to "a.db"; finding just "a.db.fresh" still needs the copy.
    const bool copied = fs::exists(kept, ec);
    const fs::path fresh = copied ? kept : complete;
    if (!fs::exists(fresh, ec)) {
        return;
    }
    // An unsound fresh save must not replace anything. Once it is gone, the file at the path goes
    // through the ordinary opening, which can start afresh again.
    if (!SaveCheck::SoundSave(fresh)) {
        fs::remove(fresh, ec);
        return;
    }
    fs::path aside;
    std::string error;
    if (SaveFiles::PutFreshInPlace(path, copied, aside, error)) {
        // The aside name is empty when the copy was made by the earlier run, so the message then
        // leaves it out.
        Log::Warning("finished starting the fresh save " + SaveFiles::Named(path) +
                     ", which was stopped half-way" +
                     (aside.empty() ? std::string()
                                    : "; the damaged one is kept as " + SaveFiles::Named(aside)));
    } else {
        Log::Error("cannot finish starting the fresh save " + SaveFiles::Named(path) + ": " +
                   error);
    }
}

}  // namespace engine
