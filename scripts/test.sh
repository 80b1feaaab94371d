#!/usr/bin/env bash
# Builds Quillet and runs the whole test suite headless.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUILLET_BUILD_DIR:-$root/build}
"$root/scripts/build.sh" "$@"
export QT_QPA_PLATFORM=offscreen
jobs=${QUILLET_JOBS:-$(nproc)}; [[ -z ${QUILLET_JOBS:-} && $jobs -gt 8 ]] && jobs=8
ctest --test-dir "$build" --output-on-failure --parallel "$jobs"
