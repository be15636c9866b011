#!/usr/bin/env bash
# The community server killed in the middle of a game: the game plays on, the played mark of the
# puzzle started meanwhile is queued, and once the server is back the queue is sent without a new
# sign-in. The game runs on real time here, so that the server's absence lasts as long for the
# game as for the test.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_lib.sh"
source "$(dirname "$0")/cloud_game_lib.sh"

d="$E2E_TMP"
read -r _ HASH _ _ < <(cli levels featured | sed -n 2p)
returning_player
start_cloud

# wait_for FILE: waits until the game has written FILE.
wait_for() {
  for _ in $(seq 600); do
    [ -s "$1" ] && return 0
    sleep 0.05
  done
  fail "the game never wrote $1"
}

printf '%s\n' "at 5.6 tap-widget playButton
at 6.6 tap-widget featuredPuzzlesButton
at 7.4 text Cy
at 7.5 tap-widget signInButton
at 14 dump-state $d/online.json
at 14.5 tap-widget levelPanelsUI[1]
at 21 tap-widget startButton
at 22 dump-state $d/down.json
at 40 dump-state $d/back.json
at 40.1 quit" >"$d/script.txt"
"$VEXLO_BIN/vexlo" --data-dir "$DATA" --window 720x1280 --script "$d/script.txt" \
  --cloud "$CLOUD_URL" >"$d/game.out" 2>&1 &
game_pid=$!

wait_for "$d/online.json"
expect_json "$d/online.json" "s['cloud']['ready'], s['cloud']['signed_in']" "(True, True)" "signed in"
uid=$(json "$d/online.json" "s['cloud']['uid']")
stop_cloud KILL
wait_for "$d/down.json"
expect_json "$d/down.json" "s['scene'], s['level_hash'], s['cloud']" \
  "(2, $HASH, {'ready': False, 'signed_in': False, 'uid': None, 'queued': 1})" "the mark queued while the server is gone"
start_cloud
wait "$game_pid" || fail "the game did not end well: $(cat "$d/game.out")"
expect_json "$d/back.json" "s['cloud']" \
  "{'ready': True, 'signed_in': True, 'uid': '$uid', 'queued': 0}" "the queue sent once the server is back"
expect_eq "$(cloud_operator get "U/$uid/CP/$HASH/P")" "1" "the queued mark on the server"
