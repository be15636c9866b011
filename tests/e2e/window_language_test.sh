#!/usr/bin/env bash
# The language button cycles through the seven languages and every keyed text follows; the choice
# is kept for the next start.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_lib.sh"

returning_player
d="$E2E_TMP"
script="at 5.5 tap-widget settingsSpriteRectTransform
at 6 dump-state $d/lang0.json"
for i in 1 2 3 4 5 6 7; do
  script+=$'\n'"at 6.$i tap-widget languageButton"$'\n'"at 6.${i}5 dump-state $d/lang$i.json"
done
script+=$'\n'"at 6.8 tap-widget languageButton"$'\n'"at 6.9 quit"
game "$script"

languages=""
texts=""
for i in 0 1 2 3 4 5 6 7; do
  languages+="$(json "$d/lang$i.json" "s['language']") "
  texts+="$(json "$d/lang$i.json" "w('soundToggleText')['text']")|"
done
expect_eq "$languages" "10 14 15 34 28 21 22 10 " "the cycle of the language button"
expect_eq "$(echo "$texts" | tr '|' '\n' | sed '/^$/d' | sort -u | wc -l)" "7" "seven different texts"
expect_eq "$(json "$d/lang1.json" "w('languageButtonText')['text']")" "$(cli text Language 14)" "the button names the language"
expect_eq "$(json "$d/lang5.json" "w('soundToggleText')['text']")" "$(cli text Sound 21)" "Italian text"
expect_eq "$(json "$d/lang5.json" "w('playButton')['text']")" "$(cli text 'Start Menu - Play' 21)" "the signs follow"

game "at 5.5 dump-state $d/next.json
at 5.5 quit"
expect_json "$d/next.json" "s['language']" "14" "the chosen language is kept"
