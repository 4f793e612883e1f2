#!/usr/bin/env bash
# Builds the fuzzers (fuzz/, with clang: libFuzzer and the address and undefined-behaviour
# sanitizers) and runs them side by side for SECONDS each (default 20), each on its seed corpus
# (fuzz/corpus/NAME) and on what earlier runs found (build/fuzz/corpus/NAME). Prints the runs
# of each with their rate (libFuzzer's exec/s), and fails when one of them finds a crash, a
# leak or an input that hangs; that input is kept in build/fuzz/findings/NAME/ and can be
# replayed with build/fuzz/fuzz_NAME FILE.
#   scripts/fuzz.sh [SECONDS] [NAME...]     NAME: scene settings console store
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
[ $# -gt 0 ] && shift
all=(scene settings console store)
names=("$@")
[ ${#names[@]} -eq 0 ] && names=("${all[@]}")
for name in "${names[@]}"; do
  [[ " ${all[*]} " == *" $name "* ]] || { echo "fuzz.sh: no fuzzer '$name' (there are: ${all[*]})" >&2; exit 2; }
done

scripts/deps.sh --with-fuzz
cmake -S fuzz -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build/fuzz -j "$(nproc)"

declare -A pids
for name in "${names[@]}"; do
  corpus=build/fuzz/corpus/$name findings=build/fuzz/findings/$name
  mkdir -p "$corpus" "$findings"
  # New inputs go to the build folder's corpus only; the seeds in the repository stay as they are.
  build/fuzz/fuzz_"$name" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
    -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" fuzz/corpus/"$name" \
    >build/fuzz/"$name".log 2>&1 &
  pids[$name]=$!
done

failed=0
for name in "${names[@]}"; do
  if wait "${pids[$name]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' build/fuzz/"$name".log)
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' build/fuzz/"$name".log)
    echo "fuzz $name: ${runs:-?} runs in $seconds s (${rate:-?} exec/s), no crash"
  else
    failed=1
    echo "fuzz $name: FAILED (see build/fuzz/$name.log and build/fuzz/findings/$name/):"
    grep -m 5 -E "ERROR|SUMMARY|Test unit written" build/fuzz/"$name".log || tail -n 20 build/fuzz/"$name".log
  fi
done
exit $failed
