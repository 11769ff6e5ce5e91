#pragma once

#include <string>

namespace content {

// A designer's change to the co-driver's notes, from a record's `pace_notes`: at `at` metres
// along the road it replaces what is said of the generated call there (the fields given), adds
// a call where there is none, or with `remove` drops the call there.
struct PaceNoteEdit {
    float at = 0.0f;
    // "" keeps the generated call's kind; "1" to "6", "square", "hairpin", "crest", "jump" or
    // "narrows" sets it.
    std::string call;
    // -1 left, +1 right, 0 as generated.
    int side = 0;
    // "", "long" or "short".
    std::string length;
    // The severity the bend tightens to, 0 as generated.
    int tightens = 0;
    bool opens = false;
    bool dont_cut = false;
    bool narrows = false;
    bool remove = false;
};

}  // namespace content
