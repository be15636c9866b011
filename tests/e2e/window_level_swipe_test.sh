#!/usr/bin/env bash
# Level 1 played by one swipe: from (0, 1) up to (0, 2), right to (1, 2) and on to the end. The
# first platform and the turn get their directions, the platform crossed straight keeps none, and
# the run clears the level.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_lib.sh"

game "at 5.5 down-cell 0 1
at 5.55 move-cell 0 2
at 5.6 move-cell 1 2
at 5.62 dump-state $E2E_TMP/drawing.json
at 5.65 move-cell 2 2
at 5.7 up-cell 2 2
at 6.2 dump-state $E2E_TMP/drawn.json
at 6.3 tap-widget startButton
at 9.5 dump-state $E2E_TMP/cleared.json
at 9.5 quit"

instructions="{(c['x'], c['z']): c['instruction'] for c in s['cells']}"
expect_json "$E2E_TMP/drawing.json" "s['run']['phase']" "Standing" "drawing before the run"
expect_json "$E2E_TMP/drawn.json" "$instructions" "{(0, 0): 0, (0, 1): 1, (2, 2): 0, (0, 2): 3, (1, 2): 0}" "Up, then Right at the turn"
expect_json "$E2E_TMP/drawn.json" "w('instructionsNumberText')['text'], w('clearButton')['pressable']" "('2', True)" "two placed, the clear button in"
expect_json "$E2E_TMP/drawn.json" "w('instructionsCanvas/upButton')" "None" "no picker opened by the swipe"
expect_json "$E2E_TMP/cleared.json" "s['run']['outcome'], w('nextButton')['pressable']" "('Cleared', True)" "cleared"
