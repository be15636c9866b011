#!/usr/bin/env bash
# Level 1 started with nothing placed: the tobble hops off the board into the water, the failure
# text lands and only retry reacts; retry puts the board back and the level is played again.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_lib.sh"

game "at 5.5 tap-widget startButton
at 5.9 dump-state $E2E_TMP/running.json
at 7.2 dump-state $E2E_TMP/failed.json
at 7.3 tap-widget retryButton
at 8.1 dump-state $E2E_TMP/retried.json
at 8.2 key Space
at 8.5 dump-state $E2E_TMP/again.json
at 8.5 quit"

expect_json "$E2E_TMP/running.json" "s['run']['phase'], w('retryButton') is not None, w('backButton')" "('Hopping', True, None)" "running: retry shown, back slid away"
expect_json "$E2E_TMP/failed.json" "s['run']['outcome'], s['run']['landings']" "('InWater', 3)" "into the water after two platforms"
expect_json "$E2E_TMP/failed.json" "w('levelFailedText')['text']" "IN THE WATER!" "failure text"
expect_json "$E2E_TMP/failed.json" "w('retryButton')['pressable'], w('startButton')" "(True, None)" "only retry"
expect_json "$E2E_TMP/failed.json" "[c['stepped'] for c in s['cells']]" "[False, True, False, True, False]" "the platforms visited"
expect_json "$E2E_TMP/retried.json" "s['run']['outcome'], s['run']['landings'], w('levelFailedText')" "('None', 0, None)" "board back, text gone"
expect_json "$E2E_TMP/retried.json" "[c['stepped'] for c in s['cells']], w('startButton')['pressable']" "([False, False, False, False, False], True)" "marks cleared, start back"
expect_json "$E2E_TMP/again.json" "s['run']['phase']" "Hopping" "Space starts the run"
