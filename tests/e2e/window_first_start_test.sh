#!/usr/bin/env bash
# First start goes straight into campaign level 1 on the campaign page; a player who has cleared a
# level starts on the main menu. Bad scripts are refused with the line at fault. F3 shows the
# frame-time readout and F11 toggles full screen.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_lib.sh"

game "at 1 dump-state $E2E_TMP/covering.json
at 5.5 dump-state $E2E_TMP/level.json
at 5.5 tap-cell 0 2
at 5.6 quit"
expect_json "$E2E_TMP/covering.json" "s['scene'], s['transition']" "(0, True)" "boot scene under the cover"
expect_json "$E2E_TMP/covering.json" "w('transitionCover/image') is not None" "True" "cover shown"
expect_json "$E2E_TMP/level.json" "s['scene'], s['page'], s['level_hash']" "(2, 'StandardLevels', $LEVEL_1_HASH)" "level 1 of the campaign"
expect_json "$E2E_TMP/level.json" "s['transition'], w('transitionCover/image')" "(False, None)" "cover gone"
expect_json "$E2E_TMP/level.json" "len(s['cells']), [(c['x'], c['z']) for c in s['cells'] if c['end']]" "(5, [(2, 2)])" "level 1's platforms"
expect_json "$E2E_TMP/level.json" "[c['instruction'] for c in s['cells']]" "[0, 0, 0, 0, 0]" "nothing placed yet"
expect_json "$E2E_TMP/level.json" "all(0 < c['screen'][0] < 540 and 0 < c['screen'][1] < 960 for c in s['cells'])" "True" "cells on screen"
expect_json "$E2E_TMP/level.json" "w('levelScreen/backButton')['pressable']" "True" "back button"
[ -s "$DATA/PlayerData" ] || fail "first start writes the player data"
[ -f "$DATA/developer.log" ] && [ -f "$DATA/crash-report.log" ] && [ -f "$DATA/analytics.log" ] || fail "logs in the data folder"

# Coming back to the game: the main menu.
DATA="$E2E_TMP/returning"
returning_player
game "at 5.5 dump-state $E2E_TMP/menu.json
at 5.5 quit"
expect_json "$E2E_TMP/menu.json" "s['scene'], s['page'], s['level_hash']" "(1, 'MainMenu', 0)" "main menu"
expect_json "$E2E_TMP/menu.json" "w('mainMenu/vexloTitle')['text']" "VEXLO" "title"
expect_json "$E2E_TMP/menu.json" "w('playButton')['pressable'], w('playButton')['text']" "(True, 'PLAY')" "a sign"

# From the menu into a list and back.
game "at 5.5 tap-widget createButton
at 6.5 tap-widget myPuzzlesButton
at 12 dump-state $E2E_TMP/list.json
at 12 tap-widget backButton
at 17.5 dump-state $E2E_TMP/back.json
at 17.5 quit"
expect_json "$E2E_TMP/list.json" "s['scene'], s['page'], w('pageTitleText')['text']" "(3, 'CreatedLevels', 'MY PUZZLES')" "catalogue of my puzzles"
expect_json "$E2E_TMP/back.json" "s['scene'], s['page']" "(1, 'MainMenu')" "back on the menu"

# Scripts that cannot run are refused with the line at fault.
printf 'at 1 quit\nat 2 fly 3 4\n' >"$E2E_TMP/bad.txt"
expect_exit 1 "$VEXLO_BIN/vexlo" --data-dir "$DATA" --fixed-dt --script "$E2E_TMP/bad.txt"
expect_contains "$(cat "$E2E_TMP/err")" "line 2: unknown command 'fly'" "bad line named"
printf 'at 5.5 tap-widget noSuchButton\nat 6 quit\n' >"$E2E_TMP/missing.txt"
expect_exit 1 "$VEXLO_BIN/vexlo" --data-dir "$DATA" --fixed-dt --script "$E2E_TMP/missing.txt"
expect_contains "$(cat "$E2E_TMP/err")" "script line 1: no visible widget named noSuchButton" "missing widget named"
printf 'at 5.5 tap-cell 0 0\nat 6 quit\n' >"$E2E_TMP/nocell.txt"
expect_exit 1 "$VEXLO_BIN/vexlo" --data-dir "$DATA" --fixed-dt --script "$E2E_TMP/nocell.txt"
expect_contains "$(cat "$E2E_TMP/err")" "no board on screen" "cell without a board"
printf 'at 4.2 tap-widget playButton\n' >"$E2E_TMP/covered.txt"
expect_exit 1 "$VEXLO_BIN/vexlo" --data-dir "$DATA" --fixed-dt --script "$E2E_TMP/covered.txt"
expect_contains "$(cat "$E2E_TMP/err")" "is covered by transitionCover/image" "taps under the cover are refused"

# The frame-time readout: F3 shows it across the top-left corner, a fiftieth of the screen high.
game "at 0.5 key F3
at 1 dump-state $E2E_TMP/fps.json
at 1.1 key F3
at 1.2 dump-state $E2E_TMP/no_fps.json
at 1.2 quit"
expect_json "$E2E_TMP/fps.json" "w('fpsDisplay/fpsText')['rect']" "[0.0, 0.0, 540.0, 19.0]" "readout place"
expect_json "$E2E_TMP/fps.json" "__import__('re').fullmatch(r'\d+\.\d ms \(\d+ fps\)', w('fpsText')['text']) is not None" "True" "readout text"
expect_json "$E2E_TMP/no_fps.json" "w('fpsText')" "None" "readout off again"

# F11 fills the screen and gives the window its size back.
game "at 0.5 key F11
at 1 dump-state $E2E_TMP/full.json
at 1.1 key F11
at 1.5 dump-state $E2E_TMP/windowed.json
at 1.5 quit"
cover="w('transitionCover/image')['rect'][2:]"
expect_eq "$(json "$E2E_TMP/full.json" "$cover != [540.0, 960.0]")" "True" "full screen"
expect_json "$E2E_TMP/windowed.json" "$cover" "[540.0, 960.0]" "back to the window's size"
