#!/usr/bin/env bash
# Crash safety of the saved progress. Each round runs the game headless in the factory, writing
# all 49 saved keys every frame (one value per round and frame), kills it with SIGKILL at a
# random moment, then starts the game again on the same data folder and checks the store:
#   corrupt      the second run could not read the store (it kept it aside, or failed)
#   mixed        the keys hold values of two different saves
#   lost         the store holds an older save than the last one the killed run had committed
#   failed start the killed run ended on its own with an error, or the second run failed
# Usage: tests/crash/kill_loop.sh [--runs N] [--exe PATH] [--max-delay SECONDS] [--keep]
# (100 rounds by default; CI runs that; `--runs 1000` is the long run.)
set -euo pipefail
cd "$(dirname "$0")/../.."

runs=100
exe=build/dev/app/honey-factory
max_delay=1.2
keep=0
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --exe) exe="$2"; shift 2 ;;
    --max-delay) max_delay="$2"; shift 2 ;;
    --keep) keep=1; shift ;;
    *) echo "kill_loop.sh: unknown argument '$1'" >&2; exit 2 ;;
  esac
done
[ -x "$exe" ] || { echo "kill_loop.sh: no game at $exe (build it first)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/hf-kill-loop.XXXXXX")
[ "$keep" = 1 ] || trap 'rm -rf "$work"' EXIT
data="$work/data"
mkdir -p "$data"

# The saved keys; the three experience keys hold floats.
int_keys="CheckReview BeeSpeed BeeDelivery Wallpaper WallpaperSky Wallpaperbuy2 Wallpaperbuy3
  LevelBelt LevelPump LevelGear LevelTank HoneyTank TotolScore ProductUsed ProductPrice Level BeeLevel
  ProductLevel ResearchSpeed MachineSpeed Honey HoneyTotol EaringMoney Money StaffResearchSlot1
  StaffResearchSlot2 StaffResearchSlot3 StaffHire1 StaffHire2 StaffHire3 StaffHire4 StaffHire5
  StaffHire6 StaffNumber getLv10 getLv20 getLv30 getLv40 getLv50 getLv60 getLv70 getLv80 getLv90
  getLv99 Howtoplay DevilModeOffer"
float_keys="targetExp currentExp showExp"
frames_per_run=4000

# Round r, frame f: every integer key holds r*65536+f, every float (r%128)*65536+f, exact
# in a float. After each frame (whose end commits) the run prints the value it committed.
write_round_script() {
  awk -v r="$1" -v frames="$frames_per_run" -v ints="$int_keys" -v floats="$float_keys" 'BEGIN {
    ni = split(ints, I, /[ \n]+/); nf = split(floats, F, /[ \n]+/)
    for (f = 1; f <= frames; f++) {
      for (k = 1; k <= ni; k++) if (I[k] != "") printf "set-pref %s int %d\n", I[k], r * 65536 + f
      for (k = 1; k <= nf; k++) if (F[k] != "") printf "set-pref %s float %d\n", F[k], (r % 128) * 65536 + f
      print "frames 1"
      print "pref Money"
    }
  }' > "$work/round.hfs"
}

check_script="$work/check.hfs"
for k in $int_keys $float_keys; do echo "pref $k"; done > "$check_script"

corrupt=0 mixed=0 lost=0 failed=0 killed=0 early=0 committed=0
prev=""  # the round and frame the store held after the last check, as r*65536+f
report() { echo "round $1: $2" >&2; }

for round in $(seq 1 "$runs"); do
  write_round_script "$round"
  out="$work/run.out"
  : > "$out"
  stdbuf -oL "$exe" --headless --scene Game --data-dir "$data" --set autosaveSeconds=0 \
    --script "$work/round.hfs" > "$out" 2> "$work/run.err" &
  pid=$!
  sleep "$(awk -v m="$max_delay" -v s="$RANDOM$RANDOM" 'BEGIN { srand(s); printf "%.3f", rand() * m }')"
  if kill -KILL "$pid" 2>/dev/null; then killed=$((killed + 1)); fi
  set +e
  { wait "$pid"; } 2>/dev/null
  rc=$?
  set -e
  if [ "$rc" -ne 137 ] && [ "$rc" -ne 0 ]; then
    failed=$((failed + 1)); report "$round" "the killed run ended with $rc: $(head -c 300 "$work/run.err")"
  elif [ "$rc" -eq 0 ]; then
    early=$((early + 1))  # the script ended before the kill
  fi
  last=$(awk '/^pref Money = / { v = $4 } END { print v }' "$out")
  [ -n "$last" ] && committed=$((committed + last % 65536))

  # A run that quits now and then, so the store is also found checkpointed.
  cp "$check_script" "$work/check-run.hfs"
  [ $((round % 2)) -eq 0 ] && echo quit >> "$work/check-run.hfs"
  set +e
  "$exe" --headless --scene Main --data-dir "$data" --script "$work/check-run.hfs" > "$work/check.out" 2> "$work/check.err"
  crc=$?
  set -e
  if [ "$crc" -ne 0 ]; then
    failed=$((failed + 1)); report "$round" "the second run ended with $crc: $(head -c 300 "$work/check.err")"
    continue
  fi
  if grep -q "Saved progress" "$work/check.err"; then
    corrupt=$((corrupt + 1)); report "$round" "$(grep "Saved progress" "$work/check.err" | head -c 400)"
    prev=""
    continue
  fi
  # Every key must hold the same save: the integers r*65536+f and the floats (r%128)*65536+f.
  verdict=$(awk -v ints="$int_keys" '
    BEGIN { n = split(ints, I, /[ \n]+/); for (k = 1; k <= n; k++) isInt[I[k]] = 1 }
    { v = $4; sub(/\.0$/, "", v)
      if (v == "absent") { absent++; next }
      if (isInt[$2]) { if (save == "") save = v; else if (v != save) bad = 1 }
      else floats[NR] = v }
    END {
      if (absent == NR) { print "empty"; exit }
      if (absent) { print "mixed: " absent " keys absent"; exit }
      for (i in floats) if (floats[i] != (int(save / 65536) % 128) * 65536 + save % 65536) bad = 1
      print bad ? "mixed" : save }' "$work/check.out")
  case "$verdict" in
    mixed*) mixed=$((mixed + 1)); report "$round" "$verdict: $(tr '\n' ' ' < "$work/check.out" | head -c 600)"; prev=""; continue ;;
  esac
  # The store holds the last committed save, or the one after it (killed before printing).
  if [ -n "$last" ]; then
    if [ "$verdict" != "$last" ] && [ "$verdict" != "$((last + 1))" ]; then
      lost=$((lost + 1)); report "$round" "the store holds $verdict, the run had committed $last"
    fi
  elif [ -n "$prev" ] && [ "$verdict" != "$prev" ] && [ "$verdict" != "$((round * 65536 + 1))" ]; then
    lost=$((lost + 1)); report "$round" "the store holds $verdict, it held $prev before the run"
  fi
  [ "$verdict" = "empty" ] && verdict=""
  prev="$verdict"
  [ $((round % 100)) -eq 0 ] && echo "kill loop: $round rounds done" >&2
done

echo "kill loop: $runs rounds, $killed killed, $early ended before the kill, $committed saves committed:" \
  "$corrupt corrupt, $mixed mixed, $lost lost, $failed failed starts"
[ $((corrupt + mixed + lost + failed)) -eq 0 ]
