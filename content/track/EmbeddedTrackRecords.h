#pragma once

#include <string_view>
#include <vector>

namespace content {

// A track record as the build took it from content/data/: the scene it describes (its file
// name) and its JSON text.
struct EmbeddedTrackRecord {
    std::string_view scene;
    std::string_view text;
};

// Every record of content/data/, sorted by scene name.
const std::vector<EmbeddedTrackRecord>& EmbeddedTrackRecords();

}  // namespace content
