#!/usr/bin/env bash
# The level editor from start to delete: a new level from MY PUZZLES, the creator name chosen, a
# level of seven platforms built by tapping cells with every tool (a teleporter pair, a wooden
# platform, the end), the counters and the live check, play mode and a clear, the tile of the
# saved level, the level reopened in edit mode, renamed, an undo and a redo by keys and buttons,
# and the tile deleted after its confirmation.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_lib.sh"

d="$E2E_TMP"
returning_player
game "at 5.6 tap-widget createButton
at 6.6 tap-widget myPuzzlesButton
at 12 tap-widget bottomButton
at 17.9 dump-state $d/prompt.json
at 18 tap-widget chooseCreatorNamePopupPrompt/levelCreatorInputField
at 18.3 text Mika
at 18.5 key Return
at 18.8 dump-state $d/named.json
at 19 tap-widget chooseCreatorNamePopupPrompt/acceptButton
at 20 tap-cell 0 1
at 20.3 tap-widget newFallingCubeButton
at 20.5 tap-cell 1 1
at 20.8 key 1
at 21 tap-cell 2 1
at 21.2 tap-cell -2 3
at 21.4 tap-cell -1 3
at 21.6 key 3
at 21.8 tap-cell 2 1
at 22 tap-cell -2 3
at 22.2 tap-widget newEndCubeButton
at 22.4 tap-cell -1 4
at 24 dump-state $d/built.json
at 24.2 key Tab
at 25.5 dump-state $d/play.json
at 25.7 tap-cell 0 1
at 26.1 tap-widget rightButton
at 26.5 tap-cell -1 3
at 26.9 tap-widget upButton
at 27.3 tap-widget startButton
at 33 dump-state $d/cleared.json
at 33.2 tap-widget retryButton
at 34.2 tap-widget backButton
at 40 dump-state $d/tiles.json
at 40.2 tap-widget levelPanelsUI[0]
at 47 dump-state $d/reopened.json
at 47.2 tap-widget levelTitleInputField
at 47.3 key Backspace
at 47.31 key Backspace
at 47.32 key Backspace
at 47.33 key Backspace
at 47.34 key Backspace
at 47.35 key Backspace
at 47.36 key Backspace
at 47.37 key Backspace
at 47.38 key Backspace
at 47.5 text Island hop
at 47.7 key Return
at 48 tap-widget newCubeButton
at 48.2 tap-cell 1 3
at 48.6 dump-state $d/changed.json
at 48.8 key ctrl+z
at 49.2 dump-state $d/undone.json
at 49.4 key ctrl+shift+z
at 49.8 dump-state $d/redone.json
at 50 tap-widget undoButton
at 50.4 dump-state $d/undone2.json
at 50.6 tap-widget backButton
at 56.5 dump-state $d/renamed.json
at 56.6 quit" --window 720x1280

# The prompt waits for a name before it can be accepted, and puts it in both fields.
expect_json "$d/prompt.json" "s['popup_visible'], w('chooseCreatorNamePopupPrompt/popupPanelRectTransform/acceptButton')['pressable']" "(True, False)" "prompt shown, accept waits"
expect_json "$d/named.json" "w('levelCreatorInputField2')['text'], w('chooseCreatorNamePopupPrompt/popupPanelRectTransform/acceptButton')['pressable']" "('MIKA', True)" "name in both fields"

# Built: what is left on the counters, the pair and the check's answer.
editor="tuple(s['editor'][k] for k in ('edit_mode', 'cubes', 'falling', 'teleporters', 'end_set'))"
expect_json "$d/built.json" "$editor" "(True, 4, 1, 1, True)" "the built level's counters"
expect_json "$d/built.json" "w('newCubeNumberText')['text'], w('newFallingCubeNumberText')['text'], w('newTeleportNumberText')['text']" "('46', '9', '4')" "counters show what is left"
expect_json "$d/built.json" "s['editor']['solvability'], s['editor']['solvable_instructions'], w('solvabilityText')['text']" "('solvable', 2, 'Solvable with 2 instructions')" "the check finds it solvable"
expect_json "$d/built.json" "sorted((c['x'], c['z']) for c in s['cells'] if c['teleport'])" "[(-2, 3), (2, 1)]" "one teleporter pair"
expect_json "$d/built.json" "w('levelCreatorInputField')['text'], w('undoButton')['pressable'], w('redoButton')['pressable']" "('MIKA', True, False)" "author shown, undo offered"

# Play mode: tools away, start offered; the run clears the level, which is saved with its solution;
# a retry brings the back button again.
expect_json "$d/play.json" "s['editor']['edit_mode'], w('startButton')['pressable'], w('newCubeButton')" "(False, True, None)" "play mode"
expect_json "$d/cleared.json" "s['run']['outcome'], s['editor']['has_solution']" "('Cleared', True)" "cleared by its author"
expect_json "$d/cleared.json" "w('shareButton')['pressable'], w('levelTitleInputField')['pressable']" "(True, False)" "the author's clear offers sharing, the fields rest"

# The tile, and the level reopened on it in edit mode.
expect_json "$d/tiles.json" "s['page'], w('levelPanelsUI[0]/levelTitleText')['text']" "('CreatedLevels', 'MY PUZZLE')" "the tile of the level"
expect_json "$d/reopened.json" "$editor" "(True, 4, 1, 1, True)" "reopened in edit mode with its counters"
expect_json "$d/reopened.json" "len(s['cells']), s['editor']['has_solution']" "(7, True)" "its board and its solution"

# A change, its undo and its redo; an undo is a change too, so the solution goes.
expect_json "$d/changed.json" "s['editor']['cubes'], s['editor']['has_solution']" "(5, False)" "a platform added"
expect_json "$d/undone.json" "s['editor']['cubes'], w('redoButton')['pressable']" "(4, True)" "ctrl+z"
expect_json "$d/redone.json" "s['editor']['cubes'], w('redoButton')['pressable']" "(5, False)" "ctrl+shift+z"
expect_json "$d/undone2.json" "s['editor']['cubes'], len(s['cells'])" "(4, 7)" "the undo button"

# Renamed and saved; then deleted from its tile.
expect_json "$d/renamed.json" "w('levelPanelsUI[0]/levelTitleText')['text']" "ISLAND HOP" "renamed tile"
cli save dump "$DATA/PlayerData" >"$d/save.json"
title=$(python3 -c "import json,sys; print(json.load(open('$d/save.json'))['levelsCreated'][0])" | xargs -I{} "$VEXLO_BIN/vexlo-cli" decode {} | python3 -c 'import json,sys; l=json.load(sys.stdin); print(l["t"], l["a"], l["i"], len(l["cu"]))')
expect_eq "$title" "Island hop Mika 0 6" "saved with its new title, its author, no proven solution after the undo"

# The tile's delete button, after its confirmation.
game "at 5.6 tap-widget createButton
at 6.6 tap-widget myPuzzlesButton
at 12 tap-widget levelPanelsUI[0]/deleteButton
at 12.8 dump-state $d/confirm.json
at 13 tap-widget deletePuzzlePrompt/acceptImage
at 14.5 dump-state $d/deleted.json
at 14.6 tap-widget backButton
at 17 quit" --window 720x1280
expect_json "$d/confirm.json" "s['popup_visible'], w('levelPanelsUI[0]/levelTitleText')['text']" "(True, 'ISLAND HOP')" "asked before deleting"
expect_json "$d/deleted.json" "w('levelPanelsUI[0]/levelTitleText')" "None" "the tile is gone"
expect_eq "$(saved levelsCreated)" "[]" "deleted from the player data"
echo "editor window ok"
