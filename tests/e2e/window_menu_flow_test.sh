#!/usr/bin/env bash
# The first loop of a new player: the game opens on level 1; once it is cleared, the next level
# and back lead to the campaign, where level 1 shows cleared, level 2 can be played and nudges the
# player every two seconds, and level 3 is locked. The next start opens on the main menu.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_lib.sh"

d="$E2E_TMP"
script="at 5.5 dump-state $d/first.json
at 5.5 tap-cell 0 2
at 6.1 tap-widget rightButton
at 6.7 tap-widget startButton
at 10 tap-widget nextButton
at 16 tap-widget levelScreen/backButton
at 21.5 tap-widget levelPanelsUI[2]"
# Dumps every tenth of a second through one nudge of the next level's tile.
for i in $(seq 0 40); do
  script+=$'\n'"at $(python3 -c "print(22 + $i / 10)") dump-state $d/tiles$i.json"
done
script+=$'\n'"at 26.2 quit"
game "$script"

expect_json "$d/first.json" "s['scene'], s['page'], s['level_hash']" "(2, 'StandardLevels', $LEVEL_1_HASH)" "first start plays level 1"
t="$d/tiles0.json"
expect_json "$t" "s['scene'], s['page']" "(3, 'StandardLevels')" "back on the campaign"
expect_json "$t" "w('pageNumberText')['text'], w('pagesNumberText')['text']" "('1', '10')" "first of ten pages"
expect_json "$t" "[w('levelPanelsUI[%d]/levelTitleText' % i)['text'] for i in range(6)]" "['LEVEL 1', 'LEVEL 2', 'LEVEL 3', 'LEVEL 4', 'LEVEL 5', 'LEVEL 6']" "the first six levels"
expect_json "$t" "w('levelPanelsUI[0]/levelClearedImage') is not None, w('levelPanelsUI[0]')['pressable']" "(True, True)" "level 1 cleared"
expect_json "$t" "w('levelPanelsUI[1]/levelClearedImage'), w('levelPanelsUI[1]/levelLockedImage'), w('levelPanelsUI[1]')['pressable']" "(None, None, True)" "level 2 playable"
expect_json "$t" "w('levelPanelsUI[2]/levelLockedImage') is not None, w('levelPanelsUI[2]')['pressable']" "(True, False)" "level 3 locked"
expect_json "$d/tiles40.json" "s['scene'], s['transition']" "(3, False)" "a locked tile opens nothing"

shake=""
for i in $(seq 0 40); do
  shake+="$(json "$d/tiles$i.json" "(w('levelPanelsUI[0]')['rect'][1], w('levelPanelsUI[1]')['rect'][1])") "
done
expect_eq "$(python3 -c "
pairs = [$(echo "$shake" | sed 's/) (/), (/g')]
print(len({a for a, b in pairs}), len({b for a, b in pairs}) > 2)")" "1 True" "level 2 nudges, level 1 stays still"

game "at 5.5 dump-state $d/again.json
at 5.5 quit"
expect_json "$d/again.json" "s['scene'], s['page']" "(1, 'MainMenu')" "the next start opens on the main menu"
