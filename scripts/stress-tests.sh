#!/usr/bin/env bash
# Runs the whole ctest suite N times while the machine is kept busy, then prints every test that failed
# with how many of the N runs it failed in.
#
#   scripts/stress-tests.sh N [BUILD_DIR]
#
# BUILD_DIR defaults to build. LOAD is the number of busy processes beside the tests (default: the number
# of cores; `stress` when it is installed, a shell loop of our own otherwise); JOBS is ctest's -j (default:
# the number of cores). A build folder whose name holds "asan" runs with the sanitizer options of
# `make test` (ASAN_OPTIONS=detect_stack_use_after_return=1:detect_leaks=0) unless ASAN_OPTIONS is set.
# CTEST_ARGS adds ctest arguments (say -R NetHttp). Exit status 0 when every run passed, 1 when any failed.
set -uo pipefail

runs="${1:-}"
build="${2:-build}"
if ! [[ "$runs" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 N [BUILD_DIR]  (N: how many times to run the suite, 1 or more)" >&2
    exit 2
fi
if [ ! -f "$build/CTestTestfile.cmake" ]; then
    echo "$0: $build is not a configured build folder (no CTestTestfile.cmake); build it first" >&2
    exit 2
fi
cores=$(nproc)
load="${LOAD:-$cores}"
jobs="${JOBS:-$cores}"
if [[ "$build" == *asan* ]]; then
    export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_stack_use_after_return=1:detect_leaks=0}"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/br-stress-XXXXXX")
loaders=()
suite=""
stop_load() {
    for pid in "${loaders[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${loaders[@]}"; do wait "$pid" 2>/dev/null; done
    loaders=()
}
trap 'stop_load; rm -rf "$work"' EXIT
# Stopped from outside: the running suite and its tests go too.
trap '[ -n "$suite" ] && kill -- "-$suite" 2>/dev/null; exit 130' INT TERM

# The load: busy processes beside the suite, each its own process group member of this script.
if [ "$load" -gt 0 ]; then
    if command -v stress >/dev/null 2>&1; then
        stress --cpu "$load" >/dev/null 2>&1 &
        loaders+=($!)
    else
        for _ in $(seq "$load"); do
            bash -c 'while :; do :; done' &
            loaders+=($!)
        done
    fi
fi
echo "stress: $runs runs of the suite in $build, ctest -j $jobs, $load busy processes"

failed_runs=0
for run in $(seq "$runs"); do
    log="$work/run-$run.log"
    start=$(date +%s)
    # In a process group of its own, so that a stop takes the tests it runs along.
    (cd "$build" && exec setsid ctest -j "$jobs" --output-on-failure ${CTEST_ARGS:-}) >"$log" 2>&1 &
    suite=$!
    wait "$suite"
    status=$?
    suite=""
    # ctest lists each failed test as "  NN - Name (Failed)" (or Timeout, SEGFAULT, ...) after the summary.
    sed -n '/The following tests FAILED:/,$p' "$log" | sed -n 's/^[[:space:]]*[0-9]\+ - \(.*\) (\(.*\))[[:space:]]*$/\1 (\2)/p' \
        >"$work/failed-$run.txt"
    n=$(wc -l <"$work/failed-$run.txt")
    summary=$(grep -E "tests passed|tests failed" "$log" | tail -1)
    echo "run $run/$runs: ${summary:-no summary (ctest status $status)} in $(($(date +%s) - start)) s"
    if [ "$status" -ne 0 ]; then
        failed_runs=$((failed_runs + 1))
        if [ "$n" -eq 0 ]; then echo "run $run: ctest failed without naming a test" >"$work/failed-$run.txt"; fi
        cp "$log" "${TMPDIR:-/tmp}/br-stress-failed-run-$run-$$.log"
        echo "  its log: ${TMPDIR:-/tmp}/br-stress-failed-run-$run-$$.log"
    fi
done
stop_load

echo
if [ "$failed_runs" -eq 0 ]; then
    echo "runs: $runs, failures: 0"
    exit 0
fi
echo "runs: $runs, runs with failures: $failed_runs; failing tests (runs failed of $runs):"
cat "$work"/failed-*.txt | sort | uniq -c | sort -rn
exit 1
