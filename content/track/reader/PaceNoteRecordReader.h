#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/track/PaceNoteEdit.h"
#include "content/track/reader/RecordFields.h"

namespace content {

// Reads a record's `pace_notes`: a list of {"at", "call", "side", "length", "tightens", "opens",
// "dont_cut", "narrows", "remove"}, `at` required. A bad note is left out, its fields named.
class PaceNoteRecordReader {
  public:
    static void Read(RecordFields& fields, const nlohmann::json& node, const std::string& field,
                     std::vector<PaceNoteEdit>& edits);
};

}  // namespace content
