#!/bin/sh
# Prints the long-text and dense-picture jobs and checks that each ends within its time
# and memory: texts far longer than their box, a merge record of 16 MB in a text, an SVG
# of 2.2 million rectangles (compressed, and plain in ten objects), one <text> of a
# million characters at font-size 1e9.
#   bench/run_bounds.sh BUILD_DIR
# BENCH_DIR (default /tmp/quillet-bounds) holds the inputs and the PDFs; MAX_SECONDS
# (default 10) and MAX_MB (default 600) are the limits. Exits 1 when a job passes one,
# or when its exit status or message is not the expected one. A refused picture, or a
# record cut at the reader's bound, exits with PICTURE_STATUS or RECORD_STATUS
# (default 1) and names the file or the record.
set -eu
build=${1:?usage: run_bounds.sh BUILD_DIR}
work=${BENCH_DIR:-/tmp/quillet-bounds}
max_seconds=${MAX_SECONDS:-10}
max_mb=${MAX_MB:-600}
mkdir -p "$work"
export QT_QPA_PLATFORM=offscreen
failed=0

make() { "$build/bench/bench_make_bounds" "$work" "$@"; }

# name expected-status expected-message design [options...]
measure() {
    name=$1; expected=$2; message=$3; design=$4; shift 4
    status=0
    /usr/bin/time -f "%e %M" -o "$work/time.txt" "$build/quillet" --print "$work/$design" \
        --output "$work/$name.pdf" "$@" >/dev/null 2>"$work/err.txt" || status=$?
    seconds=$(tail -n 1 "$work/time.txt" | cut -d' ' -f1)
    kilobytes=$(tail -n 1 "$work/time.txt" | cut -d' ' -f2)
    verdict=ok
    awk -v s="$seconds" -v m="$max_seconds" 'BEGIN { exit !(s > m) }' && verdict="over ${max_seconds} s"
    [ "$kilobytes" -gt $((max_mb * 1024)) ] && verdict="over ${max_mb} MB"
    [ "$status" = "$expected" ] || verdict="exit $status, not $expected"
    if [ -n "$message" ] && ! grep -q "$message" "$work/err.txt"; then
        verdict="no message \"$message\""
    fi
    printf '%-34s %7.2f s %8.1f MB  exit %s  %s\n' "$name" "$seconds" "$(echo "$kilobytes" | awk '{ print $1 / 1024 }')" \
        "$status" "$verdict"
    [ "$verdict" = ok ] || { failed=1; sed 's/^/    /' "$work/err.txt" | head -n 5; }
}

make text 10
make lines 10
make autosize 10
make import 3
make rects 10
make svgtext
measure "ten 1M-character captions" 0 "" long_text.frm
measure "ten 1M-character captions, lines" 0 "" long_lines.frm
measure "ten 1M-character self-sizing" 0 "" long_autosize.frm
measure "three 16 MB records in a text" "${RECORD_STATUS:-1}" "" long_import.frm --merge "$work/long_records.txt"
# The pictures are refused, each saying why.
pictures=${PICTURE_STATUS:-1}
said() { [ "$pictures" = 1 ] && echo "$1" || true; }
measure "2.2M rectangles, compressed" "$pictures" "$(said 'drawing elements')" dense_svgz.frm
measure "2.2M rectangles in ten objects" "$pictures" "$(said 'drawing elements')" dense_svg.frm
measure "1M characters of SVG text" "$pictures" "$(said 'more than 4,096 characters')" svg_text.frm
# 250 MB of captions are 500 MB of text once read, and the design holds them all:
# these two are held to the time and to MAX_MB_250 (default 1200).
make text 250
make lines 250
max_mb=${MAX_MB_250:-1200}
measure "250 1M-character captions" 0 "" long_text.frm
measure "250 1M-character captions, lines" 0 "" long_lines.frm
exit $failed
