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

# The mixed sound of a headless run, captured: a 16-bit stereo WAV at 48 kHz as long as the run.
"$game" --headless --seconds 2 --data-dir "$data" --audio-capture "$data/sound.wav" > "$data/sound.log" 2>&1 || fail "capture run exited with $?"
grep -q -F 'Sound captured to' "$data/sound.log" || fail "no capture line"
[[ "$(head -c 4 "$data/sound.wav")" == "RIFF" ]] || fail "the capture is not a WAV file"
size=$(stat -c %s "$data/sound.wav")
(( size >= 44 + 2 * 48000 * 4 && size <= 44 + 2 * 48000 * 4 + 4 * 800 )) || fail "the capture holds $size bytes"
if "$game" --headless --frames 1 --data-dir "$data" --audio-capture "$data/no/such/dir/x.wav" > "$data/nocap.log" 2>&1; then
  fail "a capture that cannot be written was accepted"
fi

# A bad option is refused with the usage.
if "$game" --level 9 > "$data/bad.log" 2>&1; then fail "--level 9 was accepted"; fi
grep -q 'usage: game' "$data/bad.log" || fail "no usage for a bad option"
echo "headless runs: ok"
