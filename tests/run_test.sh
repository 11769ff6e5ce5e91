#!/bin/sh
# Runs one test process: tests/run_test.sh VAR=VALUE... PROGRAM ARGS...
#
# Under the sanitizers the leak checker's own tracer thread now and then crashes at exit after
# every test has passed ("Tracer caught signal 11", "LeakSanitizer has encountered a fatal
# error"): no leak was reported, the checker could not look. Such a run is tried once more, and
# if the checker crashes again the test runs once without it, saying so. A leak report, a memory
# error or a failed test fails at once, as always.
log=$(mktemp) || exit 1
trap 'rm -f "$log"' EXIT

run() {
    env "$@" >"$log" 2>&1
    status=$?
    cat "$log"
    return $status
}

checker_crashed() {
    grep -q "LeakSanitizer has encountered a fatal error" "$log" &&
        ! grep -q "ERROR: LeakSanitizer: detected memory leaks" "$log"
}

run "$@" && exit 0
status=$?
checker_crashed || exit $status
echo "run_test.sh: the leak checker crashed at exit; running the test again" >&2
run "$@" && exit 0
status=$?
checker_crashed || exit $status
echo "run_test.sh: the leak checker crashed again; running the test without it" >&2
run ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$@"
