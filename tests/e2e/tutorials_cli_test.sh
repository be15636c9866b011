#!/usr/bin/env bash
# vexlo-cli tutorials and prefs dump: the shipped tutorials with their levels' hash codes and
# steps, and a data folder's preferences as sorted KEY=VALUE lines.
source "$(dirname "$0")/lib.sh"

expect_exit 0 cli tutorials
out="$(cat "$E2E_TMP/out")"
expect_contains "$out" "[campaign 1] hash -1588096832" "level 1 by its list and its hash"
expect_contains "$out" '3 ShowClickOnCube start=PreviousStepCompleted end=ClickOnCube(0,2) cell=(0,2)' "a step with its fields"
expect_contains "$out" "[campaign 60] hash " "the last level"
expect_exit 2 cli tutorials extra

# A folder the game never used has no preferences; a missing folder is an error.
mkdir -p "$E2E_TMP/empty"
expect_exit 0 cli prefs dump "$E2E_TMP/empty"
expect_eq "$(cat "$E2E_TMP/out")" "" "nothing stored yet"
expect_exit 1 cli prefs dump "$E2E_TMP/no-such-folder"
expect_contains "$(cat "$E2E_TMP/err")" "is not a folder" "missing folder named"
expect_exit 2 cli prefs
expect_exit 2 cli prefs show

# The game's own data folder rules pick the folder when none is given.
VEXLO_DATA_DIR="$E2E_TMP/no-such-folder" expect_exit 1 cli prefs dump
expect_contains "$(cat "$E2E_TMP/err")" "no-such-folder" "VEXLO_DATA_DIR picks the folder"
expect_exit 0 cli --data-dir "$E2E_TMP/empty" prefs dump
