# Helpers for the runs of the game against a real community server: each test sources this after
# window_lib.sh. The server listens on a free loopback port with its SQLite database and key in
# the test's folder, and is stopped when the test ends.
CLOUD_DIR="$E2E_TMP/cloud"
CLOUD_PID=""
trap 'stop_cloud; rm -rf "$E2E_TMP"' EXIT

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
CLOUD_PORT=$(free_port)
CLOUD_URL="http://127.0.0.1:$CLOUD_PORT"

# start_cloud [OPTIONS...]: starts the server (again on the same port and database) and waits
# until it answers its health check.
start_cloud() {
  mkdir -p "$CLOUD_DIR"
  "$VEXLO_BIN/vexlo-cloud" serve --listen "127.0.0.1:$CLOUD_PORT" --data-dir "$CLOUD_DIR" \
    --db "sqlite:$CLOUD_DIR/cloud.db" "$@" >>"$E2E_TMP/cloud.log" 2>&1 &
  CLOUD_PID=$!
  for _ in $(seq 100); do
    if curl -fsk "${CLOUD_HEALTH_URL:-$CLOUD_URL}/health" >/dev/null 2>&1; then return 0; fi
    kill -0 "$CLOUD_PID" 2>/dev/null || fail "vexlo-cloud did not start: $(cat "$E2E_TMP/cloud.log")"
    sleep 0.1
  done
  fail "vexlo-cloud did not answer its health check"
}

# stop_cloud [SIGNAL]: stops the server started last (SIGTERM unless told).
stop_cloud() {
  if [ -n "$CLOUD_PID" ]; then
    kill "-${1:-TERM}" "$CLOUD_PID" 2>/dev/null || true
    wait "$CLOUD_PID" 2>/dev/null || true
    CLOUD_PID=""
  fi
}

# cloud_read PATH: the value at PATH as the protocol answers it to anyone (curl, no token).
cloud_read() {
  curl -fsS "$CLOUD_URL/db/$1.json"
}

# cloud_operator COMMAND...: the server's operator commands on the test's database.
cloud_operator() {
  "$VEXLO_BIN/vexlo-cloud" "$@" --data-dir "$CLOUD_DIR" --db "sqlite:$CLOUD_DIR/cloud.db"
}

# cloud_game DATA_FOLDER SCRIPT: runs the game on the community server in a 720x1280 window.
cloud_game() {
  local data=$1 script="$E2E_TMP/script.txt"
  printf '%s\n' "$2" >"$script"
  expect_exit 0 "$VEXLO_BIN/vexlo" --data-dir "$data" --fixed-dt --window 720x1280 \
    --script "$script" --cloud "${GAME_CLOUD_URL:-$CLOUD_URL}" ${GAME_CLOUD_OPTIONS:-}
}

# solution_lines LEVEL_STRING START_TIME: the script lines that place the level's own solution by
# taps on its cells and the picker from START_TIME on, then press start.
# solution_end LEVEL_STRING START_TIME: the time at which that run has ended with the level cleared.
solution_lines() { solution_plan lines "$@"; }
solution_end() { solution_plan end "$@"; }
solution_plan() {
  local mode=$1 level=$2 start=$3
  local solution seconds
  solution=$(cli solve "$level" | awk '$1 == "solution:" { print $2 }')
  [ -n "$solution" ] || fail "no solution found for the level"
  seconds=$(cli run "$level" --solution "$solution" | tail -n 1 | awk '$2 == "cleared" { print $3 }')
  [ -n "$seconds" ] || fail "the level is not cleared by its solution"
  python3 -c '
import sys
mode, solution, start, seconds = sys.argv[1], sys.argv[2], float(sys.argv[3]), float(sys.argv[4])
buttons = {1: "upButton", 2: "downButton", 3: "rightButton", 4: "leftButton", 5: "jumpButton",
           6: "rewindButton"}
t = start
lines = []
for entry in solution.split(";"):
    x, z, i = (int(v) for v in entry.split(","))
    lines.append("at %.2f tap-cell %d %d" % (t, x, z))
    lines.append("at %.2f tap-widget %s" % (t + 0.35, buttons[i]))
    t += 0.7
lines.append("at %.2f tap-widget startButton" % t)
print("\n".join(lines) if mode == "lines" else "%.2f" % (t + seconds + 1.5))' "$mode" "$solution" "$start" "$seconds"
}
