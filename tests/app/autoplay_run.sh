#!/usr/bin/env bash
# The autoplay plays level 0 headless from its start to its end in game mode 1: items taken, one lost
# to an enemy, a death and the restart, the level's end; then the save holds the items carried to the
# end and level 1 among the levels seen.
#   autoplay_run.sh GAME SAVETOOL
set -euo pipefail
game=$1
savetool=$2
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
fail() { echo "FAIL: $*" >&2; echo "--- the run's autoplay lines:" >&2; grep -F '[autoplay]' "$data/run.log" >&2 || true; exit 1; }

# Game seconds: the headless clock runs as fast as the machine allows, so this is a cap, not a wait.
"$game" --headless --autoplay --seconds 900 --data-dir "$data" > "$data/run.log" 2>&1 || fail "the autoplay exited with $?"
log=$data/run.log
count() { grep -c -F -- "$1" "$log" || true; }

# The events, each after the one before.
order=("level 0 started" "a tutorial holds the game" "item taken: " "item lost: " "s  death" "level 0 restarted" "level end, carrying " "scene \"Level1\" reached")
from=1
for line in "${order[@]}"; do
  at=$(tail -n +"$from" "$log" | grep -n -F -m1 -- "$line" | cut -d: -f1) || fail "missing or out of order: $line"
  from=$((from + at))
done
[[ $(count "item taken: ") -ge 3 ]] || fail "fewer than three items taken"
if grep -q '^\[error\]' "$log"; then fail "errors in the run: $(grep '^\[error\]' "$log" | head -3)"; fi

# The items carried to the end, as the autoplay saw them, are the unlocked ones of the save.
carried=$(grep -F -m1 "level end, carrying " "$log" | sed 's/.*level end, carrying [0-9]*: //')
[[ -n "$carried" && "$carried" != *"level end"* ]] || fail "nothing carried to the level's end"
record=$("$savetool" decode "$data/saves.dat") || fail "the save tool cannot read the save"
unlocked=$(grep -o '"ItemSbloccati":\[[^]]*\]' <<< "$record") || fail "no unlocked items in the save: $record"
seen=$(grep -o '"LivelliVisti":\[[^]]*\]' <<< "$record") || fail "no levels seen in the save: $record"
IFS=',' read -ra items <<< "$carried"
[[ ${#items[@]} -ge 3 ]] || fail "fewer than three items carried to the end: $carried"
for item in "${items[@]}"; do
  item=${item# }
  grep -q -F "\"$item\"" <<< "$unlocked" || fail "\"$item\" is not among the unlocked items: $unlocked"
done
grep -q -E '[[,]1[],]' <<< "$seen" || fail "level 1 is not among the levels seen: $seen"
echo "autoplay run: ok ($(grep -F 'finished:' "$log" | sed 's/.*finished: //'))"
