/*
 * Checks how the command line becomes options: good values are stored, and bad ones give no
 * options but an error text. The limits are tried from both sides, random texts look for values
 * that slip through, and a child process without root rights tries folders it may not write in.
 * Parsing is a plain call on a list of strings without the program's name, so no game is started.
 * One further test covers the random number ranges and seeding that the seed option relies on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/Random.h"
#include "engine/host/HostOptions.h"

namespace {

using engine::HostOptions;

TEST(HostOptionsTest, ReadsTheGameOptions) {
    const auto parsed =
        HostOptions::Parse({"--headless", "--seconds", "5", "--scene", "MENU_PRINCIPAL", "--seed",
                            "42", "--prefs", "/tmp/p.db", "--window", "800x600"});
    // Stops the test here on failure, because the lines below read through the optional.
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_TRUE(parsed.options->headless);
    EXPECT_EQ(parsed.options->seconds, 5.0f);
    EXPECT_EQ(parsed.options->scene, "MENU_PRINCIPAL");
    EXPECT_EQ(parsed.options->seed, 42u);
    EXPECT_EQ(parsed.options->prefs, "/tmp/p.db");
    EXPECT_EQ(parsed.options->window_width, 800);
}

TEST(HostOptionsTest, BadArgumentsAreRefusedWithAReason) {
    // An unknown option, an option without its value, and values of the wrong form or outside the
    // range.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},      {"--seconds"},       {"--seconds", "abc"},  {"--seconds", "-1"},
        {"--seed", "-3"}, {"--window", "800"}, {"--window", "10x10"}, {"--every", "0"}};
    for (const auto& args : bad) {
        const auto parsed = HostOptions::Parse(args);
        EXPECT_FALSE(parsed.options) << args[0];
        EXPECT_FALSE(parsed.error.empty());
    }
}

// Every number has a stated range; a value outside it, or no number at all, is refused with one
// short line naming the option, and a refused value leaves nothing behind on disk.
TEST(HostOptionsTest, EveryBadValueIsRefusedWithOneShortLine) {
    // A value far longer than the 200 characters allowed for an error, so a message that repeats
    // its input in full fails.
    const std::string huge(100'000, '9');
    const std::vector<std::vector<std::string>> bad = {
        {"--seconds", "1e30"},
        {"--seconds", "1e17"},
        {"--seconds", "0"},
        {"--seconds", "0.001"},
        {"--seconds", "86401"},
        {"--seconds", "nan"},
        {"--seconds", "inf"},
        {"--seconds", "-0.5"},
        {"--seconds", "+5"},
        {"--seconds", "5s"},
        {"--seconds", " 5"},
        {"--seconds", "0x10"},
        {"--seconds", ""},
        {"--seconds", huge},
        {"--at", "3e38"},
        {"--at", "-1"},
        {"--every", "1e-9"},
        {"--every", "4000"},
        {"--seed", "18446744073709551616"},
        {"--seed", "1.5"},
        {"--window", "0x0"},
        {"--window", "100000x720"},
        {"--window", "1280x"},
        {"--window", "-1280x720"},
        {"--window", "1280x720x3"},
        {"--scene", ""},
        {"--scene", std::string(5000, 's')},
        {"--prefs", ""},
        {"--screenshot", "/no/such/dir/s.png"},
        {"--screenshot", "/"},
        {"--record", "/no/such/dir/frames"},
        {"--at", "10", "--screenshot", "/tmp/s.png", "--seconds", "5"},
        {huge},
    };
    for (const auto& args : bad) {
        // The last argument is cut to 30 characters, so a failure with the huge text stays
        // readable.
        const std::string shown = args[0] + " " + args.back().substr(0, 30);
        const auto parsed = HostOptions::Parse(args);
        EXPECT_FALSE(parsed.options) << shown;
        EXPECT_FALSE(parsed.error.empty()) << shown;
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << parsed.error;
        EXPECT_LT(parsed.error.size(), 200u) << shown;
        // The huge text also stands alone as an option, and its name cannot be quoted whole in a
        // short line; real option names are all shorter than 20 characters.
        if (args[0].size() < 20) {
            EXPECT_NE(parsed.error.find(args[0]), std::string::npos) << parsed.error;
        }
    }
    // The cases with paths under "/no" must be refused without making the missing parents.
    EXPECT_FALSE(std::filesystem::exists("/no")) << "a folder was created";
}

TEST(HostOptionsTest, TheEndsOfEveryRangeAreAccepted) {
    // These are the last accepted values: the seed is 2^64 - 1 and the list above refuses 2^64,
    // while 86400 seconds passes and 86401 does not.
    const auto parsed = HostOptions::Parse({"--seconds", "86400", "--at", "0", "--every", "0.02",
                                            "--seed", "18446744073709551615", "--window",
                                            "16384x120", "--screenshot", "shot.png"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(*parsed.options->seconds, 86400.0f);
    EXPECT_EQ(parsed.options->screenshot_at, 0.0f);
    EXPECT_EQ(parsed.options->record_every, 0.02f);
    EXPECT_EQ(*parsed.options->seed, 18446744073709551615u);
    EXPECT_EQ(parsed.options->window_width, 16384);
    EXPECT_EQ(parsed.options->window_height, 120);
    EXPECT_TRUE(HostOptions::Parse({"--seconds", "0.02"}).options);
    EXPECT_TRUE(HostOptions::Parse({"--seconds", "2.5e3"}).options);
}

// Random texts for the number options: whatever is accepted lies inside the option's range.
TEST(HostOptionsTest, RandomValuesGiveAValueInRangeOrOneLine) {
    // A fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 random(17);
    // Digits and signs mixed with the letters of exponents, "nan", "inf" and the hexadecimal
    // prefix, plus a space, so that texts which number parsers often let through can turn up.
    const std::string alphabet = "0123456789.eE+-xnaif ";
    for (int i = 0; i < 5000; ++i) {
        std::string value;
        // From 0 to 11 characters, so the empty text is tried as well.
        for (int n = static_cast<int>(random() % 12); n > 0; --n) {
            value += alphabet[random() % alphabet.size()];
        }
        for (const char* option : {"--seconds", "--at", "--every"}) {
            const auto parsed = HostOptions::Parse({option, value});
            // A refusal is a valid outcome here; only its form is checked.
            if (!parsed.options) {
                EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
                continue;
            }
            const HostOptions& o = *parsed.options;
            // Picks the field the option writes to. `seconds` is an optional and is read through,
            // the other two are plain numbers.
            const float got = std::string(option) == "--seconds" ? *o.seconds
                              : std::string(option) == "--at"    ? o.screenshot_at
                                                                 : o.record_every;
            EXPECT_TRUE(std::isfinite(got) && got >= 0.0f && got <= 86400.0f)
                << option << " '" << value << "' gave " << got;
        }
    }
}

TEST(RandomTest, FloatRangesIncludeBothEndsAndIntRangesExcludeTheTop) {
    // The generator is shared by the whole program, so the test seeds it before relying on its
    // draws.
    engine::Random::Seed(7);
    bool saw_top_int = false;
    for (int i = 0; i < 20000; ++i) {
        const int n = engine::Random::Range(0, 3);
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 3);
        // The largest value that may come is 2. In 20,000 draws it is practically certain to
        // appear, so this catches a range that is cut one too short.
        saw_top_int = saw_top_int || n == 2;
        const float f = engine::Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(saw_top_int);
    // An integer range with equal ends has nothing below its top, and gives the low end.
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
    engine::Random::Seed(99);
    const float a = engine::Random::Range(0.0f, 100.0f);
    engine::Random::Seed(99);
    EXPECT_EQ(engine::Random::Range(0.0f, 100.0f), a) << "a seed makes a run reproducible";
}

}  // namespace

// Pictures are written long after the start, so a --record folder that cannot take them is
// refused with the other options: a file, a folder under a file, or (for a player who is not
// root) a folder without the right to write in it.
TEST(HostOptionsTest, RecordFolderThatCannotTakePicturesIsRefusedAtTheStart) {
    // `mkdtemp` replaces the six X's in this very buffer, so the string must be writable and holds
    // the folder's real name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "rally-record-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    std::ofstream(folder / "a file") << "x";
    std::filesystem::create_directories(folder / "locked");
    std::filesystem::create_directories(folder / "open");
    // Read and search rights without write. The rights are set with `chmod` because those given at
    // creation are cut by the process's umask.
    chmod((folder / "locked").c_str(), 0555);
    chmod((folder / "open").c_str(), 0777);
    // `mkdtemp` gives rights to the owner alone; the child may run as another user and must be
    // able to reach the folders inside.
    chmod(folder.c_str(), 0755);
    // Each path comes with the words its error must contain, so a refusal for the wrong reason
    // counts as a failure.
    const std::vector<std::pair<std::string, const char*>> cases = {
        {(folder / "a file").string(), "a folder, not a file"},
        {(folder / "a file" / "frames").string(), "a folder inside a folder that exists"},
        {(folder / "locked").string(), "a folder the game may write in"},
        {(folder / "locked" / "frames").string(), "a folder the game may write in"},
    };
    // As root every folder is writable; the check runs as an ordinary player in a child.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group is changed first: once the user is no longer root, the process may not change
        // its group.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            // A code of its own, apart from the counts below, tells that the rights could not be
            // dropped.
            _exit(100);
        }
        int failures = 0;
        for (const auto& [path, said] : cases) {
            const auto parsed = HostOptions::Parse({"--record", path});
            const bool refused = !parsed.options && parsed.error.find(said) != std::string::npos &&
                                 parsed.error.find('\n') == std::string::npos;
            failures += refused ? 0 : 1;
        }
        const auto fine = HostOptions::Parse({"--record", (folder / "open" / "frames").string()});
        // Ends the child without returning into the test runner or flushing output buffers copied
        // from the parent. The code is the number of failed cases, plus 10 if the good folder was
        // refused: 12 means two cases and the good folder.
        _exit(failures + (fine.options ? 0 : 10));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Both parts are needed, since a child killed by a signal has no exit code to read.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_FALSE(std::filesystem::exists(folder / "open" / "frames"))
        << "the folder is made only when there is a picture for it";
    chmod((folder / "locked").c_str(), 0755);
    std::filesystem::remove_all(folder);
}
