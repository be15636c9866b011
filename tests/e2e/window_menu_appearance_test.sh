#!/usr/bin/env bash
# The tobble's looks: a colour and a hat chosen on the appearance screen are stored and worn by
# the tobble of a level opened afterwards (seen in the level's picture: burnt orange fur under a
# black top hat where the default tobble is light orange and bare-headed).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_lib.sh"

d="$E2E_TMP"
# looks PICTURE STATE: how many pixels around the tobble on the start platform are of the chosen
# fur, and how many above its head are black.
looks() {
  python3 - "$1" "$2" <<'PY'
import json, struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
pos, idat = 8, b''
while pos < len(data):
    n, kind = struct.unpack('>I4s', data[pos:pos + 8])
    if kind == b'IHDR': w, h, depth, ct = struct.unpack('>IIBB', data[pos + 8:pos + 18])
    if kind == b'IDAT': idat += data[pos + 8:pos + 8 + n]
    pos += 12 + n
bpp, raw = (4 if ct == 6 else 3), zlib.decompress(idat)
stride, rows, prev = w * bpp, [], bytearray(w * bpp)
for y in range(h):
    f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a, b, c = (line[i - bpp] if i >= bpp else 0), prev[i], (prev[i - bpp] if i >= bpp else 0)
        p = a + b - c
        pred = [0, a, b, (a + b) // 2,
                a if abs(p - a) <= abs(p - b) and abs(p - a) <= abs(p - c) else b if abs(p - b) <= abs(p - c) else c][f]
        line[i] = (line[i] + pred) & 255
    rows.append(line)
    prev = line
pixel = lambda x, y: tuple(rows[y][x * bpp:x * bpp + 3])
state = json.load(open(sys.argv[2]))
cx, cy = [c['screen'] for c in state['cells'] if (c['x'], c['z']) == (0, 0)][0]
fur = sum(1 for y in range(int(cy) - 70, int(cy) + 25) for x in range(int(cx) - 45, int(cx) + 45)
          if (lambda r, g, b: r > 110 and g < 0.62 * r and b < 0.55 * r)(*pixel(x, y)))
hat = sum(1 for y in range(int(cy) - 95, int(cy) - 15) for x in range(int(cx) - 40, int(cx) + 40)
          if max(pixel(x, y)) < 70)
print(fur > 500, hat > 100)
PY
}

# A new player's first level: the tobble as it comes.
game "at 8 screenshot $d/before.png
at 8 dump-state $d/before.json
at 8.1 quit"
expect_eq "$(looks "$d/before.png" "$d/before.json")" "False False" "the default tobble"

# Back from it to the campaign and the menu (which opens on Play, where the first level was),
# the appearance screen, then the first level again.
game "at 10 tap-widget levelScreen/backButton
at 16 tap-widget backButton
at 21.5 tap-widget myTobbleRectTransform
at 27 tap-widget colors_meadow/element[4]
at 27.5 tap-widget hatsTab
at 28 tap-widget hats_classic/element[2]
at 28.5 dump-state $d/chosen.json
at 28.6 tap-widget backButton
at 34.5 tap-widget standardPuzzlesButton
at 40.5 tap-widget levelPanelsUI[0]
at 48 screenshot $d/after.png
at 48 dump-state $d/after.json
at 48.1 quit"
expect_json "$d/chosen.json" "s['scene'], w('hatsTab')['rect'][2] > w('colorsTab')['rect'][2]" "(4, True)" "the hats tab chosen"
expect_eq "$(saved selectedAppearanceElements)" '["colors_meadow@4", "hats_classic@2"]' "the choice stored"
expect_json "$d/after.json" "s['scene'], s['level_hash']" "(2, $LEVEL_1_HASH)" "level 1 again"
expect_eq "$(looks "$d/after.png" "$d/after.json")" "True True" "the tobble wears the choice"
