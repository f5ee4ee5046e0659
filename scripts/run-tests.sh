#!/usr/bin/env bash
# The whole test suite: unit and case tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, the Debian package installed and removed, the
# program and the tests of its threads under ThreadSanitizer, and a short run
# of every fuzzer on its seeds. Prints the time of each stage at the end.
# A test that fails fails the run: nothing is run again.
set -euo pipefail
cd "$(dirname "$0")/.."
FUZZ_SECONDS="${FUZZ_SECONDS:-20}"
jobs="$(nproc)"

stage_times=()
stage_began=$SECONDS
run_began=$SECONDS
stage_done() {  # NAME: the stage that has just ended
  stage_times+=("$(printf '%5ds  %s' $((SECONDS - stage_began)) "$1")")
  stage_began=$SECONDS
}
report_times() {
  echo "== time of each stage"
  printf '%s\n' "${stage_times[@]}"
  printf '%5ds  in all\n' $((SECONDS - run_began))
}
background=""  # the builds, then the fuzzers, running beside the stages
kill_tree() {  # PID: the process and everything it started
  local child
  for child in $(pgrep -P "$1"); do kill_tree "$child"; done
  kill -TERM "$1" 2>/dev/null || true
}
end_run() {
  # A stage that failed leaves no build or fuzzer running behind the run.
  if [ -n "$background" ]; then kill_tree "$background"; fi
  report_times
}
trap end_run EXIT

# Every test build links with lld, which links the tests' large programs in
# a third of the time, and keeps only the debugging information sanitizer
# reports need (the lines of each frame): about a tenth less to compile, the
# same reports.
linker=-DPAVODIN_LINKER=lld
cmake -S . -B build-asan -G Ninja -DPAVODIN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug "$linker" \
      -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1
cmake --build build-asan
stage_done "build under AddressSanitizer"

# The builds under ThreadSanitizer and of the fuzzers go on beside the tests
# and the package stage, at the lowest priority: those stages mostly wait
# (on speech at its pace, on servers, on signals), and the tests' own
# processes still take a core the moment they want one.
builds_log=$(mktemp)
(
  nice -n 19 cmake -S . -B build-tsan -G Ninja -DPAVODIN_TSAN=ON -DPAVODIN_BENCH=OFF -DPAVODIN_VOICE=OFF \
        -DPAVODIN_RECORDINGS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo "$linker" \
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
  nice -n 19 cmake --build build-tsan --target pavodin pavodin_tests
  CC=clang CXX=clang++ nice -n 19 cmake -S . -B build-fuzz -G Ninja -DPAVODIN_FUZZ=ON \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo "$linker" \
        "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -DNDEBUG" \
        "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -DNDEBUG"
  nice -n 19 cmake --build build-fuzz --target pavodin_fuzzers
) > "$builds_log" 2>&1 &
background=$!
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
rm -rf build-asan/test-reports
ctest --test-dir build-asan --output-on-failure -j"$jobs"
# The unit tests run in a few shards: their reports name every test.
python3 - build-asan/test-reports/*.xml <<'EOF_REPORT'
import sys, xml.etree.ElementTree as ET
cases = [c for p in sys.argv[1:] for c in ET.parse(p).getroot().iter("testcase")]
skipped = [c for c in cases if c.find("skipped") is not None]
print(f"{len(cases)} unit tests ran, {len(skipped)} skipped (the window tests run again in window_display, on a virtual display):")
for c in skipped:
    print(f"  {c.get('classname')}.{c.get('name')}")
EOF_REPORT
stage_done "tests under AddressSanitizer"

# The Debian package, built from a clean build directory.
deb="$(scripts/build-deb.sh | tail -n 1)"
stage_done "package built"

build_status=0
wait "$background" || build_status=$?
background=""
echo "== builds under ThreadSanitizer and of the fuzzers"
tail -n 40 "$builds_log"
rm -f "$builds_log"
[ "$build_status" = 0 ] || { echo "a build failed" >&2; exit 1; }
stage_done "rest of the builds under ThreadSanitizer and of the fuzzers"

# The fuzzers, a core each, each for its whole time, at the lowest
# priority: they start here, beside the package's checks and the tests of
# the threads, which mostly wait, and take what those leave. Their reports
# are shown in the order of the list once all have ended.
run_fuzzer() {  # FUZZER LOG
  local name seeds work status=0
  name=$(basename "$1")
  seeds="fuzz/seeds/$name"
  work=$(mktemp -d)
  [ -d "$seeds" ] && cp -r "$seeds"/. "$work"/
  {
    echo "== $name (${FUZZ_SECONDS}s)"
    nice -n 19 "$1" -max_total_time="$FUZZ_SECONDS" -timeout=10 -rss_limit_mb=2048 "$work" 2>&1 | tail -n 3
  } > "$2" || status=$?
  rm -rf "$work"
  return "$status"
}
run_fuzzers() {  # LOG_DIR: every fuzzer, $jobs at a time; fails when one did
  local k running=0 failed=0
  for ((k = 0; k < ${#fuzzers[@]}; ++k)); do
    if ((running == jobs)); then
      wait -n || failed=1
      running=$((running - 1))
    fi
    [ "$failed" = 0 ] || break
    run_fuzzer "${fuzzers[k]}" "$1/$k" &
    running=$((running + 1))
  done
  while ((running > 0)); do
    wait -n || failed=1
    running=$((running - 1))
  done
  return "$failed"
}
fuzz_logs=$(mktemp -d)
mapfile -t fuzzers < build-fuzz/fuzzers.txt
fuzz_began=$SECONDS
run_fuzzers "$fuzz_logs" &
background=$!

# The package: checked, installed, used and removed.
scripts/package-test.sh "$deb"
stage_done "package checked, installed and removed (fuzzers running beside)"

# The threads: key readers, sound callbacks, the message queues, the waits
# on printing, speech-dispatcher and editors, and the program ending while
# they run. The ThreadSanitizer build holds only the tests of the threads
# (CMakeLists.txt).
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
build-tsan/pavodin_tests \
  --gtest_filter='PipedInput*:TerminalReader*:TerminalHandover*:QueueMessageSource*:SdlMessageSource*:SdlSoundDevice*:WavePlayerSdl*:EspeakEngine*:ConsoleWaitTest*:BrlapiDisplay*:LimitOnlyWaitTest*:SilentServerTest*:SsipClientTest*:SsipReaderTest*:SpeechdEngineTest*:LauncherTest*'
python3 tests/piped_end_test.py build-tsan/app/pavodin . 50
stage_done "threads under ThreadSanitizer (fuzzers running beside)"

fuzz_status=0
wait "$background" || fuzz_status=$?
background=""
for ((k = 0; k < ${#fuzzers[@]}; ++k)); do
  if [ -f "$fuzz_logs/$k" ]; then cat "$fuzz_logs/$k"; fi
done
rm -rf "$fuzz_logs"
[ "$fuzz_status" = 0 ] || { echo "a fuzzer failed" >&2; exit 1; }
stage_done "rest of the fuzzers, $jobs at a time ($((SECONDS - fuzz_began))s of fuzzing in all)"
echo "All tests passed."
