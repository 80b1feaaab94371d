#!/usr/bin/env bash
# CI smoke run of the fuzz targets: the clang build, then every target for about 45
# seconds from the committed corpus. Fails when any input crashes, takes over a second
# or uses over 512 MB. Usually done in 3 to 6 minutes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cores=$(nproc)
# One core builds slowly and runs the targets one after another: shorter runs then.
default_seconds=45; [[ $cores -lt 3 ]] && default_seconds=30
seconds=${QUILLET_FUZZ_SMOKE_SECONDS:-$default_seconds}
# Side by side when the machine has the cores, leaving one for the rest of CI.
jobs=$(( cores > 1 ? cores - 1 : 1 )); [[ $jobs -gt 4 ]] && jobs=4
exec "$root/scripts/fuzz.sh" "$seconds" --jobs "$jobs"
