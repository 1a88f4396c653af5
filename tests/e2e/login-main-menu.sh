#!/usr/bin/env bash
# The application end to end against the demo institution: a first start that logs in (a wrong
# password first), filters the lessons and quits through the exit question, then a second start
# whose login fields "remember me" filled.
# Usage: login-main-menu.sh QUEMBRY DEMO_SERVICE DEMO_DATA WORK_DIR
set -euo pipefail
app=$1 demo=$2 data=$3 work=$4
here=$(cd "$(dirname "$0")" && pwd)
password='Quembry2026!'

rm -rf "$work"
mkdir -p "$work"
"$demo" --port 0 --data "$data" >"$work/demo.out" 2>"$work/demo.log" &
demo_pid=$!
trap 'kill "$demo_pid" 2>/dev/null || true; wait "$demo_pid" 2>/dev/null || true' EXIT
port=
for _ in $(seq 100); do
  port=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$work/demo.out")
  [ -n "$port" ] && break
  kill -0 "$demo_pid" 2>/dev/null || { echo "the demo service did not start:"; cat "$work/demo.log"; exit 1; }
  sleep 0.1
done
[ -n "$port" ] || { echo "the demo service printed no port"; exit 1; }
url="http://127.0.0.1:$port/"

run() {
  local name=$1
  if ! "$app" --headless --script "$here/$name.json" --screenshot-dir "$work/shots" --data-dir "$work/data" \
      --domain "$url" --template-service "$url" --log 2>"$work/$name.log"; then
    echo "the $name script failed:"
    tail -n 20 "$work/$name.log"
    exit 1
  fi
}
run first-run
run second-run

# The password reaches neither the settings file nor a log line.
for file in "$work/data/prefs.json" "$work/first-run.log" "$work/second-run.log"; do
  if grep -qF "$password" "$file"; then
    echo "the password is written in $file"
    exit 1
  fi
done
grep -qF USER_DATA_KEY "$work/data/prefs.json" || { echo "no stored session in prefs.json"; exit 1; }
echo "end-to-end run passed; screenshots in $work/shots"
