#!/bin/sh
# Prints labels per second and peak memory for the business-card merge job, for
# quillet and (when installed and PEER=1) glabels-3-batch on the same records.
#   bench/run_bench.sh BUILD_DIR [RECORDS...]      (default 1000 10000 100000)
# PEER=1 adds the peer; PEER_LIMIT (seconds, default 600) ends a peer run that takes
# longer. BENCH_DIR (default /tmp/quillet-bench) holds the job and the PDFs.
# SYMBOL (default barcode, Code 39) is the merged symbol's tag: SYMBOL='barcode:qr;ecc=M'
# prints a QR Code of the same field in the same box (the peer job keeps Code 39).
# MERGE=csv prints from the same records as a spreadsheet's CSV with a header line.
# A plain --print checks the run before it prints (the "quillet" line is both). CHECK=1
# also times the print alone (--force: no check, the "forced" line) and quillet --check of
# the same run (the "check" line).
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
    status=0
    /usr/bin/time -f "%e %M" -o "$work/time.txt" "$@" >/dev/null 2>"$work/err.txt" || status=$?
    if [ "$status" = 124 ]; then
        echo "$name $records: stopped after the time limit"; return 0
    elif [ "$status" != 0 ]; then
        echo "$name $records: failed"; cat "$work/err.txt"; return 0
    fi
    read -r seconds kilobytes < "$work/time.txt"
    awk -v n="$name" -v r="$records" -v s="$seconds" -v k="$kilobytes" 'BEGIN {
        rate = (s > 0) ? r / s : 0
        printf "%-16s %8d records %9.2f s %10.0f labels/s %8.1f MB peak\n", n, r, s, rate, k / 1024 }'
}

for records in "$@"; do
    "$build/bench/bench_make_job" "$work" "$records" "${SYMBOL:-barcode}"
    measure quillet "$records" "$build/quillet" --print "$work/card.frm" \
        --output "$work/quillet_$records.pdf" --merge "$work/data_$records.${MERGE:-txt}"
    if [ "${CHECK:-0}" = 1 ]; then
        measure forced "$records" "$build/quillet" --print "$work/card.frm" --force \
            --output "$work/forced_$records.pdf" --merge "$work/data_$records.${MERGE:-txt}"
        measure check "$records" "$build/quillet" --check "$work/card.frm" \
            --merge "$work/data_$records.${MERGE:-txt}"
    fi
    if [ "${PEER:-0}" = 1 ] && command -v glabels-3-batch >/dev/null; then
        sed "s|@DATA@|$work/data_$records.txt|" "$here/peer/card.glabels.in" > "$work/peer_$records.glabels"
        measure glabels-3-batch "$records" timeout "${PEER_LIMIT:-600}" glabels-3-batch -o "$work/peer_$records.pdf" \
            "$work/peer_$records.glabels"
    fi
done
