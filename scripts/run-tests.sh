#!/usr/bin/env bash
# The whole test suite: unit and case tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, the Debian package installed and removed, the
# program and the tests of its threads under ThreadSanitizer, then a short run
# of every fuzzer on its seeds.
# A test that fails fails the run: nothing is run again.
set -euo pipefail
cd "$(dirname "$0")/.."
FUZZ_SECONDS="${FUZZ_SECONDS:-20}"

cmake -S . -B build-asan -G Ninja -DPAVODIN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
cmake --build build-asan
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
ctest --test-dir build-asan --output-on-failure -j"$(nproc)"

# The Debian package: built, checked, installed, used and removed.
scripts/package-test.sh

# The threads: key readers, sound callbacks, the message queues, the waits
# on printing, speech-dispatcher and editors, and the program ending while
# they run.
cmake -S . -B build-tsan -G Ninja -DPAVODIN_TSAN=ON -DPAVODIN_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-tsan --target pavodin pavodin_tests
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
build-tsan/pavodin_tests \
  --gtest_filter='PipedInput*:TerminalReader*:TerminalHandover*:QueueMessageSource*:SdlMessageSource*:SdlSoundDevice*:WavePlayerSdl*:EspeakEngine*:ConsoleWaitTest*:LimitOnlyWaitTest*:SilentServerTest*:SsipClientTest*:SsipReaderTest*:SpeechdEngineTest*:LauncherTest*'
python3 tests/piped_end_test.py build-tsan/app/pavodin . 50

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DPAVODIN_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-fuzz
for fuzzer in $(cat build-fuzz/fuzzers.txt); do
  name=$(basename "$fuzzer")
  seeds="fuzz/seeds/$name"
  work=$(mktemp -d)
  [ -d "$seeds" ] && cp -r "$seeds"/. "$work"/
  echo "== $name (${FUZZ_SECONDS}s)"
  "$fuzzer" -max_total_time="$FUZZ_SECONDS" -timeout=10 -rss_limit_mb=2048 "$work" 2>&1 | tail -n 3
  rm -rf "$work"
done
echo "All tests passed."
