#!/bin/sh
# The simulation's error and warning counts and its exit status when the player's data is at
# fault: a stored record that does not read is reset and counted as an error, and a final save
# that fails exits 1 with its reason. Usage: stored-data-faults.sh SIM WORK_FOLDER
set -u
sim="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work/reset"
fail() { echo "FAIL: $*"; exit 1; }

# A player record whose coins are text: reset, kept aside, one error; the run itself is clean.
printf '%s' '{"format":1,"entries":{"LocalPlayer":{"string":"{\"coin\":\"300\"}"}}}' > "$work/reset/prefs.json"
out=$("$sim" --seconds 5 --seed 5 --data-dir "$work/reset" 2>"$work/reset.err") || fail "the reset run exited $?"
echo "$out" | grep -q '"errors": 1, "warnings": 0}' || fail "the reset is not one error: $out"
[ "$(grep -c 'tulvermink-sim: error:' "$work/reset.err")" = 1 ] || fail "one error line expected: $(cat "$work/reset.err")"
[ -f "$work/reset/LocalPlayer.unreadable" ] || fail "the unreadable record was not kept"

# A data folder that cannot be made (a file stands in its place): every write fails, the last at
# the final save, which exits 1 with its reason; every error line printed is counted.
printf 'in the way' > "$work/blocked"
"$sim" --seconds 5 --seed 5 --data-dir "$work/blocked" >"$work/blocked.out" 2>"$work/blocked.err"
status=$?
[ "$status" = 1 ] || fail "a failed final save exited $status"
grep -q 'tulvermink-sim: the final save failed: .*blocked' "$work/blocked.err" || fail "no reason: $(cat "$work/blocked.err")"
errors=$(grep -c 'tulvermink-sim: error:' "$work/blocked.err")
warnings=$(grep -c 'tulvermink-sim: warning:' "$work/blocked.err")
[ "$errors" -ge 1 ] || fail "no error lines"
grep -q "\"errors\": $errors, \"warnings\": $warnings}" "$work/blocked.out" ||
  fail "counts differ from the $errors error and $warnings warning lines: $(cat "$work/blocked.out")"
echo "PASS"
