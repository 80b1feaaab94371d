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

if [[ $failures -gt 0 ]]; then exit 1; fi
echo "the command line checks passed"
