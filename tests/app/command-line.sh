#!/usr/bin/env bash
# The built program's answers to --version, --help and unknown options, run with no screen:
# none of them may try to open a window.
set -uo pipefail
quillet=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

out=$("$quillet" --version 2>&1); status=$?
[[ $status -eq 0 && $out == "Velmora 4.1" ]] || fail "--version: status $status, output: $out"

for args in "--verison" "card.frm --bogus" "--print x.frm --output x.pdf --shets 2" "-q"; do
  # shellcheck disable=SC2086
  err=$("$quillet" $args 2>&1 >/dev/null); status=$?
  [[ $status -eq 2 ]] || fail "quillet $args: status $status (want 2)"
  [[ $err == *"unknown option"* && $err == *"Usage: quillet"* ]] \
    || fail "quillet $args: no refusal with usage: $err"
done

out=$("$quillet" --help); status=$?
[[ $status -eq 0 ]] || fail "--help: status $status"
for option in --print --check --output --printer --merge --sheets --paper --stock --crop-marks --force \
              --offset --scale --calibration-sheet \
              --start-position --records --jobs --join --help --version; do
  [[ $out == *"  $option "* ]] || fail "--help does not list $option"
done

# A record whose index has no slot is named, not dropped without a word.
work=$(mktemp -d)
printf 'FORMAT2\r\nTrue\r\nFalse\r\n720\r\n720\r\n5040\r\n2880\r\n1\r\n1\r\n0\r\n0\r\n\r\n\r\n*TEXT*\r\n1\r\nkept\r\n*PROPERTIES*\r\n*TEXT*\r\n32768\r\nlost\r\n*PROPERTIES*\r\n' >"$work/big.frm"
err=$(HOME=$work "$quillet" --print "$work/big.frm" --output "$work/big.pdf" 2>&1 >/dev/null); status=$?
[[ $status -eq 0 && -s $work/big.pdf ]] || fail "a design with an unreadable record: status $status, $err"
[[ $err == *"big.frm: 1 record(s) could not be read (index outside 1 to 32767) and are not printed"* ]] \
  || fail "an unreadable record is not named: $err"
rm -rf "$work"

if [[ $failures -gt 0 ]]; then exit 1; fi
echo "the command line checks passed"
