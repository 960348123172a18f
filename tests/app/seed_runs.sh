#!/usr/bin/env bash
# A seeded autoplay run is repeatable: a run logs the seed its random numbers started from, and a second
# run given that seed with --seed prints the same event lines, at the same game times. A bad seed is
# refused.
#   seed_runs.sh GAME
set -euo pipefail
game=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The route's first part is enough: the enemies choose their ways until they take an item and a life,
# and the level starts again. The route is left unfinished (exit status 1).
run() {  # run NAME [options...]: the first 48 game seconds of level 0's route into $data/NAME.log
  local name=$1; shift
  local status=0
  "$game" --headless --autoplay --level 0 --seconds 48 --data-dir "$data/$name" "$@" > "$data/$name.log" 2>&1 || status=$?
  [[ $status -le 1 ]] || fail "the $name run exited with $status: $(grep '^\[error\]' "$data/$name.log" | head -3)"
  grep -F '[autoplay]' "$data/$name.log" > "$data/$name.events" || true
}

run first
seed=$(grep -o -m1 'Random seed [0-9]* (--seed repeats this run)' "$data/first.log" | cut -d' ' -f3) ||
  fail "the run does not log its random seed"
run again --seed "$seed"
grep -q -F "level 0 restarted" "$data/first.events" || fail "the first run did not die and start again"
diff "$data/first.events" "$data/again.events" > "$data/diff" || fail "seed $seed played differently:
$(cat "$data/diff")"

for bad in -1 4294967296 1.5 x; do
  if "$game" --headless --seed "$bad" --frames 1 --data-dir "$data/bad" > "$data/bad.log" 2>&1; then fail "--seed $bad was accepted"; fi
  grep -q -F -- "--seed takes a whole number" "$data/bad.log" || fail "--seed $bad: no reason given"
done
echo "seed runs: ok (seed $seed, $(wc -l < "$data/first.events") event lines alike)"
