#!/usr/bin/env bash
# The first six campaign levels in a row: each level's stored solution placed by taps and the
# picker, the run started, the next button pressed; then the game started again finds all six
# cleared in the player data and opens on the main menu.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_lib.sh"

LEVELS=6
cli levels campaign >"$E2E_TMP/all.txt"
head -n "$LEVELS" "$E2E_TMP/all.txt" >"$E2E_TMP/campaign.txt"
# One line per level: its hash, the run's length with its own solution, its solution "x z i ...".
while read -r _ hash _ level; do
  seconds=$(cli run "$level" | tail -n 1 | awk '$2 == "cleared" { print $3 }')
  [ -n "$seconds" ] || fail "level $hash is not cleared by its own solution"
  solution=$(cli decode "$level" | python3 -c '
import json, sys
d = json.load(sys.stdin)
print(" ".join("%d %d %d" % (c["p"]["x"], c["p"]["z"], c["i"]) for c in d["cu"] if c["i"]))')
  echo "$hash $seconds $solution"
done <"$E2E_TMP/campaign.txt" >"$E2E_TMP/solutions.txt"

# The script: a level is ready 5.5 s after the game starts or its level was asked for (the cover
# fades in and out, the camera flies in); each instruction is a tap on its cell and one on the
# picker's button; the next button comes after the run, the salto and the middle button's rise.
python3 - "$E2E_TMP/solutions.txt" "$E2E_TMP" >"$E2E_TMP/script.txt" <<'PY'
import sys
buttons = {1: "upButton", 2: "downButton", 3: "rightButton", 4: "leftButton", 5: "jumpButton",
           6: "rewindButton"}
t = 5.5
for n, line in enumerate(open(sys.argv[1]), start=1):
    hash_, seconds, *solution = line.split()
    cells = [solution[k:k + 3] for k in range(0, len(solution), 3)]
    print(f"at {t:.2f} dump-state {sys.argv[2]}/level{n}.json")
    for x, z, i in cells:
        print(f"at {t:.2f} tap-cell {x} {z}")
        print(f"at {t + 0.35:.2f} tap-widget {buttons[int(i)]}")
        t += 0.7
    print(f"at {t:.2f} tap-widget startButton")
    t += float(seconds) + 0.5 + 1.0
    print(f"at {t:.2f} dump-state {sys.argv[2]}/cleared{n}.json")
    print(f"at {t:.2f} tap-widget nextButton")
    t += 5.5
print(f"at {t:.2f} dump-state {sys.argv[2]}/level{n + 1}.json")
print(f"at {t:.2f} quit")
PY
game "$(cat "$E2E_TMP/script.txt")"

n=1
while read -r hash _; do
  expect_json "$E2E_TMP/level$n.json" "s['scene'], s['level_hash'], s['run']['outcome']" "(2, $hash, 'None')" "level $n open"
  expect_json "$E2E_TMP/cleared$n.json" "s['run']['outcome'], w('nextButton')['pressable']" "('Cleared', True)" "level $n cleared"
  n=$((n + 1))
done <"$E2E_TMP/solutions.txt"
seventh=$(sed -n "$((LEVELS + 1))p" "$E2E_TMP/all.txt" | awk '{ print $2 }')
expect_json "$E2E_TMP/level$n.json" "s['scene'], s['level_hash']" "(2, $seventh)" "the seventh level comes next"

# The transitions wrote the player data: six levels cleared, the seventh unlocked.
cleared=$(saved levelsCleared)
while read -r hash _; do
  expect_contains "$cleared" "$hash" "level $hash recorded as cleared"
done <"$E2E_TMP/solutions.txt"
expect_contains "$(saved levelsUnlocked)" "$seventh" "the seventh level unlocked"

# Started again, the game knows the player and opens on the main menu.
game "at 5.5 dump-state $E2E_TMP/again.json
at 5.5 quit"
expect_json "$E2E_TMP/again.json" "s['scene'], s['page']" "(1, 'MainMenu')" "a returning player starts on the menu"
