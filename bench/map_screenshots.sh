#!/usr/bin/env bash
# Screenshots of the level map as a player sees it, at a phone's two sizes and
# a tablet's (720 x 1280, 1080 x 2400, 768 x 1024), headless, each made by a
# journey with `data` lines for the player's progress:
#  - start_WxH.png: a new player's map (level 1 sparkling, the rest locked);
#  - won40_WxH.png: after 40 levels won (one to three stars each), scrolled to
#    level 41, the one to play next;
#  - level_start_WxH.png: the level-start dialog of level 20, with every
#    pre-round booster unlocked, one ticked and one used up;
#  - scrolling_WxH.png: a player 80 levels in flings the map up from level
#    60, caught mid-glide over the seam of two sections (pictures the map
#    loads while it moves).
# Usage: bench/map_screenshots.sh BINARY OUT_FOLDER
set -euo pipefail
(($# == 2)) || { echo "usage: $0 BINARY OUT_FOLDER" >&2; exit 2; }
binary=$1 out=$2
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The map opens with the offer to connect with friends over it (a new player, not connected today): no, thanks.
open_map=$'until btn_play\nwait 0.6\ntap btn_play\nuntil MapScene 1\nwait 0.6\ntap btn_close\nwait 0.4\n'
for size in 720x1280 1080x2400 768x1024; do
  w=${size%x*} h=${size#*x}
  # The visible canvas is 450 wide; its height H follows the screen; a section is H high.
  offset() { awk -v h="$h" -v w="$w" -v k="$1" -v y="$2" 'BEGIN { H = 450 * h / w; print -(k * H + y * H / 800 - H / 2) }'; }
  {
    printf '%s' "$open_map"
    echo "screenshot $out/start_$size.png"
  } >"$work/start.journey"
  {
    for n in $(seq 40); do echo "data level$n true"; echo "data level_$n $((1 + n * 7 % 3))"; done
    echo "data nextlevel 41"
    echo "data scrollview_posy $(offset 3 40)"  # level 41: in section 4, 40 units up it
    printf '%s' "$open_map"
    echo "screenshot $out/won40_$size.png"
  } >"$work/won40.journey"
  {
    echo "data level19 true"
    echo "data level_19 3"
    echo "data nextlevel 20"
    for guide in propspecilone_guide propspeciltwo_guide propspecilthree_guide; do echo "data $guide true"; done
    echo "data propspeciltwo 0"
    echo "data usergoals 120"
    echo "data scrollview_posy $(offset 1 366)"  # level 20: in section 2, 366 units up it
    printf '%s' "$open_map"
    printf 'tap level_20\nuntil SelectReadyLayer 1\nwait 0.6\ntap select_item1\n'
    echo "screenshot $out/level_start_$size.png"
  } >"$work/level_start.journey"
  {
    for n in $(seq 80); do echo "data level$n true"; echo "data level_$n $((1 + n * 7 % 3))"; done
    echo "data nextlevel 81"
    echo "data scrollview_posy $(offset 4 400)"  # the middle of section 5
    printf '%s' "$open_map"
    printf 'drag 225 700 225 100 0.08\nwait 0.12\n'
    echo "screenshot $out/scrolling_$size.png"
  } >"$work/scrolling.journey"
  for journey in start won40 level_start scrolling; do
    rm -rf "$work/data"
    "$binary" --headless --size "$size" --script "$work/$journey.journey" --data "$work/data" >"$work/log.txt" 2>&1 ||
      { cat "$work/log.txt" >&2; exit 1; }
  done
done
ls "$out"
