#!/usr/bin/env bash
# vexlo-cli qr: a level's code written as a PNG is read back, by the game's own reader and by
# zbarimg as an outside one, to the same level string and hash; texts that are no level, pictures
# without a code and broken files give their answers and exit codes.
source "$(dirname "$0")/lib.sh"

d="$E2E_TMP"
level=$(cli levels campaign | awk '$1 == 60 {print $4}')
hash=$(cli hash "$level")

# png_size FILE: "WIDTHxHEIGHT" from the PNG header.
png_size() {
  python3 -c "import struct,sys; d=open(sys.argv[1],'rb').read(24); print('%dx%d' % struct.unpack('>II', d[16:24]))" "$1"
}

expect_exit 0 cli qr encode "$level" "$d/level.png"
expect_eq "$(cat "$d/out")" "" "encode prints nothing"
expect_exit 0 cli qr decode "$d/level.png"
expect_eq "$(cat "$d/out")" "$(printf 'text: %s\nlevel: %s' "$level" "$hash")" "the level read back"
if command -v zbarimg >/dev/null; then
  expect_eq "$(zbarimg -q --raw "$d/level.png" 2>/dev/null)" "$level" "an outside reader reads it too"
fi

expect_exit 0 cli qr encode HELLO "$d/bare.png" --margin 0
expect_eq "$(png_size "$d/bare.png")" "21x21" "one pixel a module, no margin"
expect_exit 0 cli qr encode HELLO "$d/wide.png" --margin 5
expect_eq "$(png_size "$d/wide.png")" "31x31" "five modules of margin on each side"

expect_exit 0 cli qr encode "https://vexlo.game/" "$d/web.png"
expect_exit 0 cli qr decode "$d/web.png"
expect_eq "$(cat "$d/out")" "$(printf 'text: https://vexlo.game/\nnot-a-puzzle')" "a web address is no puzzle"

head -c 300 "$d/level.png" >"$d/cut.png"
echo "not a picture" >"$d/notes.txt"
python3 -c "
import struct, zlib, sys
raw = b''.join(b'\x00' + b'\xff' * 3 * 40 for _ in range(40))
chunk = lambda t, b: struct.pack('>I', len(b)) + t + b + struct.pack('>I', zlib.crc32(t + b))
sys.stdout.buffer.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', 40, 40, 8, 2, 0, 0, 0))
                        + chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))" >"$d/white.png"
for file in cut.png notes.txt white.png missing.png; do
  expect_exit 1 cli qr decode "$d/$file"
  expect_eq "$(cat "$d/err")" "no QR code found" "$file has no code"
  expect_eq "$(cat "$d/out")" "" "$file prints nothing on stdout"
done

expect_exit 1 cli qr encode "$(head -c 4000 /dev/zero | tr '\0' 'a')" "$d/long.png"
expect_contains "$(cat "$d/err")" "does not fit" "a text too long for any code"
expect_exit 2 cli qr encode "$level" "$d/x.png" --margin -1
expect_exit 2 cli qr decode
expect_exit 2 cli qr show "$d/level.png"
echo "ok"
