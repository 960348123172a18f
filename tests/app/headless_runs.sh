#!/usr/bin/env bash
# The executable end to end, headless: boot → logo → home with its log lines in order, a start in
# level 2, and the save file that the runs leave, read back by the save tool.
#   headless_runs.sh GAME SAVETOOL
set -euo pipefail
game=$1
savetool=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Lines must appear in this order (other lines may come between them).
expect_in_order() {
  local log=$1; shift
  local from=1
  for line in "$@"; do
    local at
    at=$(tail -n +"$from" "$log" | grep -n -F -x -m1 -- "$line" | cut -d: -f1) || fail "missing or out of order: $line"
    [[ -n "$at" ]] || fail "missing or out of order: $line"
    from=$((from + at))
  done
}

"$game" --headless --seconds 20 --data-dir "$data" > "$data/home.log" 2>&1 || fail "boot to home exited with $?"
expect_in_order "$data/home.log" \
  'Scene "Boot" loaded' \
  '[warning] File not found' \
  'Creata una struttura dati vuota perchè il json è vuoto' \
  'Scene "Logo" loaded' \
  '---- Ricavata stringa Json dalla struttura dati' \
  '<color=red>Save</color>' \
  'Scene "EmptyScene" loaded' \
  'Scene "Home" loaded'
[[ -f "$data/log.txt" ]] || fail "no log file in the data directory"
"$savetool" check "$data/saves.dat" > /dev/null || fail "the save tool cannot read the save file"

"$game" --headless --level 2 --seconds 10 --data-dir "$data" > "$data/level.log" 2>&1 || fail "level 2 run exited with $?"
expect_in_order "$data/level.log" \
  '---- Struttura dati estrapolata correttamente dal Json' \
  'Scene "Logo" loaded' \
  'Starting in level 2' \
  'Scene "EmptyScene" loaded' \
  'Scene "Level2" loaded'
"$savetool" decode "$data/saves.dat" | grep -q '"LastLevel":0' || fail "unexpected record: $("$savetool" decode "$data/saves.dat")"

# A recorded run replays frame for frame: the same number of frames, ending in the same scene.
mkdir -p "$data/rec-a" "$data/rec-b"
"$game" --headless --level 0 --seconds 9 --data-dir "$data/rec-a" --record "$data/run.rec" > "$data/record.log" 2>&1 || fail "recorded run exited with $?"
"$game" --headless --level 0 --data-dir "$data/rec-b" --replay "$data/run.rec" > "$data/replay.log" 2>&1 || fail "replay exited with $?"
grep -q -F "Recording input to $data/run.rec" "$data/record.log" || fail "no recording line"
expect_in_order "$data/replay.log" "Replaying input from $data/run.rec" 'Scene "Level0" loaded' 'The input recording has been played to its end'
[[ "$(grep '^Quitting after' "$data/record.log")" == "$(grep '^Quitting after' "$data/replay.log")" ]] ||
  fail "the replay ended elsewhere: $(grep '^Quitting after' "$data/record.log") / $(grep '^Quitting after' "$data/replay.log")"

# A bad option is refused with the usage.
if "$game" --level 9 > "$data/bad.log" 2>&1; then fail "--level 9 was accepted"; fi
grep -q 'usage: game' "$data/bad.log" || fail "no usage for a bad option"
echo "headless runs: ok"
