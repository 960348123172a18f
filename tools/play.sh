#!/usr/bin/env bash
# Starts the game. On a machine without a display, runs the scripted demo headless and prints what
# happened, then checks the save file the run left behind.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/default/bin/game
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec "$bin" "$@"
fi
data=$(mktemp -d)
echo "No display here: running the scripted demo headless (data in $data)."
"$bin" --headless --demo --seconds 120 --data-dir "$data" "$@" | sed 's/^/  /'
echo
if [[ -f "$data/saves.dat" ]]; then
  echo "The run left a save file; the save tool reads it as:"
  build/default/tools/savetool decode "$data/saves.dat" | sed 's/^/  /'
fi
