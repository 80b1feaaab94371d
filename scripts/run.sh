#!/usr/bin/env bash
# Builds Quillet and starts it; arguments go to the program (a design file to open, --help).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
exec "${QUILLET_BUILD_DIR:-$root/build}/quillet" "$@"
