#!/usr/bin/env bash
# The peak memory of the game as a player scrolls the level map from level 1
# to the top and back (tests/app/journeys/map_scroll.journey), headless, on
# three screens (1080 x 2400 takes the pictures drawn at 3 pixels a unit,
# 720 x 1280 those at 2, 450 x 800 those at 1): the maximum resident set size
# /usr/bin/time -v reports, for one or more builds of the program (to compare
# them in the same run). Headless, nothing is drawn, so the textures keep
# their pixels in the process: the peak follows the pictures the map holds.
# glibc's malloc would keep freed picture buffers for reuse (after the first
# large free it serves buffers of that size from its heaps, which it seldom
# gives back), so the run fixes its threshold: buffers of 128 kB and more are
# the system's and go back to it when freed, and the peak is what the program
# itself holds.
# Usage: bench/map_memory.sh BINARY [BINARY...]
set -euo pipefail
(($# > 0)) || { echo "usage: $0 BINARY..." >&2; exit 2; }
journey="$(dirname "$0")/../tests/app/journeys/map_scroll.journey"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sizes=(1080x2400 720x1280 450x800)
printf '%-52s %12s %12s %12s\n' binary "${sizes[@]}"
for binary in "$@"; do
  peaks=()
  for size in "${sizes[@]}"; do
    rm -rf "$work/data"
    MALLOC_MMAP_THRESHOLD_=131072 /usr/bin/time -v "$binary" --headless --size "$size" --script "$journey" --data "$work/data" \
      >"$work/out.txt" 2>"$work/time.txt" || { tail -5 "$work/out.txt" "$work/time.txt" >&2; exit 1; }
    peaks+=("$(awk '/Maximum resident set size/ {printf "%.0f MB", $NF / 1024}' "$work/time.txt")")
  done
  printf '%-52s %12s %12s %12s\n' "$binary" "${peaks[@]}"
done
