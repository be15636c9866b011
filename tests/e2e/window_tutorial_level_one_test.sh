#!/usr/bin/env bash
# A fresh player follows level 1's tutorial: the bubbles tapped away (a tap on the board under one
# only moves the bubble on), the marked platform tapped, Right picked where it pulses, the
# highlighted start and, after the clear, the highlighted next button. The tutorial's mark is then
# in the preferences, level 1 opened again shows no bubble, and the settings' replay clears it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_lib.sh"

SHOW_TUTORIALS=1 game "at 6.0 dump-state $E2E_TMP/welcome.json
at 6.1 tap-cell 0 2
at 6.7 dump-state $E2E_TMP/help.json
at 6.8 tap-widget dialogText
at 8.0 dump-state $E2E_TMP/marker.json
at 8.1 tap-cell 0 1
at 8.4 dump-state $E2E_TMP/other_cell.json
at 8.5 tap-cell 0 2
at 9.3 dump-state $E2E_TMP/picker.json
at 9.4 tap-widget rightButton
at 10.2 dump-state $E2E_TMP/start.json
at 10.3 tap-widget startButton
at 14.5 dump-state $E2E_TMP/cleared.json
at 14.6 tap-widget nextButton
at 20.5 dump-state $E2E_TMP/level2.json
at 20.6 quit"

expect_json "$E2E_TMP/welcome.json" "s['tutorial']" "{'active': $LEVEL_1_HASH, 'step': 0, 'dialog': 'Welcome', 'gate': 'none'}" "the first bubble"
expect_json "$E2E_TMP/welcome.json" "w('dialogText')['text']" 'Welcome to VEXLO!' "its text"
expect_json "$E2E_TMP/help.json" "s['tutorial']['dialog'], s['tutorial']['step'], w('instructionsCanvas/rightButton')" "('Help me', 1, None)" "a tap on the board under the bubble brings the next one and opens no picker"
expect_json "$E2E_TMP/marker.json" "s['tutorial']['gate'], s['tutorial']['dialog'], w('clickOnCubePopup') is not None" "([0, 2], None, True)" "the marker on (0, 2), the bubble gone"
expect_json "$E2E_TMP/marker.json" "w('backButton')['pressable'], w('startButton')['pressable']" "(False, False)" "buttons off while the marker shows"
expect_json "$E2E_TMP/other_cell.json" "w('instructionsCanvas/rightButton'), s['tutorial']['step']" "(None, 3)" "another platform is not taken"
expect_json "$E2E_TMP/picker.json" "s['tutorial']['gate'], w('instructionsCanvas/rightButton')['pressable'], w('instructionsCanvas/upButton')['pressable']" "('all', True, False)" "only Right in the picker"
expect_json "$E2E_TMP/start.json" "s['tutorial']['dialog'], w('startButton')['pressable'], w('backButton')['pressable'], w('tutorialPointer') is not None" "('Start', True, False, True)" "Let's go, with the start button pointed at"
expect_json "$E2E_TMP/cleared.json" "s['run']['outcome'], s['tutorial']['dialog'], w('nextButton')['pressable'], w('tutorialPointer') is not None" "('Cleared', 'Next puzzle', True, True)" "next puzzle after the clear"
expect_json "$E2E_TMP/level2.json" "s['tutorial']['active'], s['tutorial']['dialog']" "(2110991394, 'All platforms')" "level 2 starts its own tutorial"
expect_contains "$(cli prefs dump "$DATA")" "TUTO_$LEVEL_1_HASH=1" "level 1's tutorial marked done"

# Level 1 once more, as a player who has not cleared it: its tutorial is done.
rm -f "$DATA/PlayerData"
SHOW_TUTORIALS=1 game "at 7 dump-state $E2E_TMP/again.json
at 7 quit"
expect_json "$E2E_TMP/again.json" "s['level_hash'], s['tutorial'], w('dialogText')" "($LEVEL_1_HASH, {'active': None, 'step': 0, 'dialog': None, 'gate': 'none'}, None)" "no bubble the second time"

# The settings' replay, once confirmed, takes the marks away again.
returning_player
game "at 5.5 tap-widget settingsSpriteRectTransform
at 6.4 tap-widget replayTutorialsButton
at 7.2 dump-state $E2E_TMP/confirm.json
at 7.8 tap-widget replayTutorialsPrompt/acceptImage
at 8.5 quit"
expect_json "$E2E_TMP/confirm.json" "[x['text'] for x in s['widgets'] if x['name'] == 'replayTutorialsPrompt/popupPanelRectTransform/promptText'], s['popup_visible']" "(['REPLAY TUTORIALS'], True)" "asked once more"
prefs="$(cli prefs dump "$DATA")"
case "$prefs" in *TUTO_*) fail "replayed tutorials keep no mark: $prefs" ;; esac
