#!/usr/bin/env bash
# A push message sent by the server's operator while the game runs shows as the in-game banner
# with its title and body; there is no notification service under the tests, and the game does
# not mind. The game runs on real time, so that the message arrives while the script waits.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_lib.sh"
source "$(dirname "$0")/cloud_game_lib.sh"

d="$E2E_TMP"
returning_player
start_cloud
unset DBUS_SESSION_BUS_ADDRESS

printf '%s\n' "at 4 dump-state $d/ready.json
at 9 dump-state $d/banner.json
at 9 screenshot $d/banner.png
at 9.1 quit" >"$d/script.txt"
"$VEXLO_BIN/vexlo" --data-dir "$DATA" --window 720x1280 --script "$d/script.txt" \
  --cloud "$CLOUD_URL" >"$d/game.out" 2>&1 &
game_pid=$!
for _ in $(seq 600); do
  [ -s "$d/ready.json" ] && break
  sleep 0.05
done
[ -s "$d/ready.json" ] || fail "the game never became ready"
expect_json "$d/ready.json" "s['cloud']['ready']" "True" "the services started"
expect_eq "$(cloud_operator notify --title 'New puzzles' --body 'Six more puzzles by the community')" "sent" "the operator's message"
wait "$game_pid" || fail "the game did not end well: $(cat "$d/game.out")"
expect_json "$d/banner.json" "w('messageTitleText')['text'], w('messageBodyText')['text']" \
  "('New puzzles', 'Six more puzzles by the community')" "the banner shows the message"
[ -s "$d/banner.png" ] || fail "screenshot of the banner"
