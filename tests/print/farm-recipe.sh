#!/usr/bin/env bash
# The print-farm recipe of the README, on one machine: GNU parallel prints four record
# ranges of one run as separate processes, --join puts the parts together, and the
# result has the pages and text of the run printed whole.
set -uo pipefail
quillet=$1
make_job=$2
command -v parallel >/dev/null || { echo "GNU parallel is not installed: skipped"; exit 0; }
command -v pdftotext >/dev/null || { echo "pdftotext is not installed: skipped"; exit 0; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
cd "$work" || exit 1
"$make_job" "$work" 400 barcode >/dev/null

parallel --halt now,fail=1 --jobs 4 "$quillet" --print card.frm --merge data_400.txt \
    --records {} --jobs 1 --output part-{#}.pdf ::: 1-100 101-200 201-300 301-400 || exit 1
"$quillet" --join part-1.pdf part-2.pdf part-3.pdf part-4.pdf --output run.pdf || exit 1
"$quillet" --print card.frm --merge data_400.txt --jobs 1 --output whole.pdf || exit 1
[[ "$(pdftotext run.pdf -)" == "$(pdftotext whole.pdf -)" ]] || { echo "FAIL: joined text differs"; exit 1; }

# Parts out of order are refused and nothing is written.
if "$quillet" --join part-2.pdf part-1.pdf --output wrong.pdf 2>/dev/null || [[ -e wrong.pdf ]]; then
    echo "FAIL: parts out of order were joined"; exit 1
fi
echo "the print-farm recipe passed"
