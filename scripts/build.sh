#!/usr/bin/env bash
# Configures and builds Quillet into build/ (or $QUILLET_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUILLET_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja "$@" >/dev/null
jobs=${QUILLET_JOBS:-$(nproc)}; [[ -z ${QUILLET_JOBS:-} && $jobs -gt 8 ]] && jobs=8
cmake --build "$build" --parallel "$jobs"
