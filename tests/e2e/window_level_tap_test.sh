#!/usr/bin/env bash
# Level 1 played by tapping: the platform at (0, 2) opens its picker, Right is chosen, the start
# button runs the tobble to the end, and the cleared banner shows with the next button.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_lib.sh"

game "at 5.5 tap-cell 0 2
at 6.0 dump-state $E2E_TMP/picker.json
at 6.1 tap-widget rightButton
at 6.6 dump-state $E2E_TMP/placed.json
at 6.7 tap-widget startButton
at 10 dump-state $E2E_TMP/cleared.json
at 10 quit"

expect_json "$E2E_TMP/picker.json" "w('instructionsCanvas/rightButton')['pressable'], w('instructionsCanvas/jumpButton')['pressable']" "(True, False)" "picker open, Jump withheld on level 1"
expect_json "$E2E_TMP/picker.json" "w('instructionsCanvas/removeInstructionButton')['pressable']" "False" "nothing to remove yet"
expect_json "$E2E_TMP/placed.json" "[c['instruction'] for c in s['cells'] if (c['x'], c['z']) == (0, 2)]" "[3]" "Right placed"
expect_json "$E2E_TMP/placed.json" "w('instructionsCanvas/rightButton')" "None" "picker closed"
expect_json "$E2E_TMP/placed.json" "w('instructionsNumberText')['text']" "1" "one instruction counted"
expect_json "$E2E_TMP/cleared.json" "s['run']['outcome'], s['run']['landings']" "('Cleared', 4)" "cleared in four hops"
expect_json "$E2E_TMP/cleared.json" "w('levelClearedText')['text']" "WELL DONE!" "cleared banner"
expect_json "$E2E_TMP/cleared.json" "w('nextButton')['pressable'], w('retryButton')['pressable']" "(True, True)" "next and retry"
expect_json "$E2E_TMP/cleared.json" "all(c['stepped'] for c in s['cells'] if not c['end'] and (c['x'], c['z']) != (0, 0))" "True" "every platform visited"
