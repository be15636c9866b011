#!/usr/bin/env bash
# vexlo-cloud with curl as the client: sign-in, marks and statistics, limits, watches, push
# messages, the operator's commands, a clean stop, a restart on the same data and HTTPS.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cloud_lib.sh"

DATA="$E2E_TMP/cloud"
SECRET="secret_0123456789-abcdefghijklmnop"
start_cloud "$DATA"
expect_eq "$(curl -sS "$CLOUD_URL/health")" "ok" "health"

read -r uid token <<<"$(sign_in "device-0123456789" "$SECRET" "Ann")"
[[ "$uid" =~ ^[A-Za-z0-9]{20,28}$ ]] || fail "uid [$uid]"
read -r uid_again _ <<<"$(sign_in "device-0123456789" "$SECRET" "Annie")"
expect_eq "$uid_again" "$uid" "the same device signs in as the same user"
expect_eq "$(status POST "$CLOUD_URL/auth/device" -d '{"device":"device-0123456789","secret":"secret_other_0123456789abcdefghij","name":"A"}')" \
  "401" "another secret"
read -r other other_token <<<"$(sign_in "device-abcdefghijkl" "$SECRET" "Bob")"
auth=(-H "Authorization: Bearer $token")

# marks and the statistics they move
expect_eq "$(curl -sS -X PUT "${auth[@]}" "$CLOUD_URL/db/U/$uid/CP/-9/P.json" -d 1)" "1" "played"
expect_eq "$(curl -sS -X PUT -H "Authorization: Bearer $other_token" "$CLOUD_URL/db/U/$other/CP/-9/S.json" -d 1)" "1" "solved"
expect_eq "$(curl -sS -X PUT "${auth[@]}" "$CLOUD_URL/db/U/$uid/CP/-9/R.json" -d 5)" "5" "rating"
expect_eq "$(curl -sS "$CLOUD_URL/db/CP/-9.json")" '{"RS":5.0,"SR":0.5}' "statistics"
expect_eq "$(curl -sS "$CLOUD_URL/db/CP.json?orderBy=SR&limitToLast=120")" '[{"key":"-9","value":{"RS":5.0,"SR":0.5}}]' "ordered read"
expect_eq "$(status GET "$CLOUD_URL/db/U/$uid.json")" "401" "own node without a token"
expect_eq "$(status GET "$CLOUD_URL/db/U/$uid.json" -H "Authorization: Bearer $other_token")" "403" "someone else's node"
expect_eq "$(status PUT "$CLOUD_URL/db/U/$uid/CP/-9/R.json" "${auth[@]}" -d 6)" "403" "rating 6"
expect_eq "$(status PUT "$CLOUD_URL/db/CP/-9/SR.json" "${auth[@]}" -d 1)" "403" "statistics are the server's"
expect_eq "$(status PUT "$CLOUD_URL/db/U/$uid/CP/-9/S.json" -d 1)" "401" "a write without a token"
expect_eq "$(status GET "$CLOUD_URL/db/a.b.json")" "400" "a key with a dot"
expect_eq "$(status GET "$CLOUD_URL/nowhere")" "404" "no such route"
expect_eq "$(status PATCH "$CLOUD_URL/db/CP.json" -d '{}')" "405" "patch"
expect_contains "$(curl -sS "$CLOUD_URL/db/a.b.json")" '{"error":' "errors are JSON"

# a body over 64 KiB is refused from its header
head -c 70000 /dev/zero | tr '\0' 'a' | sed 's/^/"/; s/$/"/' >"$E2E_TMP/big.json"
expect_eq "$(status PUT "$CLOUD_URL/db/U/$uid/CP/-9/H.json" "${auth[@]}" --data-binary @"$E2E_TMP/big.json")" "413" "body over 64 KiB"

# a watch sees its first value and then the change of the statistics
curl -sS -N -H "Accept: text/event-stream" "$CLOUD_URL/db/CP/-9.json" >"$E2E_TMP/watch" &
watch_pid=$!
wait_for_text "$E2E_TMP/watch" 'data: {"data":{"RS":5.0,"SR":0.5},"path":"/"}'
curl -sS -X PUT "${auth[@]}" "$CLOUD_URL/db/U/$uid/CP/-9/S.json" -d 1 >/dev/null
wait_for_text "$E2E_TMP/watch" 'data: {"data":1.0,"path":"/SR"}'
kill "$watch_pid"
wait "$watch_pid" 2>/dev/null || true

# push messages from the operator's command, through the database, to a running server's clients
curl -sS -N -H "Accept: text/event-stream" "$CLOUD_URL/messages" >"$E2E_TMP/messages" &
messages_pid=$!
sleep 0.3
expect_exit 0 cloud notify --data-dir "$DATA" --title "New puzzles" --body "Ten more today"
wait_for_text "$E2E_TMP/messages" 'event: message'
wait_for_text "$E2E_TMP/messages" 'data: {"body":"Ten more today","title":"New puzzles"}'
kill "$messages_pid"
wait "$messages_pid" 2>/dev/null || true

# a level sent to the developer, and the operator's list with the solver's verdict
expect_exit 0 "$VEXLO_BIN/vexlo-cli" encode <"$VEXLO_SOURCE/tests/fixtures/level1.json"
level=$(cat "$E2E_TMP/out")
expect_exit 0 "$VEXLO_BIN/vexlo-cli" hash "$level"
hash=$(cat "$E2E_TMP/out")
answer=$(curl -sS -X POST "${auth[@]}" "$CLOUD_URL/db/NEW/$uid.json" -d "\"$level\"")
key=$(json_field "$answer" name)
[[ "$key" =~ ^[-0-9A-Za-z_]{20}$ ]] || fail "generated key [$key]"
expect_eq "$(status POST "$CLOUD_URL/db/NEW/$uid.json" "${auth[@]}" -d '"not a level"')" "403" "not a level string"
expect_eq "$(status GET "$CLOUD_URL/db/NEW.json" "${auth[@]}")" "403" "NEW is not read"
expect_exit 0 cloud submissions --data-dir "$DATA"
expect_contains "$(cat "$E2E_TMP/out")" "$uid	$key	$(date -u +%Y-%m-%d)" "submission line"
expect_contains "$(cat "$E2E_TMP/out")" "	$hash	solvable with 1 instructions" "submission verdict"
expect_exit 0 cloud get CP/-9 --data-dir "$DATA"
expect_eq "$(cat "$E2E_TMP/out")" '{"RS":5.0,"SR":1.0}' "operator get"
expect_exit 2 cloud get "a.b" --data-dir "$DATA"
expect_exit 2 cloud serve --bogus 1
expect_exit 2 cloud notify --title only --data-dir "$DATA"

# SIGTERM ends the open watches too, and the server exits 0
curl -sS -N -H "Accept: text/event-stream" "$CLOUD_URL/db/CP.json" >"$E2E_TMP/last-watch" &
last_watch=$!
wait_for_text "$E2E_TMP/last-watch" 'event: put'
stop_cloud
for _ in $(seq 1 60); do
  kill -0 "$last_watch" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$last_watch" 2>/dev/null && fail "a watch stayed open after the server stopped"
wait "$last_watch" || true

# the log names requests and users, never tokens or secrets
expect_contains "$(cat "$CLOUD_LOG")" "PUT /db/U/$uid/CP/-9/P.json 200" "request log line"
grep -qF "$token" "$CLOUD_LOG" && fail "a token reached the log"
grep -qF "$SECRET" "$CLOUD_LOG" && fail "a secret reached the log"
expect_eq "$(stat -c %a "$DATA/vexlo-cloud.token.key")" "600" "token key mode"

# a restart on the same data keeps the key: tokens made before stay good
start_cloud "$DATA"
expect_eq "$(curl -sS "${auth[@]}" "$CLOUD_URL/db/U/$uid/CP/-9/R.json")" "5" "token after a restart"
stop_cloud

# HTTPS with a self-signed pair
openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "/CN=localhost" \
  -addext "subjectAltName=IP:127.0.0.1" -keyout "$E2E_TMP/key.pem" -out "$E2E_TMP/cert.pem" 2>/dev/null
start_cloud "$DATA" --tls-cert "$E2E_TMP/cert.pem" --tls-key "$E2E_TMP/key.pem"
expect_contains "$CLOUD_URL" "https://" "https address"
expect_eq "$(curl -sS --cacert "$E2E_TMP/cert.pem" "$CLOUD_URL/health")" "ok" "health over HTTPS"
expect_eq "$(curl -sS --cacert "$E2E_TMP/cert.pem" "$CLOUD_URL/db/CP/-9/SR.json")" "1.0" "read over HTTPS"
curl -sS -m 3 "http://127.0.0.1:$CLOUD_PORT/health" >/dev/null 2>&1 && fail "plain HTTP on the HTTPS port"
stop_cloud
expect_exit 1 cloud serve --listen 127.0.0.1:0 --data-dir "$DATA" --tls-cert "$E2E_TMP/missing.pem" --tls-key "$E2E_TMP/key.pem"
echo "cloud protocol: ok"
