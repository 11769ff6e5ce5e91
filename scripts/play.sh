#!/usr/bin/env bash
# Sets everything up and starts the game; extra arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" release
exec "$root/build/app/rally" "$@"
