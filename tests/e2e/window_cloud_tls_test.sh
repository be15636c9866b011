#!/usr/bin/env bash
# The game on an HTTPS community server with a self-signed certificate: without --cloud-ca the
# certificate is refused and the game stays offline; with it the game reaches the server and
# signs in.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/window_lib.sh"
source "$(dirname "$0")/cloud_game_lib.sh"

d="$E2E_TMP"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=127.0.0.1" \
  -addext "subjectAltName=IP:127.0.0.1" -keyout "$d/key.pem" -out "$d/cert.pem" 2>/dev/null \
  || fail "openssl could not make a certificate"
CLOUD_HEALTH_URL="https://127.0.0.1:$CLOUD_PORT"
start_cloud --tls-cert "$d/cert.pem" --tls-key "$d/key.pem"
returning_player

GAME_CLOUD_URL="https://127.0.0.1:$CLOUD_PORT"
cloud_game "$DATA" "at 4 dump-state $d/untrusted.json
at 4.1 quit"
expect_json "$d/untrusted.json" "s['cloud']['ready']" "False" "a certificate nobody vouches for is refused"
expect_contains "$(cat "$DATA/developer.log")" "Could not resolve all cloud dependencies" "the refusal logged"

GAME_CLOUD_OPTIONS="--cloud-ca $d/cert.pem"
cloud_game "$DATA" "at 5.6 tap-widget playButton
at 6.6 tap-widget featuredPuzzlesButton
at 7.4 text Dee
at 7.5 tap-widget signInButton
at 9 dump-state $d/trusted.json
at 9.1 quit"
expect_json "$d/trusted.json" "s['cloud']['ready'], s['cloud']['signed_in']" "(True, True)" "trusted through --cloud-ca"
