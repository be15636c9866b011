#!/usr/bin/env bash
# vexlo-cli run: the headless run's report, the solution option and the exit codes.
source "$(dirname "$0")/lib.sh"

# level_string PLATFORMS...: a level string with the given platforms, each "x,z,e,f,i" or
# "x,z,e,f,i,dx,dz" for a teleporter whose partner is at (dx, dz).
level_string() {
  python3 - "$@" >"$E2E_TMP/level.json" <<'PY'
import json, sys
cubes = []
for given in sys.argv[1:]:
    v = [int(n) for n in given.split(",")]
    x, z, e, f, i = v[:5]
    d = {"x": v[5], "y": 0, "z": v[6]} if len(v) == 7 else {"x": 0, "y": 0, "z": 0}
    c = {"x": 100, "y": 85, "z": 31} if len(v) == 7 else {"x": 0, "y": 0, "z": 0}
    cubes.append({"p": {"x": x, "y": 0, "z": z}, "e": e, "f": f, "i": i, "d": d, "c": c})
zero = {"x": 0, "y": 0, "z": 0}
level = {"i": 1, "t": "Test", "a": "Tester", "tp": 0, "f": 0, "j": 0, "r": 0, "d": 750,
         "p": zero, "c": zero, "ra": 100, "b": {"mx": 0, "mz": 0, "Mx": 0, "Mz": 0},
         "s": zero, "l": zero, "cu": cubes}
print(json.dumps(level, separators=(",", ":")))
PY
  cli encode <"$E2E_TMP/level.json"
}

expect_one_error_line() {
  [ ! -s "$E2E_TMP/out" ] || fail "$1: stdout should be empty, got [$(cat "$E2E_TMP/out")]"
  expect_eq "$(wc -l <"$E2E_TMP/err")" "1" "$1: stderr lines"
}

level1=$(cli encode <"$VEXLO_SOURCE/tests/fixtures/level1.json")

# Level 1 with its own solution: four hops to the end.
expect_exit 0 cli run "$level1"
expect_eq "$(cat "$E2E_TMP/out")" "land 0 1
land 0 2
land 1 2
land 2 2
outcome: cleared 1.333" "level 1 with its solution"

# No instruction at all: straight on into the water.
expect_exit 0 cli run "$level1" --solution ""
expect_eq "$(cat "$E2E_TMP/out")" "land 0 1
land 0 2
land 0 3
outcome: water 1.000" "level 1 without instructions"

# A solution of its own; the level string read from stdin.
printf '%s\n' "$level1" >"$E2E_TMP/level1.txt"
expect_exit 0 cli run - --solution " 0,2,3 ; " <"$E2E_TMP/level1.txt"
expect_eq "$(tail -n 1 "$E2E_TMP/out")" "outcome: cleared 1.333" "level 1 from stdin"
expect_exit 0 cli run "$level1" --solution "0,1,2"
expect_eq "$(cat "$E2E_TMP/out")" "land 0 1
land 0 0
land 0 -1
outcome: water 1.000" "turned back over the start"

# Teleport, then a rewind back onto the partner, then round to the end.
tele=$(level_string 0,1,0,0,0,2,1 2,1,0,0,0,0,1 2,2,0,0,3 3,2,0,0,0 4,2,0,0,6 3,1,0,0,1 3,3,1,0,0)
expect_exit 0 cli run "$tele"
expect_eq "$(cat "$E2E_TMP/out")" "land 0 1
teleport 2 1
land 2 2
land 3 2
land 4 2
rewind 2 1
land 3 1
land 3 2
land 3 3
outcome: cleared 3.467" "teleport and rewind"

# Round and round a circle of turns.
expect_exit 0 cli run "$(level_string 0,1,0,0,1 0,2,0,0,3 1,2,0,0,2 1,1,0,0,4 3,0,1,0,0)"
expect_eq "$(tail -n 1 "$E2E_TMP/out")" "outcome: loop 2.667" "circle"

# Rewind too early, and platforms missed.
expect_exit 0 cli run "$(level_string 0,1,0,0,6)"
expect_eq "$(cat "$E2E_TMP/out")" "land 0 1
outcome: rewind-failed 0.333" "rewind on the first landing"
expect_exit 0 cli run "$(level_string 0,1,0,0,5 0,2,0,0,0 0,3,1,0,0)"
expect_eq "$(cat "$E2E_TMP/out")" "land 0 1
land 0 3
outcome: missed 1.000" "jump over a platform"

# Bad input: exit 1 and one line on stderr.
expect_exit 1 cli run "not a level string"
expect_one_error_line "bad level string"
expect_contains "$(cat "$E2E_TMP/err")" "bad level string" "level error"
for entry in "5,5,1" "2,2,1" "0,0,3"; do
  expect_exit 1 cli run "$level1" --solution "$entry"
  expect_one_error_line "solution entry $entry"
done
expect_exit 1 cli run "$tele" --solution "0,1,3"
expect_contains "$(cat "$E2E_TMP/err")" "takes no instruction" "teleporter entry"
for entry in "0,1,9" "0,1" "a,b,c" "0,1,-1" "0,1,3,4"; do
  expect_exit 1 cli run "$level1" --solution "$entry"
  expect_one_error_line "malformed entry $entry"
done

# Usage errors: exit 2.
expect_exit 2 cli run
expect_exit 2 cli run "$level1" "$level1"
expect_exit 2 cli run "$level1" --solution
expect_exit 2 cli run "$level1" --frames 60
expect_exit 2 cli run "$level1" --solution "" --solution ""
