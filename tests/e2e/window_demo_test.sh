#!/usr/bin/env bash
# The game window draws the first board, writes a screenshot and measures frame times.
source "$(dirname "$0")/lib.sh"
export LIBGL_ALWAYS_SOFTWARE=1
if [ -z "${DISPLAY:-}" ]; then export SDL_VIDEODRIVER=offscreen; fi

expect_exit 0 "$VEXLO_BIN/vexlo" --window 90x160 --frames 3 --fixed-dt --screenshot "$E2E_TMP/shot.png"
[ -s "$E2E_TMP/shot.png" ] || fail "no screenshot written"
expect_eq "$(head -c 8 "$E2E_TMP/shot.png" | od -An -tx1 | tr -d ' \n')" "89504e470d0a1a0a" "PNG signature"

expect_exit 0 "$VEXLO_BIN/vexlo" --window 90x160 --bench-frames 3 --bench-board 22 --battery-saving
expect_contains "$(cat "$E2E_TMP/out")" "frame-ms median=" "benchmark line"

expect_exit 2 "$VEXLO_BIN/vexlo" --window 90by160
expect_contains "$(cat "$E2E_TMP/err")" "--window" "bad size message"
expect_exit 2 "$VEXLO_BIN/vexlo" --frames
expect_exit 2 "$VEXLO_BIN/vexlo" --no-such-option
