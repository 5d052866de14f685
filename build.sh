#!/usr/bin/env bash
# Installs what is missing and builds the suite, the one way ./test.sh and
# ./run.sh both build, so that neither rebuilds what the other built.
#   ./build.sh [BUILD_DIR [CMAKE_OPTION...]]   (BUILD_DIR defaults to build)
# BREVANO_JOBS sets the parallel jobs (default: every processor).
set -euo pipefail
cd "$(dirname "$0")"

./deps.sh

BUILD_DIR=${1:-build}
shift $(($# > 0 ? 1 : 0))
JOBS=${BREVANO_JOBS:-$(nproc)}

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBREVANO_WERROR=ON "$@" >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS"
