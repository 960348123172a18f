#!/usr/bin/env bash
# A level's sound end to end, headless, heard through --audio-capture: the plain run the issue names,
# then pairs of runs that differ in one input only (a pause; a walk), with the volume options isolating
# the music or the effects. capture_figures.py checks the figures.
#   soundscape_runs.sh GAME SAVETOOL LEVEL
# Exits 77 (skipped) for a level whose scene has no music yet.
set -euo pipefail
game=$1
savetool=$2
level=$3
here=$(cd "$(dirname "$0")" && pwd)
assets="$here/../../assets"
scene="Level$level"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

if ! grep -q '"MusicLevel"' "$assets/scenes/$scene.json"; then
  echo "$scene has no music yet: skipped"
  exit 77
fi

# The run as a player would start it: a WAV as long as the run, the level's music in it.
"$game" --headless --level "$level" --seconds 20 --data-dir "$work/plain" --audio-capture "$work/out.wav" \
  > "$work/plain.log" 2>&1 || fail "the plain run exited with $?: $(tail -n 3 "$work/plain.log")"
size=$(stat -c %s "$work/out.wav")
(( size >= 44 + 20 * 48000 * 4 && size <= 44 + 20 * 48000 * 4 + 4 * 800 )) || fail "out.wav holds $size bytes"
if grep -q '^\[error\]' "$work/plain.log"; then fail "errors logged: $(grep '^\[error\]' "$work/plain.log" | head -n 3)"; fi

# A script that cannot be used is refused, naming the file and the line.
printf 'scene %s\n1 press NoSuchKey\n' "$scene" > "$work/bad.script"
if "$game" --headless --frames 1 --data-dir "$work/bad" --input-script "$work/bad.script" > "$work/bad.log" 2>&1; then
  fail "a broken input script was accepted"
fi
grep -q -F "bad.script\", line 2: no key is named \"NoSuchKey\"" "$work/bad.log" || fail "no error naming the script's line: $(tail -n 2 "$work/bad.log")"

# A save record with the given music and effects volumes (0.0001 is the sliders' bottom: silence).
record() {
  local dir=$1 music=$2 fx=$3
  mkdir -p "$dir"
  cat > "$dir/record.json" <<EOF
{"LivelliVisti":[],"LastLevel":0,"GameMode":1,"ItemSbloccati":[],"ArtsByLevels":{"0":[],"1":[],"2":[],"3":[],"4":[],"5":[],"6":[]},"Language":"ENG","Sensitivity":1,"MusicVolume":$music,"FxVolume":$fx}
EOF
  "$savetool" encode "$dir/record.json" > "$dir/saves.dat" || fail "the save tool cannot encode a record"
}

# A run of 18 s with an input script (its lines after the scene's).
run() {
  local name=$1 music=$2 fx=$3; shift 3
  record "$work/$name" "$music" "$fx"
  { echo "scene $scene"; printf '%s\n' "$@"; } > "$work/$name.script"
  "$game" --headless --level "$level" --seconds 18 --data-dir "$work/$name" --audio-capture "$work/$name.wav" \
    --input-script "$work/$name.script" > "$work/$name.log" 2>&1 || fail "the $name run exited with $?: $(tail -n 3 "$work/$name.log")"
  grep -q 'Input script: scene' "$work/$name.log" || fail "the $name run never reached $scene"
}

run music 1 0.0001 "6 tap P" "9 tap P"
run musicref 1 0.0001
run steps 0.0001 1 "1.5 press W" "4 release W"
run stepsref 0.0001 1
grep -q -x 'Do Pause' "$work/music.log" || fail "the pause action did not pause"

python3 "$here/capture_figures.py" "$assets/audio/master.mixer.json" \
  "$work/music.wav" "$work/music.log" "$work/musicref.wav" "$work/steps.wav" "$work/steps.log" "$work/stepsref.wav"
echo "soundscape runs ($scene): ok"
