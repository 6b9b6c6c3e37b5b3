#!/usr/bin/env bash
# Two figures of the game as a player's machine runs it, for one or more builds
# of the program (to compare them in the same run):
#  - cold start: from starting the process to its first drawn frame written out,
#    headless and in a window on a virtual X display, median of RUNS runs
#    (`--screenshot FILE --after 0` ends the run on the first frame, so this also
#    counts writing that PNG and shutting down: an upper bound);
#  - idle CPU: the share of one core the program uses in a window left alone for
#    SECONDS seconds (utime + stime from /proc, every thread), on the screen it
#    starts on; with --still JOURNEY also on the screen that journey leads to
#    and stays on (bench/idle_on_map.journey: the map, where only the next
#    level's sparkle moves).
# Usage: bench/startup_and_idle.sh [--runs N] [--seconds S] [--still JOURNEY] BINARY [BINARY...]
# Needs Xvfb (scripts/setup installs it).
set -euo pipefail
runs=7 seconds=20 still=""
while [[ "${1:-}" == --* ]]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    --still) still=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
(($# > 0)) || { echo "usage: $0 [--runs N] [--seconds S] BINARY..." >&2; exit 2; }

work=$(mktemp -d)
display=":$((200 + $$ % 50))"
Xvfb "$display" -screen 0 800x1000x24 -nolisten tcp >"$work/xvfb.txt" 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do [[ -S /tmp/.X11-unix/X${display#:} ]] && break; sleep 0.1; done
export DISPLAY=$display

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
# Seconds from start to exit of one run that ends on its first frame.
first_frame() {
  local start end
  start=$(date +%s.%N)
  "$@" --screenshot "$work/shot.png" --after 0 --data "$work/data" >/dev/null 2>&1
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN {print b - a}'
}
# Percent of one core over `seconds` in a window.
idle_cpu() {
  "$@" --data "$work/data" >/dev/null 2>&1 &
  local pid=$! tick before after
  tick=$(getconf CLK_TCK)
  sleep 2  # started, and past the opening animations
  before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep "$seconds"
  after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  awk -v a="$before" -v b="$after" -v t="$tick" -v s="$seconds" 'BEGIN {printf "%.1f", 100 * (b - a) / t / s}'
}

printf '%-44s %13s %13s %11s %11s\n' binary "headless (s)" "windowed (s)" "idle CPU %" "still CPU %"
for binary in "$@"; do
  headless=$(for _ in $(seq "$runs"); do first_frame "$binary" --headless; done | median)
  windowed=$(for _ in $(seq "$runs"); do first_frame "$binary"; done | median)
  idle=$(idle_cpu "$binary")
  quiet=-
  if [[ -n "$still" ]] && "$binary" --help 2>/dev/null | grep -q -- --script; then
    quiet=$(idle_cpu "$binary" --script "$still")
  fi
  printf '%-44s %13.3f %13.3f %11s %11s\n' "$binary" "$headless" "$windowed" "$idle" "$quiet"
done
