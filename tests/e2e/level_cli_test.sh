#!/usr/bin/env bash
# The level-string commands of vexlo-cli: outputs, exit codes, and level strings exchanged with
# the standard bzip2 and base64 tools.
source "$(dirname "$0")/lib.sh"

LEVEL1="$VEXLO_SOURCE/tests/fixtures/level1.json"
level1_json=$(cat "$LEVEL1")

# expect_one_error_line: the failed command wrote nothing on stdout and one line on stderr.
expect_one_error_line() {
  [ ! -s "$E2E_TMP/out" ] || fail "$1: stdout should be empty, got [$(cat "$E2E_TMP/out")]"
  expect_eq "$(wc -l <"$E2E_TMP/err")" "1" "$1: stderr lines"
}

# hash
expect_exit 0 cli hash abc
expect_eq "$(cat "$E2E_TMP/out")" "1099313834" "hash of abc"
expect_exit 0 cli hash ""
expect_eq "$(cat "$E2E_TMP/out")" "371857150" "hash of the empty text"
expect_exit 2 cli hash
expect_exit 2 cli hash a b

# encode and decode round trip, byte for byte
expect_exit 0 cli encode <"$LEVEL1"
level1_string=$(cat "$E2E_TMP/out")
expect_exit 0 cli decode "$level1_string"
expect_eq "$(cat "$E2E_TMP/out")" "$level1_json" "decode of the encoded level 1"
printf '%s\n' "$level1_string" >"$E2E_TMP/level1.txt"
expect_exit 0 cli decode - <"$E2E_TMP/level1.txt"
expect_eq "$(cat "$E2E_TMP/out")" "$level1_json" "decode from stdin"

# The hash of our own level strings, against the same sum worked out independently.
python_hash() {
  python3 -c '
import sys
s, h1, h2, m = sys.argv[1], 5381, 5381, 0xFFFFFFFF
for k in range(0, len(s), 2):
    h1 = (h1 * 33 ^ ord(s[k])) & m
    if k + 1 < len(s):
        h2 = (h2 * 33 ^ ord(s[k + 1])) & m
h = (h1 + h2 * 1566083941) & m
print(h - (1 << 32) if h >= 1 << 31 else h)' "$1"
}
expect_exit 0 cli hash "$level1_string"
expect_eq "$(cat "$E2E_TMP/out")" "$(python_hash "$level1_string")" "hash of the level 1 string"

# encode accepts any layout of the JSON and writes the compact form
python3 -c 'import json, sys; d = json.load(open(sys.argv[1])); print(json.dumps(dict(reversed(list(d.items()))), indent=2, ensure_ascii=True))' \
  "$LEVEL1" >"$E2E_TMP/spaced.json"
expect_exit 0 cli encode <"$E2E_TMP/spaced.json"
expect_exit 0 cli decode "$(cat "$E2E_TMP/out")"
expect_eq "$(cat "$E2E_TMP/out")" "$level1_json" "decode of a re-laid-out level 1"

# a title with quotes and non-ASCII text survives, written as plain UTF-8
sed 's/"Level 1"/"Caf\\u00e9 \\"42\\""/' "$LEVEL1" >"$E2E_TMP/title.json"
expect_exit 0 cli encode <"$E2E_TMP/title.json"
expect_exit 0 cli decode "$(cat "$E2E_TMP/out")"
expect_contains "$(cat "$E2E_TMP/out")" '"t":"Café \"42\""' "escaped title"

# bad input: exit 1, one line on stderr
expect_exit 1 cli encode <<<'{"i":1}'
expect_one_error_line "encode of an incomplete description"
expect_contains "$(cat "$E2E_TMP/err")" 'missing key "t"' "encode error"
expect_exit 1 cli encode <<<'not json'
expect_one_error_line "encode of a text that is not JSON"
sed 's/"d":750/"d":2147483648/' "$LEVEL1" >"$E2E_TMP/big.json"
expect_exit 1 cli encode <"$E2E_TMP/big.json"
expect_contains "$(cat "$E2E_TMP/err")" "outside the int32 range" "encode range error"
expect_exit 1 cli decode "not a level string"
expect_one_error_line "decode of a text that is not base64"
expect_exit 1 cli decode "$(printf 'abcdefgh' | base64 -w0)"
expect_one_error_line "decode of bytes that are not bzip2"
expect_exit 1 cli decode "$(printf '%s' "$level1_string" | head -c 200)"
expect_one_error_line "decode of a truncated level string"

# usage errors
expect_exit 2 cli encode extra
expect_exit 2 cli decode
expect_exit 2 cli decode a b

# A level string made by the standard tools decodes to the same JSON.
length=$(printf '%s' "$level1_json" | wc -c)
prefix=$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((length & 255)) $(((length >> 8) & 255)) \
  $(((length >> 16) & 255)) $(((length >> 24) & 255)))
{
  printf "$prefix"
  printf '%s' "$level1_json" | bzip2 -9 -c
} | base64 -w0 >"$E2E_TMP/tools.txt"
expect_exit 0 cli decode "$(cat "$E2E_TMP/tools.txt")"
expect_eq "$(cat "$E2E_TMP/out")" "$level1_json" "decode of a level string made by bzip2 and base64"

# Our level string opens with the standard tools: length prefix, then a bzip2 stream.
printf '%s' "$level1_string" | base64 -d >"$E2E_TMP/raw.bin"
expect_eq "$(head -c 4 "$E2E_TMP/raw.bin" | od -An -tu4 | tr -d ' ')" "$length" "length prefix"
expect_eq "$(tail -c +5 "$E2E_TMP/raw.bin" | head -c 4)" "BZh9" "bzip2 block size"
expect_eq "$(tail -c +5 "$E2E_TMP/raw.bin" | bzip2 -d)" "$level1_json" "bzip2 -d of our level string"

# hull
expect_exit 0 cli hull "0,0;0,1;2,2;0,2;1,2"
expect_eq "$(cat "$E2E_TMP/out")" $'hull: 0,0;0,2;2,2\ncenter: 0.666667 0.000000 1.333333\nradius: 1.490712' "level 1 hull"
expect_exit 0 cli hull "0,0;0,1;0,3"
expect_eq "$(cat "$E2E_TMP/out")" $'hull: 0,0;0,3\ncenter: 0.000000 0.000000 1.500000\nradius: 1.500000' "one column"
expect_exit 0 cli hull "0,0;2,0;1,0;1,2"
expect_eq "$(sed -n 1p "$E2E_TMP/out")" "hull: 1,0;0,0;1,2;2,0" "point on the bottom edge"
expect_exit 0 cli hull "-3,1;-1,-2;0,0"
expect_eq "$(sed -n 1p "$E2E_TMP/out")" "hull: -1,-2;-3,1;0,0" "negative cells"
expect_exit 0 cli hull ""
expect_eq "$(cat "$E2E_TMP/out")" $'hull: \ncenter: 0.000000 0.000000 0.000000\nradius: 0.000000' "no cells"
expect_exit 1 cli hull "0,0;1"
expect_one_error_line "hull of a bad cell"
expect_exit 1 cli hull "0,0;1.5,2"
expect_exit 1 cli hull "0,0;"
expect_exit 2 cli hull
expect_exit 2 cli hull "0,0" "1,1"

echo "level cli: ok"
