#!/usr/bin/env bash
# The exit prompt of the main menu: the back key opens it, the panel slides up from below, the
# close button pops in after the slide and the accept button after it; declining hides it, and
# accepting it quits the game.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_lib.sh"

returning_player
d="$E2E_TMP"
game "at 5.5 key Escape
at 5.6 dump-state $d/sliding.json
at 5.95 dump-state $d/closing_pops.json
at 6.3 dump-state $d/shown.json
at 6.4 tap-widget exitGamePrompt/declineImage
at 6.5 dump-state $d/hiding.json
at 6.9 dump-state $d/hidden.json
at 7 key Escape
at 8 tap-widget exitGamePrompt/acceptImage
at 20 dump-state $d/never.json"

panel="w('exitGamePrompt/popupPanelRectTransform')"
expect_json "$d/sliding.json" "s['popup_visible'], w('declineImage'), w('acceptImage')" "(True, None, None)" "buttons wait for the slide"
expect_json "$d/sliding.json" "$panel['rect'][1] > $(json "$d/shown.json" "$panel['rect'][1]")" "True" "panel comes from below"
expect_json "$d/closing_pops.json" "w('declineImage') is not None, w('acceptImage')" "(True, None)" "close button first"
expect_json "$d/shown.json" "w('declineImage')['pressable'], w('acceptImage')['pressable']" "(True, True)" "both buttons up"
expect_json "$d/shown.json" "w('popupPanelRectTransform/promptText')['text']" "EXIT THE GAME?" "prompt text"
expect_json "$d/hiding.json" "s['popup_visible'], w('acceptImage')['pressable']" "(False, False)" "hiding"
expect_json "$d/hidden.json" "[x['name'] for x in s['widgets'] if x['name'].startswith('exitGamePrompt')]" "[]" "canvas hidden"
[ ! -e "$d/never.json" ] || fail "accepting the exit prompt quits the game"
