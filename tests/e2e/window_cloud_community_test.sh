#!/usr/bin/env bash
# The community over a real vexlo-cloud: a player starts a featured puzzle while the server is
# down (its played mark is queued), signs in from the settings once it runs (the queue is sent),
# solves the puzzle and rates it 4; the server then holds the marks under the player's id and the
# puzzle's statistics; a second player sees the tile at 100% and 4 and TOP RATED puts it first.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_lib.sh"
source "$(dirname "$0")/cloud_game_lib.sh"

d="$E2E_TMP"
read -r _ HASH _ LEVEL < <(cli levels featured | head -n 1)
TITLE=$(cli decode "$LEVEL" | python3 -c "import json,sys; print(json.load(sys.stdin)['t'].upper())")
returning_player

# 1. The server is not there yet.
cloud_game "$DATA" "at 5.6 tap-widget playButton
at 6.6 tap-widget featuredPuzzlesButton
at 13 tap-widget levelPanelsUI[0]
at 19 tap-widget startButton
at 20 dump-state $d/offline.json
at 20.1 quit"
expect_json "$d/offline.json" "s['level_hash'], s['cloud']" \
  "($HASH, {'ready': False, 'signed_in': False, 'uid': None, 'queued': 1})" "offline: the played mark waits"
expect_eq "$(saved unsentCloudRequests)" "[\"U/PLAYER_ID/CP/$HASH/P\"]" "queued in the player data"

# 2. The server runs: sign in from the settings, then solve and rate the puzzle.
start_cloud
end=$(solution_end "$LEVEL" 22.5)
rate=$(python3 -c "print($end + 1.2)")
cloud_game "$DATA" "at 5.6 tap-widget settingsSpriteRectTransform
at 6.5 tap-widget loginToggle
at 7.3 text Ann
at 7.4 dump-state $d/prompt.json
at 7.5 tap-widget signInButton
at 8.6 dump-state $d/signed.json
at 8.7 tap-widget settingsPrompt/declineImage
at 9.6 tap-widget playButton
at 10.6 tap-widget featuredPuzzlesButton
at 17 tap-widget levelPanelsUI[0]
$(solution_lines "$LEVEL" 22.5)
at $rate dump-state $d/rate.json
at $rate tap-widget ratePuzzlePrompt/acceptImage
at $(python3 -c "print($rate + 0.1)") tap-widget starImages[2]
at $(python3 -c "print($rate + 0.2)") tap-widget starImages[4]
at $(python3 -c "print($rate + 0.3)") tap-widget starImages[3]
at $(python3 -c "print($rate + 0.4)") dump-state $d/stars.json
at $(python3 -c "print($rate + 0.5)") tap-widget ratePuzzlePrompt/acceptImage
at $(python3 -c "print($rate + 2.0)") dump-state $d/rated.json
at $(python3 -c "print($rate + 2.1)") quit"
expect_json "$d/prompt.json" "w('signInPrompt/popupPanelRectTransform/promptText')['text'], w('nameInputField')['text'], w('signInButton')['pressable'], w('cancelButton')['pressable']" \
  "('Sign in to the community as', 'Ann', True, True)" "the sign-in prompt"
uid=$(json "$d/signed.json" "s['cloud']['uid']")
[[ "$uid" =~ ^[A-Za-z0-9]{20,28}$ ]] || fail "signed in with a user id of the server's form, got [$uid]"
expect_json "$d/signed.json" "s['cloud'], w('loginToggleCheckImage') is not None" \
  "({'ready': True, 'signed_in': True, 'uid': '$uid', 'queued': 0}, True)" "signed in, the queue sent"
expect_json "$d/rate.json" "s['popup_visible'], w('ratePuzzlePrompt/popupPanelRectTransform/acceptImage')['pressable']" "(True, False)" "no rating before a star"
expect_json "$d/stars.json" "w('ratePuzzlePrompt/popupPanelRectTransform/acceptImage')['pressable']" "True" "a star chosen"
expect_json "$d/rated.json" "s['popup_visible']" "False" "the rating sent, the popup gone"
expect_eq "$(saved unsentCloudRequests)" "[]" "nothing left to send"

marks=$(cloud_operator get "U/$uid/CP/$HASH")
expect_eq "$(echo "$marks" | python3 -c 'import json,sys; print(sorted(json.load(sys.stdin).items()))')" \
  "[('P', 1), ('R', 4), ('S', 1)]" "the player's marks on the server"
expect_eq "$(cloud_read "CP/$HASH" | python3 -c 'import json,sys; v=json.load(sys.stdin); print(float(v["SR"]), float(v["RS"]))')" \
  "1.0 4.0" "the puzzle's statistics"

# 3. A second player signs in from COMMUNITY and sees the puzzle's values, then sorts by rating.
DATA2="$d/data2"
mkdir -p "$DATA2"
echo "{\"levelsCleared\":[$LEVEL_1_HASH]}" | cli save write "$DATA2/PlayerData" >/dev/null
cloud_game "$DATA2" "at 5.6 tap-widget playButton
at 6.6 tap-widget featuredPuzzlesButton
at 7.4 text Bo
at 7.5 tap-widget signInButton
at 15 dump-state $d/tiles.json
at 15 screenshot $d/tiles.png
at 15.1 tap-widget bottomButton
at 16 tap-widget topRatedButton
at 19 dump-state $d/sorted.json
at 19 screenshot $d/sorted.png
at 19.1 quit"
expect_json "$d/tiles.json" "s['scene'], w('levelPanelsUI[0]/levelTitleText')['text'], w('levelPanelsUI[0]/levelCloudInfoParent/ratingPill/ratingText')['text'], w('levelPanelsUI[0]/levelCloudInfoParent/solvedRatioPill/solvedRatioText')['text']" \
  "(3, '$TITLE', '4', '100%')" "the solved and rated puzzle's tile"
expect_json "$d/tiles.json" "w('levelPanelsUI[1]/levelCloudInfoParent/ratingPill/ratingText')['text'], w('levelPanelsUI[1]/levelCloudInfoParent/solvedRatioPill/solvedRatioText')['text']" \
  "('?', '??')" "a puzzle nobody played"
expect_json "$d/sorted.json" "w('levelPanelsUI[0]/levelTitleText')['text'], w('sortActiveImage') is not None" \
  "('$TITLE', True)" "TOP RATED lists it first"
