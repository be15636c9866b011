#!/usr/bin/env bash
# A short wrk run against vexlo-cloud on the loopback: ordered reads of the community puzzles and
# watches open beside them; every answer must be a 200 and the server must stay up.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cloud_lib.sh"
command -v wrk >/dev/null || fail "wrk is not installed (scripts/lib/setup.sh installs it)"

DATA="$E2E_TMP/cloud"
start_cloud "$DATA"
read -r uid token <<<"$(sign_in "load-device-0123456789" "load-secret-0123456789abcdefghijklm" "Load")"
for puzzle in $(seq -10 9); do
  curl -sS --fail -X PUT -H "Authorization: Bearer $token" "$CLOUD_URL/db/U/$uid/CP/$puzzle/R.json" \
    -d $(( (puzzle + 10) % 5 + 1 )) >/dev/null
  sleep 0.05
done
for i in $(seq 1 20); do
  curl -sS -N -m 10 -H "Accept: text/event-stream" "$CLOUD_URL/db/CP.json" >/dev/null 2>&1 &
done

wrk -t 2 -c 16 -d 2s --timeout 5s "$CLOUD_URL/db/CP.json?orderBy=RS&limitToLast=120" >"$E2E_TMP/wrk" 2>&1 ||
  fail "wrk failed: $(cat "$E2E_TMP/wrk")"
cat "$E2E_TMP/wrk"
grep -q "Non-2xx" "$E2E_TMP/wrk" && fail "answers other than 200 under load"
grep -q "Socket errors" "$E2E_TMP/wrk" && fail "socket errors under load"
requests=$(grep -o '^ *[0-9]* requests in' "$E2E_TMP/wrk" | grep -o '[0-9]*' | head -1)
[ "${requests:-0}" -gt 0 ] || fail "wrk made no request"
expect_eq "$(curl -sS "$CLOUD_URL/health")" "ok" "health after the load"
stop_cloud
