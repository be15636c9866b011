# Helpers for the end-to-end scripts: each tests/e2e/*_test.sh sources this file, runs the real
# binaries from $VEXLO_BIN and fails on the first broken expectation.
set -euo pipefail

: "${VEXLO_BIN:?VEXLO_BIN must name the folder of the built binaries}"
: "${VEXLO_SOURCE:?VEXLO_SOURCE must name the source tree}"

E2E_TMP=$(mktemp -d)
trap 'rm -rf "$E2E_TMP"' EXIT

# A run without --data-dir must not reach the user's own data folder, nor anything else outside the
# test's folder (software OpenGL keeps a shader cache in the home folder).
unset VEXLO_DATA_DIR
export XDG_DATA_HOME="$E2E_TMP/xdg-data"
export MESA_SHADER_CACHE_DISABLE=true

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# expect_eq ACTUAL EXPECTED MESSAGE
expect_eq() {
  [ "$1" == "$2" ] || fail "$3: expected [$2], got [$1]"
}

# expect_contains HAYSTACK NEEDLE MESSAGE
expect_contains() {
  [[ "$1" == *"$2"* ]] || fail "$3: [$2] not found in [$1]"
}

# expect_exit CODE COMMAND...: runs COMMAND and checks its exit code (stdout and stderr are kept
# in $E2E_TMP/out and $E2E_TMP/err).
expect_exit() {
  local expected=$1
  shift
  local code=0
  "$@" >"$E2E_TMP/out" 2>"$E2E_TMP/err" || code=$?
  [ "$code" -eq "$expected" ] || fail "$* exited $code, expected $expected; stderr: $(cat "$E2E_TMP/err")"
}

cli() {
  "$VEXLO_BIN/vexlo-cli" "$@"
}
