#!/usr/bin/env bash
# The run controls on the campaign's last level, set up to fail late: its solution but for the
# turn Up at (-2, 1). The run at 4x (F) ends in the water after 18 landings in a quarter of the
# time, its path numbered on the board in the order of first landings with the water cell marked;
# after retry, with the speed kept, the period key starts the run paused at its first landing, the
# step button and the period key take it on hop by hop, and Space goes on to the same end.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_lib.sh"

d="$E2E_TMP"
cli levels campaign >"$d/campaign.txt"
last=$(sed -n 60p "$d/campaign.txt")
hash=$(echo "$last" | awk '{ print $2 }')
level=$(echo "$last" | awk '{ print $4 }')
cleared=$(head -n 59 "$d/campaign.txt" | awk '{ print $2 }' | paste -sd, -)
mkdir -p "$DATA"
echo "{\"levelsCleared\":[$cleared],\"levelsUnlocked\":[$hash]}" | cli save write "$DATA/PlayerData" >/dev/null \
  || fail "could not write the player data"

placed="-2,3,5;2,3,5;1,4,6;2,4,4;2,5,5;-2,6,5;2,6,5;-2,7,2;2,7,2"
cli run "$level" --solution "$placed" >"$d/trace.txt"
expect_eq "$(tail -n 1 "$d/trace.txt")" "outcome: water 8.800" "the headless run falls late"
cli decode "$level" >"$d/level.json"
# The platforms in the order the tobble first reaches them (landings and teleports), by cell; the
# water cell it falls into is numbered too, but is no platform.
expected_path=$(python3 - "$d/trace.txt" "$d/level.json" <<'PY'
import json, sys
platforms = {(c["p"]["x"], c["p"]["z"]) for c in json.load(open(sys.argv[2]))["cu"]}
order = {}
for line in open(sys.argv[1]):
    what, *rest = line.split()
    if what in ("land", "teleport"):
        order.setdefault((int(rest[0]), int(rest[1])), len(order) + 1)
print(sorted((cell, n) for cell, n in order.items() if cell in platforms))
PY
)

# A returning player: the menu, the campaign's tenth page, its last tile; the level is ready 6 s
# later. Each instruction is a tap on its cell and one on the picker's button.
python3 - "$placed" "$d" >"$d/script.txt" <<'PY'
import sys
buttons = {1: "upButton", 2: "downButton", 3: "rightButton", 4: "leftButton", 5: "jumpButton",
           6: "rewindButton"}
out = sys.argv[2]
lines = []
def at(t, command):
    lines.append(f"at {t:.2f} {command}")
at(5.5, "tap-widget playButton")
at(6.5, "tap-widget standardPuzzlesButton")
t = 12.0
for _ in range(9):
    at(t, "tap-widget nextButton")
    t += 0.8
t += 0.4
at(t, "tap-widget levelPanelsUI[5]")
t += 6.0
at(t, f"dump-state {out}/planning.json")
for cell in sys.argv[1].split(";"):
    x, z, i = cell.split(",")
    at(t, f"tap-cell {x} {z}")
    at(t + 0.35, f"tap-widget {buttons[int(i)]}")
    t += 0.7
t += 0.3
at(t, "tap-widget startButton")
at(t + 0.1, "key F")
at(t + 0.5, f"dump-state {out}/fast.json")
# 8.8 s of the run from 0.1 s on at a quarter: in the water by 2.4 s; then the text lands and
# the path's badges come one after the other.
at(t + 2.1, f"dump-state {out}/before.json")
at(t + 3.4, f"dump-state {out}/failed.json")
at(t + 3.5, "tap-widget retryButton")
t += 4.3
at(t, f"dump-state {out}/retried.json")
at(t + 0.1, "key .")
at(t + 0.6, f"dump-state {out}/step1.json")
at(t + 0.7, "tap-widget stepButton")
at(t + 1.2, f"dump-state {out}/step2.json")
for k in range(3):
    at(t + 1.3 + 0.4 * k, "key .")
at(t + 2.6, f"dump-state {out}/step5.json")
at(t + 2.7, "key Space")
at(t + 2.9, f"dump-state {out}/goingOn.json")
at(t + 5.0, f"dump-state {out}/again.json")
at(t + 5.0, "quit")
print("\n".join(lines))
PY
game "$(cat "$d/script.txt")"

path="sorted(((c['x'], c['z']), c['path_order']) for c in s['cells'] if c['path_order'] is not None)"
expect_json "$d/planning.json" "s['scene'], s['level_hash'], s['run']['speed'], s['run']['paused']" "(2, $hash, 1, False)" "level 60 open at 1x"
expect_json "$d/planning.json" "w('stepButton')['pressable'], w('speedButton')" "(True, None)" "step offered while planning, speed not"
expect_json "$d/fast.json" "s['run']['phase'], s['run']['speed'], w('speedText')['text'], w('speedButton')['pressable']" "('Hopping', 4, '4×', True)" "F sped the run up"
expect_json "$d/before.json" "s['run']['outcome'], $path" "('None', [])" "no path while the run goes"
expect_json "$d/failed.json" "s['run']['outcome'], s['run']['landings']" "('InWater', 18)" "in the water after 18 landings"
expect_json "$d/failed.json" "$path" "$expected_path" "the path numbered in the order of first landings"
expect_json "$d/failed.json" "[c['path_order'] for c in s['cells'] if (c['x'], c['z']) in ((0, 0), (-2, 2))]" "[None, None]" "the start and the jumped wood unnumbered"
expect_json "$d/failed.json" "len([x for x in s['widgets'] if x['name'].endswith('pathMark')]), w('pathFault') is not None" "(19, True)" "18 badges, one more for the water cell, and its ring"
expect_json "$d/failed.json" "w('retryButton')['pressable'], w('stepButton'), w('speedButton')" "(True, None, None)" "only retry after the end"
expect_json "$d/retried.json" "$path, w('pathFault'), len([x for x in s['widgets'] if x['name'].endswith('pathMark')])" "([], None, 0)" "retry wipes the path"
expect_json "$d/retried.json" "s['run']['speed'], w('stepButton')['pressable']" "(4, True)" "the speed kept"
expect_json "$d/step1.json" "s['run']['landings'], s['run']['paused'], w('startButton')['pressable'], w('retryButton')" "(1, True, True, None)" "the period key started the run paused at its first landing, start to go on"
expect_json "$d/step2.json" "s['run']['landings'], s['run']['paused']" "(2, True)" "one hop for the step button"
expect_json "$d/step5.json" "s['run']['landings'], s['run']['paused'], s['run']['outcome']" "(5, True, 'None')" "one hop per key press"
expect_json "$d/goingOn.json" "s['run']['paused'], s['run']['speed']" "(False, 4)" "Space goes on at the chosen speed"
expect_json "$d/again.json" "s['run']['outcome'], s['run']['landings'], $path" "('InWater', 18, $expected_path)" "the same end and path"
expect_json "$d/again.json" "w('retryButton')['pressable'], w('startButton')" "(True, None)" "retry back in its place"
