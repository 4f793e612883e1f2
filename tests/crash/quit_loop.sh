#!/usr/bin/env bash
# Quitting while the update check is in flight. Each round starts the game headless on the menu
# (whose update check starts at once) against a server on the loopback interface that never
# answers, answers a byte at a time, or speaks TLS, and quits it with SIGTERM at a random moment
# of its first 600 ms. Every round must end as a quit does (exit 143, or 0 when the script ran
# out first) within ten seconds, with no crash and nothing from the sanitizers. Built with the
# sanitizers, this
# catches a transfer's thread still inside libcurl or OpenSSL while the process exits.
# Usage: tests/crash/quit_loop.sh [--exe PATH] [--servers PATH] [--runs N] [--seconds S] [--keep]
# (as many rounds as fit in 50 seconds by default, at most --runs.)
set -euo pipefail
cd "$(dirname "$0")/../.."

exe=build/asan/app/honey-factory
servers=build/asan/tests/hf_loop_servers
runs=1000000
seconds=50
max_delay=0.6
keep=0
while [ $# -gt 0 ]; do
  case "$1" in
    --exe) exe="$2"; shift 2 ;;
    --servers) servers="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --keep) keep=1; shift ;;
    *) echo "quit_loop.sh: unknown argument '$1'" >&2; exit 2 ;;
  esac
done
[ -x "$exe" ] || { echo "quit_loop.sh: no game at $exe (build it first)" >&2; exit 2; }
[ -x "$servers" ] || { echo "quit_loop.sh: no servers at $servers (build it first)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/hf-quit-loop.XXXXXX")
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
  [ "$keep" = 1 ] || rm -rf "$work"
}
trap cleanup EXIT

: > "$work/servers.txt"
"$servers" > "$work/servers.txt" &
server_pid=$!
for _ in $(seq 1 100); do [ "$(wc -l < "$work/servers.txt")" -ge 4 ] && break; sleep 0.05; done
mapfile -t urls < <(awk '{ print $2 }' "$work/servers.txt")
[ "${#urls[@]}" -ge 4 ] || { echo "quit_loop.sh: the servers did not start" >&2; exit 1; }

# Frames enough to outlast any round; the quit comes from the signal.
printf 'frames 100000000\n' > "$work/menu.hfs"
echo '{}' > "$work/settings.json"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tests/support/lsan.supp}"

crashed=0 rounds=0 longest=0
start=$(date +%s)
while [ "$rounds" -lt "$runs" ] && [ $(( $(date +%s) - start )) -lt "$seconds" ]; do
  rounds=$((rounds + 1))
  url=${urls[$((RANDOM % ${#urls[@]}))]}
  "$exe" --headless --script "$work/menu.hfs" --data-dir "$work/data" --settings "$work/settings.json" \
    --set "jsonDataURL=$url" > /dev/null 2> "$work/run.err" &
  pid=$!
  sleep "$(awk -v m="$max_delay" -v s="$RANDOM$RANDOM" 'BEGIN { srand(s); printf "%.3f", rand() * m }')"
  kill -TERM "$pid" 2>/dev/null || true
  asked=$(date +%s%N)
  # A quit waits at most a second for a transfer; a run still there after ten has hung.
  hung=0
  for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then hung=1; kill -KILL "$pid" 2>/dev/null || true; fi
  set +e
  { wait "$pid"; } 2>/dev/null
  rc=$?
  set -e
  took=$(( ($(date +%s%N) - asked) / 1000000 ))
  [ "$took" -gt "$longest" ] && longest=$took
  if [ "$hung" = 1 ] || { [ "$rc" -ne 143 ] && [ "$rc" -ne 0 ]; } || grep -qE "Sanitizer|runtime error" "$work/run.err"; then
    crashed=$((crashed + 1))
    echo "round $rounds ($url): $([ "$hung" = 1 ] && echo "hung at quit, killed;") exit $rc: $(grep -m3 -E "ERROR|SUMMARY|runtime error|#[0-3] " "$work/run.err" | head -c 600)" >&2
    cp "$work/run.err" "$work/crash-$rounds.err"
  fi
done

echo "quit loop: $rounds quits during update checks, $crashed crashed; the longest quit took $longest ms"
[ "$rounds" -gt 0 ] && [ "$crashed" -eq 0 ]
