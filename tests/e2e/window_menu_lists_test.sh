#!/usr/bin/env bash
# The lists of the level catalogue: seven levels of the player's own make two pages, the second
# holding one tile; the community puzzles show their values as unknown while no cloud answers, and
# turning the jump filter off hides every puzzle that uses Jump.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_lib.sh"

d="$E2E_TMP"
cli levels featured >"$d/featured.txt"
mkdir -p "$DATA"
python3 - "$d/featured.txt" "$LEVEL_1_HASH" <<'PY' | cli save write "$DATA/PlayerData" >/dev/null
import json, sys
strings = [line.split()[3] for line in open(sys.argv[1])]
print(json.dumps({"levelsCleared": [int(sys.argv[2])], "levelsCreated": strings[:7]}))
PY
# The titles of the featured puzzles without Jump (feature bit 1), in shipped order.
no_jump=$(while read -r index hash features level; do
  if [ $((features & 1)) -eq 0 ]; then cli decode "$level" | python3 -c "import json,sys; print(json.load(sys.stdin)['t'].upper())"; fi
done <"$d/featured.txt")
count=$(echo "$no_jump" | wc -l)

game "at 5.6 tap-widget createButton
at 6.6 tap-widget myPuzzlesButton
at 12 dump-state $d/created1.json
at 12 tap-widget nextButton
at 13.5 dump-state $d/created2.json
at 13.6 tap-widget backButton
at 19.5 tap-widget backFromCreateButton
at 20.5 tap-widget playButton
at 21.5 tap-widget featuredPuzzlesButton
at 28 dump-state $d/featured.json
at 28 tap-widget filterButton
at 29 tap-widget jumpToggleFilter
at 29.3 tap-widget filterPuzzlesPrompt/acceptImage
at 31 dump-state $d/filtered.json
at 31.1 quit"

tiles="[w('levelPanelsUI[%d]/levelTitleText' % i)['text'] for i in range(6) if w('levelPanelsUI[%d]/levelTitleText' % i)]"
expect_json "$d/created1.json" "s['page'], w('pageNumberText')['text'], w('pagesNumberText')['text'], len($tiles)" "('CreatedLevels', '1', '2', 6)" "six of seven on the first page"
expect_json "$d/created1.json" "w('levelPanelsUI[0]/deleteButton')['pressable'], w('bottomButton')['pressable']" "(True, True)" "own levels can be deleted and made"
expect_json "$d/created2.json" "w('pageNumberText')['text'], len($tiles)" "('2', 1)" "the seventh alone on the second"

shipped=$(json "$d/featured.json" "w('pagesNumberText')['text']")
expect_eq "$shipped" "$(( ($(wc -l <"$d/featured.txt") + 5) / 6 ))" "the community puzzles in pages of six"
values="sorted({x['text'] for x in s['widgets'] if x['name'].endswith(('/ratingText', '/solvedRatioText'))})"
expect_json "$d/featured.json" "$values" "['??']" "no cloud values"
expect_json "$d/featured.json" "w('filterActiveImage')" "None" "no filter yet"
expect_json "$d/filtered.json" "s['popup_visible'], w('filterActiveImage') is not None" "(False, True)" "filter in force"
expect_json "$d/filtered.json" "w('pagesNumberText')['text']" "$(( (count + 5) / 6 ))" "pages of the puzzles left"
expect_json "$d/filtered.json" "$tiles" "$(echo "$no_jump" | head -6 | python3 -c "import sys; print([l.strip() for l in sys.stdin])")" "only puzzles without Jump"
