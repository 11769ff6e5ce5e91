# Writes OUTPUT, a C++ source that holds the text of every track record in RECORD_DIR by scene
# name (the file name without ".json"), so the game finds its tracks wherever it runs.
file(GLOB records "${RECORD_DIR}/*.json")
list(SORT records)
set(entries "")
foreach(path IN LISTS records)
    get_filename_component(name "${path}" NAME_WE)
    file(READ "${path}" text)
    string(FIND "${text}" ")rally_record\"" clash)
    if(NOT clash EQUAL -1)
        message(FATAL_ERROR "${path} holds the text that ends an embedded record")
    endif()
    string(APPEND entries "        {\"${name}\", R\"rally_record(${text})rally_record\"},\n")
endforeach()
file(WRITE "${OUTPUT}.new" "// Generated from content/data/*.json at build time; edit the records, not this file.
#include \"content/track/EmbeddedTrackRecords.h\"

namespace content {

const std::vector<EmbeddedTrackRecord>& EmbeddedTrackRecords() {
    static const std::vector<EmbeddedTrackRecord> records = {
${entries}    };
    return records;
}

}  // namespace content
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
