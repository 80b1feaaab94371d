#!/usr/bin/env bash
# Replays every input of a fuzz corpus on its own and reports the slowest input and the
# largest peak resident size of any single input (the per-input limits are 1 s and 512 MB).
#   scripts/fuzz-replay.sh TARGET CORPUS_DIR...
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUILLET_FUZZ_BUILD_DIR:-$root/build-fuzz}
target=${1:?usage: fuzz-replay.sh TARGET CORPUS_DIR...}
shift
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
worst_kb=0 worst_s=0 count=0 failed=0
while IFS= read -r -d '' input; do
  count=$((count + 1))
  if ! /usr/bin/time -f "%M %e" -o /tmp/quillet-replay.$$ \
      "$build/fuzz/fuzz_$target" -rss_limit_mb=512 -timeout=1 "$input" >/dev/null 2>&1; then
    echo "failed: $input"; failed=$((failed + 1))
  fi
  read -r kb seconds < /tmp/quillet-replay.$$
  (( kb > worst_kb )) && worst_kb=$kb
  awk -v a="$seconds" -v b="$worst_s" 'BEGIN { exit !(a > b) }' && worst_s=$seconds
done < <(find "$@" -type f -print0)
rm -f /tmp/quillet-replay.$$
echo "$target: $count inputs replayed one by one, $failed failed, largest peak $((worst_kb / 1024)) MB, slowest ${worst_s} s (process start included)"
[[ $failed -eq 0 ]]
