/*
 * Checks JSON values for kind and range, hands good ones to the caller and turns bad ones into
 * short lines of text. A reader tests first and writes its output last; Integer, GroundPoint and
 * Color rest on Number and so share its range check and message. Problem cuts each line to length
 * and counts lines against a limit kept for the life of the object. CountLeftOut belongs after the
 * last read, as it reports what Problem had to drop.
 */
#include "content/track/reader/RecordFields.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "content/track/TrackBuilder.h"

namespace content {
namespace {

using nlohmann::json;

// Points keep this far inside the terrain's edges.
constexpr float kTerrainEdge = 10.0f;
// Bounds a ground point's third number both ways, from -200 to 200.
constexpr float kHighest = 200.0f;

// A value is quoted up to this many bytes, a field's path and the file's name up to these.
constexpr std::size_t kShownText = 40;
constexpr std::size_t kShownField = 80;
constexpr std::size_t kShownSource = 100;

// A stream drops trailing zeros, so 10 reads "10" where std::to_string would give "10.000000".
std::string Text(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// In UTF-8 the second and later bytes of a character have the top bits 10.
bool ContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

// The first `most` bytes of a text, not cutting a character in two.
std::size_t CutPlace(const std::string& text, std::size_t most) {
    if (text.size() <= most) {
        return text.size();
    }
    // text[cut] is the first byte to be dropped, and it exists because the text is longer than
    // `most`. If it continues a character, the cut moves back to that character's start: with
    // `most` 40 and a two-byte character at 39 and 40, the cut becomes 39.
    std::size_t cut = most;
    while (cut > 0 && ContinuationByte(text[cut])) {
        --cut;
    }
    return cut;
}

// Control characters written out, so a quoted text stays on its line.
std::string Printable(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // As a signed char, a byte from 0x80 up would be negative and pass for a control
        // character; unsigned, UTF-8 text goes through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            // High four bits first, so a newline comes out as \x0a.
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

// `most` counts bytes before escaping. The result can be longer, by the dots and by three more
// characters for each control byte.
std::string CutShort(const std::string& text, std::size_t most) {
    const std::size_t cut = CutPlace(text, most);
    std::string shown = Printable(std::string_view(text).substr(0, cut));
    if (cut < text.size()) {
        shown += "...";
    }
    return shown;
}

// Keeps the end of a long path, where the file's own name is.
std::string ShownSource(const std::string& source) {
    if (source.size() <= kShownSource) {
        return Printable(source);
    }
    // Moves forward to a character's start, where CutPlace moves back, because here the front is
    // dropped. A path of 130 bytes starts from byte 30, or a little later if that falls inside a
    // character.
    std::size_t from = source.size() - kShownSource;
    while (from < source.size() && ContinuationByte(source[from])) {
        ++from;
    }
    std::string shown = "...";
    shown += Printable(std::string_view(source).substr(from));
    return shown;
}

}  // namespace

// The limit is tested before any text is built, so a problem beyond it costs one addition.
void RecordFields::Problem(const std::string& field, const std::string& what) {
    if (written_ >= kMostProblems) {
        ++left_out_;
        return;
    }
    ++written_;
    std::string line = ShownSource(source_) + ": " + CutShort(field, kShownField) + ": " + what;
    if (line.size() > kLongestLine) {
        // Leaves room for the dots CutShort adds: 277 and 3 make 280.
        line = CutShort(line, kLongestLine - 3);
    }
    problems_.push_back(std::move(line));
}

// Pushes its line directly, because Problem would merely count it as one more left out. After 42
// problems there are 30 lines and then "12 more problems left out". The counter is cleared, so a
// second call adds nothing.
void RecordFields::CountLeftOut() {
    if (left_out_ > 0) {
        problems_.push_back(ShownSource(source_) + ": " + std::to_string(left_out_) +
                            " more problems left out");
        left_out_ = 0;
    }
}

void RecordFields::TooMany(const std::string& field, std::size_t count, std::size_t most,
                           const char* what) {
    Problem(field, std::to_string(count) + " " + what + ", more than the " + std::to_string(most) +
                       " a record may hold; left out");
}

std::string RecordFields::ShownText(const std::string& text) {
    const std::size_t cut = CutPlace(text, kShownText);
    std::string shown = "\"";
    shown += Printable(std::string_view(text).substr(0, cut));
    shown += '"';
    if (cut < text.size()) {
        // The dots go inside the closing quote, while the size after it is that of the whole text:
        // 50 plain letters show as 40, the dots and "(50 bytes)".
        shown.insert(shown.size() - 1, "...");
        shown += " (" + std::to_string(text.size()) + " bytes)";
    }
    return shown;
}

std::string RecordFields::ShownKey(const std::string& key) {
    return CutShort(key, kShownText);
}

std::string RecordFields::Shown(const json& node) {
    if (node.is_string()) {
        return ShownText(node.get_ref<const std::string&>());
    }
    if (node.is_number() || node.is_boolean() || node.is_null()) {
        return node.dump();
    }
    if (node.is_array()) {
        return "a list of " + std::to_string(node.size());
    }
    if (node.is_object()) {
        return "an object of " + std::to_string(node.size()) + " fields";
    }
    // Reached by the library's remaining kinds, binary and discarded values.
    return "a value";
}

// Only a value that is not an object fails. Unknown keys are reported and the result is still
// true, so the known fields get read.
bool RecordFields::Object(const json& node, const std::string& field,
                          std::initializer_list<const char*> known) {
    if (!node.is_object()) {
        // An empty path means the record itself, which has no field name to show.
        Problem(field.empty() ? "record" : field, "expected an object {...}");
        return false;
    }
    for (const auto& item : node.items()) {
        const std::string& key = item.key();
        // `key` is a std::string, so this compares the characters and not the addresses.
        if (std::find_if(known.begin(), known.end(), [&](const char* k) { return key == k; }) ==
            known.end()) {
            Problem(Join(field, ShownKey(key)), "unknown field, left out");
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
    // Compared as a double, before narrowing: 1e300 is then refused by the range and never
    // converted to a float it cannot fit.
    const double value = node.get<double>();
    if (!std::isfinite(value) || value < low || value > high) {
        Problem(field, "expected a number from " + Text(low) + " to " + Text(high) + ", not " +
                           Shown(node));
        return false;
    }
    out = static_cast<float>(value);
    return true;
}

// Number checks the range first, so 99999999999 against a range of 1 to 6 is refused before it is
// read as an int. Its float result is not used. A value written 3.0 is refused too, since the
// library stores it as a floating-point number.
bool RecordFields::Integer(const json& node, const std::string& field, int low, int high,
                           int& out) {
    float value = 0.0f;
    if (!Number(node, field, static_cast<float>(low), static_cast<float>(high), value)) {
        return false;
    }
    if (!node.is_number_integer() && !node.is_number_unsigned()) {
        Problem(field, "expected a whole number, not " + Shown(node));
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
    // Grows during the search, so it is complete exactly when nothing matched and the message
    // needs it. A value that is not a string matches nothing and ends there too.
    std::string list;
    for (const char* a : allowed) {
        list += (list.empty() ? "\"" : ", \"") + std::string(a) + "\"";
        if (node.is_string() && node.get<std::string>() == a) {
            out = a;
            return true;
        }
    }
    Problem(field, "expected one of " + list + ", not " + Shown(node));
    return false;
}

void RecordFields::GroundPoint(const json& node, const std::string& field,
                               std::vector<engine::Vec3>& points) {
    if (!node.is_array() || node.size() < 2 || node.size() > 3) {
        Problem(field, "expected [x, z] or [x, z, rise]");
        return;
    }
    const float high = TrackBuilder::kTerrainSize - kTerrainEdge;
    // The record gives x, z, rise while the vector holds x, y, z, so the second number goes to z
    // and the third to y. With two numbers y stays 0. The && chain stops at the first bad number,
    // so a point gives one problem at most and is added whole or not at all.
    engine::Vec3 p(0.0f);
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
    // Alpha starts at 1, so a colour of three numbers is opaque. The parts are gathered here and
    // copied out after the last one passes, so a bad blue cannot leave a new red behind in `out`.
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
