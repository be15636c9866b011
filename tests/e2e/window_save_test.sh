#!/usr/bin/env bash
# Player data changed in a scene is written while the next transition covers the screen, and when
# the game quits before another transition: by the script, by the end of --frames, or by the
# window closing.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_lib.sh"

returning_player
d="$E2E_TMP"
expect_hat() {
  expect_eq "$(saved selectedAppearanceElements)" "$1" "$2"
}

# chose N: the appearance screen, the hats tab and the classic pack's hat N.
chose() {
  printf 'at 5.5 tap-widget myTobbleRectTransform\nat 11 tap-widget hatsTab\nat 11.5 tap-widget hats_classic/element[%s]\n' "$1"
}

# A hat chosen, then back to the menu: the cover writes it.
game "$(chose 1)
at 11.6 dump-state $d/chosen.json
at 11.7 tap-widget backButton
at 14.5 dump-state $d/covered.json
at 14.7 quit"
expect_json "$d/chosen.json" "s['scene'], s['save_pending']" "(4, True)" "a hat choice waits for a save"
expect_json "$d/covered.json" "s['transition'], s['save_pending']" "(True, False)" "written under the cover"
expect_hat '["colors_meadow@0", "hats_classic@1"]' "written by the transition"

# Another hat, then the script quits at once.
game "$(chose 2)
at 11.6 quit"
expect_hat '["colors_meadow@0", "hats_classic@2"]' "written when the script quits"

# Another, and the run ends with its last frame.
chose 3 >"$d/frames.txt"
expect_exit 0 "$VEXLO_BIN/vexlo" --data-dir "$DATA" --fixed-dt --window 540x960 --script "$d/frames.txt" --frames 700
expect_hat '["colors_meadow@0", "hats_classic@3"]' "written when the last frame ends the run"

# Another, and the window is closed (the desktop closes it with a quit signal).
{ chose 0; printf 'at 11.6 dump-state %s\n' "$d/closing.json"; } >"$d/close.txt"
"$VEXLO_BIN/vexlo" --data-dir "$DATA" --fixed-dt --window 540x960 --script "$d/close.txt" &
pid=$!
# Up to five minutes: on a busy machine software OpenGL draws the 700 frames slowly.
for _ in $(seq 3000); do
  [ -s "$d/closing.json" ] && break
  sleep 0.1
done
[ -s "$d/closing.json" ] || { kill "$pid"; fail "the run never reached the hat"; }
kill -TERM "$pid"
wait "$pid" || fail "closing the window ends the game normally"
expect_hat '["colors_meadow@0", "hats_classic@0"]' "written when the window closes"
