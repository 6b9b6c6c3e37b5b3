#!/usr/bin/env bash
# Screenshots of a round and of each dialog that opens over it, as a player
# sees them, at a phone's two sizes and a tablet's (720 x 1280, 1080 x 2400,
# 768 x 1024), headless. The rounds are those of the journeys in
# tests/app/journeys/ (their swaps), with `data` lines for the player:
#  - hud: level 2 at its start; booster: the hammer in use;
#  - bonus: the bonus banner as the win's bonus starts; win: the win dialog
#    with its stars; rate: the rate prompt over a win;
#  - confirm: the booster purchase of a booster used up;
#  - pause: the pause dialog; pause_native: with room for a native advertisement;
#  - buy: the offer of five more moves; lose: the lose dialog after giving up.
# Usage: bench/round_screenshots.sh BINARY OUT_FOLDER
set -euo pipefail
(($# == 2)) || { echo "usage: $0 BINARY OUT_FOLDER" >&2; exit 2; }
binary=$1 out=$2
mkdir -p "$out"
journeys="$(cd "$(dirname "$0")/../tests/app/journeys" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

swaps() { grep '^swap' "$journeys/$1"; }

# shot NAME LEVEL SEED PLAYER_DATA LINES: a round of LEVEL dealt by SEED, its tutorial done.
shot() {
  local name=$1 level=$2 seed=$3 player=$4 lines=$5
  rm -rf "$work/data"
  printf 'data setShouldGuide%s true\n%s\n' "$level" "$player" >"$work/player.journey"
  "$binary" --headless --script "$work/player.journey" --data "$work/data" >"$work/log.txt" 2>&1 ||
    { cat "$work/log.txt" >&2; exit 1; }
  printf 'until GameFightScene\n%s\nscreenshot %s\n' "$lines" "$out/${name}_$size.png" >"$work/round.journey"
  "$binary" --headless --size "$size" --script "$work/round.journey" --data "$work/data" --level "$level" \
    --seed "$seed" >"$work/log.txt" 2>&1 || { cat "$work/log.txt" >&2; exit 1; }
}

won=$(swaps round_won.journey)
lost=$(swaps round_out_of_moves.journey | head -n 25)  # up to the moves running out
rated=$(swaps round_rate_prompt.journey)
for size in 720x1280 1080x2400 768x1024; do
  shot hud 2 11 "" "wait 1"
  shot booster 2 11 "" $'wait 1\ntap item1\nwait 0.5'
  shot bonus 2 11 "" "$won"$'\nwait 0.3'
  shot win 2 11 "" "$won"$'\nuntil WinLayer 30\nwait 2'
  shot rate 5 3 "data setRateTimes 2" "$rated"$'\nuntil RateLayer 40\nwait 0.5'
  shot confirm 2 11 $'data proptwo 0\ndata usergoals 35' $'wait 1\ntap item2\nwait 0.6'
  shot pause 2 11 "" $'wait 1\ntap btn_pause\nwait 0.8'
  shot pause_native 2 11 "data host.sandboxNative true" $'wait 1\ntap btn_pause\nwait 0.8'
  shot buy 2 1 "data usergoals 123" "$lost"$'\nuntil BuyLayer 3\nwait 0.6'
  shot lose 2 1 "" "$lost"$'\nuntil BuyLayer 3\nwait 0.6\ntap btn_giveup\nuntil LoseLayer 2\nwait 1'
done
ls "$out"
