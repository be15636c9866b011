#!/usr/bin/env bash
# A player's progress survives restarts of the game, whichever way the data folder is named: level
# 1 cleared and the game quit at once, then the placed instructions kept by going on to the next
# level, then found again on the board at the next start.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_lib.sh"

d="$E2E_TMP"
folder="$d/xdg/vexlo"
clear_level_1() {  # at time $1: place Right on (0, 2), start, and the run ends cleared 3.3 s later
  printf 'at %s tap-cell 0 2\nat %s tap-widget rightButton\nat %s tap-widget startButton\n' \
    "$1" "$(awk "BEGIN { print $1 + 0.6 }")" "$(awk "BEGIN { print $1 + 1.2 }")"
}
open_level_1() {  # from the main menu, level 1 is on screen at 18
  printf 'at 5.5 tap-widget playButton\nat 6.5 tap-widget standardPuzzlesButton\nat 12 tap-widget levelPanelsUI[0]\n'
}
run() {  # run SCRIPT_FILE [OPTIONS...] with the environment given by the caller
  expect_exit 0 env -u VEXLO_DATA_DIR "$@"
}

# A fresh player, the folder from XDG_DATA_HOME: level 1 cleared, then the game quits.
{ clear_level_1 5.5; printf 'at 10 dump-state %s/cleared.json\nat 10 quit\n' "$d"; } >"$d/first.txt"
run HOME="$d/home" XDG_DATA_HOME="$d/xdg" "$VEXLO_BIN/vexlo" --fixed-dt --window 540x960 --script "$d/first.txt" \
  --tutorials-done
expect_json "$d/cleared.json" "s['run']['outcome'], s['save_pending']" "('Cleared', True)" "cleared, not yet written"
[ -f "$folder/preferences.sqlite" ] || fail "the preferences live in the data folder"
DATA="$folder"
expect_eq "$(saved levelsCleared)" "[$LEVEL_1_HASH]" "quitting wrote the cleared level"
expect_eq "$(saved levelsUnlocked | python3 -c 'import json,sys; print(len(json.load(sys.stdin)))')" "1" "the next level unlocked"
expect_eq "$(saved playerSolutions)" '{"keys": [], "values": []}' "no solution saved by quitting"

# Started again with --data-dir: the main menu, not level 1; level 1 cleared once more and the
# next button pressed, so the cover writes the placed instructions.
{ open_level_1; printf 'at 18 dump-state %s/menu_level.json\n' "$d"; clear_level_1 18
  printf 'at 22.5 tap-widget nextButton\nat 25.5 dump-state %s/covered.json\nat 25.5 quit\n' "$d"; } >"$d/second.txt"
printf 'at 5.5 dump-state %s/menu.json\nat 5.5 quit\n' "$d" >"$d/menu.txt"
run "$VEXLO_BIN/vexlo" --data-dir "$folder" --fixed-dt --window 540x960 --script "$d/menu.txt"
expect_json "$d/menu.json" "s['scene'], s['page']" "(1, 'MainMenu')" "a returning player starts on the menu"
run "$VEXLO_BIN/vexlo" --data-dir "$folder" --fixed-dt --window 540x960 --script "$d/second.txt"
expect_json "$d/menu_level.json" "s['level_hash'], [c['instruction'] for c in s['cells']]" "($LEVEL_1_HASH, [0, 0, 0, 0, 0])" "level 1 from the list, nothing placed"
expect_json "$d/covered.json" "s['transition'], s['save_pending']" "(True, False)" "written under the cover"
expect_eq "$(saved levelsCleared)" "[$LEVEL_1_HASH]" "cleared once"
expect_eq "$(saved playerSolutions)" "{\"keys\": [$LEVEL_1_HASH], \"values\": [{\"i\": [{\"x\": 0, \"z\": 2, \"i\": 3}]}]}" "the placed Right kept"

# Started again with VEXLO_DATA_DIR: level 1 shows the Right where it was left.
{ open_level_1; printf 'at 18 dump-state %s/restored.json\nat 18 quit\n' "$d"; } >"$d/third.txt"
expect_exit 0 env VEXLO_DATA_DIR="$folder" "$VEXLO_BIN/vexlo" --fixed-dt --window 540x960 --script "$d/third.txt"
expect_json "$d/restored.json" "[(c['x'], c['z'], c['instruction']) for c in s['cells'] if c['instruction']]" "[(0, 2, 3)]" "the instructions come back"
expect_eq "$(saved levelsCleared)" "[$LEVEL_1_HASH]" "still cleared"
