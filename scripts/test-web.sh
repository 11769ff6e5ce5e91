#!/usr/bin/env bash
# Builds the web build and plays it in headless Chromium, served on 127.0.0.1 only: the menu, a
# whole race with the autopilot (passed through the page's address), its result, and a reload
# that finds the race's saves again. scripts/test-web.sh [SHOTS_DIR] (default build-web/shots)
# keeps the pictures (menu.png, race.png, result.png, phone.png, name.png) and the log there. Touch
# is played on a phone-shaped page: a finger on the accelerator, the keyboard on the name screen.
#
# puppeteer-core comes from the npm registry at the version and checksums that
# scripts/web-test/package-lock.json pins, installed (without its install scripts) into the
# web build's cache folder outside the checkout.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
shots=${1:-$root/build-web/shots}
cache=${RALLY_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/rally-web}
"$root/scripts/web.sh" "$root/build-web/site"
"$root/scripts/setup.sh" "$root/scripts/packages-web-test.txt"
command -v node >/dev/null || "$root/scripts/setup.sh" <(printf 'nodejs\nnpm\n')

modules="$cache/node"
if ! cmp -s "$root/scripts/web-test/package-lock.json" "$modules/package-lock.json"; then
    rm -rf "$modules" && mkdir -p "$modules"
    cp "$root/scripts/web-test/package.json" "$root/scripts/web-test/package-lock.json" "$modules/"
    (cd "$modules" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi
RALLY_NODE_MODULES="$modules" node "$root/scripts/web-test/play.mjs" "$root/build-web/site" "$shots"
