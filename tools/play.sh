#!/usr/bin/env bash
# Starts the game. On a machine without a display, the autoplay plays level 0 headless (a scripted
# player following the level's route) and prints what happened, then the save file the run left behind
# is read back. Options given to tools/play.sh go to the game
# (`tools/play.sh --level 1`; `--demo` in place of the autoplay runs the scripted tour instead).
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/default/bin/game
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec "$bin" "$@"
fi
data=$(mktemp -d)
mode=--autoplay
for a in "$@"; do [[ "$a" == --demo ]] && mode=; done
if [[ -n "$mode" ]]; then
  echo "No display here: the autoplay plays the level headless (data in $data)."
else
  echo "No display here: running the scripted demo headless (data in $data)."
fi
status=0
"$bin" --headless $mode --seconds 600 --data-dir "$data" "$@" | sed 's/^/  /' || status=$?
echo
if [[ -f "$data/saves.dat" ]]; then
  echo "The run left a save file; the save tool reads it as:"
  build/default/tools/savetool decode "$data/saves.dat" | sed 's/^/  /'
fi
exit $status
