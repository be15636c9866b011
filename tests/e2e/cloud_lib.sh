# Helpers for the vexlo-cloud end-to-end scripts (sourced after lib.sh): a server on a free
# loopback port with its own data folder, and JSON fields read with python3.

CLOUD_PID=""
CLOUD_STARTS=0
# A failed check must not leave a server running (it would also hold the test's output open).
trap '[ -n "$CLOUD_PID" ] && kill -9 "$CLOUD_PID" 2>/dev/null; rm -rf "$E2E_TMP"' EXIT

# start_cloud DATA_DIR [SERVE OPTIONS...]: starts the server, waits until it listens and sets
# CLOUD_PID, CLOUD_PORT, CLOUD_URL and CLOUD_LOG.
start_cloud() {
  local data=$1
  shift
  mkdir -p "$data"
  CLOUD_STARTS=$((CLOUD_STARTS + 1))
  CLOUD_LOG="$E2E_TMP/server-$CLOUD_STARTS.log"
  "$VEXLO_BIN/vexlo-cloud" serve --listen 127.0.0.1:0 --data-dir "$data" "$@" 2>"$CLOUD_LOG" &
  CLOUD_PID=$!
  local line=""
  for _ in $(seq 1 200); do
    line=$(grep -m1 'listening on' "$CLOUD_LOG" 2>/dev/null || true)
    [ -n "$line" ] && break
    kill -0 "$CLOUD_PID" 2>/dev/null || fail "vexlo-cloud did not start: $(cat "$CLOUD_LOG")"
    sleep 0.05
  done
  [ -n "$line" ] || fail "vexlo-cloud did not listen: $(cat "$CLOUD_LOG")"
  CLOUD_URL=${line##*listening on }
  CLOUD_PORT=${CLOUD_URL##*:}
}

# stop_cloud: SIGTERM, and the server must exit 0.
stop_cloud() {
  kill -TERM "$CLOUD_PID"
  local code=0
  wait "$CLOUD_PID" || code=$?
  CLOUD_PID=""
  [ "$code" -eq 0 ] || fail "vexlo-cloud exited $code after SIGTERM: $(tail -5 "$CLOUD_LOG")"
}

# json_field JSON KEY: prints the value of a top-level key.
json_field() {
  python3 -c 'import json, sys; v = json.loads(sys.argv[1])[sys.argv[2]]; print(v if isinstance(v, str) else json.dumps(v))' "$1" "$2"
}

# sign_in DEVICE SECRET NAME: prints "UID TOKEN".
sign_in() {
  local answer
  answer=$(curl -sS --fail -X POST "$CLOUD_URL/auth/device" \
    -d "{\"device\":\"$1\",\"secret\":\"$2\",\"name\":\"$3\"}")
  echo "$(json_field "$answer" uid) $(json_field "$answer" token)"
}

# status METHOD URL [CURL OPTIONS...]: prints the HTTP status only.
status() {
  local method=$1 url=$2
  shift 2
  curl -sS -o /dev/null -w '%{http_code}' -X "$method" "$url" "$@"
}

cloud() {
  "$VEXLO_BIN/vexlo-cloud" "$@"
}

# wait_for_text FILE TEXT: waits up to 5 s for TEXT to appear in FILE.
wait_for_text() {
  for _ in $(seq 1 100); do
    grep -qF -- "$2" "$1" 2>/dev/null && return 0
    sleep 0.05
  done
  fail "[$2] did not arrive in $1: $(cat "$1" 2>/dev/null)"
}
