#!/usr/bin/env bash
# vexlo-cli text: localized texts by key and language number, and its errors.
source "$(dirname "$0")/lib.sh"

expect_exit 0 cli text "Well Done!"
expect_eq "$(cat "$E2E_TMP/out")" "WELL DONE!" "English by default"

expect_exit 0 cli text "Well Done!" 21
expect_eq "$(cat "$E2E_TMP/out")" "BEN FATTO!" "Italian"

expect_exit 0 cli text "Platforms missed" 15
expect_eq "$(cat "$E2E_TMP/out")" $'DU HAST EINIGE\nPLATTFORMEN VERPASST!' "line break printed as one"

expect_exit 0 cli text "Editor - 1" 22
expect_contains "$(cat "$E2E_TMP/out")" "LEVEL_CREATOR" "placeholder kept in the shipped table"

# Each language names itself on the language button, and every language answers differently.
names=""
for language in 10 14 15 34 28 21 22; do
  expect_exit 0 cli text "Language" "$language"
  names+="$(cat "$E2E_TMP/out")|"
done
expect_eq "$names" "LANGUAGE: ENGLISH|LANGUE : FRANÇAIS|SPRACHE: DEUTSCH|IDIOMA: ESPAÑOL|IDIOMA: PORTUGUÊS|LINGUA: ITALIANO|言語：日本語|" "language names"

# Every key of the expected English list answers in English exactly.
while IFS=$'\t' read -r key text; do
  [[ -z "$key" || "$key" == \#* ]] && continue
  expect_exit 0 cli text "$key" 10
  expect_eq "$(cat "$E2E_TMP/out")" "$(printf '%b' "${text//%/%%}")" "English text of '$key'"
done <"$VEXLO_SOURCE/tests/fixtures/i18n/english_texts.tsv"

expect_exit 1 cli text "well done!"
expect_contains "$(cat "$E2E_TMP/err")" "well done!" "unknown key named"
expect_exit 1 cli text "Well Done!" 9
expect_contains "$(cat "$E2E_TMP/err")" "not a game language" "unsupported language"
expect_exit 1 cli text "Well Done!" fr
expect_exit 1 cli text "Well Done!" 21x
expect_exit 2 cli text
expect_contains "$(cat "$E2E_TMP/err")" "usage: vexlo-cli text KEY [LANGUAGE]" "usage"
expect_exit 2 cli text "Well Done!" 21 extra

echo "text cli: ok"
