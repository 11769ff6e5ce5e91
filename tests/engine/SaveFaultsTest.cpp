// The faults a save meets outside the game's control: a kill while a damaged save is being
// started afresh, a full disk (a file size limit of 0 stands in for one: every write fails as
// on a full disk, without a file system of its own), and the save removed or replaced while
// the game runs.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <thread>

#include <sys/resource.h>

#include "engine/storage/PreferencesStore.h"
#include "engine/storage/StoreTransaction.h"
#include "tests/engine/SaveTestSupport.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using save_test::Bytes;
using save_test::InChild;
using save_test::LogCapture;
using save_test::ReadBytes;
using save_test::WithSuffix;
using save_test::WriteBytes;

constexpr int kRows = 1500;

std::string ValueOf(int i) {
    return std::to_string(i * 7919) + std::string(60, 'v');
}

// Every write past the limit fails, as it does on a full disk; the signal it would raise is
// ignored, as the game's writes see only the error.
void DiskFull() {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{0, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
}

class SaveFaultsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "rally-faults-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        setenv("XDG_DATA_HOME", folder_.c_str(), 1);
        file_ = folder_ / "rally" / "preferences.db";
    }
    void TearDown() override {
        unsetenv("XDG_DATA_HOME");
        fs::remove_all(folder_);
    }

    // A save of kRows values, closed.
    void WriteSave() {
        auto store = PreferencesStore::Open(file_);
        StoreTransaction all(*store);
        for (int i = 0; i < kRows; ++i) {
            store->SetString("key_" + std::to_string(i), ValueOf(i));
        }
        store->SetInt64("EXP", 91000);
    }

    fs::path folder_;
    fs::path file_;
};

TEST_F(SaveFaultsTest, AFullDiskAtTheStartPlaysFromWhatCanBeRead) {
    WriteSave();
    const Bytes saved = ReadBytes(file_);
    const int status = InChild([&] {
        DiskFull();
        auto store = PreferencesStore::Open(file_);
        if (store->Condition() != SaveCondition::NotSaving || store->SavesProgress()) {
            return 1;
        }
        if (store->GetInt64("EXP", 0) != 91000 || store->GetString("key_7", "") != ValueOf(7)) {
            return 2;
        }
        store->SetInt64("EXP", 5);
        return store->GetInt64("EXP", 0) == 5 ? 0 : 3;
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(ReadBytes(file_) == saved) << "the save was changed";
    auto store = PreferencesStore::Open(file_);
    EXPECT_EQ(store->GetInt64("EXP", 0), 91000);
}

// While the disk is full every action fails: one line when they start failing, one when saving
// works again, one more for the next run of failures.
TEST_F(SaveFaultsTest, AFullDiskLogsOnceForEachRunOfFailedActions) {
    WriteSave();
    const int status = InChild([&] {
        auto store = PreferencesStore::Open(file_);
        LogCapture log(true);
        int round = 0;
        // Each action changes what is saved; one that changes nothing has nothing to write.
        const auto actions = [&](int count) {
            ++round;
            for (int a = 0; a < count; ++a) {
                StoreTransaction action(*store);
                store->SetString("key_" + std::to_string(a), std::string(3000, 'a' + round));
                store->SetInt64("EXP", round * 1000 + a);
            }
        };
        const rlimit open{RLIM_INFINITY, RLIM_INFINITY};
        DiskFull();
        actions(100);
        const bool told = log.Lines().size() == 1 && !store->SavesProgress() &&
                          log.Lines()[0].find("cannot save") != std::string::npos;
        setrlimit(RLIMIT_FSIZE, &open);
        actions(5);
        const bool works = log.Lines().size() == 2 && store->SavesProgress() &&
                           log.Lines()[1].find("works again") != std::string::npos;
        DiskFull();
        actions(100);
        return (told ? 0 : 1) + (works ? 0 : 2) + (log.Lines().size() == 3 ? 0 : 4);
    });
    EXPECT_EQ(status, 0) << "1: not one line for the first run, 2: not one when saving worked "
                            "again, 4: not one for the second run";
}

TEST_F(SaveFaultsTest, ASaveRemovedDuringPlayIsStartedAfreshWithEverything) {
    WriteSave();
    LogCapture log;
    {
        auto store = PreferencesStore::Open(file_);
        store->SetInt64("EXP", 92000);
        for (const char* part : {"", "-wal", "-shm"}) {
            fs::remove(WithSuffix(file_, part));
        }
        store->SetInt64("bought", 1);
        EXPECT_EQ(store->Condition(), SaveCondition::Saving);
        EXPECT_TRUE(store->SavesProgress());
        store->SetInt64("bought", 2);
        EXPECT_EQ(store->GetInt64("EXP", 0), 92000);
    }
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("removed"), std::string::npos) << log.Lines()[0];
    auto reopened = PreferencesStore::Open(file_);
    EXPECT_EQ(reopened->GetInt64("EXP", 0), 92000);
    EXPECT_EQ(reopened->GetInt64("bought", 0), 2);
    EXPECT_EQ(reopened->GetString("key_1499", ""), ValueOf(1499));
}

// A folder or another file put where the save was is not the game's to change: the run goes on
// with everything in memory and the player is told that progress is not saved.
TEST_F(SaveFaultsTest, ASaveReplacedDuringPlayIsLeftAndTheRunGoesOnInMemory) {
    const struct {
        const char* name;
        std::function<void(const fs::path&)> replace;
    } cases[] = {
        {"a folder", [](const fs::path& file) { fs::create_directory(file); }},
        {"another file",
         [](const fs::path& file) {
             WriteBytes(file, {'o', 't', 'h', 'e', 'r'});
         }},
    };
    for (const auto& c : cases) {
        fs::remove_all(file_.parent_path());
        WriteSave();
        LogCapture log;
        auto store = PreferencesStore::Open(file_);
        fs::remove(file_);
        c.replace(file_);
        store->SetInt64("EXP", 93000);
        EXPECT_EQ(store->Condition(), SaveCondition::NotSaving) << c.name;
        EXPECT_FALSE(store->SavesProgress()) << c.name;
        EXPECT_EQ(store->GetInt64("EXP", 0), 93000) << c.name;
        EXPECT_EQ(store->GetString("key_3", ""), ValueOf(3)) << c.name;
        ASSERT_EQ(log.Lines().size(), 1u) << c.name;
        EXPECT_NE(log.Lines()[0].find("replaced"), std::string::npos) << log.Lines()[0];
        store->SetInt64("EXP", 94000);
        EXPECT_EQ(log.Lines().size(), 1u) << c.name;
        EXPECT_EQ(fs::is_directory(file_), std::string(c.name) == "a folder");
    }
}

// A save named on the command line, outside the game's folder, whose first page is damaged so
// that its schema cannot be read: its table's text is still there, so it is the game's own and
// is recovered as in the game's folder, never refused.
TEST_F(SaveFaultsTest, ADamagedSaveOfTheGameNamedFromElsewhereIsRecovered) {
    WriteSave();
    const fs::path elsewhere = folder_ / "elsewhere" / "save.db";
    fs::create_directories(elsewhere.parent_path());
    Bytes bytes = ReadBytes(file_);
    std::fill(bytes.begin() + 100, bytes.begin() + 112, static_cast<char>(0xff));
    WriteBytes(elsewhere, bytes);
    LogCapture log;
    auto store = PreferencesStore::Open(elsewhere);
    EXPECT_EQ(store->Condition(), SaveCondition::Saving) << store->Problem();
    EXPECT_EQ(store->GetInt64("EXP", 0), 91000);
    EXPECT_EQ(store->GetString("key_1200", ""), ValueOf(1200));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("damaged"), std::string::npos) << log.Lines()[0];
}

// A path of 100,000 characters (from RALLY_PREFS, say) is named cut short, never echoed whole.
TEST_F(SaveFaultsTest, AVeryLongSavePathIsNamedCutShort) {
    LogCapture log;
    auto store = PreferencesStore::Open(folder_ / std::string(100000, 'a'));
    EXPECT_EQ(store->Condition(), SaveCondition::NotSaving);
    EXPECT_LT(store->Problem().size(), 400u);
    for (const std::string& line : log.Lines()) {
        EXPECT_LT(line.size(), 400u);
    }
}

// A save killed after it committed `newest` to its write-ahead log, with one leaf page of its
// file scrambled: the damaged save a recovery starts from.
void MakeDamagedSave(const fs::path& file) {
    {
        auto store = PreferencesStore::Open(file);
        StoreTransaction all(*store);
        for (int i = 0; i < kRows; ++i) {
            store->SetString("key_" + std::to_string(i), ValueOf(i));
        }
    }
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
        auto store = PreferencesStore::Open(file);
        store->SetInt64("EXP", 91000);
        store->SetInt64("newest", 7);
        const char done = 'y';
        _exit(write(ready[1], &done, 1) == 1 ? (pause(), 0) : 2);
    }
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    Bytes bytes = ReadBytes(file);
    std::mt19937 random(5);
    const std::size_t page = bytes.size() / 4096 / 2;
    ASSERT_GT(page, 2u);
    for (std::size_t i = page * 4096; i < (page + 1) * 4096; ++i) {
        bytes[i] = static_cast<char>(random());
    }
    WriteBytes(file, bytes);
}

using Values = std::map<std::string, std::string>;

Values ReadValues(PreferencesStore& store) {
    Values values;
    for (int i = 0; i < kRows; ++i) {
        const std::string key = "key_" + std::to_string(i);
        if (store.HasKey(key)) {
            values[key] = store.GetString(key, "");
        }
    }
    values["EXP"] = std::to_string(store.GetInt64("EXP", 0));
    values["newest"] = std::to_string(store.GetInt64("newest", 0));
    return values;
}

int KillsToMake() {
    const char* asked = std::getenv("RALLY_RECOVERY_KILLS");
    return asked != nullptr ? std::max(1, std::atoi(asked)) : 12;
}

// Kills at random moments of the recovery of a damaged save, across the whole of it: the next
// start always has every value an unbroken recovery finds, the newest commit among them.
// RALLY_RECOVERY_KILLS sets how many (12 here; hundreds for a longer run).
TEST_F(SaveFaultsTest, AKillDuringTheRecoveryOfADamagedSaveLosesNothing) {
    fs::create_directories(file_.parent_path());
    MakeDamagedSave(file_);
    std::map<std::string, Bytes> damaged;
    for (const char* part : {"", "-wal", "-shm"}) {
        damaged[part] = ReadBytes(WithSuffix(file_, part));
    }
    const auto restore = [&] {
        fs::remove_all(file_.parent_path());
        fs::create_directories(file_.parent_path());
        for (const auto& [part, bytes] : damaged) {
            WriteBytes(WithSuffix(file_, part.c_str()), bytes);
        }
    };
    restore();
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    ASSERT_EQ(InChild([&] {
                  return PreferencesStore::Open(file_)->Condition() == SaveCondition::Saving ? 0
                                                                                             : 1;
              }),
              0);
    const auto recovery = Clock::now() - start;
    const Values expected = ReadValues(*PreferencesStore::Open(file_));
    ASSERT_EQ(expected.at("newest"), "7");
    ASSERT_GT(expected.size(), static_cast<std::size_t>(kRows / 2));

    std::mt19937 random(17);
    std::uniform_int_distribution<long> moment(
        0, std::chrono::duration_cast<std::chrono::microseconds>(recovery).count() * 13 / 10);
    const int kills = KillsToMake();
    int mid_way = 0;
    int short_of_values = 0;
    for (int k = 0; k < kills; ++k) {
        restore();
        const pid_t child = fork();
        if (child == 0) {
            _exit(PreferencesStore::Open(file_)->Condition() == SaveCondition::Saving ? 0 : 1);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(moment(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        mid_way += WIFSIGNALED(status) ? 1 : 0;
        const Values found = ReadValues(*PreferencesStore::Open(file_));
        short_of_values += found == expected ? 0 : 1;
        EXPECT_EQ(found.at("newest"), "7") << "kill " << k;
    }
    EXPECT_EQ(short_of_values, 0) << "of " << kills << " kills";
    EXPECT_GT(mid_way, 0) << "no kill came during the recovery";
    std::cout << kills << " kills, " << mid_way << " during the recovery ("
              << std::chrono::duration_cast<std::chrono::microseconds>(recovery).count()
              << " us unbroken); " << short_of_values << " starts afterwards short of a value\n";
}

}  // namespace
}  // namespace engine
