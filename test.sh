#!/usr/bin/env bash
# Installs what is missing, builds the suite and runs every test.
set -euo pipefail
cd "$(dirname "$0")"

./deps.sh

BUILD_DIR=${BREVANO_BUILD_DIR:-build}
JOBS=${BREVANO_JOBS:-$(nproc)}

cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBREVANO_WERROR=ON >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS"

export QT_QPA_PLATFORM=offscreen
export BREVANO_AUDIO=null
BREVANO_WINDIR=$(mktemp -d)
export BREVANO_WINDIR
trap 'rm -rf "$BREVANO_WINDIR"' EXIT

ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS" --timeout 300
