#!/usr/bin/env bash
# The executable end to end, headless: boot → logo → home with its log lines in order, a start in
# level 2 and one in the showcase scene by name, the save file that the runs leave, read back by the
# save tool, the Android configuration, and damaged assets refused at start.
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

# A start in a scene outside the build list, by name; a name that is not a bare name, or names no scene,
# is refused before anything runs.
"$game" --headless --scene WorldShowcase --debug-overlay --seconds 3 --data-dir "$data" > "$data/scene.log" 2>&1 || fail "showcase run exited with $?"
expect_in_order "$data/scene.log" 'Scene "Logo" loaded' 'Starting in scene "WorldShowcase"' 'Scene "WorldShowcase" loaded'
if "$game" --headless --scene ../build --seconds 1 --data-dir "$data" > "$data/bad-scene.log" 2>&1; then fail "a path was taken for a scene name"; fi
grep -q -F -- "--scene takes a scene name" "$data/bad-scene.log" || fail "no line for the path given as a scene"
if "$game" --headless --scene NoSuchScene --seconds 1 --data-dir "$data" > "$data/no-scene.log" 2>&1; then fail "a missing scene was started"; fi
grep -q -F 'There is no scene "NoSuchScene"' "$data/no-scene.log" || fail "no line for the missing scene"

# A recorded run replays frame for frame: the same number of frames, ending in the same scene.
mkdir -p "$data/rec-a" "$data/rec-b"
"$game" --headless --level 0 --seconds 9 --data-dir "$data/rec-a" --record "$data/run.rec" > "$data/record.log" 2>&1 || fail "recorded run exited with $?"
"$game" --headless --level 0 --data-dir "$data/rec-b" --replay "$data/run.rec" > "$data/replay.log" 2>&1 || fail "replay exited with $?"
grep -q -F "Recording input to $data/run.rec" "$data/record.log" || fail "no recording line"
expect_in_order "$data/replay.log" "Replaying input from $data/run.rec" 'Scene "Level0" loaded' 'The input recording has been played to its end'
[[ "$(grep '^Quitting after' "$data/record.log")" == "$(grep '^Quitting after' "$data/replay.log")" ]] ||
  fail "the replay ended elsewhere: $(grep '^Quitting after' "$data/record.log") / $(grep '^Quitting after' "$data/replay.log")"

# The mixed sound of a headless run, captured: a 16-bit stereo WAV at 48 kHz as long as the run.
"$game" --headless --seconds 2 --data-dir "$data" --audio-capture "$data/sound.wav" > "$data/sound.log" 2>&1 || fail "capture run exited with $?"
grep -q -F 'Sound captured to' "$data/sound.log" || fail "no capture line"
[[ "$(head -c 4 "$data/sound.wav")" == "RIFF" ]] || fail "the capture is not a WAV file"
size=$(stat -c %s "$data/sound.wav")
(( size >= 44 + 2 * 48000 * 4 && size <= 44 + 2 * 48000 * 4 + 4 * 800 )) || fail "the capture holds $size bytes"
if "$game" --headless --frames 1 --data-dir "$data" --audio-capture "$data/no/such/dir/x.wav" > "$data/nocap.log" 2>&1; then
  fail "a capture that cannot be written was accepted"
fi

# The Android configuration (touch controller, its back-ends) boots to home as well.
"$game" --headless --platform android --seconds 20 --data-dir "$data/android" > "$data/android.log" 2>&1 || fail "android boot to home exited with $?"
expect_in_order "$data/android.log" \
  'Scene "Boot" loaded' \
  'Scene "Logo" loaded' \
  'Scene "EmptyScene" loaded' \
  'Scene "Home" loaded'
if grep -q '^\[error\]' "$data/android.log"; then fail "android run logged errors: $(grep '^\[error\]' "$data/android.log" | head -n 3)"; fi

# Damaged assets: the game refuses to start with an error naming the file, and does not abort.
broken_assets() {
  rm -rf "$data/assets"
  cp -r "$(dirname "$0")/../../assets" "$data/assets"
}
refuses_to_start() {
  local what=$1 expected=$2
  local code=0
  "$game" --headless --frames 30 --assets "$data/assets" --data-dir "$data/broken" > "$data/broken.log" 2>&1 || code=$?
  [[ $code -eq 1 ]] || fail "$what: exit code $code, expected 1 (a refusal): $(tail -n 3 "$data/broken.log")"
  grep -q -F -- "$expected" "$data/broken.log" || fail "$what: no error naming $expected"
}
broken_assets
sed -i '0,/"default": [-0-9.]*/s//"default": 1e400/' "$data/assets/audio/master.mixer.json"
grep -q 1e400 "$data/assets/audio/master.mixer.json" || fail "the mixer file was not damaged as intended"
refuses_to_start "a number too large in the mixer" 'Mixer "audio/master.mixer.json"'
broken_assets
python3 - "$data/assets/scenes/Boot.json" <<'PY'
import json, sys
scene = json.load(open(sys.argv[1]))
for o in scene["objects"]:
    o["components"] = [c for c in o.get("components", []) if c["type"] != "AchievementManager"]
json.dump(scene, open(sys.argv[1], "w"))
PY
refuses_to_start "a boot object without its AchievementManager" 'has no AchievementManager'
broken_assets
echo '{"scenes": []}' > "$data/assets/build.json"
refuses_to_start "an empty build list" 'names no scene'

# A bad option is refused with the usage.
if "$game" --level 9 > "$data/bad.log" 2>&1; then fail "--level 9 was accepted"; fi
grep -q 'usage: game' "$data/bad.log" || fail "no usage for a bad option"
echo "headless runs: ok"
