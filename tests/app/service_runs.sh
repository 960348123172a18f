#!/usr/bin/env bash
# The Android configuration end to end against the game-service stand-in, headless: a start with sign-in
# refused reaches home as a guest, a level earned as a guest is reported by a later signed-in start on the
# same data and service directories, the cloud copy reads back, two processes share one service directory,
# and the service flags refuse bad values.
#   service_runs.sh GAME SERVICETOOL SAVETOOL
set -euo pipefail
game=$1
servicetool=$2
savetool=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
data=$work/data
service=$data/service  # the default: a folder in the data directory
level0=$(grep -o '"LEVEL_0": *"[^"]*"' "$(dirname "$0")/../../assets/platform/android/achievements.json" | cut -d'"' -f4)
[[ ${#level0} -eq 18 ]] || fail "no LEVEL_0 identifier in the configuration"

# Lines must appear in this order (other lines may come between them).
expect_in_order() {
  local log=$1; shift
  local from=1
  for line in "$@"; do
    local at
    at=$(tail -n +"$from" "$log" | grep -n -F -x -m1 -- "$line" | cut -d: -f1) || fail "missing or out of order in $log: $line"
    from=$((from + at))
  done
}

# 1. Sign-in refused: a guest reaches home; the service holds nothing.
"$game" --headless --platform android --service-fault signin=refuse --seconds 15 --data-dir "$data" > "$work/guest.log" 2>&1 \
  || fail "the guest run exited with $?"
expect_in_order "$work/guest.log" \
  'Scene "Boot" loaded' \
  '------------- Play Google START Authenticated' \
  'Sign-in did not succeed (Canceled): playing as Guest' \
  'Scene "Logo" loaded' \
  'Errore apertura salvataggio cloud, local save' \
  'Scene "Home" loaded'
grep -q 'in scene "Home"' "$work/guest.log" || fail "the guest run did not end at home"
"$servicetool" list "$service" > "$work/list0.txt" || fail "servicetool list failed: $(cat "$work/list0.txt")"
grep -q '^account: none' "$work/list0.txt" || fail "a refused sign-in made an account: $(cat "$work/list0.txt")"

# 2. Still a guest, the first level is finished: earned on this device only.
"$game" --headless --platform android --service-fault signin=refuse --demo --data-dir "$data" > "$work/guest-demo.log" 2>&1 \
  || fail "the guest tour exited with $?"
grep -q 'Scene "Level1" loaded' "$work/guest-demo.log" || fail "the guest tour did not finish level 0"
"$servicetool" list "$service" > "$work/list1.txt"
grep -q '^achievements: 0$' "$work/list1.txt" || fail "a guest's unlock reached the service: $(cat "$work/list1.txt")"

# 3. Signed in: the unlock earned meanwhile is reported at start, and the record goes to the cloud.
"$game" --headless --platform android --seconds 15 --data-dir "$data" > "$work/signed-in.log" 2>&1 || fail "the signed-in run exited with $?"
expect_in_order "$work/signed-in.log" \
  'Signed in as Local Player' \
  "$level0 unlocked on start: True" \
  'Scene "Home" loaded'
grep -q -x 'Salvato sul cloud' "$work/signed-in.log" || fail "no save reached the cloud"
"$servicetool" list "$service" > "$work/list2.txt" || fail "servicetool list failed: $(cat "$work/list2.txt")"
grep -q "^  $level0  LEVEL_0 .* unlocked" "$work/list2.txt" || fail "LEVEL_0 is not unlocked on the service: $(cat "$work/list2.txt")"
grep -q '^  saves.dat: ' "$work/list2.txt" || fail "no cloud saved game: $(cat "$work/list2.txt")"
"$servicetool" export "$service" saves.dat > "$work/cloud.dat" || fail "servicetool export failed"
"$savetool" check "$work/cloud.dat" > /dev/null || fail "the cloud copy is not a stored record"
"$savetool" decode "$work/cloud.dat" | grep -q '"LivelliVisti":\[1\]' || fail "the cloud copy lost the guest's progress: $("$savetool" decode "$work/cloud.dat")"
grep -qF "\"saves.dat\": \"$(cat "$work/cloud.dat")\"" "$data/prefs.json" || fail "the local copy differs from the cloud copy"

# 4. Two processes on one service directory: nothing damaged, and the current version is the longest played.
shared=$work/shared
"$game" --headless --platform android --demo --data-dir "$work/a" --service-dir "$shared" > "$work/a.log" 2>&1 &
first=$!
"$game" --headless --platform android --demo --service-latency 3 --data-dir "$work/b" --service-dir "$shared" > "$work/b.log" 2>&1 \
  || fail "the second process exited with $?"
wait "$first" || fail "the first process exited with $?"
"$servicetool" list "$shared" > "$work/shared.txt" || fail "the shared directory is damaged: $(cat "$work/shared.txt")"
awk '/^    version /{ split($0, p, "played "); split(p[2], t, " "); split(t[1], h, ":"); s = h[1]*3600 + h[2]*60 + h[3];
                      if (s > max) max = s; if ($0 ~ /\[current\]/) cur = s }
     END { exit !(cur != "" && cur >= max) }' "$work/shared.txt" \
  || fail "the current version is not the longest played: $(cat "$work/shared.txt")"

# 5. Bad service flags are refused with the usage; reset clears the stand-in.
for bad in "--service-fault signin" "--service-fault login=refuse" "--service-latency soon"; do
  # shellcheck disable=SC2086
  if "$game" --headless $bad > "$work/bad.log" 2>&1; then fail "$bad was accepted"; fi
  grep -q 'usage: game' "$work/bad.log" || fail "no usage for $bad"
done
"$servicetool" reset "$service" > /dev/null || fail "servicetool reset failed"
[[ ! -e "$service" ]] || fail "reset left $(ls -A "$service")"
echo "service runs: ok"
