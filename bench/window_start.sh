#!/usr/bin/env bash
# usage: bench/window_start.sh BUILD_DIR [benchmark options]
# Measures the program's start to its window showing the banner
# (window_start_bench) on an X server of its own with a window manager, as
# on a desktop. PAVODIN_BENCH_PROGRAM=path measures another build.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$1"; shift
if [ -z "${DISPLAY:-}" ] || [ "${PAVODIN_ON_VIRTUAL_DISPLAY:-}" != 1 ]; then
  PAVODIN_ON_VIRTUAL_DISPLAY=1 exec "$here/../platform/on_virtual_display.sh" "$0" "$build" "$@"
fi
command -v openbox >/dev/null || { echo "openbox is not installed"; exit 1; }
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null || true' EXIT
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do sleep 0.05; done
"$build/bench/window_start_bench" "$@"
