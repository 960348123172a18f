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

# An unseeded run names its seed, and that seed plays it again.
run first
seed=$(grep -o -m1 'Random seed [0-9]* (--seed repeats this run)' "$data/first.log" | cut -d' ' -f3) ||
  fail "the run does not log its random seed"
run again --seed "$seed"
diff "$data/first.events" "$data/again.events" > "$data/diff" || fail "seed $seed played differently:
$(cat "$data/diff")"

# Not every seed meets an enemy within the time (some walks pass them all), so the run
# where the enemies' choices decide a death comes from fixed seeds: the first of them whose walk dies,
# played twice.
died=
for s in 1 2 4 5 6; do
  run "seed$s" --seed "$s"
  if grep -q -F "level 0 restarted" "$data/seed$s.events"; then died=$s; break; fi
done
[[ -n $died ]] || fail "none of the seeds 1 2 4 5 6 died and started again within 48 s: the level or the route changed, choose seeds that do"
run "seed$died-again" --seed "$died"
diff "$data/seed$died.events" "$data/seed$died-again.events" > "$data/diff" || fail "seed $died played differently:
$(cat "$data/diff")"

for bad in -1 4294967296 1.5 x; do
  if "$game" --headless --seed "$bad" --frames 1 --data-dir "$data/bad" > "$data/bad.log" 2>&1; then fail "--seed $bad was accepted"; fi
  grep -q -F -- "--seed takes a whole number" "$data/bad.log" || fail "--seed $bad: no reason given"
done
echo "seed runs: ok (seed $seed: $(wc -l < "$data/first.events") event lines alike; seed $died with a death: $(wc -l < "$data/seed$died.events"))"
