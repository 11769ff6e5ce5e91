#!/usr/bin/env bash
# Checks the direction of the includes: app -> content -> game -> engine, never back up; the
# track folder at the bottom of content/; library headers only in engine/ and the track reader.
# Prints each wrong include as file:line and exits with status 1 when there is one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

# The libraries the engine wraps; the standard library and the system's own headers are free.
libraries='SDL|AL/|GL/|GLES[0-9]*/|epoxy/|bt[A-Z][A-Za-z]*\.h|Bullet[A-Za-z]*/|LinearMath/|sqlite3|glm/|stb/|nlohmann/|emscripten'

# The track reader: the one place outside engine/ that reads the JSON parser's types.
track_reader='^content/track/(reader/|TrackRecordReader\.cpp)'

failures=0

report() {
    echo "$1: $2"
    failures=$((failures + 1))
}

# Every quoted include of a layer's sources, as "file:line:folder/".
project_includes() {
    grep -rnoE '^#include "[a-z]+/' --include='*.h' --include='*.cpp' "$1" |
        sed -E 's|#include "||' || true
}

library_includes() {
    grep -rnoE "^#include <($libraries)[^>]*>" --include='*.h' --include='*.cpp' "$1" || true
}

check_layer() {
    local layer=$1 allowed=$2 where line included
    while IFS= read -r line; do
        [ -n "$line" ] || continue
        where=${line%:*}
        included=${line##*:}
        included=${included%/}
        if ! [[ " $allowed " == *" $included "* ]]; then
            report "$where" "$layer/ includes $included/, a layer above it or outside the game"
        fi
    done < <(project_includes "$layer")
}

check_layer engine "engine"
check_layer game "game engine"
check_layer content "content game engine"
check_layer app "app content game engine"

# content/track is what every other content folder builds on, so it includes none of them.
while IFS= read -r line; do
    [ -n "$line" ] || continue
    included=${line##*#include \"}
    report "${line%%:#*}" "content/track includes ${included%\"*}, a content folder above it"
done < <(grep -rnE '^#include "content/[a-z_]+/' --include='*.h' --include='*.cpp' content/track |
    grep -vE '#include "content/track/' || true)

for layer in game content app; do
    while IFS= read -r line; do
        [ -n "$line" ] || continue
        file=${line%%:*}
        if [[ $layer == content && $file =~ $track_reader ]]; then
            continue
        fi
        included=${line##*#include }
        report "${line%:*}" "library header $included outside engine/ and the track reader"
    done < <(library_includes "$layer")
done

if [ "$failures" -gt 0 ]; then
    plural=$([ "$failures" -gt 1 ] && echo s || true)
    echo "layering: $failures wrong include$plural (the rules open docs/ARCHITECTURE.md)"
    exit 1
fi
echo "layering: every include points down (app -> content -> game -> engine)"
