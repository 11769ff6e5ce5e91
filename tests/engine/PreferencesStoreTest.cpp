/*
 * Exercises the preferences store against real SQLite files, from plain round trips to damage,
 * refusal, missing rights, full disks, rival processes and sudden kills. Most tests run in a
 * fixture that points XDG_DATA_HOME at a temporary folder, so that the file they open is the
 * game's own save there; where a file lies decides whether bad content is set aside or refused. A
 * typical test opens a store, writes, closes it by ending a scope, changes the file's bytes or
 * rows, then opens it again and checks values, condition, log lines and files left behind. Closing
 * before touching the file matters, because SQLite may still keep commits in the write-ahead log.
 * Crash tests fork first, open the store in the child and use a pipe to tell the parent how far
 * the child has come.
 */
#include "engine/storage/PreferencesStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/storage/StoreTransaction.h"
#include "tests/engine/SaveTestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using save_test::Bytes;
using save_test::InChild;
using save_test::LogCapture;
using save_test::ReadBytes;
using save_test::WriteBytes;

// Sets an environment variable while it lives.
class ScopedEnv {
  public:
    // A null value removes the variable for the lifetime of the object. The old value is copied
    // before the change, because setenv may invalidate the pointer that getenv gave.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // An empty old_ means the variable did not exist, which is different from an empty value, so
    // it is removed again and not set to "".
    ~ScopedEnv() {
        if (old_) {
            setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }
    // A copy would restore the variable a second time, possibly after someone else had set it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string name_;
    std::optional<std::string> old_;
};

// A save in the game's own data folder, which lies in a temporary folder of its own.
class PreferencesStoreFileTest : public ::testing::Test {
  protected:
    // mkdtemp writes the unique name over the X characters, so it needs a mutable buffer, and
    // folder_ is taken only afterwards. The folders "data" and "rally" are not created here: tests
    // that write file_ without opening a store first must create them.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "rally-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        data_home_.emplace("XDG_DATA_HOME", (folder_ / "data").c_str());
        file_ = folder_ / "data" / "rally" / "preferences.db";
    }
    // The variable is restored first, so that it does not name a folder that is already gone.
    void TearDown() override {
        data_home_.reset();
        fs::remove_all(folder_);
    }

    // Lists the main files set aside, without the -wal and -shm files that may go with them, so
    // that one damaged save counts once. The folder must exist, or the iterator throws. The order
    // of the result is unspecified.
    std::vector<fs::path> DamagedFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(file_.parent_path())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("preferences.db.damaged-") && !name.ends_with("-wal") &&
                !name.ends_with("-shm")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    fs::path folder_;
    fs::path file_;
    // Optional because its value depends on folder_, which is known only once SetUp has run.
    std::optional<ScopedEnv> data_home_;
};

TEST_F(PreferencesStoreFileTest, ValuesOfEveryTypeSurviveReopeningInANewFolder) {
    // Picks the edges of the type: a fraction with no exact binary form, the smallest normal and
    // denormal numbers, the largest number and infinity. They are compared exactly, since a float
    // widened to double and narrowed again keeps its value.
    const std::vector<float> floats = {0.1f,
                                       -123.456f,
                                       300.0f,
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::infinity()};
    // The length is given because the constructor would otherwise stop at the zero byte and leave
    // only "a".
    const std::string with_nul("a\0b", 3);
    {
        auto store = PreferencesStore::Open(file_);
        EXPECT_EQ(store->Path(), file_);
        store->SetInt("max", std::numeric_limits<int>::max());
        store->SetInt("min", std::numeric_limits<int>::min());
        store->SetInt("zero", 0);
        for (std::size_t i = 0; i < floats.size(); ++i) {
            store->SetFloat("float_" + std::to_string(i), floats[i]);
        }
        // NaN needs its own check: SQLite turns a bound NaN into NULL, and NaN does not compare
        // equal even to itself, hence isnan below.
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store->SetString("name", "Atrás ñ");
        store->SetString("empty", "");
        store->SetString("nul", with_nul);
        store->SetInt("changed", 1);
        store->SetInt("changed", 2);
    }
    auto store = PreferencesStore::Open(file_);
    // The default passed to each read differs from the stored value, so a lost key cannot pass for
    // a stored one.
    EXPECT_EQ(store->GetInt("max", 7), std::numeric_limits<int>::max());
    EXPECT_EQ(store->GetInt("min", 7), std::numeric_limits<int>::min());
    EXPECT_EQ(store->GetInt("zero", 7), 0);
    EXPECT_EQ(store->GetInt("changed", 7), 2);
    for (std::size_t i = 0; i < floats.size(); ++i) {
        EXPECT_EQ(store->GetFloat("float_" + std::to_string(i), 7.0f), floats[i]) << i;
    }
    EXPECT_TRUE(std::isnan(store->GetFloat("nan", 7.0f)));
    EXPECT_EQ(store->GetString("name", "x"), "Atrás ñ");
    EXPECT_EQ(store->GetString("empty", "x"), "");
    // An empty string is a stored value, so the key must exist, unlike "absent" below.
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("nul", "x"), with_nul);
    EXPECT_FALSE(store->HasKey("absent"));
    EXPECT_EQ(store->GetInt("absent", 7), 7);
    EXPECT_EQ(store->GetFloat("absent", 7.5f), 7.5f);
    EXPECT_EQ(store->GetString("absent", "dflt"), "dflt");
}

TEST(PreferencesStoreTest, ReadingAnotherTypeThanStoredGivesTheDefault) {
    // The name ":memory:" gives a database without a file, so this test needs no folder.
    auto store = PreferencesStore::Open(":memory:");
    store->SetInt("int", 42);
    store->SetFloat("float", 1.25f);
    // The text looks like a number on purpose: SQLite would convert it to 17 when asked for an
    // integer, but the store must give the default.
    store->SetString("string", "17");
    EXPECT_EQ(store->GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(store->GetString("int", "d"), "d");
    EXPECT_EQ(store->GetInt("float", -1), -1);
    EXPECT_EQ(store->GetString("float", "d"), "d");
    EXPECT_EQ(store->GetInt("string", -1), -1);
    EXPECT_EQ(store->GetFloat("string", -1.0f), -1.0f);

    // A key written again with another type holds only the new one.
    store->SetString("int", "now text");
    EXPECT_EQ(store->GetInt("int", -1), -1);
    EXPECT_EQ(store->GetString("int", "d"), "now text");
}

TEST_F(PreferencesStoreFileTest, KeysAndValuesAreStoredLiterally) {
    // Each key would change the statement, a parameter or a format if it were spliced into SQL or
    // a format string. The empty key and one with a line break must work as well.
    const std::vector<std::string> keys = {
        "'); DROP TABLE prefs; --", "a' OR '1'='1", "\"quoted\"", "?1", "%s %n", "", "key\nline"};
    {
        auto store = PreferencesStore::Open(file_);
        store->SetInt("a", 1);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            store->SetString(keys[i], keys[i] + "'; DELETE FROM prefs; --");
            // The suffix makes a second key from the same text, so both value types are tried with
            // it.
            store->SetInt(keys[i] + "#int", static_cast<int>(i));
        }
    }
    auto store = PreferencesStore::Open(file_);
    EXPECT_EQ(store->GetInt("a", 0), 1);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store->GetString(keys[i], "?"), keys[i] + "'; DELETE FROM prefs; --") << i;
        EXPECT_EQ(store->GetInt(keys[i] + "#int", -1), static_cast<int>(i)) << i;
    }
    // As an SQL condition this text would be true for every row; as a literal key it does not
    // exist.
    EXPECT_FALSE(store->HasKey("a' OR '1'='2"));
}

// Reads one acknowledged index from the pipe; nothing once the writer has gone.
std::optional<int> ReadAcknowledged(int fd) {
    int value = 0;
    auto* bytes = reinterpret_cast<char*>(&value);
    std::size_t got = 0;
    while (got < sizeof value) {
        const ssize_t n = read(fd, bytes + got, sizeof value - got);
        if (n <= 0) {
            return std::nullopt;
        }
        got += static_cast<std::size_t>(n);
    }
    return value;
}

TEST_F(PreferencesStoreFileTest, EveryAcknowledgedWriteSurvivesSigkill) {
    // The count is far above kKillAfter, so that the child is still writing when the signal
    // reaches it.
    constexpr int kKeys = 200000;
    constexpr int kKillAfter = 3000;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The fork comes before any store is opened, because an SQLite connection must not be carried
    // across a fork.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        auto store = PreferencesStore::Open(file_);
        for (int i = 0; i < kKeys; ++i) {
            store->SetInt("key_" + std::to_string(i), i);
            // The index is sent only after SetInt has returned, so each number the parent receives
            // stands for a write the store has reported as done.
            if (write(fds[1], &i, sizeof i) != sizeof i) {
                _exit(2);
            }
        }
        // _exit skips destructors and exit handlers, so the child does not run the parent's test
        // teardown and remove the shared folder.
        _exit(0);
    }
    // Without this the parent would hold a write end itself, and its read would never see the end
    // of the pipe.
    close(fds[1]);
    int acknowledged = 0;
    while (std::optional<int> index = ReadAcknowledged(fds[0])) {
        ASSERT_EQ(*index, acknowledged);
        ++acknowledged;
        // The loop goes on after the kill to drain indices still in the pipe, so the final count
        // may be above 3000. Those writes were acknowledged too and must be found.
        if (acknowledged == kKillAfter) {
            kill(child, SIGKILL);
        }
    }
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    ASSERT_GE(acknowledged, kKillAfter);
    ASSERT_LT(acknowledged, kKeys) << "the writer finished before it was killed";

    auto store = PreferencesStore::Open(file_);
    int missing = 0;
    for (int i = 0; i < acknowledged; ++i) {
        // The default of -1 equals no index, so a missing key and a wrong value both count as
        // missing.
        missing += store->GetInt("key_" + std::to_string(i), -1) == i ? 0 : 1;
    }
    EXPECT_EQ(missing, 0) << "of " << acknowledged << " acknowledged writes";
}

struct Damage {
    const char* name;
    // Turns a healthy store file into a damaged one.
    Bytes (*apply)(Bytes healthy);

    // GoogleTest finds this function by argument lookup and prints the name where it would
    // otherwise dump the bytes of the struct.
    friend void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }
};

// Ignores the healthy file. The fixed seed gives the same bytes on each run, so a failure can be
// repeated.
Bytes RandomBytes(Bytes) {
    std::mt19937 random(7);
    Bytes bytes(10000);
    for (char& byte : bytes) {
        byte = static_cast<char>(random());
    }
    return bytes;
}

Bytes PlainText(Bytes) {
    const std::string text = "Idioma=1\nEXP=5000\n";
    return Bytes(text.begin(), text.end());
}

// A sound database whose table is not the one the store keeps.
Bytes ForeignTable(Bytes healthy) {
    const std::string table = "prefs";
    for (auto it = healthy.begin();
         (it = std::search(it, healthy.end(), table.begin(), table.end())) != healthy.end();) {
        *it++ = 'q';
    }
    return healthy;
}

// A readable header over a table whose pages are garbage.
Bytes ScrambledPages(Bytes healthy) {
    std::mt19937 random(11);
    // The first 4096 bytes stay intact, which keeps the database header and the schema readable.
    // The file must be longer than that for the damage to have an effect.
    for (std::size_t i = 4096; i < healthy.size(); ++i) {
        healthy[i] = static_cast<char>(random());
    }
    return healthy;
}

class PreferencesStoreDamageTest : public PreferencesStoreFileTest,
                                   public ::testing::WithParamInterface<Damage> {};

// The scope closes the store before its file is read: the last SQLite connection to close moves
// the log into the main file, so the bytes are complete.
TEST_P(PreferencesStoreDamageTest, DamagedFileIsKeptAsideAndAFreshStoreStarts) {
    {
        auto store = PreferencesStore::Open(file_);
        // 400 values of 50 characters are at least 20000 bytes, so the table reaches well past the
        // first 4096 bytes that ScrambledPages leaves alone.
        for (int i = 0; i < 400; ++i) {
            store->SetString("key_" + std::to_string(i), std::string(50, 'v'));
        }
        store->SetInt("EXP", 5000);
    }
    const Bytes damaged = GetParam().apply(ReadBytes(file_));
    WriteBytes(file_, damaged);

    LogCapture log;
    {
        auto store = PreferencesStore::Open(file_);
        EXPECT_EQ(store->Path(), file_);
        EXPECT_EQ(store->GetInt("EXP", 0), 0);
        EXPECT_FALSE(store->HasKey("key_1"));
        store->SetInt("EXP", 250);
    }
    // One line for the whole event, naming the file set aside, so that a player can find it; the
    // checks below also rule out a line break inside it.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("damaged"), std::string::npos) << log.Lines()[0];
    EXPECT_EQ(log.Lines()[0].find('\n'), std::string::npos) << log.Lines()[0];
    const std::vector<fs::path> aside = DamagedFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(std::regex_match(aside[0].filename().string(),
                                 std::regex(R"(preferences\.db\.damaged-\d{8}-\d{6})")))
        << aside[0];
    EXPECT_NE(log.Lines()[0].find(aside[0].string()), std::string::npos) << log.Lines()[0];
    EXPECT_TRUE(ReadBytes(aside[0]) == damaged) << "the damaged file was changed";

    // The fresh store must itself be sound: opening it again logs nothing more and sets nothing
    // else aside.
    auto reopened = PreferencesStore::Open(file_);
    EXPECT_EQ(reopened->GetInt("EXP", 0), 250);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(DamagedFiles().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damages, PreferencesStoreDamageTest,
                         ::testing::Values(Damage{"RandomBytes", RandomBytes},
                                           Damage{"PlainText", PlainText},
                                           Damage{"ForeignTable", ForeignTable},
                                           Damage{"ScrambledPages", ScrambledPages}),
                         [](const auto& info) { return std::string(info.param.name); });

// The name of a damaged file carries a time in whole seconds, and both rounds can fall within the
// same second. The second file must then get another name and not replace the first.
TEST_F(PreferencesStoreFileTest, ASecondDamageKeepsBothDamagedFiles) {
    fs::create_directories(file_.parent_path());
    for (int round = 0; round < 2; ++round) {
        WriteBytes(file_, RandomBytes({}));
        LogCapture log;
        auto store = PreferencesStore::Open(file_);
        store->SetInt("round", round);
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    EXPECT_EQ(DamagedFiles().size(), 2u);
}

// A file size limit makes every write past it fail, as a full disk does.
TEST_F(PreferencesStoreFileTest, FailingWritesLogOneLineAndReadsGoOn) {
    fs::create_directories(file_.parent_path());
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        // Passing the size limit raises SIGXFSZ, which ends the process by default. Once ignored,
        // the write fails with an error that the store can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        auto store = PreferencesStore::Open(file_);
        // Written before the limit is set, so that there is one value known to be stored when the
        // later writes start to fail.
        store->SetString("first", "kept");
        LogCapture log;
        const rlimit limit{256 * 1024, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        // 1000 values of 1000 characters are about 1 MB, roughly four times the limit of 262144
        // bytes, so many of the later writes fail.
        for (int i = 0; i < 1000; ++i) {
            store->SetString("key_" + std::to_string(i), std::string(1000, 'x'));
        }
        // The child cannot report through GoogleTest, so it sends text lines: the value read back,
        // the saving state, then each captured log line.
        std::string report = store->GetString("first", "lost") + "\n" +
                             (store->SavesProgress() ? "saving" : "not saving") + "\n";
        for (const std::string& line : log.Lines()) {
            report += line + "\n";
        }
        const ssize_t written = write(fds[1], report.data(), report.size());
        _exit(written == static_cast<ssize_t>(report.size()) ? 0 : 2);
    }
    close(fds[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
        report.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;

    std::vector<std::string> lines;
    // Cuts at each line break, so "kept\nnot saving\n" gives two lines; text after the last break
    // would be dropped.
    for (std::size_t start = 0, end; (end = report.find('\n', start)) != std::string::npos;
         start = end + 1) {
        lines.push_back(report.substr(start, end - start));
    }
    // Three lines mean exactly one log line, although many writes failed.
    ASSERT_EQ(lines.size(), 3u) << report;
    EXPECT_EQ(lines[0], "kept");
    EXPECT_EQ(lines[1], "not saving") << "the player would not be told";
    EXPECT_NE(lines[2].find("cannot save preference"), std::string::npos) << lines[2];
}

TEST(PreferencesStoreTest, ActiveIsTheInstalledStoreOrAnInMemoryOne) {
    // With nothing installed, Active gives an in-memory store. Its address and contents must stay
    // the same while another store is installed and after it has gone.
    PreferencesStore& fallback = PreferencesStore::Active();
    EXPECT_EQ(fallback.Path(), ":memory:");
    fallback.SetInt("fallback", 1);
    {
        auto installed = PreferencesStore::Open(":memory:");
        // Only a raw pointer is handed over, so the scope here still owns the store, and its
        // destruction must take it out of use.
        PreferencesStore::SetActive(installed.get());
        EXPECT_EQ(&PreferencesStore::Active(), installed.get());
        EXPECT_FALSE(PreferencesStore::Active().HasKey("fallback"));
    }
    // A store that goes away is no longer the active one.
    EXPECT_EQ(&PreferencesStore::Active(), &fallback);
    EXPECT_EQ(PreferencesStore::Active().GetInt("fallback", 0), 1);
    PreferencesStore::SetActive(nullptr);
    EXPECT_EQ(&PreferencesStore::Active(), &fallback);
}

// Set remembers what the environment held before the test, and TearDown puts it back. Changes made
// by other means are not restored.
class PreferencesStoreDefaultPathTest : public ::testing::Test {
  protected:
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }
    void Set(const std::string& name, const char* value) {
        // Only the first change of a name records the old value. The test sets HOME once per case;
        // recording each time would restore the value of an earlier case.
        if (saved_.count(name) == 0) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value != nullptr) {
            setenv(name.c_str(), value, 1);
        } else {
            unsetenv(name.c_str());
        }
    }

    std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(PreferencesStoreDefaultPathTest, FollowsTheEnvironment) {
    struct Case {
        const char* prefs;
        const char* data_home;
        const char* home;
        const char* expected;
    };
    // RALLY_PREFS wins, then XDG_DATA_HOME, then HOME. An empty RALLY_PREFS counts as unset, and a
    // relative XDG_DATA_HOME is passed over for HOME.
    const Case cases[] = {
        {"/saves/mine.db", "/data", "/home/p", "/saves/mine.db"},
        {":memory:", "/data", "/home/p", ":memory:"},
        {nullptr, "/data", "/home/p", "/data/rally/preferences.db"},
        {"", "/data", "/home/p", "/data/rally/preferences.db"},
        {nullptr, nullptr, "/home/p", "/home/p/.local/share/rally/preferences.db"},
        {nullptr, "relative/data", "/home/p", "/home/p/.local/share/rally/preferences.db"},
    };
    for (const Case& c : cases) {
        Set("RALLY_PREFS", c.prefs);
        Set("XDG_DATA_HOME", c.data_home);
        Set("HOME", c.home);
        EXPECT_EQ(PreferencesStore::DefaultPath(), fs::path(c.expected)) << c.expected;
    }
}

// Runs `body` in a child process and gives its exit status (-1 when it did not exit).
std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        files.push_back(entry.path().filename());
    }
    // Directory order is unspecified; sorting lets two listings be compared as vectors.
    std::sort(files.begin(), files.end());
    return files;
}

// A store file with a few values, closed.
Bytes HealthySave(const fs::path& file) {
    {
        auto store = PreferencesStore::Open(file);
        store->SetInt("EXP", 5000);
        store->SetString("name", "Ana");
    }
    // Read after the scope has closed the store, so that the main file holds both values.
    return ReadBytes(file);
}

// Goes to SQLite directly, past the store, to put in tables or rows the store itself would not
// write. The connection is closed before returning, so it does not compete with a store opened
// next.
void Execute(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST_F(PreferencesStoreFileTest, FilesThatAreNotSavesOutsideTheDataFolderAreRefusedUntouched) {
    const fs::path elsewhere = folder_ / "documents";
    fs::create_directories(elsewhere / "a folder");
    // The samples are built in "model" and not in "documents", so that side files do not disturb
    // the listing compared later. This call must also come before Execute, as SQLite creates files
    // but not folders.
    const Bytes database = ForeignTable(HealthySave(folder_ / "model" / "preferences.db"));
    const fs::path other_prefs = folder_ / "model" / "other.db";
    // This table has the right name but other columns, so the name alone must not make a file
    // count as a save.
    Execute(other_prefs,
            "CREATE TABLE prefs(name TEXT, size INTEGER); INSERT INTO prefs VALUES('a', 1)");
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"notes.txt", {'n', 'o', 't', 'e', 's', '\n'}},
        {"short", {'S', 'Q', 'L'}},
        {"random.bin", RandomBytes({})},
        {"other.sqlite", database},
        {"other.db", ReadBytes(other_prefs)},
    };
    for (const auto& c : cases) {
        WriteBytes(elsewhere / c.name, c.bytes);
    }
    // Taken before the first Open, so that a stray -wal or -shm file or a renamed document shows
    // up as a difference.
    const std::vector<fs::path> before = FilesIn(elsewhere);
    for (const auto& c : cases) {
        LogCapture log;
        auto store = PreferencesStore::Open(elsewhere / c.name);
        EXPECT_EQ(store->Condition(), SaveCondition::Refused) << c.name;
        EXPECT_FALSE(store->SavesProgress()) << c.name;
        EXPECT_NE(store->Problem().find("not a save"), std::string::npos) << store->Problem();
        EXPECT_EQ(store->Problem().find('\n'), std::string::npos) << store->Problem();
        EXPECT_TRUE(log.Lines().empty()) << c.name << ": the caller reports a refusal";
        EXPECT_TRUE(ReadBytes(elsewhere / c.name) == c.bytes) << c.name << " was changed";
    }
    auto folder = PreferencesStore::Open(elsewhere / "a folder");
    EXPECT_EQ(folder->Condition(), SaveCondition::Refused);
    EXPECT_EQ(FilesIn(elsewhere), before) << "a file was moved, added or removed";

    // The same text where the game keeps its own save is a damaged save: set aside, not refused.
    fs::create_directories(file_.parent_path());
    WriteBytes(file_, cases[0].bytes);
    auto own = PreferencesStore::Open(file_);
    EXPECT_EQ(own->Condition(), SaveCondition::Saving);
    EXPECT_EQ(DamagedFiles().size(), 1u);
}

// The game as a player without the right to read or write the save; as root, a child process
// that has given up root.
int AsOrdinaryUser(const std::function<int()>& body) {
    // Root is not bound by file permissions, so the test would prove nothing as root. The group is
    // given up first, because after setuid the process may no longer change it. The status 100
    // marks a failure to switch, apart from the results of the body.
    return InChild([&] {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            return 100;
        }
        return body();
    });
}

TEST_F(PreferencesStoreFileTest, ASaveThatCannotBeUsedIsKeptWhereItIsAndTheRunPlaysInMemory) {
    const Bytes saved = HealthySave(file_);
    // mkdtemp makes a folder only its owner may enter. Each folder from the save's up to folder_
    // is opened for passage, and the loop stops before the system's temporary folder.
    for (fs::path f = file_.parent_path(); f != folder_.parent_path(); f = f.parent_path()) {
        chmod(f.c_str(), 0755);
    }
    const struct {
        mode_t mode;
        int credits_seen;  // what the run shows of the save
    } cases[] = {{0000, 0}, {0444, 5000}};
    for (const auto& c : cases) {
        chmod(file_.c_str(), c.mode);
        const int status = AsOrdinaryUser([&] {
            auto store = PreferencesStore::Open(file_);
            const bool kept_apart = store->Condition() == SaveCondition::NotSaving &&
                                    !store->SavesProgress() &&
                                    store->Problem().find("not be saved") != std::string::npos;
            // Status 1 means the store opened in the wrong state, 2 that a value set in memory did
            // not read back.
            if (!kept_apart || store->GetInt("EXP", 0) != c.credits_seen) {
                return 1;
            }
            store->SetInt("EXP", 7);
            return store->GetInt("EXP", 0) == 7 ? 0 : 2;
        });
        EXPECT_EQ(status, 0) << "mode " << std::oct << c.mode;
        // Reading rights return before the comparison; otherwise an ordinary user could not read
        // the file after mode 0000.
        chmod(file_.c_str(), 0644);
        EXPECT_TRUE(ReadBytes(file_) == saved) << "mode " << std::oct << c.mode;
        EXPECT_TRUE(DamagedFiles().empty());
    }
    auto store = PreferencesStore::Open(file_);
    EXPECT_EQ(store->GetInt("EXP", 0), 5000) << "the progress was lost";
}

TEST_F(PreferencesStoreFileTest, ASaveOfANewerVersionWithMoreTablesAndIndicesIsKept) {
    HealthySave(file_);
    // The extra index lies on the store's own table, so the write of 6000 below has to work with
    // it in place; the extra table must simply be left alone.
    Execute(file_,
            "CREATE INDEX prefs_by_type ON prefs(type);"
            "CREATE TABLE garage(car INTEGER PRIMARY KEY, paint TEXT);"
            "INSERT INTO garage VALUES(3, 'red')");
    LogCapture log;
    auto store = PreferencesStore::Open(file_);
    EXPECT_EQ(store->Condition(), SaveCondition::Saving);
    EXPECT_EQ(store->GetInt("EXP", 0), 5000);
    store->SetInt("EXP", 6000);
    EXPECT_EQ(store->GetInt("EXP", 0), 6000);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0];
    EXPECT_TRUE(DamagedFiles().empty());
}

// The numbers of the pages of a store file that are of one b-tree page type.
std::vector<std::size_t> PagesOfType(const Bytes& file, unsigned char type) {
    std::vector<std::size_t> pages;
    for (std::size_t page = 1; page * 4096 < file.size(); ++page) {
        if (static_cast<unsigned char>(file[page * 4096]) == type) {
            pages.push_back(page);
        }
    }
    return pages;
}

TEST_F(PreferencesStoreFileTest, EveryReadableRowOfADamagedSaveGoesIntoTheFreshOne) {
    constexpr int kRows = 1000;
    // Each value is different and not empty: row 2 holds "15838" and 80 letters. So a row
    // recovered under the wrong key is noticed, and an empty result can stand for a lost row.
    auto value_of = [](int i) { return std::to_string(i * 7919) + std::string(80, 'n'); };
    {
        auto store = PreferencesStore::Open(file_);
        // One transaction spares a commit for each row. Declared after the store, it is destroyed
        // first and ends while the store is still open.
        StoreTransaction all(*store);
        for (int i = 0; i < kRows; ++i) {
            store->SetString("key_" + std::to_string(i), value_of(i));
        }
    }
    const Bytes healthy = ReadBytes(file_);
    // In the SQLite file format 0x0a marks a leaf page of an index b-tree and 0x02 an interior
    // page of one.
    const std::vector<std::size_t> leaves = PagesOfType(healthy, 0x0a);
    const std::vector<std::size_t> inner = PagesOfType(healthy, 0x02);
    // At least ten leaves keep the two picked below apart: with ten they are numbers 2 and 7.
    ASSERT_GE(leaves.size(), 10u);
    ASSERT_FALSE(inner.empty());
    const struct {
        const char* name;
        std::vector<std::size_t> pages;
    } cases[] = {
        {"one leaf", {leaves[leaves.size() / 2]}},
        {"two leaves", {leaves[2], leaves[leaves.size() - 3]}},
        {"the inner page", {inner[0]}},
    };
    for (const auto& c : cases) {
        // Only the rows on the damaged pages themselves may be lost.
        int lost_at_most = 0;
        for (std::size_t page : c.pages) {
            const auto* header = reinterpret_cast<const unsigned char*>(&healthy[page * 4096]);
            // Bytes 3 and 4 of the page header hold the number of cells, high byte first: 0x01 and
            // 0x04 give 256 + 4 = 260. Summed over the damaged pages, this bounds the rows that
            // may be lost.
            lost_at_most += header[3] << 8 | header[4];
        }
        Bytes damaged = healthy;
        std::mt19937 random(3);
        for (std::size_t page : c.pages) {
            for (std::size_t i = page * 4096; i < (page + 1) * 4096; ++i) {
                damaged[i] = static_cast<char>(random());
            }
        }
        WriteBytes(file_, damaged);
        {
            LogCapture log;
            auto store = PreferencesStore::Open(file_);
            EXPECT_EQ(store->Condition(), SaveCondition::Saving) << c.name;
            int recovered = 0;
            for (int i = 0; i < kRows; ++i) {
                const std::string value = store->GetString("key_" + std::to_string(i), "");
                if (!value.empty()) {
                    EXPECT_EQ(value, value_of(i)) << c.name;
                    ++recovered;
                }
            }
            EXPECT_GE(recovered, kRows - lost_at_most) << c.name;
            ASSERT_EQ(log.Lines().size(), 1u) << c.name;
            // The line must state the number of values actually found, as counted by reading the
            // keys back.
            EXPECT_NE(log.Lines()[0].find(std::to_string(recovered) + " values"), std::string::npos)
                << log.Lines()[0];
        }
        const std::vector<fs::path> aside = DamagedFiles();
        ASSERT_FALSE(aside.empty());
        EXPECT_TRUE(ReadBytes(aside.back()) == damaged) << c.name;
        // Clears what this case set aside, so that the next one finds a single damaged file and
        // back() is surely its own.
        for (const fs::path& file : aside) {
            fs::remove(file);
        }
        fs::remove(file_);
    }
}

// Copies of the game started at the same moment on a save that does not exist yet: one saves,
// the others are told that they do not, and none fails on the other's new table.
TEST_F(PreferencesStoreFileTest, OnlyOneRunningCopyWritesASaveAndTheOthersAreTold) {
    constexpr int kCopies = 3;
    for (int round = 0; round < 8; ++round) {
        fs::remove_all(file_.parent_path());
        // Serves as a starting signal: no byte is sent, and the children wait in read until all
        // write ends are closed.
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        std::vector<pid_t> children;
        for (int copy = 0; copy < kCopies; ++copy) {
            const pid_t child = fork();
            if (child == 0) {
                // Each child inherits a write end. While one stays open, read cannot report the
                // end of the pipe and the copies would wait forever.
                close(go[1]);
                char byte;
                if (read(go[0], &byte, 1) != 0) {
                    _exit(9);
                }
                LogCapture log;
                auto store = PreferencesStore::Open(file_);
                store->SetInt("copy_" + std::to_string(copy), 1);
                const bool saving = store->Condition() == SaveCondition::Saving;
                const bool told =
                    store->Problem().find("another running copy") != std::string::npos;
                // A saving copy logs nothing and reports no rival; one that does not save logs one
                // line and names the other copy. Any other mix ends with status 3.
                if (log.Lines().size() != (saving ? 0u : 1u) || saving == told) {
                    _exit(3);
                }
                // Holds the save until every copy has tried it.
                usleep(100 * 1000);
                _exit(saving ? 0 : 1);
            }
            children.push_back(child);
        }
        close(go[0]);
        // Closing the parent's write end, the last one once the children have closed theirs,
        // releases the waiting copies nearly together.
        close(go[1]);
        int saving = 0;
        int told = 0;
        for (pid_t child : children) {
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status)) << status;
            // Status 0 is a saving copy and 1 one that was told. Other statuses count for neither,
            // so the totals below fail.
            saving += WEXITSTATUS(status) == 0 ? 1 : 0;
            told += WEXITSTATUS(status) == 1 ? 1 : 0;
        }
        EXPECT_EQ(saving, 1) << "round " << round;
        EXPECT_EQ(told, kCopies - 1) << "round " << round;
        auto store = PreferencesStore::Open(file_);
        int written = 0;
        for (int copy = 0; copy < kCopies; ++copy) {
            // Each copy wrote 1 under its own key, so the sum is the number of copies whose write
            // reached the file.
            written += store->GetInt("copy_" + std::to_string(copy), 0);
        }
        EXPECT_EQ(written, 1) << "round " << round;
    }
}

// A copy that starts while another runs shows the progress saved so far.
TEST_F(PreferencesStoreFileTest, ASecondCopyShowsTheProgressButDoesNotWriteIt) {
    auto first = PreferencesStore::Open(file_);
    first->SetInt("EXP", 5000);
    auto second = PreferencesStore::Open(file_);
    EXPECT_EQ(second->Condition(), SaveCondition::NotSaving);
    EXPECT_EQ(second->GetInt("EXP", 0), 5000);
    second->SetInt("EXP", 1);
    first->SetInt("EXP", 6000);
    // The saving copy closes first, so that the second has the file to itself when it closes and
    // could still do harm with its value of 1.
    first.reset();
    second.reset();
    EXPECT_EQ(PreferencesStore::Open(file_)->GetInt("EXP", 0), 6000);
}

// A child that writes one action's keys inside a transaction and is killed before its end.
TEST_F(PreferencesStoreFileTest, AnActionKilledHalfWayLeavesTheSaveAsBefore) {
    HealthySave(file_);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        auto store = PreferencesStore::Open(file_);
        StoreTransaction action(*store);
        store->SetInt("EXP", 1000);
        {
            // The end of a nested transaction must not commit the outer one. The child is killed
            // after this scope has closed, so a commit here would leave the points in the save.
            StoreTransaction inner(*store);
            for (int i = 0; i < 290; ++i) {
                store->SetInt("points_" + std::to_string(i), 0);
            }
        }
        const char done = store->GetInt("EXP", 0) == 1000 ? 'y' : 'n';
        if (write(fds[1], &done, 1) != 1) {
            _exit(2);
        }
        // Keeps the outer transaction open until the signal comes; returning would end it.
        pause();
        _exit(0);
    }
    close(fds[1]);
    char done = 0;
    // Waits until all writes of the action are done, so the kill falls between them and the
    // commit. If the child dies early, read gives 0 and the test stops.
    ASSERT_EQ(read(fds[0], &done, 1), 1);
    EXPECT_EQ(done, 'y') << "an action's reads do not see its own writes";
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(fds[0]);

    auto store = PreferencesStore::Open(file_);
    EXPECT_EQ(store->GetInt("EXP", 0), 5000);
    EXPECT_FALSE(store->HasKey("points_0"));
    EXPECT_FALSE(store->HasKey("points_289"));
    {
        // The counterpart without a kill: the inner object is destroyed first, then the outer one,
        // and the whole action must be in the file.
        StoreTransaction action(*store);
        store->SetInt("EXP", 1000);
        StoreTransaction inner(*store);
        store->SetInt("points_0", 0);
    }
    // Closed explicitly, because an assignment would call Open while the old store still held the
    // save, and the new one would then be a second copy that does not write.
    store.reset();
    store = PreferencesStore::Open(file_);
    EXPECT_EQ(store->GetInt("EXP", 0), 1000);
    EXPECT_TRUE(store->HasKey("points_0"));
}

// Appends to the whole name, "preferences.db" becoming "preferences.db-wal", as SQLite names its
// side files; replacing the extension would lose ".db".
fs::path WithSuffixForTest(const fs::path& file, const char* suffix) {
    return fs::path(file.string() + suffix);
}

// A child that writes and is killed leaves its newest commits in the write-ahead log.
void KilledWithCommitsInTheLog(const fs::path& file) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    if (child == 0) {
        auto store = PreferencesStore::Open(file);
        store->SetInt("EXP", 5000);
        store->SetInt("newest", 7);
        // More than the page cache holds, so that its pages spill into the log uncommitted.
        StoreTransaction unfinished(*store);
        // 3000 values of 900 characters make 2.7 million bytes, which is what lets the log pass
        // the size checked at the end.
        for (int i = 0; i < 3000; ++i) {
            store->SetString("unfinished_" + std::to_string(i), std::string(900, 'u'));
        }
        const char done = 'y';
        if (write(fds[1], &done, 1) != 1) {
            _exit(2);
        }
        pause();
        _exit(0);
    }
    char done = 0;
    ASSERT_EQ(read(fds[0], &done, 1), 1);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(fds[0]);
    close(fds[1]);
    ASSERT_GT(fs::file_size(WithSuffixForTest(file, "-wal")), 1'000'000u);
}

TEST_F(PreferencesStoreFileTest, ADamagedSaveIsSetAsideWithItsNewestCommits) {
    KilledWithCommitsInTheLog(file_);
    // Read before the store is opened, since opening may move or change the log.
    const Bytes log_bytes = ReadBytes(WithSuffixForTest(file_, "-wal"));
    Bytes damaged = ReadBytes(file_);
    // The first 16 bytes hold the text by which SQLite recognises its files. Without it the main
    // file no longer opens as a database, while the log beside it is untouched.
    std::fill(damaged.begin(), damaged.begin() + 16, 'x');
    WriteBytes(file_, damaged);

    auto store = PreferencesStore::Open(file_);
    EXPECT_EQ(store->Condition(), SaveCondition::Saving);
    EXPECT_EQ(store->GetInt("newest", 0), 7) << "the newest commit was not recovered";
    EXPECT_EQ(store->GetInt("EXP", 0), 5000);
    EXPECT_FALSE(store->HasKey("unfinished_0")) << "a transaction that never ended came back";
    const std::vector<fs::path> aside = DamagedFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadBytes(aside[0]) == damaged);
    // SQLite finds a log by the name of its database, so the log must move along under the new
    // name or its commits could not be read from the copy.
    EXPECT_TRUE(ReadBytes(WithSuffixForTest(aside[0], "-wal")) == log_bytes)
        << "the copy set aside lost the commits of its write-ahead log";
}

// What a kill between moving a damaged save and moving its log leaves: the log alone. The next
// start must keep it, not take it for the new save's and delete it.
TEST_F(PreferencesStoreFileTest, AWriteAheadLogLeftWithoutItsSaveIsKept) {
    KilledWithCommitsInTheLog(file_);
    const fs::path wal = WithSuffixForTest(file_, "-wal");
    const Bytes log_bytes = ReadBytes(wal);
    // Moves only the main file, by hand, to a name of the form the store gives to damaged saves.
    fs::rename(file_, WithSuffixForTest(file_, ".damaged-20260101-000000"));

    auto store = PreferencesStore::Open(file_);
    EXPECT_EQ(store->Condition(), SaveCondition::Saving);
    EXPECT_FALSE(store->HasKey("newest"));
    store->SetInt("EXP", 1);
    store.reset();
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(file_.parent_path())) {
        // Finds the kept log by its contents, under whatever name it got. The log's old path is
        // left out, because the new save may use that name for its own log.
        kept += entry.path() != wal && ReadBytes(entry.path()) == log_bytes ? 1 : 0;
    }
    EXPECT_EQ(kept, 1) << "the log of the damaged save was not kept";
}

// Values another program wrote into a save: numbers beyond the game's types read as the nearest
// value the type holds, never as a wrapped or undefined one.
TEST_F(PreferencesStoreFileTest, NumbersBeyondTheirTypeReadAsTheNearestValue) {
    HealthySave(file_);
    // The second column tells the value type: 0 for the whole numbers read with GetInt, 1 for
    // those read with GetFloat. 3000000000 is above the int limit of 2147483647, and 1e300 far
    // above the float limit of about 3.4e38.
    Execute(file_,
            "INSERT OR REPLACE INTO prefs VALUES('big', 0, 3000000000), ('low', 0, -3000000000),"
            "('huge', 1, 1e300), ('tiny', 1, -1e300)");
    auto store = PreferencesStore::Open(file_);
    EXPECT_EQ(store->GetInt("big", 0), std::numeric_limits<int>::max());
    EXPECT_EQ(store->GetInt("low", 0), std::numeric_limits<int>::min());
    // The same row read at 64 bits comes back in full, so the limit applies on reading and the
    // stored number is not changed.
    EXPECT_EQ(store->GetInt64("big", 0), 3'000'000'000);
    EXPECT_EQ(store->GetFloat("huge", 0.0f), std::numeric_limits<float>::infinity());
    EXPECT_EQ(store->GetFloat("tiny", 0.0f), -std::numeric_limits<float>::infinity());
    // 2 to the power of 40 is 1099511627776, too large for int. The 64-bit operand is needed
    // because shifting a plain int that far is undefined.
    store->SetInt64("EXP", std::int64_t{1} << 40);
    EXPECT_EQ(store->GetInt64("EXP", 0), std::int64_t{1} << 40);
}

}  // namespace
}  // namespace engine
