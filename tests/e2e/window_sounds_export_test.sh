#!/usr/bin/env bash
# vexlo-sounds writes every synthesised clip as a WAV file and refuses bad arguments.
source "$(dirname "$0")/lib.sh"

sounds() {
  "$VEXLO_BIN/vexlo-sounds" "$@"
}

expect_exit 2 sounds
expect_exit 2 sounds play
expect_exit 2 sounds export
touch "$E2E_TMP/not-a-folder"
expect_exit 1 sounds export "$E2E_TMP/not-a-folder/clips"
expect_contains "$(cat "$E2E_TMP/err")" "cannot make" "export into a file"

expect_exit 0 sounds export "$E2E_TMP/clips"
expect_eq "$(ls "$E2E_TMP/clips" | wc -l)" 18 "clips written"
for name in mainTheme waveSound buttonSound successSound titleEntranceSound; do
  file="$E2E_TMP/clips/$name.wav"
  expect_eq "$(head -c 4 "$file")" "RIFF" "$name header"
  expect_eq "$(head -c 16 "$file" | tail -c 8)" "WAVEfmt " "$name format"
done
# The theme is tens of seconds of 44.1 kHz stereo: several megabytes.
[ "$(stat -c %s "$E2E_TMP/clips/mainTheme.wav")" -gt 5000000 ] || fail "theme too short"
expect_contains "$(cat "$E2E_TMP/out")" "tobbleLongJumpSound" "listing"
echo "vexlo-sounds export: ok"
