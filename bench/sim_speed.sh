#!/usr/bin/env bash
# Simulated plays per second of one or more builds of qvtool, in the same run
# on one core: `qvtool sim` with the greedy bot, RUNS runs of one level per
# round, the builds taking turns ROUNDS times so that a busy machine slows
# each alike. Prints each build's plays per second round by round and its
# best, and says whether every build reported the same results.
# Usage: bench/sim_speed.sh [--core N] [--rounds R] [--runs RUNS] [--level L] QVTOOL [QVTOOL...]
set -euo pipefail
core=0 rounds=5 runs=1000 level=2
while [[ "${1:-}" == --* ]]; do
  case "$1" in
    --core) core=$2; shift 2 ;;
    --rounds) rounds=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --level) level=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
(($# > 0)) || { echo "usage: $0 [--core N] [--rounds R] [--runs RUNS] [--level L] QVTOOL..." >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
declare -A rates
for ((r = 1; r <= rounds; r++)); do
  for ((b = 1; b <= $#; b++)); do
    tool=${!b}
    start=$(date +%s.%N)
    taskset -c "$core" "$tool" sim --level "$level" --runs "$runs" --bot greedy --json >"$work/$b.json"
    end=$(date +%s.%N)
    rates[$b]+=" $(awk -v n="$runs" -v a="$start" -v b="$end" 'BEGIN { printf "%.0f", n / (b - a) }')"
  done
done
for ((b = 1; b <= $#; b++)); do
  best=$(tr ' ' '\n' <<<"${rates[$b]}" | sort -n | tail -1)
  echo "${!b}: plays/s${rates[$b]} (best $best)"
done
# The results without the level's own path, which names each build's tree.
same=yes
for ((b = 2; b <= $#; b++)); do
  cmp -s <(sed 's#"file":"[^"]*"##' "$work/1.json") <(sed 's#"file":"[^"]*"##' "$work/$b.json") || same=no
done
echo "same results: $same"
