/*
 * Checks single JSON values and converts them to C++ types. Number does the range test for whole
 * numbers, point coordinates and colour parts as well, so its messages serve them all. A failed
 * check adds a line to the caller's problem list and returns, without throwing, so one pass can
 * gather many problems. The source name and that list are held by reference and must outlive the
 * object.
 */
#include "content/track/RecordFields.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "content/track/TrackBuilder.h"

namespace content {
namespace {

using nlohmann::json;

// Points keep this far inside the terrain's edges.
constexpr float kTerrainEdge = 10.0f;
// Limit in metres for a point's rise, upwards or downwards.
constexpr float kHighest = 200.0f;

// A stream prints 0.1f as 0.1, where std::to_string would give 0.100000.
std::string Text(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

void RecordFields::Problem(const std::string& field, const std::string& what) {
    problems_.push_back(source_ + ": " + field + ": " + what);
}

bool RecordFields::Object(const json& node, const std::string& field,
                          std::initializer_list<const char*> known) {
    if (!node.is_object()) {
        Problem(field.empty() ? "record" : field, "expected an object {...}");
        return false;
    }
    // Unknown keys are reported but do not fail the object, so its other fields are still read.
    for (const auto& item : node.items()) {
        const std::string& key = item.key();
        if (std::find_if(known.begin(), known.end(), [&](const char* k) { return key == k; }) ==
            known.end()) {
            Problem(Join(field, key), "unknown field, left out");
        }
    }
    return true;
}

bool RecordFields::Number(const json& node, const std::string& field, float low, float high,
                          float& out) {
    if (!node.is_number()) {
        Problem(field, "expected a number");
        return false;
    }
    // Tested as a double, before narrowing: 1e300 is refused here and never reaches the cast to
    // float. NaN would slip past both comparisons, hence isfinite.
    const double value = node.get<double>();
    if (!std::isfinite(value) || value < low || value > high) {
        Problem(field, "expected a number from " + Text(low) + " to " + Text(high) + ", not " +
                           node.dump());
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

bool RecordFields::Integer(const json& node, const std::string& field, int low, int high,
                           int& out) {
    float value = 0.0f;
    // The range comes first, so that get<int> below cannot overflow. With a range of 0 to 6, 3.5
    // passes here and fails the next test, as does 3.0, which JSON stores as a floating-point
    // number.
    if (!Number(node, field, static_cast<float>(low), static_cast<float>(high), value)) {
        return false;
    }
    if (!node.is_number_integer() && !node.is_number_unsigned()) {
        Problem(field, "expected a whole number, not " + node.dump());
        return false;
    }
    out = node.get<int>();
    return true;
}

bool RecordFields::Boolean(const json& node, const std::string& field, bool& out) {
    if (!node.is_boolean()) {
        Problem(field, "expected true or false");
        return false;
    }
    out = node.get<bool>();
    return true;
}

bool RecordFields::OneOf(const json& node, const std::string& field,
                         std::initializer_list<const char*> allowed, std::string& out) {
    std::string list;
    for (const char* a : allowed) {
        // The list for the message grows during the search and is complete only when nothing
        // matched.
        list += (list.empty() ? "\"" : ", \"") + std::string(a) + "\"";
        if (node.is_string() && node.get<std::string>() == a) {
            out = a;
            return true;
        }
    }
    Problem(field, "expected one of " + list + ", not " + node.dump());
    return false;
}

void RecordFields::GroundPoint(const json& node, const std::string& field,
                               std::vector<engine::Vec3>& points) {
    if (!node.is_array() || node.size() < 2 || node.size() > 3) {
        Problem(field, "expected [x, z] or [x, z, rise]");
        return;
    }
    const float high = TrackBuilder::kTerrainSize - kTerrainEdge;
    engine::Vec3 p(0.0f);
    // The second number goes to z and the optional third to y: [20, 30, 2] becomes (20, 2, 30).
    // The first bad coordinate ends the check and the point is dropped.
    if (Number(node[0], field + "[0]", kTerrainEdge, high, p.x) &&
        Number(node[1], field + "[1]", kTerrainEdge, high, p.z) &&
        (node.size() < 3 || Number(node[2], field + "[2]", -kHighest, kHighest, p.y))) {
        points.push_back(p);
    }
}

bool RecordFields::Color(const json& node, const std::string& field, engine::Color& out) {
    if (!node.is_array() || node.size() < 3 || node.size() > 4) {
        Problem(field, "expected [r, g, b] or [r, g, b, a]");
        return false;
    }
    // Filled apart from `out`, so a bad third part cannot leave a half-changed colour.
    engine::Color color{0.0f, 0.0f, 0.0f, 1.0f};
    float* parts[] = {&color.r, &color.g, &color.b, &color.a};
    for (size_t i = 0; i < node.size(); ++i) {
        if (!Number(node[i], field + "[" + std::to_string(i) + "]", 0.0f, 1.0f, *parts[i])) {
            return false;
        }
    }
    out = color;
    return true;
}

}  // namespace content
