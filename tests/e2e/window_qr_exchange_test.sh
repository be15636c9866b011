#!/usr/bin/env bash
# Levels passed on as pictures: a level made in the editor, cleared by its author and shared from
# the level screen's share button, becomes a picture in the pictures folder (and screenshot.png in
# the data folder) holding its code and the share message; so does a created level shared from its
# tile. A new player scans the editor's picture through the picture dialog on the IMPORTED list,
# sees the solver's verdict, plays the level; dropping the same picture again adds nothing, a pasted
# message with a level imports it, and cancelled picks, pasted chatter and broken pictures end
# in nothing or their one popup. A created level whose string no longer decodes shows as "?" and
# can be deleted. SHOTS=FOLDER WINDOW=WxH keeps screenshots of every popup.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_lib.sh"

d="$E2E_TMP"
export HOME="$d/home"
mkdir -p "$HOME"
window=${WINDOW:-540x960}
shot() { if [ -n "${SHOTS:-}" ]; then echo "at $1 screenshot $SHOTS/$2-$window.png"; fi; }
# prompt_text POPUP: an expression for the text of a popup.
prompt_text() { echo "[x['text'] for x in s['widgets'] if x['name'].startswith('$1/') and x['name'].endswith('/promptText')][0]"; }
run() {
  printf '%s\n' "$1" >"$d/script.txt"
  expect_exit 0 "$VEXLO_BIN/vexlo" --data-dir "$DATA" --fixed-dt --window "$window" --script "$d/script.txt"
}

# describe_png FILE: the PNG's description text, its line breaks as "|"; every chunk's CRC checked.
describe_png() {
  python3 - "$1" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
at = 8
while at < len(data):
    size, = struct.unpack('>I', data[at:at + 4])
    kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + size]
    assert zlib.crc32(kind + body) == struct.unpack('>I', data[at + 8 + size:at + 12 + size])[0]
    if kind == b'iTXt' and body.startswith(b'Description\0'):
        print(body.split(b'\0', 5)[5].decode().replace('\n', '|'))
    at += 12 + size
PY
}

# expect_shared PICTURE LEVEL: the picture holds LEVEL for the game's reader and zbarimg, and the
# share message.
expect_shared() {
  expect_exit 0 cli qr decode "$1"
  expect_eq "$(cat "$d/out")" "$(printf 'text: %s\nlevel: %s' "$2" "$(cli hash "$2")")" "$(basename "$1") holds the level"
  if command -v zbarimg >/dev/null; then
    expect_eq "$(zbarimg -q --raw "$1" 2>/dev/null)" "$2" "an outside reader reads $(basename "$1")"
  fi
  expect_eq "$(describe_png "$1")" "Try this level on Vexlo!|Play on Android and iOS!" "the share message rides in $(basename "$1")"
}

# The author's own level, not yet solved: opened in the editor, played, cleared, shared.
unsolved=$(cli decode "$(cli levels campaign | awk '$1 == 1 {print $4}')" | python3 -c "
import json, sys
d = json.load(sys.stdin)
d.update(i=0, t='My Loop', a='Tester')
for c in d['cu']: c['i'] = 0
print(json.dumps(d))" | cli encode)
mkdir -p "$DATA"
python3 -c "import json,sys; print(json.dumps({'levelsCleared': [int(sys.argv[1])], 'levelsCreated': [sys.argv[2]]}))" \
  "$LEVEL_1_HASH" "$unsolved" | cli save write "$DATA/PlayerData" >/dev/null
run "at 5.6 tap-widget createButton
at 6.6 tap-widget myPuzzlesButton
at 12 tap-widget levelPanelsUI[0]
at 19 tap-widget chooseCreatorNamePopupPrompt/declineImage
at 20 tap-widget toggleModeButton
at 24 down-cell 0 1
at 24.05 move-cell 0 2
at 24.1 move-cell 1 2
at 24.15 move-cell 2 2
at 24.2 up-cell 2 2
at 24.5 tap-widget startButton
at 33 dump-state $d/cleared.json
at 33.5 tap-widget shareButton
$(shot 35 editor-share-prompt)
at 35.5 tap-widget sharePuzzlePrompt/acceptButton
$(shot 37 editor-share-saved)
at 37 dump-state $d/editor-saved.json
at 38 quit"
expect_json "$d/cleared.json" "s['run']['outcome'], w('levelScreen/shareButton')['pressable']" "('Cleared', True)" "the author's clear offers sharing"
made=$(saved levelsCreated | python3 -c "import json,sys; print(json.load(sys.stdin)[0])")
made_hash=$(cli hash "$made")
editor_picture="$HOME/Pictures/Vexlo/My_Loop-$made_hash.png"
[ -f "$editor_picture" ] || fail "no $editor_picture: $(ls "$HOME/Pictures/Vexlo")"
expect_shared "$editor_picture" "$made"
expect_contains "$(json "$d/editor-saved.json" "$(prompt_text shareSavedPrompt)")" "My_Loop-$made_hash.png" "the confirmation names the file"
expect_eq "$(cli decode "$made" | python3 -c "import json,sys; print(json.load(sys.stdin)['i'])")" "1" "the shared level carries its proven solution"

# A created level shared from its tile.
rm -rf "$DATA"
level=$(cli levels campaign | awk '$1 == 13 {print $4}')
hash=$(cli hash "$level")
other=$(cli levels featured | awk 'NR == 2 {print $4}')
mkdir -p "$DATA"
python3 -c "import json,sys; print(json.dumps({'levelsCleared': [int(sys.argv[1])], 'levelsCreated': [sys.argv[2], sys.argv[2][:-24]]}))" \
  "$LEVEL_1_HASH" "$level" | cli save write "$DATA/PlayerData" >/dev/null

run "at 5.6 tap-widget createButton
at 6.6 tap-widget myPuzzlesButton
at 13 tap-widget levelPanelsUI[0]/shareButton
$(shot 14.5 share-prompt)
at 14.5 dump-state $d/share.json
at 15 tap-widget sharePuzzlePrompt/acceptButton
$(shot 17 share-saved)
at 17 dump-state $d/saved.json
at 17.5 tap-widget shareSavedPrompt/declineImage
at 18.5 dump-state $d/broken.json
at 18.5 tap-widget levelPanelsUI[1]/deleteButton
at 19.5 tap-widget deletePuzzlePrompt/acceptImage
at 21 quit"

expect_json "$d/share.json" "w('sharePuzzleQrCodeRawImage') is not None, w('sharePuzzleLevelPanelUI/levelTitleText')['text']" "(True, 'LEVEL 13')" "the prompt shows the tile and its code"
expect_json "$d/broken.json" "w('levelPanelsUI[1]/levelTitleText')['text'], w('levelPanelsUI[1]/deleteButton')['pressable']" "('?', True)" "an unreadable level shows and can be deleted"
expect_eq "$(saved levelsCreated)" "$(python3 -c "import json,sys; print(json.dumps(sys.argv[1:]))" "$level")" "the unreadable level is gone"
picture="$HOME/Pictures/Vexlo/Level_13-$hash.png"
[ -f "$picture" ] || fail "no $picture: $(ls "$HOME/Pictures/Vexlo")"
[ -s "$DATA/screenshot.png" ] || fail "no screenshot.png in the data folder"
expect_contains "$(json "$d/saved.json" "$(prompt_text shareSavedPrompt)")" "Level_13-$hash.png" "the confirmation names the file"
expect_shared "$picture" "$level"

# A second player, on the same desktop, scans the editor's picture.
rm -rf "$DATA"
returning_player
head -c 400 "$editor_picture" >"$d/cut.png"
run "at 5.6 tap-widget createButton
at 6.6 tap-widget importedPuzzlesButton
at 12.9 pick-file cancel
at 13 tap-widget bottomButton
at 14 dump-state $d/cancelled.json
at 14.4 pick-file $editor_picture
at 14.5 tap-widget bottomButton
$(shot 16.5 scan-successful)
at 16.5 dump-state $d/scanned.json
at 17 tap-widget scanSuccessfulPrompt/declineImage
at 18 drop-file $editor_picture
at 19 dump-state $d/again.json
at 19.5 paste see you at eight
$(shot 20.5 scan-failed-not-a-puzzle)
at 20.5 dump-state $d/chatter.json
at 21 tap-widget scanFailedPrompt/declineImage
at 22 drop-file $d/cut.png
$(shot 23 scan-failed-no-qr)
at 23 dump-state $d/cut.json
at 23.5 tap-widget scanFailedPrompt/declineImage
at 24.5 paste Try this level on Vexlo! $other
at 25.5 dump-state $d/pasted.json
at 26 tap-widget scanSuccessfulPrompt/declineImage
at 27 tap-widget levelPanelsUI[0]
at 33 dump-state $d/playing.json
at 33.5 quit"

tiles="[w('levelPanelsUI[%d]/levelTitleText' % i)['text'] for i in range(6) if w('levelPanelsUI[%d]/levelTitleText' % i)]"
expect_json "$d/cancelled.json" "s['popup_visible'], $tiles" "(False, [])" "a cancelled pick does nothing"
expect_json "$d/scanned.json" "s['popup_visible'], $tiles, w('pagesNumberText')['text']" "(True, ['MY LOOP'], '1')" "the scanned level shows on the list"
expect_json "$d/scanned.json" "$(prompt_text scanSuccessfulPrompt), w('scanVerdictText')['text']" \
  "('SCAN SUCCESSFUL!', 'SOLVABLE WITH $(cli solve "$made" | sed -n 's/^instructions: //p') INSTRUCTIONS')" "with the solver's verdict"
expect_json "$d/again.json" "s['popup_visible'], $tiles" "(False, ['MY LOOP'])" "a second scan adds nothing"
expect_json "$d/chatter.json" "$(prompt_text scanFailedPrompt)" "THIS QR CODE IS NOT A PUZZLE" "pasted chatter"
expect_json "$d/cut.json" "$(prompt_text scanFailedPrompt)" "COULDN'T FIND THE QR CODE IN THIS IMAGE" "a cut picture"
expect_json "$d/pasted.json" "len($tiles), $(prompt_text scanSuccessfulPrompt)" "(2, 'SCAN SUCCESSFUL!')" "a pasted message imports its level"
expect_json "$d/playing.json" "s['scene'], s['page'], s['level_hash']" "(2, 'ScannedLevels', $made_hash)" "the scanned level plays"
expect_eq "$(saved levelsScanned)" "$(python3 -c "import json,sys; print(json.dumps(sys.argv[1:]))" "$made" "$other")" "both levels stored"
expect_eq "$(grep -c 'Error deserializing' "$DATA/crash-report.log")" "1" "one crash-report line for the chatter"
echo "ok"
