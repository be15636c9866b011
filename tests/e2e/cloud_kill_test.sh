#!/usr/bin/env bash
# kill -9 of vexlo-cloud in the middle of a write load, then a restart on the same data: every
# write answered 200 is there, and every puzzle's statistics agree with the users' marks.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/cloud_lib.sh"

DATA="$E2E_TMP/cloud"
start_cloud "$DATA"
users="$E2E_TMP/users"
for k in $(seq 1 8); do
  sign_in "kill-device-0000000$k" "kill-secret-0123456789abcdefghijklmn" "Writer $k" >>"$users"
done

# Eight writers, one per user, each writing its own marks on forty shared puzzles; every 200 is
# written down. The server is killed while they write.
python3 - "$CLOUD_URL" "$users" "$E2E_TMP/acked" <<'PY' &
import http.client, sys, threading, time, urllib.parse
url = urllib.parse.urlparse(sys.argv[1])
users = [line.split() for line in open(sys.argv[2])]
acked = open(sys.argv[3], "w")
lock = threading.Lock()
def writer(k, uid, token):
    for i in range(240):
        puzzle = (i // 3) % 40 - 20
        mark = "PSR"[i % 3]
        value = str(k % 5 + 1) if mark == "R" else "1"
        if mark == "S" and (i + k) % 2:
            continue  # half the players do not solve
        path = f"/db/U/{uid}/CP/{puzzle}/{mark}.json"
        try:
            connection = http.client.HTTPConnection(url.hostname, url.port, timeout=5)
            connection.request("PUT", path, value, {"Authorization": "Bearer " + token})
            status = connection.getresponse().status
            connection.close()
        except OSError:
            return  # the server is gone
        if status == 200:
            with lock:
                acked.write(f"{uid} {puzzle} {mark} {value}\n")
                acked.flush()
        time.sleep(0.04)  # stay under the rate limit
threads = [threading.Thread(target=writer, args=(k, uid, token)) for k, (uid, token) in enumerate(users)]
for t in threads: t.start()
for t in threads: t.join()
PY
load_pid=$!
for _ in $(seq 1 300); do
  [ "$(wc -l <"$E2E_TMP/acked" 2>/dev/null || echo 0)" -ge 40 ] && break
  sleep 0.05
done
kill -9 "$CLOUD_PID"
wait "$CLOUD_PID" 2>/dev/null || true
CLOUD_PID=""
wait "$load_pid"
acked_count=$(wc -l <"$E2E_TMP/acked")
[ "$acked_count" -ge 40 ] || fail "only $acked_count writes answered before the kill"

start_cloud "$DATA"
curl -sS --fail "$CLOUD_URL/db/CP.json" >"$E2E_TMP/cp.json"
while read -r uid token; do
  curl -sS --fail -H "Authorization: Bearer $token" "$CLOUD_URL/db/U/$uid.json" >"$E2E_TMP/user-$uid.json"
done <"$users"
python3 - "$E2E_TMP" "$users" <<'PY' || fail "the data after the restart disagrees (above)"
import json, sys
folder = sys.argv[1]
uids = [line.split()[0] for line in open(sys.argv[2])]
marks = {uid: (json.load(open(f"{folder}/user-{uid}.json")) or {}).get("CP", {}) for uid in uids}
problems = []
for line in open(f"{folder}/acked"):
    uid, puzzle, mark, value = line.split()
    stored = marks[uid].get(puzzle, {}).get(mark)
    if stored != int(value):
        problems.append(f"acknowledged {uid} {puzzle} {mark}={value} reads {stored}")
cp = json.load(open(f"{folder}/cp.json")) or {}
puzzles = {p for user in marks.values() for p, m in user.items() if set(m) & {"P", "S", "R"}}
for puzzle in puzzles | set(cp):
    players = [m.get(puzzle, {}) for m in marks.values()]
    played = sum(1 for m in players if "P" in m or "S" in m)
    solved = sum(1 for m in players if "S" in m)
    ratings = [m["R"] for m in players if "R" in m]
    stats = cp.get(puzzle, {})
    want_sr = solved / played if played else None
    want_rs = sum(ratings) / len(ratings) if ratings else None
    for name, want in (("SR", want_sr), ("RS", want_rs)):
        got = stats.get(name)
        if (want is None) != (got is None) or (want is not None and abs(got - want) > 1e-9):
            problems.append(f"CP/{puzzle}/{name} is {got}, the marks give {want}")
print("\n".join(problems[:20]))
sys.exit(1 if problems else 0)
PY
stop_cloud
echo "cloud kill: $acked_count acknowledged writes survived, statistics agree"
