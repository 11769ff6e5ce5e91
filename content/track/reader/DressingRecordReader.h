#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "content/track/DressingLayout.h"
#include "content/track/reader/RecordFields.h"

namespace content {

// Reads the "dressing" and "environment" objects of a track record over a dressing that
// already holds the country's preset: each field given replaces the preset's, a list given
// replaces the preset's list, and a bad field is a problem that leaves the preset's value.
class DressingRecordReader {
  public:
    static void ReadDressing(RecordFields& fields, const nlohmann::json& node,
                             DressingLayout& dressing);
    static void ReadEnvironment(RecordFields& fields, const nlohmann::json& node,
                                Environment& environment);
};

}  // namespace content
