#!/usr/bin/env bash
# A new level in the editor, followed through its tutorial: the creator name chosen, the bubbles
# tapped away, the stone and end tools taken where they are pointed at and placed on the marked
# cells, the puzzle tried in play mode with Right on the turn, titled, a lily pad dragged where the
# finger shows, and the three platforms deleted again. The tutorial's mark is then stored.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_lib.sh"

returning_player
d="$E2E_TMP"
SHOW_TUTORIALS=1 game "at 5.5 tap-widget createButton
at 6.5 tap-widget myPuzzlesButton
at 12 tap-widget bottomButton
at 18.9 dump-state $d/prompt.json
at 19.0 tap-widget chooseCreatorNamePopupPrompt/levelCreatorInputField
at 19.2 text Mo
at 19.4 tap-widget chooseCreatorNamePopupPrompt/acceptButton
at 20.8 dump-state $d/hello.json
at 21.0 tap-widget dialogText
at 21.6 tap-widget dialogText
at 22.2 tap-widget dialogText
at 22.7 dump-state $d/tool.json
at 22.8 tap-widget newCubeButton
at 23.3 dump-state $d/marker.json
at 23.4 tap-cell 0 1
at 24.0 tap-cell 0 2
at 24.6 tap-widget newEndCubeButton
at 25.2 tap-cell 1 2
at 25.7 dump-state $d/toggle.json
at 25.8 tap-widget toggleModeButton
at 28.3 dump-state $d/play.json
at 28.4 tap-cell 0 2
at 29.0 tap-widget rightButton
at 29.6 tap-widget startButton
at 35.0 dump-state $d/solved.json
at 35.1 tap-widget dialogText
at 35.7 tap-widget levelTitleInputField
at 35.9 text Lake
at 36.1 key Return
at 36.6 dump-state $d/retry.json
at 36.7 tap-widget retryButton
at 37.6 tap-widget toggleModeButton
at 40.2 dump-state $d/lily.json
at 40.3 down-cell -2 -1
at 40.4 move-cell 0 1
at 40.5 move-cell 1 1
at 40.6 up-cell 1 1
at 41.4 dump-state $d/clean.json
at 41.5 tap-widget dialogText
at 42.1 tap-widget deleteButton
at 42.7 tap-cell 1 2
at 43.3 tap-cell 0 2
at 43.9 tap-cell 0 1
at 44.6 dump-state $d/last.json
at 44.7 tap-widget dialogText
at 45.5 dump-state $d/end.json
at 45.6 quit" --window 720x1280

expect_json "$d/prompt.json" "s['tutorial']['active'], s['tutorial']['dialog'], s['popup_visible']" "(0, None, True)" "a new level runs the editor's tutorial, which waits for the creator name"
expect_json "$d/hello.json" "s['tutorial']['dialog'], w('dialogText')['text']" "('Editor - 1', 'Hello MO!')" "the greeting names the creator"
expect_json "$d/tool.json" "w('tutorialPointer') is not None, w('newCubeButton')['pressable'], w('backButton')['pressable']" "(True, True, False)" "the stone tool pointed at, alone pressable"
expect_json "$d/marker.json" "s['tutorial']['gate'], w('clickOnCubePopup') is not None" "([0, 1], True)" "the first marked cell"
expect_json "$d/toggle.json" "sorted((c['x'], c['z'], c['end']) for c in s['cells']), s['tutorial']['dialog']" "([(0, 0, False), (0, 1, False), (0, 2, False), (1, 2, True)], 'Editor - 4')" "two stones and the end placed, then try it"
expect_json "$d/play.json" "s['editor']['edit_mode'], s['tutorial']['gate']" "(False, [0, 2])" "in play mode, the turn marked"
expect_json "$d/solved.json" "s['run']['outcome'], s['tutorial']['dialog']" "('Cleared', 'Editor - 5')" "solved together"
expect_json "$d/retry.json" "s['tutorial']['dialog'], w('retryButton')['pressable']" "('Editor - 7', True)" "titled, on to the lily pads"
expect_json "$d/lily.json" "s['editor']['edit_mode'], s['tutorial']['gate'], w('tutorialDragFinger') is not None" "(True, 'all', True)" "the finger shows the lily pad's drag"
expect_json "$d/clean.json" "s['tutorial']['dialog'], s['tutorial']['gate']" "('Editor - 8', 'none')" "the lily moved: clean-up"
expect_json "$d/last.json" "[(c['x'], c['z']) for c in s['cells']], s['tutorial']['dialog']" "([(0, 0)], 'Editor - 9')" "the board cleared, the last word"
expect_json "$d/end.json" "s['tutorial'], w('dialogText')" "({'active': None, 'step': 0, 'dialog': None, 'gate': 'none'}, None)" "the tutorial is over"
expect_contains "$(cli prefs dump "$DATA")" "TUTO_0=1" "the editor's tutorial marked done"

# An author who named themselves and left the tutorial half-way gets no prompt on their next new
# level: the tutorial starts again all the same, with the greeting.
DATA="$d/named"
returning_player
SHOW_TUTORIALS=1 game "at 5.5 tap-widget createButton
at 6.5 tap-widget myPuzzlesButton
at 12 tap-widget bottomButton
at 19.0 tap-widget chooseCreatorNamePopupPrompt/levelCreatorInputField
at 19.2 text Mo
at 19.4 tap-widget chooseCreatorNamePopupPrompt/acceptButton
at 20.8 quit"
SHOW_TUTORIALS=1 game "at 5.5 tap-widget createButton
at 6.5 tap-widget myPuzzlesButton
at 12 tap-widget bottomButton
at 20.8 dump-state $d/again.json
at 21.0 quit"
expect_json "$d/again.json" "s['popup_visible'], s['tutorial']['dialog'], w('dialogText')['text']" "(False, 'Editor - 1', 'Hello MO!')" "a named author is greeted without the prompt"
