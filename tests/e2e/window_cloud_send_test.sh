#!/usr/bin/env bash
# A created level sent to the developer from its share prompt: the player, signed out, is asked to
# sign in first, the prompt gives way to the "PuzzleSentPopupPrompt" confirmation, and the level
# is among the server's submissions under the player's id with the solver's verdict. With the
# server gone a failed sign-in sends nothing and says so.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_lib.sh"
source "$(dirname "$0")/cloud_game_lib.sh"

d="$E2E_TMP"
export HOME="$d/home"
mkdir -p "$HOME"
level=$(cli levels campaign | awk '$1 == 13 {print $4}')
hash=$(cli hash "$level")
mkdir -p "$DATA"
python3 -c "import json,sys; print(json.dumps({'levelsCleared': [int(sys.argv[1])], 'levelsCreated': [sys.argv[2]]}))" \
  "$LEVEL_1_HASH" "$level" | cli save write "$DATA/PlayerData" >/dev/null
start_cloud

cloud_game "$DATA" "at 5.6 tap-widget createButton
at 6.6 tap-widget myPuzzlesButton
at 13 tap-widget levelPanelsUI[0]/shareButton
at 14.5 dump-state $d/share.json
at 14.6 tap-widget sendToDevImage
at 15.4 text Eve
at 15.5 tap-widget signInButton
at 16.5 dump-state $d/sent.json
at 16.6 quit"
expect_json "$d/share.json" "w('sendToDevImage')['pressable'], w('sendToDevText')['text']" \
  "(True, 'SEND TO THE DEVELOPER')" "the prompt offers sending"
uid=$(json "$d/sent.json" "s['cloud']['uid']")
[[ "$uid" =~ ^[A-Za-z0-9]{20,28}$ ]] || fail "signed in on the way, got [$uid]"
sent_text="[x['text'] for x in s['widgets'] if x['name'].startswith('PuzzleSentPopupPrompt/') and x['name'].endswith('/promptText')]"
expect_json "$d/sent.json" "len($sent_text), w('sharePuzzlePrompt/acceptButton') is None" "(1, True)" "the confirmation instead of the prompt"
expect_contains "$(json "$d/sent.json" "$sent_text[0]")" "PUZZLE SENT!" "the confirmation's text"
submissions=$(cloud_operator submissions)
expect_contains "$submissions" "$uid" "the level sent under the player"
expect_contains "$submissions" "$hash" "the level sent is the created one"

# The server gone: the sign-in of another player cannot happen and nothing is sent.
stop_cloud
DATA2="$d/data2"
mkdir -p "$DATA2"
cp "$DATA/PlayerData" "$DATA2/PlayerData"
cloud_game "$DATA2" "at 5.6 tap-widget createButton
at 6.6 tap-widget myPuzzlesButton
at 13 tap-widget levelPanelsUI[0]/shareButton
at 14.6 tap-widget sendToDevImage
at 15.2 dump-state $d/failed.json
at 15.3 quit"
expect_json "$d/failed.json" "w('sendToDevNothingSentText')['text'], w('PuzzleSentPopupPrompt/popupPanelRectTransform') is None" \
  "('Could not sign in: nothing was sent.', True)" "nothing sent, the player told"
