/*
 * Turns a JSON list of pace notes into PaceNoteEdit values. Read lets RecordFields::Array walk the
 * list and call ReadEdit for each element; ReadEdit checks the keys, then fills one edit through
 * IfPresent and the typed readers. The readers report their own problems, so this code only
 * carries a flag that decides whether the edit is kept.
 */
#include "content/track/reader/PaceNoteRecordReader.h"

#include "content/track/RecordLimits.h"

namespace content {
namespace {

using nlohmann::json;

// True needs `at` to be there and each given field to read well. An unknown key is reported by
// Object but does not cost the note.
bool ReadEdit(RecordFields& fields, const json& node, const std::string& field,
              PaceNoteEdit& edit) {
    if (!fields.Object(node, field,
                       {"at", "call", "side", "length", "tightens", "opens", "dont_cut", "narrows",
                        "remove"})) {
        return false;
    }
    bool good = node.contains("at");
    if (!good) {
        fields.Problem(RecordFields::Join(field, "at"), "missing");
    }
    IfPresent(node, field, "at", [&](const json& v, const std::string& f) {
        // The reader stands left of && so that it still runs, and reports, after an earlier field
        // has failed.
        good = fields.Number(v, f, 0.0f, 1e6f, edit.at) && good;
    });
    IfPresent(node, field, "call", [&](const json& v, const std::string& f) {
        good = fields.OneOf(
                   v, f,
                   {"1", "2", "3", "4", "5", "6", "square", "hairpin", "crest", "jump", "narrows"},
                   edit.call) &&
               good;
    });
    IfPresent(node, field, "side", [&](const json& v, const std::string& f) {
        std::string side;
        good = fields.OneOf(v, f, {"left", "right"}, side) && good;
        // A refused value leaves `side` empty and gives 0, but `good` is false by then and the
        // edit is dropped.
        edit.side = side == "left" ? -1 : (side == "right" ? 1 : 0);
    });
    IfPresent(node, field, "length", [&](const json& v, const std::string& f) {
        good = fields.OneOf(v, f, {"long", "short"}, edit.length) && good;
    });
    IfPresent(node, field, "tightens", [&](const json& v, const std::string& f) {
        good = fields.Integer(v, f, 1, 6, edit.tightens) && good;
    });
    for (const auto& [key, out] :
         {std::pair{"opens", &edit.opens}, std::pair{"dont_cut", &edit.dont_cut},
          std::pair{"narrows", &edit.narrows}, std::pair{"remove", &edit.remove}}) {
        // The init-capture copies the pointer, since C++17 does not let a lambda capture a
        // structured binding by name.
        IfPresent(node, field, key, [&, out = out](const json& v, const std::string& f) {
            good = fields.Boolean(v, f, *out) && good;
        });
    }
    return good;
}

}  // namespace

void PaceNoteRecordReader::Read(RecordFields& fields, const json& node, const std::string& field,
                                std::vector<PaceNoteEdit>& edits) {
    fields.Array(node, field, record_limits::kPaceNotes, "notes",
                 [&](const json& n, const std::string& nf) {
                     // A fresh edit for each element, so no field carries over from the note
                     // before.
                     PaceNoteEdit edit;
                     if (ReadEdit(fields, n, nf, edit)) {
                         edits.push_back(edit);
                     }
                 });
}

}  // namespace content
