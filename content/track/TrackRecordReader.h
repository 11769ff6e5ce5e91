#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/track/TrackRecord.h"

namespace content {

// Reads a track record, the JSON text a designer writes for one stage or circuit (the fields
// are described in content/data/README.md). A field that is missing takes its default; a field
// that is malformed, out of range or unknown is one problem line naming the record and the field
// ("content/data/X.json: road.width: ..."), and the record goes on with that field's default.
// A text that is not JSON at all gives one problem and the defaults, whose road the track
// builder replaces with a short straight one, so a damaged record still makes a scene.
class TrackRecordReader {
  public:
    struct Result {
        TrackRecord record;
        std::vector<std::string> problems;
    };

    // `source` names the record in the problem lines; the dressing starts from the preset of
    // the country of `scene`, the scene the record is raced as.
    static Result Read(std::string_view text, const std::string& source,
                       std::string_view scene = {});
    // A file that cannot be read is one problem and the defaults.
    static Result ReadFile(const std::filesystem::path& path, std::string_view scene = {});
};

}  // namespace content
