#!/bin/sh
# Times the benchmark job printed as one run and shared out among processors, with the
# processor time as well as the wall time, and checks that the pages come out the same.
#   bench/run_jobs_bench.sh BUILD_DIR [RECORDS] [JOBS...]     (default 100000, 1 2 4)
# Each run with JOBS processors is held to that many processors (taskset), as on a
# machine that has no more. BENCH_DIR (default /tmp/quillet-bench) holds the job and PDFs.
set -eu
build=${1:?usage: run_jobs_bench.sh BUILD_DIR [RECORDS] [JOBS...]}
records=${2:-100000}
shift; [ $# -gt 0 ] && shift
[ $# -gt 0 ] || set -- 1 2 4
work=${BENCH_DIR:-/tmp/quillet-bench}
mkdir -p "$work"
export QT_QPA_PLATFORM=offscreen
"$build/bench/bench_make_job" "$work" "$records" "${SYMBOL:-barcode}"

for jobs in "$@"; do
    last=$((jobs - 1))
    out="$work/jobs_$jobs.pdf"
    /usr/bin/time -f "%e %U %S %M" -o "$work/time.txt" taskset -c "0-$last" \
        "$build/quillet" --print "$work/card.frm" --merge "$work/data_$records.txt" \
        --jobs "$jobs" --output "$out" 2>"$work/err.txt" || { cat "$work/err.txt"; exit 1; }
    read -r wall user sys kilobytes < "$work/time.txt"
    same=""
    if [ "$jobs" != 1 ] && command -v pdftotext >/dev/null; then
        if [ "$(pdftotext "$out" - | md5sum)" = "$(pdftotext "$work/jobs_1.pdf" - | md5sum)" ]; then
            same="same text as --jobs 1"
        else
            same="TEXT DIFFERS from --jobs 1"
        fi
    fi
    awk -v j="$jobs" -v r="$records" -v w="$wall" -v u="$user" -v s="$sys" -v k="$kilobytes" -v same="$same" 'BEGIN {
        printf "--jobs %-3d %8d records %7.2f s wall %7.2f s processor %7.1f MB peak  %s\n", j, r, w, u + s, k / 1024, same }'
done
