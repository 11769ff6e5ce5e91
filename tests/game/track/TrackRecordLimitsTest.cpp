// Each designer's limit of a track record: a record right at it reads without a word, one past
// it is one line naming the field, and the rest of the record is read as usual.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "content/track/RecordLimits.h"
#include "content/track/TrackRecordReader.h"

namespace {

namespace limits = content::record_limits;
using content::TrackRecordReader;

// Just a name to put in front of the problems; the text is handed over directly and no such file
// is opened.
constexpr const char* kSource = "designer/limits.json";
constexpr const char* kRoad = R"("road": {"points": [[100, 100], [900, 100]]})";

// Joins `count` copies into a JSON list: "x" three times gives [x, x, x], and a count of 0 gives
// [].
std::string Repeated(const std::string& item, std::size_t count) {
    std::string list = "[";
    for (std::size_t i = 0; i < count; ++i) {
        list += (i == 0 ? "" : ", ") + item;
    }
    return list + "]";
}

// Points 2 m apart along a row, so that any number of them makes a short road.
std::string Row(std::size_t count) {
    std::string list = "[";
    for (std::size_t i = 0; i < count; ++i) {
        // After 400 points x starts again at 100 and z moves on by 2: point 399 is at 898, 100 and
        // point 400 at 100, 102. This keeps x between 100 and 898, within the 10 to 990 the reader
        // accepts.
        list += (i == 0 ? "[" : ", [") + std::to_string(100 + (i % 400) * 2) + ", " +
                std::to_string(100 + (i / 400) * 2) + "]";
    }
    return list + "]";
}

// A road back and forth across the terrain, `metres` long.
std::string RoadOfLength(float metres) {
    std::string points = "[[20, 500]";
    float x = 20.0f;
    for (float left = metres; left > 0.0f;) {
        // Legs of at most 960 m keep x between 20 and 980. For 2000 m they are 960, 960 and 80, so
        // x goes 20, 980, 20, 100.
        const float leg = std::min(left, 960.0f);
        // Turns round by the half of the terrain it is in, so a leg runs towards the far side and
        // not off the edge.
        x = x < 500.0f ? x + leg : x - leg;
        points += ", [" + std::to_string(x) + ", 500]";
        left -= leg;
    }
    return R"({"kind": "stage", "road": {"points": )" + points + "]}}";
}

// Pastes raw JSON: `road_fields` must bring its own leading comma, while `dressing` is the inside
// of an object, without braces. An empty `dressing` leaves the whole field out.
std::string Stage(const std::string& road_fields, const std::string& dressing = "") {
    return R"({"kind": "stage", "road": {"points": [[100, 100], [900, 100]])" + road_fields + "}" +
           (dressing.empty() ? "" : R"(, "dressing": {)" + dressing + "}") + "}";
}

std::string Dressing(const std::string& key, const std::string& item, std::size_t count) {
    return Stage("", "\"" + key + "\": " + Repeated(item, count));
}

// Needs a depth of 2 or more, as the subtraction is unsigned. For 16 the width is wrapped in 14
// lists; for 17 in 15, one level too many.
std::string Nested(std::size_t depth) {
    // The record itself and its road are two levels.
    std::string value(depth - 2, '[');
    value += "1";
    value.append(depth - 2, ']');
    return R"({"kind": "stage", "road": {"points": [[100, 100], [900, 100]], "width": )" + value +
           "}}";
}

// One limit and the way to reach it: the test calls `record` with the limit and with the limit
// plus one, so the text must grow by exactly one unit of whatever is counted.
struct Limit {
    const char* name;
    std::size_t limit;
    std::function<std::string(std::size_t)> record;
    // The path that must follow the file name in the problem line.
    const char* field;
    // What the line says of the limit.
    std::string says;
};

// Has to match the reader's wording, since the test finds the line by this text.
std::string MoreThan(std::size_t limit) {
    return "more than the " + std::to_string(limit) + " a record may hold";
}

void PrintTo(const Limit& limit, std::ostream* out) {
    *out << limit.name;
}

// One row per limit. Where the road is not what is counted it is the plain 800 m one, so the count
// is the part that changes between the two reads.
const Limit kLimits[] = {
    {"RoadPoints", limits::kRoadPoints,
     [](std::size_t n) { return R"({"kind": "stage", "road": {"points": )" + Row(n) + "}}"; },
     "road.points", MoreThan(limits::kRoadPoints)},
    {"RoadLength", static_cast<std::size_t>(limits::kRoadLength),
     [](std::size_t n) { return RoadOfLength(static_cast<float>(n) - 0.5f); }, "road.points",
     "longer than the 8.0 km a record may hold"},
    {"Surfaces", limits::kRoadKeys,
     [](std::size_t n) {
         // The entries are all alike, several keys at one distance, because the number of them is
         // what is being tried.
         return Stage(R"(, "surfaces": )" + Repeated(R"({"from": 0, "surface": "Asfalto"})", n));
     },
     "road.surfaces", MoreThan(limits::kRoadKeys)},
    {"Banking", limits::kRoadKeys,
     [](std::size_t n) {
         return Stage(R"(, "banking": )" + Repeated(R"({"at": 0, "degrees": 2})", n));
     },
     "road.banking", MoreThan(limits::kRoadKeys)},
    {"Crests", limits::kRoadKeys,
     [](std::size_t n) {
         return Stage(R"(, "crests": )" + Repeated(R"({"at": 100, "length": 20, "height": 1})", n));
     },
     "road.crests", MoreThan(limits::kRoadKeys)},
    {"Jumps", limits::kRoadKeys,
     [](std::size_t n) {
         return Stage(R"(, "jumps": )" + Repeated(R"({"at": 100, "length": 20, "height": 1})", n));
     },
     "road.jumps", MoreThan(limits::kRoadKeys)},
    {"Walls", limits::kWalls,
     [](std::size_t n) { return Dressing("walls", R"({"points": [[50, 50], [60, 50]]})", n); },
     "dressing.walls", MoreThan(limits::kWalls)},
    {"WallPoints", limits::kWallPoints,
     [](std::size_t n) { return Stage("", R"("walls": [{"points": )" + Row(n) + "}]"); },
     "dressing.walls[0].points", MoreThan(limits::kWallPoints)},
    {"RoadWalls", limits::kRoadWalls,
     [](std::size_t n) { return Dressing("road_walls", R"({"side": 1})", n); },
     "dressing.road_walls", MoreThan(limits::kRoadWalls)},
    {"TriggerChains", limits::kTriggerChains,
     [](std::size_t n) {
         return Dressing("trigger_chains", R"({"points": [[50, 50], [60, 50]]})", n);
     },
     "dressing.trigger_chains", MoreThan(limits::kTriggerChains)},
    {"ChainPoints", limits::kChainPoints,
     [](std::size_t n) { return Stage("", R"("trigger_chains": [{"points": )" + Row(n) + "}]"); },
     "dressing.trigger_chains[0].points", MoreThan(limits::kChainPoints)},
    {"Banners", limits::kBanners,
     [](std::size_t n) { return Dressing("banners", R"({"distance": 50})", n); },
     "dressing.banners", MoreThan(limits::kBanners)},
    {"Props", limits::kProps,
     [](std::size_t n) { return Dressing("props", R"({"kind": "rotor"})", n); }, "dressing.props",
     MoreThan(limits::kProps)},
    {"StoneSpots", limits::kStoneSpots,
     [](std::size_t n) { return Stage("", R"("stones": {"spots": )" + Row(n) + "}"); },
     "dressing.stones.spots", MoreThan(limits::kStoneSpots)},
    {"PaceNotes", limits::kPaceNotes,
     [](std::size_t n) {
         return R"({"kind": "stage", "road": {"points": [[100, 100], [900, 100]]}, "pace_notes": )" +
                Repeated(R"({"at": 100, "call": "crest"})", n) + "}";
     },
     "pace_notes", MoreThan(limits::kPaceNotes)},
    {"Nesting", limits::kNesting, Nested, "road.width", "nested deeper than 16 lists and objects"},
    {"Bytes", limits::kBytes,
     [](std::size_t n) {
         // Pads a valid stage with spaces after its closing brace. JSON allows blanks there, so
         // the size grows and the content stays the same.
         std::string record = Stage("");
         return record + std::string(n - record.size(), ' ');
     },
     "record", MoreThan(limits::kBytes)},
};

class TrackRecordLimitTest : public ::testing::TestWithParam<Limit> {};

TEST_P(TrackRecordLimitTest, AtTheLimitReadsOnePastItIsOneLine) {
    const Limit& limit = GetParam();
    // Looks for the limit's own words, as a record built from repeated or crowded items may draw
    // other complaints too.
    const auto says_limit = [&](const std::string& line) {
        return line.find(limit.says) != std::string::npos;
    };
    const auto at = TrackRecordReader::Read(limit.record(limit.limit), kSource);
    // The streamed text is evaluated only on failure, and a count other than 0 means there is a
    // first problem to show.
    EXPECT_EQ(std::count_if(at.problems.begin(), at.problems.end(), says_limit), 0)
        << at.problems.front();
    const auto past = TrackRecordReader::Read(limit.record(limit.limit + 1), kSource);
    // Going one past may add a single line to whatever the record at the limit already gave, not
    // one line for each item.
    ASSERT_LE(past.problems.size(), at.problems.size() + 1);
    const auto line = std::find_if(past.problems.begin(), past.problems.end(), says_limit);
    ASSERT_NE(line, past.problems.end()) << (past.problems.empty() ? "" : past.problems.front());
    // Anchored at the start, so the line has to open with the file and then the field.
    EXPECT_EQ(line->rfind(std::string(kSource) + ": " + limit.field, 0), 0u) << *line;
}

INSTANTIATE_TEST_SUITE_P(Limits, TrackRecordLimitTest, ::testing::ValuesIn(kLimits),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
