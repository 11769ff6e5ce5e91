#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace content {

// Reads the fields of one record, noting each bad one as a problem line that names the record
// and the field's path ("content/data/X.json: road.surfaces[2].from: ..."). A reader that
// returns false has left its output as it was, so the field keeps its default.
class RecordFields {
  public:
    RecordFields(const std::string& source, std::vector<std::string>& problems)
        : source_(source), problems_(problems) {}

    void Problem(const std::string& field, const std::string& what);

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

    // Calls `each(element, path)` for every element of an array.
    template <typename Each>
    bool Array(const nlohmann::json& node, const std::string& field, Each each) {
        if (!node.is_array()) {
            Problem(field, "expected a list [...]");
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
    const std::string& source_;
    std::vector<std::string>& problems_;
};

// Calls `read(value, path)` when the object has the key.
template <typename Read>
void IfPresent(const nlohmann::json& object, const std::string& field, const char* key, Read read) {
    if (const auto it = object.find(key); it != object.end()) {
        read(*it, RecordFields::Join(field, key));
    }
}

}  // namespace content
