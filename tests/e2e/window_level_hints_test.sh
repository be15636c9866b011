#!/usr/bin/env bash
# The hints prompt on level 1: H opens it at half the solution, Escape closes it and leaves the
# board as it was; the hints button opens it again and accepting shows the level's one instruction
# as a hint, which the clear button keeps; Escape then is the back button.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_lib.sh"

game "at 5.5 key H
at 6.3 dump-state $E2E_TMP/prompt.json
at 6.3 screenshot $E2E_TMP/prompt.png
at 6.4 key Escape
at 7.0 dump-state $E2E_TMP/declined.json
at 7.1 tap-widget hintsButton
at 7.9 tap-widget acceptImage
at 9.0 dump-state $E2E_TMP/hinted.json
at 9.1 tap-widget clearButton
at 9.5 dump-state $E2E_TMP/kept.json
at 9.6 key Escape
at 16 dump-state $E2E_TMP/left.json
at 16 quit"

expect_json "$E2E_TMP/prompt.json" "s['popup_visible'], w('promptText')['text'], w('percentageText')['text']" "(True, 'SEE HINTS?', '50%')" "prompt at half"
expect_json "$E2E_TMP/prompt.json" "w('acceptImage')['pressable']" "True" "accept offered"
expect_json "$E2E_TMP/declined.json" "s['popup_visible'], [c['instruction'] for c in s['cells']]" "(False, [0, 0, 0, 0, 0])" "declined: nothing shown"
expect_json "$E2E_TMP/hinted.json" "[c['instruction'] for c in s['cells'] if (c['x'], c['z']) == (0, 2)]" "[3]" "the hint placed"
expect_json "$E2E_TMP/hinted.json" "w('startButton')['pressable']" "True" "buttons back after the wave"
expect_json "$E2E_TMP/kept.json" "[c['instruction'] for c in s['cells'] if (c['x'], c['z']) == (0, 2)]" "[3]" "a hint is not cleared"
expect_json "$E2E_TMP/left.json" "s['scene'], s['page']" "(3, 'StandardLevels')" "Escape went back to the list"
[ -s "$E2E_TMP/prompt.png" ] || fail "screenshot of the prompt"
