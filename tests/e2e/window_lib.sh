# Helpers for the scripted runs of the game window: each test sources this after lib.sh. Every run
# gets the test's own data folder, fixed frame times and a script.
export LIBGL_ALWAYS_SOFTWARE=1
export SDL_AUDIODRIVER=dummy
if [ -z "${DISPLAY:-}" ]; then export SDL_VIDEODRIVER=offscreen; fi
# A run talks to no community server unless its test starts one and names it with --cloud.
export VEXLO_CLOUD_URL=off

DATA="$E2E_TMP/data"
LEVEL_1_HASH=-1588096832

# game SCRIPT [OPTIONS...]: runs the game on SCRIPT (the lines of a script) and expects exit 0.
# The tutorials count as done, so the level screens show no bubbles, unless a test sets
# SHOW_TUTORIALS=1.
game() {
  local script="$E2E_TMP/script.txt"
  printf '%s\n' "$1" >"$script"
  shift
  local tutorials=--tutorials-done
  if [ "${SHOW_TUTORIALS:-0}" = 1 ]; then tutorials=; fi
  expect_exit 0 "$VEXLO_BIN/vexlo" --data-dir "$DATA" --fixed-dt --window 540x960 --script "$script" \
    $tutorials "$@"
}

# json FILE EXPRESSION: prints a Python expression over the JSON in FILE, bound to `s`; `w(name)`
# is the widget whose name ends with name (None when absent).
json() {
  python3 - "$1" "$2" <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))
def w(name):
    found = [x for x in s["widgets"] if x["name"] == name or x["name"].endswith("/" + name)]
    return found[0] if found else None
print(eval(sys.argv[2]))
PY
}

# expect_json FILE EXPRESSION EXPECTED MESSAGE
expect_json() {
  expect_eq "$(json "$1" "$2")" "$3" "$4"
}

# returning_player: a data folder whose player has cleared level 1, so the game opens on the menu.
returning_player() {
  mkdir -p "$DATA"
  echo "{\"levelsCleared\":[$LEVEL_1_HASH]}" | cli save write "$DATA/PlayerData" >/dev/null \
    || fail "could not write the player data"
}

# saved FIELD: a field of the player-data file in the data folder, as JSON.
saved() {
  cli save dump "$DATA/PlayerData" | python3 -c "import json,sys; print(json.dumps(json.load(sys.stdin)['$1']))"
}
