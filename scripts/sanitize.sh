#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan (or $QUILLET_ASAN_BUILD_DIR) and runs it headless. The compiler is the
# default one (gcc); CXX=clang++ scripts/sanitize.sh uses clang. Extra arguments go
# to ctest (for example -R merge). QUILLET_JOBS sets the build and test parallelism.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUILLET_ASAN_BUILD_DIR:-$root/build-asan}
"$root/scripts/install-deps.sh"
compiler=()
[[ -n ${CXX:-} ]] && compiler=(-DCMAKE_CXX_COMPILER="$CXX")
cmake -S "$root" -B "$build" -G Ninja -DQUILLET_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug "${compiler[@]}" >/dev/null
jobs=${QUILLET_JOBS:-$(nproc)}; [[ -z ${QUILLET_JOBS:-} && $jobs -gt 8 ]] && jobs=8
cmake --build "$build" --parallel "$jobs"

export QT_QPA_PLATFORM=offscreen
# Leaks are reported too; the suppressions name system libraries' process-wide caches.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/fuzz/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" "$@"
