#!/bin/sh
# Prints labels per second and peak memory for the business-card merge job, for
# quillet and (when installed and PEER=1) glabels-3-batch on the same records.
#   bench/run_bench.sh BUILD_DIR [RECORDS...]      (default 1000 10000 100000)
set -eu
build=${1:?usage: run_bench.sh BUILD_DIR [RECORDS...]}
shift
[ $# -gt 0 ] || set -- 1000 10000 100000
here=$(cd "$(dirname "$0")" && pwd)
work=${BENCH_DIR:-/tmp/quillet-bench}
mkdir -p "$work"
export QT_QPA_PLATFORM=offscreen

measure() { # name records command...
    name=$1; records=$2; shift 2
    /usr/bin/time -f "%e %M" -o "$work/time.txt" "$@" >/dev/null 2>"$work/err.txt" || {
        echo "$name $records: failed"; cat "$work/err.txt"; return 0; }
    read -r seconds kilobytes < "$work/time.txt"
    awk -v n="$name" -v r="$records" -v s="$seconds" -v k="$kilobytes" 'BEGIN {
        rate = (s > 0) ? r / s : 0
        printf "%-16s %8d records %9.2f s %10.0f labels/s %8.1f MB peak\n", n, r, s, rate, k / 1024 }'
}

for records in "$@"; do
    "$build/bench/bench_make_job" "$work" "$records"
    measure quillet "$records" "$build/quillet" --print "$work/card.frm" \
        --output "$work/quillet_$records.pdf" --merge "$work/data_$records.txt"
    if [ "${PEER:-0}" = 1 ] && command -v glabels-3-batch >/dev/null; then
        sed "s|@DATA@|$work/data_$records.txt|" "$here/peer/card.glabels.in" > "$work/peer_$records.glabels"
        measure glabels-3-batch "$records" glabels-3-batch -o "$work/peer_$records.pdf" \
            "$work/peer_$records.glabels"
    fi
done
