#!/usr/bin/env bash
# vexlo-cli edit: the editor's tools, undo and redo on a new and on a stored level, and its errors.
source "$(dirname "$0")/lib.sh"

# A new level: a stone, a wooden platform, a pair between them and the end.
expect_exit 0 cli edit "C 1 0;F 2 1;T 1 0;T 2 1;E 2 2"
expect_eq "$(sed '$d' "$E2E_TMP/out")" "$(printf '%s\n' \
  "counters: cubes=1 falling=1 teleporters=1 end=1" \
  "platform 1 0 stone teleport 2 1" \
  "platform 2 1 wood teleport 1 0" \
  "platform 2 2 end")" "new level built with every tool"
level=$(sed -n 's/^level: //p' "$E2E_TMP/out")
expect_exit 0 cli decode "$level"
expect_contains "$(cat "$E2E_TMP/out")" '"tp":1' "the capture marks the teleporters"
expect_contains "$(cat "$E2E_TMP/out")" '"i":0' "an edited level carries no proven solution"

# The stored level loaded as the game loads it: its end counts, so a new end turns the old one to
# counted stone; undo puts it back, redo again.
expect_exit 0 cli edit --level "$level" "E 3 3"
expect_eq "$(head -1 "$E2E_TMP/out")" "counters: cubes=2 falling=1 teleporters=1 end=1" "new end on a stored level"
expect_contains "$(cat "$E2E_TMP/out")" "platform 2 2 stone" "old end turned stone"
expect_exit 0 cli edit --level "$level" "E 3 3;undo"
expect_eq "$(sed -n 's/^level: //p' "$E2E_TMP/out")" "$level" "undo gives back the stored level"
expect_exit 0 cli edit --level "$level" "E 3 3;undo;redo;T 2 2"
expect_eq "$(head -1 "$E2E_TMP/out")" "counters: cubes=2 falling=1 teleporters=1 end=1" "redo"
expect_contains "$(cat "$E2E_TMP/out")" "pending: 2 2" "a pending start"

# Removing a pair animates, and the next step still acts on the platform left.
expect_exit 0 cli edit --level "$level" "D 1 0;D 1 0"
expect_eq "$(sed '$d' "$E2E_TMP/out")" "$(printf '%s\n' \
  "counters: cubes=0 falling=1 teleporters=0 end=1" \
  "platform 2 1 wood" \
  "platform 2 2 end")" "a teleporter deleted, then its platform"

# Errors: one line on stderr, exit 1.
for bad in "C 1" "Q 1 2" "C 1 2;bogus" "C x 1"; do
  expect_exit 1 cli edit "$bad"
  expect_eq "$(wc -l <"$E2E_TMP/err")" "1" "one error line for step '$bad'"
done
expect_exit 1 cli edit --level "not a level string" "C 1 1"
expect_eq "$(wc -l <"$E2E_TMP/err")" "1" "one error line for a bad level string"
expect_exit 2 cli edit
expect_exit 2 cli edit "C 1 1" "C 2 2"
echo "editor cli ok"
