#pragma once

#include <cstddef>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace content {

// Reads the fields of one record, noting each bad one as a problem line that names the record
// and the field's path ("content/data/X.json: road.surfaces[2].from: ..."). A reader that
// returns false has left its output as it was, so the field keeps its default.
//
// Whatever the record holds, a problem is one line of at most kLongestLine characters that
// quotes the bad value cut short, and a record gives at most kMostProblems lines and one more
// that counts the rest: a designer reads the log, and a damaged file must not flood it.
class RecordFields {
  public:
    static constexpr std::size_t kLongestLine = 280;
    static constexpr std::size_t kMostProblems = 30;

    RecordFields(const std::string& source, std::vector<std::string>& problems)
        : source_(source), problems_(problems) {}

    void Problem(const std::string& field, const std::string& what);
    // The line that counts the problems beyond kMostProblems, when there were any.
    void CountLeftOut();

    // A value as a problem line quotes it: a text cut short, a number as written, a list or an
    // object by its size, never the whole of a long or deeply nested value.
    static std::string Shown(const nlohmann::json& node);
    // A text as a problem line quotes it, cut short.
    static std::string ShownText(const std::string& text);
    // A field's name as a problem line gives it in the field's path, cut short.
    static std::string ShownKey(const std::string& key);

    // The fields of an object outside `known` are problems: a misspelt name would otherwise be
    // left at its default without a word.
    bool Object(const nlohmann::json& node, const std::string& field,
                std::initializer_list<const char*> known);
    bool Number(const nlohmann::json& node, const std::string& field, float low, float high,
                float& out);
    bool Integer(const nlohmann::json& node, const std::string& field, int low, int high, int& out);
    bool Boolean(const nlohmann::json& node, const std::string& field, bool& out);
    bool OneOf(const nlohmann::json& node, const std::string& field,
               std::initializer_list<const char*> allowed, std::string& out);
    // [x, z] or [x, z, height] within the terrain, appended to `points` as (x, height, z).
    void GroundPoint(const nlohmann::json& node, const std::string& field,
                     std::vector<engine::Vec3>& points);
    // [r, g, b] or [r, g, b, a], each from 0 to 1.
    bool Color(const nlohmann::json& node, const std::string& field, engine::Color& out);

    // Calls `each(element, path)` for every element of an array of at most `most` elements;
    // a longer list is one problem and left out whole, `what` naming its elements ("points").
    template <typename Each>
    bool Array(const nlohmann::json& node, const std::string& field, std::size_t most,
               const char* what, Each each) {
        if (!node.is_array()) {
            Problem(field, "expected a list [...]");
            return false;
        }
        if (node.size() > most) {
            TooMany(field, node.size(), most, what);
            return false;
        }
        for (size_t i = 0; i < node.size(); ++i) {
            each(node[i], field + "[" + std::to_string(i) + "]");
        }
        return true;
    }

    static std::string Join(const std::string& field, const std::string& key) {
        return field.empty() ? key : field + "." + key;
    }

  private:
    void TooMany(const std::string& field, std::size_t count, std::size_t most, const char* what);

    const std::string& source_;
    std::vector<std::string>& problems_;
    std::size_t written_ = 0;
    std::size_t left_out_ = 0;
};

// Calls `read(value, path)` when the object has the key.
template <typename Read>
void IfPresent(const nlohmann::json& object, const std::string& field, const char* key, Read read) {
    if (const auto it = object.find(key); it != object.end()) {
        read(*it, RecordFields::Join(field, key));
    }
}

}  // namespace content
