#!/usr/bin/env bash
# vexlo-cli solve, hints and levels: outputs and exit codes of the real binary.
source "$(dirname "$0")/lib.sh"

LEVEL1="$VEXLO_SOURCE/tests/fixtures/level1.json"
expect_exit 0 cli encode <"$LEVEL1"
level1=$(cat "$E2E_TMP/out")

# solve: the minimal solution in board order, or unsolvable; both exit 0
expect_exit 0 cli solve "$level1"
expect_eq "$(head -3 "$E2E_TMP/out")" "$(printf 'solution: 0,2,3\ninstructions: 1\nminimal-solutions: 1')" "solve level 1"
expect_contains "$(tail -1 "$E2E_TMP/out")" "nodes: " "node count of a solution"
cp "$E2E_TMP/out" "$E2E_TMP/level1.solved"
level1_nodes=$(tail -1 "$E2E_TMP/out" | sed 's/^nodes: //')
expect_exit 0 cli solve "$level1" --allow UDL
expect_eq "$(head -1 "$E2E_TMP/out")" "unsolvable" "level 1 without Right"
expect_contains "$(tail -1 "$E2E_TMP/out")" "nodes: " "node count of a refutation"
# --budget: answered within it as without it; past it, too-large and exit 3
expect_exit 0 cli solve "$level1" --budget "$level1_nodes"
expect_eq "$(cat "$E2E_TMP/out")" "$(cat "$E2E_TMP/level1.solved")" "solve level 1 within its budget"
expect_exit 0 cli solve "$level1" --allow UDL --budget 1000
expect_eq "$(head -1 "$E2E_TMP/out")" "unsolvable" "refutation within its budget"
expect_exit 3 cli solve "$level1" --budget $((level1_nodes - 1))
expect_eq "$(cat "$E2E_TMP/out")" "too-large" "level 1 past its budget"
level58=$(cli levels campaign | sed -n 58p | cut -d" " -f4)
expect_exit 3 cli solve "$level58" --budget 100 --allow URDLJW
expect_eq "$(cat "$E2E_TMP/out")" "too-large" "a larger level past its budget, options in either order"
# --reference: the same answer, with the node count of the campaign's difficulty table
expect_exit 0 cli solve "$level58" --reference
expect_eq "$(tail -1 "$E2E_TMP/out")" "nodes: $(grep '^| 58 |' "$VEXLO_SOURCE/data/levels/campaign_difficulty.md" | cut -d'|' -f6 | tr -d ' ')" "level 58's reference nodes"
expect_exit 0 cli solve "$level58"
expect_eq "$(head -3 "$E2E_TMP/out")" "$(cli solve "$level58" --reference | head -3)" "level 58 solved alike by both searches"
for bad in "--budget 0" "--budget -5" "--budget 12x" "--budget" "--budget 5 --budget 6" "--reference --reference" "--allow"; do
  # shellcheck disable=SC2086
  expect_exit 2 cli solve "$level1" $bad
done
expect_exit 1 cli solve "not a level string"
expect_eq "$(wc -l <"$E2E_TMP/err")" "1" "one error line for a bad level string"
expect_exit 2 cli solve "$level1" --allow UXD
expect_exit 2 cli solve "$level1" --only UD
expect_exit 2 cli solve

# hints: the stored solution, or the solver's when the level carries none
expect_exit 0 cli hints "$level1" 5
expect_eq "$(cat "$E2E_TMP/out")" "hints: 0,2,3" "hints of level 1"
sed 's/"i":1,/"i":0,/; s/"i":3,/"i":0,/' "$LEVEL1" >"$E2E_TMP/stripped.json"
expect_exit 0 cli encode <"$E2E_TMP/stripped.json"
expect_exit 0 cli hints "$(cat "$E2E_TMP/out")" 10
expect_eq "$(cat "$E2E_TMP/out")" "hints: 0,2,3" "hints of level 1 without its solution"
# No solution stored and none found: nothing to reveal
sed 's/"p":{"x":0,"y":0,"z":1}/"p":{"x":4,"y":0,"z":4}/' "$E2E_TMP/stripped.json" >"$E2E_TMP/adrift.json"
expect_exit 0 cli encode <"$E2E_TMP/adrift.json"
expect_exit 0 cli hints "$(cat "$E2E_TMP/out")" 10
expect_eq "$(cat "$E2E_TMP/out")" "hints: " "hints of an unsolvable level without a solution"
expect_exit 2 cli hints "$level1" 11
expect_exit 2 cli hints "$level1" half
expect_exit 1 cli hints "not a level string" 5

# levels: one line per shipped level, its hash that of its level string
for list in campaign featured new; do
  expect_exit 0 cli levels "$list"
  cp "$E2E_TMP/out" "$E2E_TMP/$list.txt"
  index=0
  while read -r number hash features string; do
    index=$((index + 1))
    expect_eq "$number" "$index" "$list index"
    [[ "$features" =~ ^[0-9]+$ ]] || fail "$list $number: features [$features]"
    if [ "$index" -le 3 ]; then
      expect_exit 0 cli hash "$string"
      expect_eq "$(cat "$E2E_TMP/out")" "$hash" "$list $number hash"
    fi
  done <"$E2E_TMP/$list.txt"
done
expect_eq "$(head -1 "$E2E_TMP/campaign.txt")" "1 -1588096832 0 $level1" "campaign level 1"

# the readable JSON beside each shipped list is the same levels, in the same order
for pair in campaign:campaign featured:featured new:new_puzzles; do
  list=${pair%%:*}
  folder="$VEXLO_SOURCE/data/levels/${pair#*:}"
  cut -d' ' -f4 "$E2E_TMP/$list.txt" | while read -r string; do
    cli decode "$string"
    echo
  done >"$E2E_TMP/$list.decoded"
  python3 - "$E2E_TMP/$list.decoded" "$folder" "$list" <<'PY' || fail "$list: readable JSON and shipped strings differ"
import json, pathlib, sys
decoded = [json.loads(line) for line in open(sys.argv[1]) if line.strip()]
files = sorted(pathlib.Path(sys.argv[2]).glob("*.json"))
if len(files) != len(decoded):
    sys.exit(f"{sys.argv[3]}: {len(files)} JSON files for {len(decoded)} levels")
for number, (path, level) in enumerate(zip(files, decoded), start=1):
    if json.loads(path.read_text()) != level:
        sys.exit(f"{sys.argv[3]} {number}: {path.name} is not the shipped level")
PY
done
expect_exit 2 cli levels everything
expect_exit 2 cli levels

# the solver's answer, played by the run, clears campaign levels of every kind
for index in 2 9 16 22 28 33 39 45 51 57; do
  string=$(sed -n "${index}p" "$E2E_TMP/campaign.txt" | cut -d' ' -f4)
  expect_exit 0 cli solve "$string"
  solution=$(head -1 "$E2E_TMP/out" | sed 's/^solution: //')
  expect_exit 0 cli run "$string" --solution "$solution"
  expect_contains "$(tail -1 "$E2E_TMP/out")" "outcome: cleared" "campaign level $index solved and run"
done
