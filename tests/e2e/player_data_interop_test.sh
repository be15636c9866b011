#!/usr/bin/env bash
# The player-data file against tools no one here wrote: files made with openssl, bzip2 and base64
# load with vexlo-cli, and files vexlo-cli writes come apart again with the same tools.
source "$(dirname "$0")/lib.sh"

for tool in openssl bzip2 base64 od; do
  command -v "$tool" >/dev/null || fail "$tool is needed"
done

# Key and IV from the build's password and salt: PBKDF2-HMAC-SHA1, 1000 iterations, 48 bytes.
cache="$VEXLO_BIN/../CMakeCache.txt"
[ -f "$cache" ] || fail "no CMake cache beside $VEXLO_BIN"
password=$(sed -n 's/^VEXLO_PLAYER_DATA_PASSWORD:[A-Z]*=//p' "$cache")
salt=$(sed -n 's/^VEXLO_PLAYER_DATA_SALT_HEX:[A-Z]*=//p' "$cache")
[ -n "$password" ] && [ -n "$salt" ] || fail "password or salt missing from the CMake cache"
derived=$(openssl kdf -keylen 48 -kdfopt digest:SHA1 -kdfopt "pass:$password" -kdfopt "hexsalt:$salt" \
  -kdfopt iter:1000 PBKDF2 | tr -d ':\n' | tr 'A-F' 'a-f')
[ ${#derived} -eq 96 ] || fail "unexpected key derivation output [$derived]"
key=${derived:0:64}
iv=${derived:64:32}
if command -v python3 >/dev/null; then
  check=$(python3 -c "import hashlib,sys; print(hashlib.pbkdf2_hmac('sha1', sys.argv[1].encode(), bytes.fromhex(sys.argv[2]), 1000, 48).hex())" "$password" "$salt")
  expect_eq "$check" "$derived" "openssl and python agree on the derived key"
fi

encrypt() { openssl enc -aes-256-cbc -K "$key" -iv "$iv"; }
decrypt() { openssl enc -d -aes-256-cbc -K "$key" -iv "$iv"; }

# 4-byte little-endian length of a file.
length_prefix() {
  local n
  n=$(wc -c <"$1")
  printf "$(printf '\\%03o\\%03o\\%03o\\%03o' $((n & 255)) $(((n >> 8) & 255)) $(((n >> 16) & 255)) $(((n >> 24) & 255)))"
}

json='{"levelsCleared":[-287724193,7],"levelsUnlocked":[12],"featuredLevelsSeen":[-5],"levelsCreated":["QlpoOTFBWSZTWQ=="],"levelsScanned":[],"playerSolutions":{"keys":[-287724193],"values":[{"i":[{"x":0,"z":2,"i":3}]}]},"selectedAppearanceElements":["colors@2"],"unsentCloudRequests":["U/PLAYER_ID/CP/-5/P"]}'
empty='{"levelsCleared":[],"levelsUnlocked":[],"featuredLevelsSeen":[],"levelsCreated":[],"levelsScanned":[],"playerSolutions":{"keys":[],"values":[]},"selectedAppearanceElements":[],"unsentCloudRequests":[]}'

# A file made by the tools loads.
printf '%s' "$json" >"$E2E_TMP/record.json"
{ length_prefix "$E2E_TMP/record.json"; bzip2 -9 -c "$E2E_TMP/record.json"; } | base64 -w0 | encrypt >"$E2E_TMP/made_by_tools"
expect_exit 0 cli save dump "$E2E_TMP/made_by_tools"
expect_eq "$(cat "$E2E_TMP/out")" "$json" "a file made by openssl and bzip2 dumps"

# Keys in another order, white space and unknown keys are read too, and base64 in lines.
printf ' { "unknown": [1, {"a": 2}], "levelsUnlocked" : [ 12 ] }\n' >"$E2E_TMP/loose.json"
{ length_prefix "$E2E_TMP/loose.json"; bzip2 -9 -c "$E2E_TMP/loose.json"; } | base64 >"$E2E_TMP/loose.b64"
[ "$(wc -l <"$E2E_TMP/loose.b64")" -gt 1 ] || fail "the base64 of the loose record should span lines"
encrypt <"$E2E_TMP/loose.b64" >"$E2E_TMP/loose"
expect_exit 0 cli save dump "$E2E_TMP/loose"
expect_eq "$(cat "$E2E_TMP/out")" "${empty/\"levelsUnlocked\":[]/\"levelsUnlocked\":[12]}" "loose JSON dumps"

# A file whose plain text is empty holds the empty record.
printf '' | encrypt >"$E2E_TMP/empty_plain"
expect_exit 0 cli save dump "$E2E_TMP/empty_plain"
expect_eq "$(cat "$E2E_TMP/out")" "$empty" "an empty plain text is the empty record"

# A file vexlo-cli writes comes apart with the tools into the same JSON.
printf '%s\n' "$json" | cli save write "$E2E_TMP/written" || fail "save write failed"
decrypt <"$E2E_TMP/written" >"$E2E_TMP/written.b64" || fail "openssl cannot decrypt the written file"
base64 -d "$E2E_TMP/written.b64" >"$E2E_TMP/written.raw" || fail "the plain text is not base64"
expect_eq "$(od -An -tu4 -N4 --endian=little "$E2E_TMP/written.raw" | tr -d ' ')" "${#json}" "length prefix"
expect_eq "$(tail -c +5 "$E2E_TMP/written.raw" | head -c 4)" "BZh9" "bzip2 stream with block size 9"
expect_eq "$(tail -c +5 "$E2E_TMP/written.raw" | bzip2 -d)" "$json" "the written file holds our JSON"
expect_eq "$(stat -c %a "$E2E_TMP/written")" "600" "the file is private to the player"

# Bad files and bad JSON: one clear line, exit 1, nothing lost.
other_key=$([ "${key:0:1}" = 0 ] && echo "1${key:1}" || echo "0${key:1}")
openssl enc -aes-256-cbc -K "$other_key" -iv "$iv" <"$E2E_TMP/written.b64" >"$E2E_TMP/other_key"
expect_exit 1 cli save dump "$E2E_TMP/other_key"
expect_contains "$(cat "$E2E_TMP/err")" "Error when decrypting the file: " "wrong key"
expect_eq "$(wc -l <"$E2E_TMP/err")" "1" "one line for a bad file"
printf 'not base64!' | encrypt >"$E2E_TMP/not_base64"
expect_exit 1 cli save dump "$E2E_TMP/not_base64"
expect_contains "$(cat "$E2E_TMP/err")" "Error when decoding the file: " "bad inner layer"

before=$(md5sum <"$E2E_TMP/written")
printf '{"levelsCleared":[1,' | expect_exit 1 cli save write "$E2E_TMP/written"
expect_contains "$(cat "$E2E_TMP/err")" "not JSON" "bad JSON on stdin"
expect_eq "$(md5sum <"$E2E_TMP/written")" "$before" "a refused write leaves the old file"
printf '%s' "$json" | expect_exit 1 cli save write "$E2E_TMP/no/such/folder/PlayerData"
expect_eq "$(ls "$E2E_TMP" | grep -c saving || true)" "0" "no temporary file is left"

# The data folder's file is the default for dump.
mkdir -p "$E2E_TMP/data"
cp "$E2E_TMP/made_by_tools" "$E2E_TMP/data/PlayerData"
expect_exit 0 cli --data-dir "$E2E_TMP/data" save dump
expect_eq "$(cat "$E2E_TMP/out")" "$json" "--data-dir picks the file"
VEXLO_DATA_DIR="$E2E_TMP/data" expect_exit 0 cli save dump
expect_eq "$(cat "$E2E_TMP/out")" "$json" "VEXLO_DATA_DIR picks the file"

expect_exit 2 cli save
expect_exit 2 cli save write
expect_exit 2 cli save frobnicate x
echo "player data interop: ok"
