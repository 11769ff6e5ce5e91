#!/usr/bin/env bash
# Sets everything up, builds and runs the tests: scripts/test.sh [release|asan]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:-release}
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$kind"
dir="$root/build"
[ "$kind" = asan ] && dir="$root/build-asan"
export ALSOFT_DRIVERS=null
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)"
