/*
 * Turns the text of one track record into a TrackRecord and a list of problem lines. ReadFile
 * loads the bytes and hands them to Read, which parses them into a JSON tree and lets ReadRecord
 * walk it, one function to a section. They share a RecordFields that checks values and collects
 * the problems, so a bad value costs its own field or list entry and the walk goes on. The kind is
 * settled before any section, because it decides whether the road is closed and which design
 * receives the finished layout. ParsePath runs beside the parser so that text which fails to parse
 * can still be reported by field.
 */
#include "content/track/TrackRecordReader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <iomanip>
#include <optional>
#include <sstream>
#include <tuple>

#include "content/track/RecordLimits.h"
#include "content/track/TrackBuilder.h"
#include "content/track/TrackNames.h"
#include "content/track/reader/DressingRecordReader.h"
#include "content/track/reader/PaceNoteRecordReader.h"
#include "content/track/reader/RecordFields.h"
#include "game/names/Nombres.h"

namespace content {
namespace {

using nlohmann::json;

// Either field may be missing: an entry with only a surface starts at 0 m, and one with only a
// distance is kTierra. A field that is present but refused drops the whole stretch, so that its
// surface is not laid from a distance nobody wrote.
void ReadStretch(RecordFields& fields, const json& node, const std::string& field,
                 std::vector<RoadStretch>& stretches) {
    RoadStretch stretch{0.0f, rally::nombres::kTierra};
    if (!fields.Object(node, field, {"from", "surface"})) {
        return;
    }
    bool good = true;
    IfPresent(node, field, "from", [&](const json& v, const std::string& f) {
        // The check stands before `&& good`, not after it. The other way round, a first failure
        // would short-circuit the second check and its problem would go unreported.
        good = fields.Number(v, f, 0.0f, 1e6f, stretch.start) && good;
    });
    IfPresent(node, field, "surface", [&](const json& v, const std::string& f) {
        good =
            fields.OneOf(
                v, f, {rally::nombres::kAsfalto, rally::nombres::kTierra, rally::nombres::kNieve},
                stretch.tag) &&
            good;
    });
    if (good) {
        stretches.push_back(stretch);
    }
}

// Follows the pattern of ReadStretch: missing fields leave a level key at 0 m, refused ones drop
// the key. Keys are appended in the order of the record; nothing here sorts them by distance.
void ReadBank(RecordFields& fields, const json& node, const std::string& field,
              std::vector<BankKey>& banking) {
    BankKey key{0.0f, 0.0f};
    if (!fields.Object(node, field, {"at", "degrees"})) {
        return;
    }
    bool good = true;
    IfPresent(node, field, "at", [&](const json& v, const std::string& f) {
        good = fields.Number(v, f, 0.0f, 1e6f, key.distance) && good;
    });
    IfPresent(node, field, "degrees", [&](const json& v, const std::string& f) {
        good = fields.Number(v, f, -30.0f, 30.0f, key.degrees) && good;
    });
    if (good) {
        banking.push_back(key);
    }
}

// Serves both crests and jumps, which differ only in the list passed in. Unlike a stretch or a
// bank key, a bump has no usable defaults, so all three fields are required.
void ReadBump(RecordFields& fields, const json& node, const std::string& field,
              std::vector<RoadBump>& bumps) {
    // Placeholders that never reach the list: a bump is kept only when all three have been read,
    // and a length of 0 would lie outside the accepted 2 to 400 m anyway.
    RoadBump bump{0.0f, 0.0f, 0.0f};
    if (!fields.Object(node, field, {"at", "length", "height"})) {
        return;
    }
    bool good = true;
    // Each row holds a key, the member of `bump` it fills and its range, so a new field needs a
    // row here and its key in the Object call above.
    for (const auto& [key, out, low, high] :
         {std::tuple{"at", &bump.at, 0.0f, 1e6f}, std::tuple{"length", &bump.length, 2.0f, 400.0f},
          std::tuple{"height", &bump.height, -12.0f, 12.0f}}) {
        if (!node.contains(key)) {
            // Goes on to the next key after reporting, so a bump of which only "at" is given names
            // both "length" and "height" in one reading.
            fields.Problem(RecordFields::Join(field, key), "missing");
            good = false;
            continue;
        }
        good = fields.Number(node[key], RecordFields::Join(field, key), low, high, *out) && good;
    }
    if (good) {
        bumps.push_back(bump);
    }
}

// Metres through the points, back to the first on a closed road.
float LengthThrough(const std::vector<engine::Vec3>& points, bool closed) {
    // Sums the straight lines between control points, not the curve later laid through them.
    // Starting at the second point keeps an empty list or a single point at 0 without computing
    // size() - 1.
    float length = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) {
        length += glm::length(points[i] - points[i - 1]);
    }
    // Four corners of a square with sides of 100 m measure 300 m open and 400 m closed. With two
    // points the way back would only retrace the single segment and double it, hence the test for
    // more than two.
    if (closed && points.size() > 2) {
        length += glm::length(points.front() - points.back());
    }
    return length;
}

// A road beyond the designer's limit is left out, so the builder lays its stand-in.
void KeepWithinLength(RecordFields& fields, const std::string& field, TrackLayout& layout) {
    const float length = LengthThrough(layout.control_points, layout.closed);
    if (length <= record_limits::kRoadLength) {
        return;
    }
    // Shown in kilometres to one decimal: 52340 m reads as "52.3 km".
    std::ostringstream what;
    what << std::fixed << std::setprecision(1) << "a road of " << length / 1000.0f
         << " km, longer than the " << record_limits::kRoadLength / 1000.0f
         << " km a record may hold; left out";
    fields.Problem(field, what.str());
    // Only the points go. Width, surfaces, banking and bumps of the same record are still read and
    // stay in the layout.
    layout.control_points.clear();
}

// Fills the layout in place, so a field that is missing or refused leaves what the layout already
// held. `layout.closed` must be set by the caller beforehand.
void ReadRoad(RecordFields& fields, const json& node, TrackLayout& layout) {
    const std::string field = "road";
    if (!fields.Object(
            node, field,
            {"points", "width", "follow_hills", "surfaces", "banking", "crests", "jumps"})) {
        return;
    }
    // IfPresent passes over an absent key in silence, so the one field a road cannot do without is
    // reported by hand.
    if (!node.contains("points")) {
        fields.Problem("road.points", "missing");
    }
    IfPresent(node, field, "points", [&](const json& v, const std::string& f) {
        fields.Array(v, f, record_limits::kRoadPoints, "points",
                     [&](const json& p, const std::string& pf) {
                         fields.GroundPoint(p, pf, layout.control_points);
                     });
        // Measured after the whole list is in, since the limit applies to the sum and not to a
        // single point.
        KeepWithinLength(fields, f, layout);
    });
    IfPresent(node, field, "width", [&](const json& v, const std::string& f) {
        fields.Number(v, f, 2.0f, 40.0f, layout.width);
    });
    IfPresent(node, field, "follow_hills", [&](const json& v, const std::string& f) {
        fields.Boolean(v, f, layout.follow_hills);
    });
    IfPresent(node, field, "surfaces", [&](const json& v, const std::string& f) {
        // Collected aside because the layout may already hold stretches of its own. They are
        // replaced only when at least one entry was usable; an empty list, or one whose entries
        // were all dropped, leaves them as they were.
        std::vector<RoadStretch> stretches;
        fields.Array(
            v, f, record_limits::kRoadKeys, "stretches",
            [&](const json& s, const std::string& sf) { ReadStretch(fields, s, sf, stretches); });
        if (!stretches.empty()) {
            layout.stretches = std::move(stretches);
        }
    });
    IfPresent(node, field, "banking", [&](const json& v, const std::string& f) {
        // Appended straight to the layout, as are the crests and jumps below: a dropped key leaves
        // a gap in the list while its neighbours stay.
        fields.Array(
            v, f, record_limits::kRoadKeys, "keys",
            [&](const json& b, const std::string& bf) { ReadBank(fields, b, bf, layout.banking); });
    });
    IfPresent(node, field, "crests", [&](const json& v, const std::string& f) {
        fields.Array(
            v, f, record_limits::kRoadKeys, "crests",
            [&](const json& b, const std::string& bf) { ReadBump(fields, b, bf, layout.crests); });
    });
    IfPresent(node, field, "jumps", [&](const json& v, const std::string& f) {
        fields.Array(
            v, f, record_limits::kRoadKeys, "jumps",
            [&](const json& b, const std::string& bf) { ReadBump(fields, b, bf, layout.jumps); });
    });
}

// Width and height are independent: a refused height does not undo a width that was accepted.
void ReadEdge(RecordFields& fields, const json& node, const std::string& field,
              TerrainShaper::Edge& edge) {
    if (!fields.Object(node, field, {"width", "height"})) {
        return;
    }
    IfPresent(node, field, "width", [&](const json& v, const std::string& f) {
        fields.Number(v, f, 0.0f, 200.0f, edge.width);
    });
    IfPresent(node, field, "height", [&](const json& v, const std::string& f) {
        fields.Number(v, f, 0.0f, 100.0f, edge.height);
    });
}

void ReadGround(RecordFields& fields, const json& node, TrackLayout& layout) {
    const std::string field = "ground";
    if (!fields.Object(node, field, {"surface", "hills", "resolution", "edge"})) {
        return;
    }
    IfPresent(node, field, "surface", [&](const json& v, const std::string& f) {
        fields.OneOf(v, f, {rally::nombres::kBaseTierra, rally::nombres::kBaseNieve},
                     layout.ground_tag);
    });
    IfPresent(node, field, "resolution", [&](const json& v, const std::string& f) {
        fields.Integer(v, f, 33, 2049, layout.terrain_resolution);
    });
    // A nested object, so its inner fields are named from `f` and not from `field`; otherwise a
    // bad amplitude would be reported as a field of the ground itself.
    IfPresent(node, field, "hills", [&](const json& hills, const std::string& f) {
        if (!fields.Object(hills, f, {"amplitude", "wavelength", "seed"})) {
            return;
        }
        IfPresent(hills, f, "amplitude", [&](const json& v, const std::string& hf) {
            fields.Number(v, hf, 0.0f, 80.0f, layout.hills.amplitude);
        });
        IfPresent(hills, f, "wavelength", [&](const json& v, const std::string& hf) {
            fields.Number(v, hf, 20.0f, 5000.0f, layout.hills.wavelength);
        });
        IfPresent(hills, f, "seed", [&](const json& v, const std::string& hf) {
            // Read as a signed int and converted only after the range check, so a seed of -1 is
            // refused and cannot wrap round to 4294967295.
            int seed = 0;
            if (fields.Integer(v, hf, 0, 1000000, seed)) {
                layout.hills.seed = static_cast<std::uint32_t>(seed);
            }
        });
    });
    IfPresent(node, field, "edge", [&](const json& edge, const std::string& f) {
        ReadEdge(fields, edge, f, layout.edge);
    });
}

// Takes the root of the record, not a section of it, because these fields lie at the top level;
// the empty prefix makes them appear by their bare names in the problem lines.
void ReadStage(RecordFields& fields, const json& node, StageDesign& stage) {
    IfPresent(node, "", "start", [&](const json& v, const std::string& f) {
        fields.Number(v, f, 0.0f, 1e6f, stage.start_distance);
    });
    IfPresent(node, "", "finish", [&](const json& v, const std::string& f) {
        // Goes through a local and is assigned only on success, so a finish that is missing or
        // refused leaves `finish_distance` exactly as StageDesign set it.
        float finish = 0.0f;
        if (fields.Number(v, f, 0.0f, 1e6f, finish)) {
            stage.finish_distance = finish;
        }
    });
    IfPresent(node, "", "run_out", [&](const json& v, const std::string& f) {
        fields.Number(v, f, 0.0f, 1e6f, stage.run_out);
    });
    IfPresent(node, "", "boundary_piece", [&](const json& v, const std::string& f) {
        fields.Number(v, f, 2.0f, 1000.0f, stage.boundary_piece);
    });
}

// Reads top-level fields like ReadStage, and runs only for circuits. The layout is already in
// place in `circuit` by then and is not touched here.
void ReadCircuit(RecordFields& fields, const json& node, CircuitDesign& circuit) {
    IfPresent(node, "", "start", [&](const json& v, const std::string& f) {
        fields.Number(v, f, 0.0f, 1e6f, circuit.start_distance);
    });
    IfPresent(node, "", "laps", [&](const json& v, const std::string& f) {
        fields.Integer(v, f, 1, 10, circuit.laps);
    });
    IfPresent(node, "", "checkpoints_per_lap", [&](const json& v, const std::string& f) {
        fields.Integer(v, f, 1, 10, circuit.checkpoints_per_lap);
    });
    IfPresent(node, "", "checkpoint_reach", [&](const json& v, const std::string& f) {
        fields.Number(v, f, 0.0f, 30.0f, circuit.checkpoint_reach);
    });
    IfPresent(node, "", "grid_place", [&](const json& v, const std::string& f) {
        // Places count from 0, so the last is one less than their number: of eight places, 7 would
        // be the highest accepted.
        fields.Integer(v, f, 0, CircuitDesign::kGridPlaces - 1, circuit.grid_place);
    });
    // Only these six options can be set by a record. The others in WaypointRoute::Options, such as
    // `steer_length` or `road_width`, are not in the list of known keys and would be reported as
    // unknown.
    IfPresent(node, "", "route", [&](const json& route, const std::string& f) {
        if (!fields.Object(route, f,
                           {"spacing", "braking_turn", "look_ahead", "target_reach", "max_shift",
                            "tightest_lanes"})) {
            return;
        }
        // A reference, so each value lands directly in the circuit's own options and those not
        // named keep their defaults, such as 10 m for the spacing.
        WaypointRoute::Options& options = circuit.route;
        IfPresent(route, f, "spacing", [&](const json& v, const std::string& rf) {
            fields.Number(v, rf, 5.0f, 200.0f, options.spacing);
        });
        IfPresent(route, f, "braking_turn", [&](const json& v, const std::string& rf) {
            fields.Number(v, rf, 1.0f, 180.0f, options.braking_turn);
        });
        IfPresent(route, f, "look_ahead", [&](const json& v, const std::string& rf) {
            fields.Number(v, rf, 5.0f, 500.0f, options.look_ahead);
        });
        IfPresent(route, f, "target_reach", [&](const json& v, const std::string& rf) {
            fields.Number(v, rf, 5.0f, 200.0f, options.target_reach);
        });
        IfPresent(route, f, "max_shift", [&](const json& v, const std::string& rf) {
            fields.Number(v, rf, 0.0f, 20.0f, options.max_shift);
        });
        IfPresent(route, f, "tightest_lanes", [&](const json& v, const std::string& rf) {
            fields.Number(v, rf, 0.0f, 1.0f, options.tightest_lanes);
        });
    });
}

// Two distances along the road, in order; anything else leaves the splits at their default.
void ReadSplits(RecordFields& fields, const json& node, const std::string& field,
                TrackLayout& layout) {
    // Gathered aside so that the layout's splits change only once the pair as a whole has passed.
    std::vector<float> splits;
    // Room for a third so that one too many is the problem below, not a list left out.
    fields.Array(node, field, 3, "distances", [&](const json& v, const std::string& f) {
        float at = 0.0f;
        if (fields.Number(v, f, 0.0f, 100000.0f, at)) {
            splits.push_back(at);
        }
    });
    // Refused numbers were not added, so a pair with one bad value arrives here with a single
    // entry and is turned down too. [800, 1600] passes; [1600, 800] and [800, 800] do not. The
    // size is tested first, which keeps splits[1] from being read in a shorter list.
    if (splits.size() != 2 || splits[1] <= splits[0]) {
        fields.Problem(field, "two distances along the road, the second beyond the first");
        return;
    }
    layout.splits = splits;
}

// If the root is not an object, nothing is read and the record keeps its defaults.
void ReadRecord(RecordFields& fields, const json& root, std::string_view scene,
                TrackRecord& record) {
    if (!fields.Object(root, "",
                       {"kind", "road", "ground", "start", "finish", "run_out", "boundary_piece",
                        "laps", "checkpoints_per_lap", "checkpoint_reach", "grid_place", "route",
                        "dressing", "environment", "pace_notes", "splits"})) {
        return;
    }
    // Stands for a missing kind and for a refused one alike, so both end as a stage.
    std::string kind = "stage";
    if (!root.contains("kind")) {
        fields.Problem("kind", "missing (\"stage\" or \"circuit\"); read as a stage");
    }
    IfPresent(root, "", "kind", [&](const json& v, const std::string& f) {
        fields.OneOf(v, f, {"stage", "circuit"}, kind);
    });
    record.kind = kind == "circuit" ? RaceSceneKind::Circuit : RaceSceneKind::Stage;
    const bool stage = record.kind == RaceSceneKind::Stage;
    // Fields of the other kind are in the list of known keys above, so they are not reported as
    // unknown. This loop and the next give the real reason instead, and the values are then
    // ignored because only the reader of the record's own kind runs.
    for (const char* key : {"finish", "run_out", "boundary_piece"}) {
        if (!stage && root.contains(key)) {
            fields.Problem(key, "a field of stages, left out on a circuit");
        }
    }
    for (const char* key :
         {"laps", "checkpoints_per_lap", "checkpoint_reach", "grid_place", "route"}) {
        if (stage && root.contains(key)) {
            fields.Problem(key, "a field of circuits, left out on a stage");
        }
    }
    TrackLayout layout;
    // Has to come before the road is read: KeepWithinLength counts the way back to the first point
    // only on a closed layout, and would otherwise measure a circuit too short.
    layout.closed = !stage;
    // The preset goes in first and the record's own values are laid over it. Assigned after the
    // two sections below, it would wipe them out.
    layout.dressing = DressingForScene(scene);
    IfPresent(root, "", "dressing", [&](const json& v, const std::string&) {
        DressingRecordReader::ReadDressing(fields, v, layout.dressing);
    });
    // A section of its own in the record, though its values live inside the dressing. It therefore
    // also builds on the preset chosen above.
    IfPresent(root, "", "environment", [&](const json& v, const std::string&) {
        DressingRecordReader::ReadEnvironment(fields, v, layout.dressing.environment);
    });
    if (!root.contains("road")) {
        fields.Problem("road", "missing");
    }
    IfPresent(root, "", "road",
              [&](const json& v, const std::string&) { ReadRoad(fields, v, layout); });
    IfPresent(root, "", "ground",
              [&](const json& v, const std::string&) { ReadGround(fields, v, layout); });
    IfPresent(root, "", "pace_notes", [&](const json& v, const std::string& f) {
        PaceNoteRecordReader::Read(fields, v, f, layout.pace_notes);
    });
    IfPresent(root, "", "splits",
              [&](const json& v, const std::string& f) { ReadSplits(fields, v, f, layout); });
    if (stage) {
        // The layout is moved in whole before ReadStage adds the distances beside it, and is not
        // used again after the move. The design of the other kind stays at its defaults;
        // TrackRecord::Layout picks by `kind`.
        record.stage.layout = std::move(layout);
        ReadStage(fields, root, record.stage);
    } else {
        record.circuit.layout = std::move(layout);
        ReadCircuit(fields, root, record.circuit);
    }
}

// Follows the parser through the record, so that a value it cannot read is named by its field,
// and stops it at a nesting deeper than any record has.
class ParsePath {
  public:
    struct TooDeep {};

    // Called by the parser for each event. Returning false would make the library discard the
    // value from the tree, so this returns true throughout and stops a parse only by throwing.
    bool Follow(json::parse_event_t event, const json& parsed) {
        using Event = json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                // Tested before the new level is added, so exactly kNesting levels may be open at
                // once: with a limit of 3, the fourth opening bracket throws.
                if (levels_.size() >= record_limits::kNesting) {
                    throw TooDeep{};
                }
                levels_.push_back({event == Event::array_start, 0, {}});
                break;
            case Event::key:
                // A key occurs only inside an object, so there is a level to write to. It
                // overwrites the previous key, and the level thus names the member being read.
                levels_.back().key = parsed.get<std::string>();
                break;
            case Event::object_end:
            case Event::array_end:
                // A closed list or object is itself one element of the list around it. It must be
                // popped before counting, or the count would go to the level that is just ending.
                levels_.pop_back();
                Counted();
                break;
            case Event::value:
                Counted();
                break;
        }
        return true;
    }

    // "road.points[3]", or "record" outside every object.
    std::string Field() const {
        std::string field;
        // Runs from the outermost level inwards. An object "road", an object with key "points" and
        // a list at index 3 build "road", then "road.points", then "road.points[3]". An object
        // that has not reached its first key adds nothing.
        for (const Level& level : levels_) {
            if (level.list) {
                field += "[" + std::to_string(level.index) + "]";
            } else if (!level.key.empty()) {
                field = RecordFields::Join(field, RecordFields::ShownKey(level.key));
            }
        }
        return field.empty() ? "record" : field;
    }

  private:
    // One list or object still open. A list uses `index`, an object uses `key`; the other member
    // stays at its initial value.
    struct Level {
        bool list;
        size_t index;
        std::string key;
    };

    // The index counts finished elements, which makes it the position of the one being read: after
    // three complete points it is 3. Inside an object there is nothing to count, since the key
    // tells the place.
    void Counted() {
        if (!levels_.empty() && levels_.back().list) {
            ++levels_.back().index;
        }
    }

    std::vector<Level> levels_;
};

// "line 3, column 7" of a byte offset into the text.
std::string PlaceOf(std::string_view text, size_t byte) {
    // Clamped because an error at the end of the text may point past its last byte.
    const size_t end = std::min(byte, text.size());
    const auto line =
        std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n');
    const size_t line_start = text.rfind('\n', end == 0 ? 0 : end - 1);
    const size_t column = line_start == std::string_view::npos ? end : end - line_start - 1;
    return "line " + std::to_string(line + 1) + ", column " + std::to_string(column + 1);
}

// Shared by Read and ReadFile, so that an oversized text and an oversized file give the same
// wording.
void TooLarge(RecordFields& fields, std::uintmax_t bytes) {
    fields.Problem("record", std::to_string(bytes) + " bytes, more than the " +
                                 std::to_string(record_limits::kBytes) +
                                 " a record may hold; not read");
}

// Gives the tree, or nothing after adding one problem; the caller need not report a failure again.
std::optional<json> Parse(RecordFields& fields, std::string_view text) {
    // Declared outside the try block so that it outlives the parse: the handlers ask it for the
    // field at which the parser stopped.
    ParsePath path;
    try {
        return json::parse(text.begin(), text.end(),
                           [&path](int, json::parse_event_t event, json& parsed) {
                               return path.Follow(event, parsed);
                           });
    } catch (const ParsePath::TooDeep&) {
        fields.Problem(path.Field(), "nested deeper than " +
                                         std::to_string(record_limits::kNesting) +
                                         " lists and objects; the record is not read");
    } catch (const json::parse_error& error) {
        // The library's position is one past the byte it stumbled on.
        const size_t at = error.byte > 0 ? error.byte - 1 : 0;
        fields.Problem(path.Field(), "not JSON at " + PlaceOf(text, at));
    } catch (const json::out_of_range&) {
        // Reached by a number such as 1e999 that no double can hold. The library throws before the
        // value's event, so the path still points at that number.
        fields.Problem(path.Field(), "a number too large to read; the record is not read");
    }
    return std::nullopt;
}

}  // namespace

TrackRecordReader::Result TrackRecordReader::Read(std::string_view text, const std::string& source,
                                                  std::string_view scene) {
    Result result;
    RecordFields fields(source, result.problems);
    // Tested before parsing, so the cost of building a tree is bounded by kBytes. A text of
    // exactly that size is still read.
    if (text.size() > record_limits::kBytes) {
        TooLarge(fields, text.size());
        return result;
    }
    // When parsing fails, the record stays as default-constructed and the problem is already in
    // the result.
    if (const std::optional<json> root = Parse(fields, text)) {
        ReadRecord(fields, *root, scene, result.record);
    }
    fields.CountLeftOut();
    return result;
}

TrackRecordReader::Result TrackRecordReader::ReadFile(const std::filesystem::path& path,
                                                      std::string_view scene) {
    // Binary mode keeps line endings as they are on disk, so the byte count and the positions in
    // problem lines match the file.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Result result;
        RecordFields(path.string(), result.problems).Problem("record", "the file cannot be read");
        return result;
    }
    // Only the start of a file beyond the limit is read, enough to tell it is too long.
    std::string text(record_limits::kBytes + 1, '\0');
    // A file shorter than the buffer sets the stream's fail bit, which is normal here. The number
    // of bytes actually read is therefore taken from gcount and the padding cut off: a file of 100
    // bytes leaves a text of 100.
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(file.gcount()));
    if (text.size() > record_limits::kBytes) {
        Result result;
        const std::string source = path.string();
        RecordFields fields(source, result.problems);
        std::error_code error;
        // The overload with an error code does not throw. If the size cannot be had, the message
        // falls back on the bytes read, which is kBytes + 1.
        const std::uintmax_t bytes = std::filesystem::file_size(path, error);
        TooLarge(fields, error ? text.size() : bytes);
        return result;
    }
    return Read(text, path.string(), scene);
}

}  // namespace content
