#include "engine/storage/PreferencesStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<char>;

Bytes ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every warning and error logged while it lives.
class LogCapture {
  public:
    LogCapture()
        : id_(Log::AddListener([this](LogLevel level, const std::string& line) {
              if (level != LogLevel::Info) {
                  lines_.push_back(line);
              }
          })) {}
    ~LogCapture() { Log::RemoveListener(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& Lines() const { return lines_; }

  private:
    int id_;
    std::vector<std::string> lines_;
};

// Sets an environment variable while it lives.
class ScopedEnv {
  public:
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
    ~ScopedEnv() {
        if (old_) {
            setenv(name_.c_str(), old_->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    std::string name_;
    std::optional<std::string> old_;
};

// A save in the game's own data folder, which lies in a temporary folder of its own.
class PreferencesStoreFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "rally-prefs-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        data_home_.emplace("XDG_DATA_HOME", (folder_ / "data").c_str());
        file_ = folder_ / "data" / "rally" / "preferences.db";
    }
    void TearDown() override {
        data_home_.reset();
        fs::remove_all(folder_);
    }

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
    std::optional<ScopedEnv> data_home_;
};

TEST_F(PreferencesStoreFileTest, ValuesOfEveryTypeSurviveReopeningInANewFolder) {
    const std::vector<float> floats = {0.1f,
                                       -123.456f,
                                       300.0f,
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::denorm_min(),
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::infinity()};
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
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store->SetString("name", "Atrás ñ");
        store->SetString("empty", "");
        store->SetString("nul", with_nul);
        store->SetInt("changed", 1);
        store->SetInt("changed", 2);
    }
    auto store = PreferencesStore::Open(file_);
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
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("nul", "x"), with_nul);
    EXPECT_FALSE(store->HasKey("absent"));
    EXPECT_EQ(store->GetInt("absent", 7), 7);
    EXPECT_EQ(store->GetFloat("absent", 7.5f), 7.5f);
    EXPECT_EQ(store->GetString("absent", "dflt"), "dflt");
}

TEST(PreferencesStoreTest, ReadingAnotherTypeThanStoredGivesTheDefault) {
    auto store = PreferencesStore::Open(":memory:");
    store->SetInt("int", 42);
    store->SetFloat("float", 1.25f);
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
    const std::vector<std::string> keys = {
        "'); DROP TABLE prefs; --", "a' OR '1'='1", "\"quoted\"", "?1", "%s %n", "", "key\nline"};
    {
        auto store = PreferencesStore::Open(file_);
        store->SetInt("a", 1);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            store->SetString(keys[i], keys[i] + "'; DELETE FROM prefs; --");
            store->SetInt(keys[i] + "#int", static_cast<int>(i));
        }
    }
    auto store = PreferencesStore::Open(file_);
    EXPECT_EQ(store->GetInt("a", 0), 1);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(store->GetString(keys[i], "?"), keys[i] + "'; DELETE FROM prefs; --") << i;
        EXPECT_EQ(store->GetInt(keys[i] + "#int", -1), static_cast<int>(i)) << i;
    }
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
    constexpr int kKeys = 200000;
    constexpr int kKillAfter = 3000;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        auto store = PreferencesStore::Open(file_);
        for (int i = 0; i < kKeys; ++i) {
            store->SetInt("key_" + std::to_string(i), i);
            if (write(fds[1], &i, sizeof i) != sizeof i) {
                _exit(2);
            }
        }
        _exit(0);
    }
    close(fds[1]);
    int acknowledged = 0;
    while (std::optional<int> index = ReadAcknowledged(fds[0])) {
        ASSERT_EQ(*index, acknowledged);
        ++acknowledged;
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
        missing += store->GetInt("key_" + std::to_string(i), -1) == i ? 0 : 1;
    }
    EXPECT_EQ(missing, 0) << "of " << acknowledged << " acknowledged writes";
}

struct Damage {
    const char* name;
    // Turns a healthy store file into a damaged one.
    Bytes (*apply)(Bytes healthy);

    friend void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }
};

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
    for (std::size_t i = 4096; i < healthy.size(); ++i) {
        healthy[i] = static_cast<char>(random());
    }
    return healthy;
}

class PreferencesStoreDamageTest : public PreferencesStoreFileTest,
                                   public ::testing::WithParamInterface<Damage> {};

TEST_P(PreferencesStoreDamageTest, DamagedFileIsKeptAsideAndAFreshStoreStarts) {
    {
        auto store = PreferencesStore::Open(file_);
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
        std::signal(SIGXFSZ, SIG_IGN);
        auto store = PreferencesStore::Open(file_);
        store->SetString("first", "kept");
        LogCapture log;
        const rlimit limit{256 * 1024, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        for (int i = 0; i < 1000; ++i) {
            store->SetString("key_" + std::to_string(i), std::string(1000, 'x'));
        }
        std::string report = store->GetString("first", "lost") + "\n";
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
    for (std::size_t start = 0, end; (end = report.find('\n', start)) != std::string::npos;
         start = end + 1) {
        lines.push_back(report.substr(start, end - start));
    }
    ASSERT_EQ(lines.size(), 2u) << report;
    EXPECT_EQ(lines[0], "kept");
    EXPECT_NE(lines[1].find("cannot save preference"), std::string::npos) << lines[1];
}

TEST(PreferencesStoreTest, ActiveIsTheInstalledStoreOrAnInMemoryOne) {
    PreferencesStore& fallback = PreferencesStore::Active();
    EXPECT_EQ(fallback.Path(), ":memory:");
    fallback.SetInt("fallback", 1);
    {
        auto installed = PreferencesStore::Open(":memory:");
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

}  // namespace
}  // namespace engine
