#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (fuzzer, address and undefined-behaviour
# sanitizers) and runs every target for a given number of seconds each.
#
#   scripts/fuzz.sh [SECONDS] [--jobs N] [--keep] [TARGET...]
#
#   SECONDS   time per target, default 60 (scripts/fuzz.sh 3600: an hour each)
#   --jobs N  targets run side by side, one core each (default: up to 6)
#   --keep    merge the new inputs that add coverage into fuzz/corpus/ afterwards
#   TARGET    design_text format_template import_record placeholders merge_grid
#             image_raster image_svg stock_templates print_design print_merge
#             barcode_encoder workbook csv_record
#             (default: all)
#
# New inputs, crash reproducers and logs go to the scratch folder
# (build-fuzz/fuzz-runs, or $QUILLET_FUZZ_SCRATCH); the committed corpus is only read
# unless --keep is given. Any input that crashes, takes over a second or uses over
# 512 MB fails the run; the exit status is non-zero and the reproducer is named.
# Reproduce one: build-fuzz/fuzz/fuzz_<target> <reproducer file>
# QUILLET_FUZZ_BUILD_DIR names another build folder; QUILLET_JOBS sets the build's parallelism.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUILLET_FUZZ_BUILD_DIR:-$root/build-fuzz}
scratch=${QUILLET_FUZZ_SCRATCH:-$build/fuzz-runs}

all_targets=(design_text format_template import_record placeholders merge_grid image_raster image_svg
  stock_templates print_design print_merge barcode_encoder workbook csv_record)
seconds=60
keep=0
cores=$(nproc)
jobs=$(( cores < 6 ? cores : 6 ))
targets=()
while [[ $# -gt 0 ]]; do
  case $1 in
    --keep) keep=1 ;;
    --jobs) jobs=$2; shift ;;
    --jobs=*) jobs=${1#--jobs=} ;;
    -h|--help) sed -n '2,20p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    [0-9]*) seconds=$1 ;;
    *)
      if [[ " ${all_targets[*]} " != *" $1 "* ]]; then
        echo "fuzz.sh: unknown target '$1' (targets: ${all_targets[*]})" >&2; exit 2
      fi
      targets+=("$1") ;;
  esac
  shift
done
[[ ${#targets[@]} -eq 0 ]] && targets=("${all_targets[@]}")
[[ $jobs -lt 1 ]] && jobs=1

QUILLET_FUZZ_DEPS=1 "$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DQUILLET_FUZZ=ON -DQUILLET_TESTS=OFF \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
build_jobs=${QUILLET_JOBS:-$(( cores < 8 ? cores : 8 ))}
cmake --build "$build" --target quillet_fuzz_all --parallel "$build_jobs"

# The largest input worth trying for each reader: enough for several records or a
# small image, small enough to keep each run well under a millisecond.
max_len() {
  case $1 in
    # Images large enough to hold nested images and the headers of huge pictures.
    image_raster|image_svg) echo 262144 ;;
    design_text|import_record|csv_record|merge_grid|stock_templates|print_design|print_merge) echo 16384 ;;
    # Whole zip archives: a small workbook a spreadsheet writes is 5 to 13 KB.
    workbook) echo 32768 ;;
    *) echo 4096 ;;
  esac
}

export QT_QPA_PLATFORM=offscreen
# A smaller quarantine, and freed pages handed back to the system every second, keep
# freed memory from counting against the 512 MB limit: without them a long run's
# resident size creeps up to the limit with only some 50 MB live. The leak suppressions
# name Qt's system libraries, which keep caches for the process.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:quarantine_size_mb=32:allocator_release_to_os_interval_ms=1000}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/fuzz/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

# One allocation over 512 MB always fails the run. The whole process may be given more
# room for long runs (QUILLET_FUZZ_RSS_MB), where ASan's own bookkeeping grows over
# millions of inputs; scripts/fuzz-replay.sh then measures every input on its own.
rss_limit=${QUILLET_FUZZ_RSS_MB:-512}

run_target() {
  local name=$1 out=$scratch/$1
  mkdir -p "$out/corpus" "$out/artifacts"
  "$build/fuzz/fuzz_$name" "$out/corpus" "$root/fuzz/corpus/$name" \
    -dict="$root/fuzz/dict/$name.dict" -max_len="$(max_len "$name")" \
    -rss_limit_mb="$rss_limit" -malloc_limit_mb=512 -timeout=1 -max_total_time="$seconds" \
    -print_final_stats=1 -artifact_prefix="$out/artifacts/" >"$out/log.txt" 2>&1
}

rm -rf "${targets[@]/#/$scratch/}"
mkdir -p "$scratch"
echo "Fuzzing ${#targets[@]} target(s) for ${seconds}s each, $jobs at a time; logs in $scratch"
running=0
for name in "${targets[@]}"; do
  run_target "$name" &
  running=$((running + 1))
  if [[ $running -ge $jobs ]]; then wait -n || true; running=$((running - 1)); fi
done
wait || true

status=0
printf '%-16s %12s %10s %8s  %s\n' target runs exec/s rss_mb result
for name in "${targets[@]}"; do
  log=$scratch/$name/log.txt
  runs=$(grep -oP 'stat::number_of_executed_units:\s+\K[0-9]+' "$log" || echo '?')
  speed=$(grep -oP 'stat::average_exec_per_sec:\s+\K[0-9]+' "$log" || echo '?')
  rss=$(grep -oP 'stat::peak_rss_mb:\s+\K[0-9]+' "$log" || echo '?')
  found=$(find "$scratch/$name/artifacts" -type f | head -1)
  if [[ -n $found ]]; then
    result="FAILED: $(grep -m1 -oE 'ERROR: [A-Za-z]+: [^ ]+( [^ ]+)?|runtime error: .*|ALARM: .*|out-of-memory.*' "$log" || echo 'see log') -> $found"
    status=1
  elif ! grep -q 'stat::number_of_executed_units' "$log"; then
    result="FAILED: the fuzzer did not finish, see $log"
    status=1
  else
    result=ok
  fi
  printf '%-16s %12s %10s %8s  %s\n' "$name" "$runs" "$speed" "$rss" "$result"
done

if [[ $keep == 1 ]]; then
  for name in "${targets[@]}"; do
    "$build/fuzz/fuzz_$name" -merge=1 -max_len="$(max_len "$name")" -rss_limit_mb=512 -timeout=1 \
      "$root/fuzz/corpus/$name" "$scratch/$name/corpus" >"$scratch/$name/merge.txt" 2>&1 || status=1
  done
  echo "New inputs that add coverage were merged into fuzz/corpus/; review them before committing."
fi
exit $status
