#!/usr/bin/env bash
# The script commands that name window pixels and typed text: a tap at a field's pixels focuses it,
# typed text lands in it, a pinch zooms the board in and out; a script that cannot be read or names
# no key stops the game with the reason.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_lib.sh"

returning_player
d="$E2E_TMP"

# The editor's title field, found by a first run, then tapped by its pixels and typed into (the
# creator-name prompt of a first level declined).
editor="at 5.5 tap-widget createButton
at 6.5 tap-widget myPuzzlesButton
at 12 tap-widget bottomButton
at 18 tap-widget chooseCreatorNamePopupPrompt/declineImage"
game "$editor
at 20 dump-state $d/editor.json
at 20 quit"
field="w('levelTitleInputField')"
expect_json "$d/editor.json" "$field['text'], $field['pressable']" "('MY PUZZLE', True)" "the new level's title field"
x=$(json "$d/editor.json" "round($field['rect'][0] + $field['rect'][2] / 2)")
y=$(json "$d/editor.json" "round($field['rect'][1] + $field['rect'][3] / 2)")
backspaces=$(for k in 1 2 3 4 5 6 7 8 9; do echo "at 20.1 key Backspace"; done)
game "$editor
at 20 tap $x $y
at 20.05 dump-state $d/editing.json
$backspaces
at 20.2 text Île 42 ✓
at 20.3 key Return
at 20.5 dump-state $d/typed.json
at 20.5 quit"
# A new level's default title is replaced, not typed after; the field shows the title in capitals
# once its edit ends.
expect_json "$d/editing.json" "$field['text']" "" "the default title cleared for typing"
expect_json "$d/typed.json" "$field['text']" "ÎLE 42 ✓" "typed text with its spaces and accents"

# Level 1 on a first start: pinching in brings the platforms closer together, pinching out spreads
# them again.
DATA="$E2E_TMP/first"
game "at 5.5 dump-state $d/start.json
at 5.5 pinch 270 480 -300
at 6.5 dump-state $d/in.json
at 6.5 pinch 270 480 300
at 7.5 dump-state $d/out.json
at 7.5 quit"
spread="(lambda c: max(p['screen'][0] for p in c) - min(p['screen'][0] for p in c))(s['cells'])"
start=$(json "$d/start.json" "$spread")
zoomed_in=$(json "$d/in.json" "$spread")
zoomed_out=$(json "$d/out.json" "$spread")
python3 -c "import sys; sys.exit(not ($zoomed_in < $start * 0.95 and $zoomed_out > $zoomed_in * 1.05))" \
  || fail "pinch: spread $start, then $zoomed_in pinched in, then $zoomed_out pinched out"

# Scripts that cannot run say why.
expect_exit 1 "$VEXLO_BIN/vexlo" --data-dir "$DATA" --fixed-dt --script "$d/no-such-script.txt"
expect_contains "$(cat "$E2E_TMP/err")" "no-such-script.txt: cannot be read" "missing script"
printf 'at 1 key NoSuchKey\nat 2 quit\n' >"$d/key.txt"
expect_exit 1 "$VEXLO_BIN/vexlo" --data-dir "$DATA" --fixed-dt --script "$d/key.txt"
expect_contains "$(cat "$E2E_TMP/err")" "script line 1: no key named 'NoSuchKey'" "unknown key"
