// The game's own track records, mutated the ways a damaged file or a careless edit mutates them,
// go through the reader (and a few through the whole scene build) a fixed number of times from a
// fixed seed: nothing may crash or hang, and every problem is one short line naming the file and
// the field. A failure prints the seed and the case that reproduce it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "content/check/SceneChecker.h"
#include "content/scenes/RaceScenes.h"
#include "content/track/EmbeddedTrackRecords.h"
#include "content/track/TrackRecordReader.h"
#include "content/track/reader/RecordFields.h"
#include "tests/game/track/TrackTestSupport.h"

namespace {

using content::TrackRecordReader;
using Clock = std::chrono::steady_clock;

// GoogleTest's own random seed is added to this, so a plain run repeats the same cases and
// --gtest_random_seed=5 tries those of seed 2032.
constexpr std::uint32_t kSeed = 2027;
// Enough to reach every record several times and every kind of mutation, fast under the sanitizers.
constexpr int kCases = 200;
// Mutants built into whole scenes, spread over the run.
constexpr int kBuilt = 3;
// The last case of each fifty is built, so with three builds these are cases 49, 99 and 149; case
// 199 is not, as the count is used up by then.
constexpr int kBuildEvery = 50;

// Where the strings and numbers of a record lie, so a mutation can aim at a value.
struct Token {
    std::size_t start;
    // Counts both quotes of a string, so replacing a token swaps the whole value and leaves no
    // stray quote behind.
    std::size_t length;
    bool text;
};

// Walks the text once and jumps over each token it finds, so digits inside a string are not taken
// for numbers. Field names are quoted and count as strings too: {"width": 9} gives a string at 1
// of length 7 and a number at 10 of length 1. It must cope with broken text, because later
// mutations work on the result of earlier ones.
std::vector<Token> Tokens(const std::string& record) {
    std::vector<Token> tokens;
    for (std::size_t i = 0; i < record.size(); ++i) {
        const char c = record[i];
        if (c == '"') {
            std::size_t end = i + 1;
            while (end < record.size() && record[end] != '"') {
                // A backslash takes the next character with it, so an escaped quote does not end
                // the string.
                end += record[end] == '\\' ? 2 : 1;
            }
            // In a string that is never closed `end` reaches the end of the record or one beyond
            // it; the clamp keeps the token inside the text.
            tokens.push_back({i, std::min(end + 1, record.size()) - i, true});
            i = end;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            std::size_t end = i;
            // Takes the longest run of characters a number may hold without checking its form, so
            // 1-2 is one token.
            while (end < record.size() && std::string_view("+-.eE0123456789").find(record[end]) !=
                                              std::string_view::npos) {
                ++end;
            }
            tokens.push_back({i, end - i, false});
            // Steps back one because the loop's own increment follows. The first character is
            // always part of the run, so `end` is past `i` and the scan moves on.
            i = end - 1;
        }
    }
    return tokens;
}

// Damages records at random from one generator. Each draw moves that generator on, so a case
// depends on all the cases before it: to see case 120 again, run from case 0 with the same seed.
class Mutator {
  public:
    explicit Mutator(std::uint32_t seed) : random_(seed) {}

    // One to three mutations of `record`, described in `what`.
    std::string Mutate(std::string record, std::string& what) {
        const int count = Pick(1, 3);
        for (int i = 0; i < count; ++i) {
            what += (what.empty() ? "" : ", ");
            // Tokens are looked up afresh in each round, so a second mutation can land inside what
            // the first one put in.
            record = MutateOnce(std::move(record), what);
        }
        return record;
    }

  private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    // A random index below `size`. Zero is handled apart because size - 1 would wrap round to the
    // largest std::size_t.
    std::size_t Place(std::size_t size) {
        return std::uniform_int_distribution<std::size_t>(0, size == 0 ? 0 : size - 1)(random_);
    }
    // The array length is deduced, which lets callers pass a braced list. The reference then
    // points into a temporary, so the value must be copied in the same statement, as the callers
    // do.
    template <typename T, std::size_t N>
    const T& OneOf(const T (&choices)[N]) {
        return choices[Place(N)];
    }

    std::string MutateOnce(std::string record, std::string& what) {
        const std::vector<Token> tokens = Tokens(record);
        // Without tokens, as in a record cut down to nothing, an empty token at 0 makes `replace`
        // insert at the front.
        const Token token = tokens.empty() ? Token{0, 0, false} : tokens[Place(tokens.size())];
        auto replace = [&](const std::string& with) {
            return record.replace(token.start, token.length, with);
        };
        // Nine kinds, equally likely; 8 falls to the default branch, which also gives each path a
        // return.
        switch (Pick(0, 8)) {
            case 0: {
                what += "byte flips";
                for (int flips = Pick(1, 8); flips > 0; --flips) {
                    record[Place(record.size())] ^= static_cast<char>(1 << Pick(0, 7));
                }
                return record;
            }
            case 1:
                what += "cut short";
                // Keeps from 0 to size - 1 characters, so a record that is not empty loses at
                // least its last one.
                return record.substr(0, Place(record.size()));
            case 2: {
                // Values at the edges of the number types: 1e999 is beyond a double, 3.5e39 fits a
                // double but not a float, 1e-400 underflows to zero, 2147483648 is one past a
                // 32-bit int and 18446744073709551616 one past 64 unsigned bits. NaN and Infinity
                // are not JSON numbers at all.
                static const char* const kNumbers[] = {"1e999",
                                                       "-1e999",
                                                       "1e308",
                                                       "-3.5e38",
                                                       "3.5e39",
                                                       "1e-400",
                                                       "-0",
                                                       "123456789012345678901234567890",
                                                       "18446744073709551616",
                                                       "NaN",
                                                       "Infinity",
                                                       "0.0000000000000000000000000000001",
                                                       "2147483648",
                                                       "-2147483649"};
                const std::string number = OneOf(kNumbers);
                what += "number " + number;
                return replace(number);
            }
            case 3: {
                // The record's own levels come on top of these, so the two small depths fall close
                // to the reader's limit of 16 levels. The huge one would exhaust the stack of a
                // parser that recursed without a limit.
                const std::size_t depth = OneOf({15u, 17u, 100000u});
                const bool lists = Pick(0, 1) == 0;
                what += std::to_string(depth) + (lists ? " nested lists" : " nested objects");
                std::string nested;
                for (std::size_t i = 0; i < depth; ++i) {
                    nested += lists ? "[" : "{\"kind\": ";
                }
                nested += "1";
                // One closing bracket for each opened one, so the nesting is well formed and depth
                // is what the reader has to deal with.
                nested.append(depth, lists ? ']' : '}');
                return replace(nested);
            }
            case 4: {
                // Even the shortest is as long as a problem line may not be, so a reader that
                // quoted the value whole would fail the length check.
                const std::size_t length = OneOf({300u, 200000u, 2000000u});
                what += "a text of " + std::to_string(length) + " bytes";
                std::string text(length + 2, 'x');
                text.front() = text.back() = '"';
                return replace(text);
            }
            case 5: {
                const std::size_t length = OneOf({401u, 20000u, 200000u});
                what += "a list of " + std::to_string(length);
                std::string list = "[";
                for (std::size_t i = 0; i < length; ++i) {
                    list += i == 0 ? "[500, 500]" : ", [500, 500]";
                }
                return replace(list + "]");
            }
            case 6: {
                // The last entry is legal JSON for a text holding a null character and a line
                // break; quoted back unescaped, it would split a problem over two lines.
                static const char* const kWrong[] = {
                    "\"x\"", "{}", "[]", "true", "null", "{\"a\": 1}", "[[]]", "\"\\u0000\\n\""};
                const std::string wrong = OneOf(kWrong);
                what += "a value of the wrong type " + wrong;
                return replace(wrong);
            }
            case 7: {
                const std::size_t length = OneOf({50u, 100000u});
                what += "an unknown field name of " + std::to_string(length) + " bytes";
                // Looks from a random place onwards, so there may be no brace left; the record
                // then stays as it is.
                const std::size_t brace = record.find('{', Place(record.size()));
                std::string field(length + 2, 'k');
                field.front() = field.back() = '"';
                return brace == std::string::npos ? record
                                                  : record.insert(brace + 1, field + ": 1, ");
            }
            default: {
                what += "a list copied into itself";
                const std::size_t open = record.find('[', Place(record.size()));
                // The first closing bracket after the opening one need not be its partner: from
                // the outer bracket of [[1, 2], [3, 4]] the piece copied is "[1, 2", which leaves
                // the record unbalanced.
                const std::size_t close = record.find(']', open);
                if (open == std::string::npos || close == std::string::npos) {
                    return record;
                }
                const std::string inner = record.substr(open + 1, close - open - 1);
                std::string grown;
                // The copies go in front of the original: two copies of the inside of [7, 8] give
                // [7, 8, 7, 8, 7, 8]. An empty list stays empty.
                for (int i = Pick(2, 500); i > 0; --i) {
                    grown += inner + (inner.empty() ? "" : ", ");
                }
                return record.insert(open + 1, grown);
            }
        }
    }

    std::mt19937 random_;
};

// Every problem is one line, shorter than 300 characters, that starts with the record's file
// and then names a field.
void ExpectReadableProblems(const TrackRecordReader::Result& read, const std::string& source,
                            const std::string& what) {
    for (const std::string& line : read.problems) {
        EXPECT_EQ(line.find('\n'), std::string::npos) << what << ": " << line;
        EXPECT_LT(line.size(), 300u) << what << ": " << line.substr(0, 300);
        EXPECT_EQ(line.rfind(source + ": ", 0), 0u) << what << ": " << line.substr(0, 300);
        // Looks for the second ": ", after the one that ends the file name, and wants text in
        // between. In "a.json: road.width: expected" the search starts at 8 and finds 18, so the
        // field is ten characters long.
        const std::size_t field_end = line.find(": ", source.size() + 2);
        EXPECT_TRUE(field_end != std::string::npos && field_end > source.size() + 2)
            << what << ": " << line.substr(0, 300);
    }
    EXPECT_LE(read.problems.size(), content::RecordFields::kMostProblems + 1) << what;
}

// Builds what the reader kept of the mutant under the original's scene name and runs the track
// checks on it. The checker gets the kind that was read, not the scene's own, since a mutation can
// change it.
void BuildScene(const content::EmbeddedTrackRecord& original, const TrackRecordReader::Result& read,
                const std::string& what) {
    const std::string scene(original.scene);
    const track_test::LoadedScene loaded(
        scene, [&](engine::Scene& built) { content::BuildRaceScene(built, read); });
    const auto kind = content::RaceSceneKindOf(scene);
    ASSERT_TRUE(kind);
    EXPECT_TRUE(content::SceneChecker::Check(loaded.Scene(), read.record.kind,
                                             content::SceneChecker::Group::Track)
                    .empty())
        << what;
}

TEST(TrackRecordFuzzTest, MutatedRecordsGiveShortProblemLinesAndStillBuild) {
    const std::uint32_t seed = kSeed + static_cast<std::uint32_t>(GTEST_FLAG_GET(random_seed));
    Mutator mutator(seed);
    const auto& records = content::EmbeddedTrackRecords();
    // Must stop the test, as the loop takes the case number modulo the number of records.
    ASSERT_FALSE(records.empty());
    int cases = 0;
    int built = 0;
    int with_problems = 0;
    Clock::duration slowest{};
    while (cases < kCases) {
        const content::EmbeddedTrackRecord& original = records[cases % records.size()];
        std::string what = "seed " + std::to_string(seed) + ", case " + std::to_string(cases) +
                           ", " + std::string(original.scene) + ": ";
        const std::string mutant = mutator.Mutate(std::string(original.text), what);
        const std::string source = content::RaceSceneRecordPath(original.scene);
        // Just the read is timed; making the mutant and building scenes stay outside the
        // measurement.
        const Clock::time_point read_start = Clock::now();
        const auto read = TrackRecordReader::Read(mutant, source, original.scene);
        slowest = std::max(slowest, Clock::now() - read_start);
        ExpectReadableProblems(read, source, what);
        with_problems += read.problems.empty() ? 0 : 1;
        if (built < kBuilt && cases % kBuildEvery == kBuildEvery - 1) {
            BuildScene(original, read, what);
            ++built;
        }
        ++cases;
        if (::testing::Test::HasFailure()) {
            // Stops at the first failing case, so the seed and case printed are the ones to look
            // into and huge mutants do not flood the output.
            break;
        }
    }
    // A hang shows as one read that takes seconds; a normal one takes milliseconds.
    EXPECT_LT(slowest, std::chrono::seconds(5));
    // Guards the test itself: if the mutations stopped reaching the records, the checks above
    // would pass with nothing to look at. After 200 cases at least 101 must have had problems.
    EXPECT_GT(with_problems, cases / 2) << "the mutations hardly damaged the records";
    std::cout << "seed " << seed << ": " << cases << " mutated records read (" << with_problems
              << " with problems), " << built << " built into scenes; slowest read "
              << std::chrono::duration_cast<std::chrono::milliseconds>(slowest).count() << " ms\n";
}

}  // namespace
