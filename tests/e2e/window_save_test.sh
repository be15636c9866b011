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

# A hat chosen, then back to the menu: the cover writes it.
game "at 5.5 tap-widget myTobbleButton
at 11 tap-widget hatButton
at 11.1 dump-state $d/chosen.json
at 11.2 tap-widget backButton
at 14 dump-state $d/covered.json
at 14.2 quit"
expect_json "$d/chosen.json" "s['scene'], s['save_pending']" "(4, True)" "a hat choice waits for a save"
expect_json "$d/covered.json" "s['transition'], s['save_pending']" "(True, False)" "written under the cover"
expect_hat '["hats_classic@0"]' "written by the transition"

# Another hat, then the script quits at once.
game "at 5.5 tap-widget myTobbleButton
at 11 tap-widget hatButton
at 11.1 quit"
expect_hat '["hats_classic@1"]' "written when the script quits"

# Another, and the run ends with its last frame.
printf 'at 5.5 tap-widget myTobbleButton\nat 11 tap-widget hatButton\n' >"$d/frames.txt"
expect_exit 0 "$VEXLO_BIN/vexlo" --data-dir "$DATA" --fixed-dt --window 540x960 --script "$d/frames.txt" --frames 670
expect_hat '["hats_classic@2"]' "written when the last frame ends the run"

# Another, and the window is closed (the desktop closes it with a quit signal).
printf 'at 5.5 tap-widget myTobbleButton\nat 11 tap-widget hatButton\nat 11.1 dump-state %s\n' "$d/closing.json" >"$d/close.txt"
"$VEXLO_BIN/vexlo" --data-dir "$DATA" --fixed-dt --window 540x960 --script "$d/close.txt" &
pid=$!
for _ in $(seq 600); do
  [ -s "$d/closing.json" ] && break
  sleep 0.1
done
[ -s "$d/closing.json" ] || { kill "$pid"; fail "the run never reached the hat"; }
kill -TERM "$pid"
wait "$pid" || fail "closing the window ends the game normally"
expect_hat '["hats_classic@3"]' "written when the window closes"
