#!/usr/bin/env bash
# Restoring the saved progress from its backup. Each try plays three runs on one data folder:
#   1. the factory: money M, quit (saved);
#   2. the factory again (entering it backs up the store, with M), money M+1, quit (saved);
#   then the store is deleted, truncated, or filled with random bytes, in turn;
#   3. the factory: the store must come back from the newest backup, with money M, and the log
#      must say so, naming that backup.
# Usage: tests/crash/restore_loop.sh [--tries N] [--exe PATH] [--keep]   (50 tries by default)
set -euo pipefail
cd "$(dirname "$0")/../.."

tries=50
exe=build/dev/app/honey-factory
keep=0
while [ $# -gt 0 ]; do
  case "$1" in
    --tries) tries="$2"; shift 2 ;;
    --exe) exe="$2"; shift 2 ;;
    --keep) keep=1; shift ;;
    *) echo "restore_loop.sh: unknown argument '$1'" >&2; exit 2 ;;
  esac
done
[ -x "$exe" ] || { echo "restore_loop.sh: no game at $exe (build it first)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/hf-restore-loop.XXXXXX")
[ "$keep" = 1 ] || trap 'rm -rf "$work"' EXIT

play() {  # play DATA_DIR SCRIPT_TEXT: one run of the factory; its log goes to $work/err
  printf '%b' "$2" > "$work/run.hfs"
  "$exe" --headless --scene Game --data-dir "$1" --script "$work/run.hfs" > "$work/out" 2> "$work/err"
}

damage() {  # damage KIND FILE
  local size
  size=$(stat -c %s "$2")
  case "$1" in
    deleted) rm -f "$2" ;;
    truncated) truncate -s $((RANDOM % (size / 2 + 1))) "$2" ;;
    random) head -c "$size" /dev/urandom > "$2" ;;
  esac
}

restored=0 failed=0
kinds=(deleted truncated random)
for try in $(seq 1 "$tries"); do
  data="$work/try-$try"
  mkdir -p "$data"
  money=$((1000 + try))
  kind=${kinds[$(((try - 1) % 3))]}
  if ! play "$data" "set GameController.Money $money\nframes 2\nquit\n" ||
     ! play "$data" "expect GameController.Money == $money\nset GameController.Money $((money + 1))\nframes 2\nquit\n"; then
    failed=$((failed + 1)); echo "try $try: the first runs failed: $(head -c 300 "$work/err")" >&2; continue
  fi
  damage "$kind" "$data/progress.db"
  if play "$data" "expect GameController.Money == $money\nquit\n" &&
     grep -q "restored from the backup $data/progress-backup-1.db" "$work/err"; then
    restored=$((restored + 1))
  else
    failed=$((failed + 1))
    echo "try $try ($kind): not restored: $(tr '\n' ' ' < "$work/out") $(head -c 400 "$work/err")" >&2
  fi
  [ "$keep" = 1 ] || rm -rf "$data"
done

echo "restore loop: $restored of $tries restored from the newest backup ($failed failed)"
[ "$failed" -eq 0 ]
