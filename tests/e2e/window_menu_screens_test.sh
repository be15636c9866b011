#!/usr/bin/env bash
# The main menu's three screens: signs and fast wide swipes move the camera between them, a slow
# or short drag moves nothing, a list opened from the Play screen comes back to the Play screen,
# and the settings' switches show their state.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_lib.sh"

returning_player
d="$E2E_TMP"
# swipe T FROM TO: a drag across the middle of the window from x FROM to x TO in 0.15 s.
swipe() {
  local t=$1 from=$2 to=$3
  python3 -c "
t, a, b = $t, $from, $to
print('at %.2f down %d 480' % (t, a))
for i in range(1, 4): print('at %.2f move %d 480' % (t + 0.05 * i, a + (b - a) * i // 3))
print('at %.2f up %d 480' % (t + 0.2, b))"
}
game "at 5.5 dump-state $d/main.json
at 5.6 tap-widget playButton
at 6.6 dump-state $d/play.json
$(swipe 7 100 450)
at 8 dump-state $d/back_main.json
$(swipe 8.5 100 450)
at 9.5 dump-state $d/create.json
$(swipe 10 100 450)
at 11 dump-state $d/still_create.json
at 11.1 down 450 480
at 11.4 move 400 480
at 11.7 move 250 480
at 12.0 move 100 480
at 12.1 up 100 480
at 12.5 dump-state $d/slow.json
at 12.6 tap-widget backFromCreateButton
at 13.6 dump-state $d/main_again.json
$(swipe 14 450 100)
at 15 tap-widget standardPuzzlesButton
at 21 dump-state $d/list.json
at 21 tap-widget backButton
at 27.5 dump-state $d/returned.json
at 27.6 tap-widget settingsSpriteRectTransform
at 28.5 tap-widget soundToggle
at 28.8 tap-widget colorblindToggle
at 29.2 dump-state $d/settings.json
at 29.3 quit"

titles="[x['name'].split('/')[-1] for x in s['widgets'] if x['name'].endswith('Title')]"
expect_json "$d/main.json" "$titles, w('playButton')['text'], w('createButton')['text']" "(['vexloTitle'], 'PLAY', 'CREATE')" "the main screen"
expect_json "$d/play.json" "$titles, w('standardPuzzlesButton')['text'], w('featuredPuzzlesButton')['text']" "(['playTitle'], 'STANDARD PUZZLES', 'COMMUNITY')" "the play sign leads to Play"
expect_json "$d/back_main.json" "$titles" "['vexloTitle']" "a swipe to the right goes back to Main"
expect_json "$d/create.json" "$titles, w('myPuzzlesButton')['text'], w('importedPuzzlesButton')['text']" "(['createTitle'], 'MY PUZZLES', 'IMPORTED')" "and another to Create"
expect_json "$d/still_create.json" "$titles" "['createTitle']" "nothing lies beyond Create"
expect_json "$d/slow.json" "$titles" "['createTitle']" "a slow drag moves nothing"
expect_json "$d/main_again.json" "$titles" "['vexloTitle']" "the back sign"
expect_json "$d/list.json" "s['scene'], s['page'], w('pageTitleText')['text']" "(3, 'StandardLevels', 'STANDARD PUZZLES')" "a swipe to the left, then the list"
expect_json "$d/returned.json" "s['scene'], s['page'], $titles" "(1, 'MainMenu', ['playTitle'])" "back on the screen the list was opened from"
expect_json "$d/settings.json" "w('soundToggleCheckImage'), w('colorblindToggleCheckImage') is not None, w('batterySaverToggleCheckImage')" "(None, True, None)" "sound off, colour-blind mode on"
expect_json "$d/settings.json" "w('loginToggleCheckImage')" "None" "nobody signed in"
