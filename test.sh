#!/usr/bin/env bash
# Installs what is missing, builds the suite and runs every test.
set -euo pipefail
cd "$(dirname "$0")"

JOBS=${BREVANO_JOBS:-$(nproc)}
# BREVANO_SANITIZE=ON builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer in a build folder of its own and runs the suite.
SANITIZE=${BREVANO_SANITIZE:-OFF}
if [ "$SANITIZE" = ON ]; then
  BUILD_DIR=${BREVANO_BUILD_DIR:-build-sanitize}
  # The build runs the test programs to list their tests: the same options.
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
else
  BUILD_DIR=${BREVANO_BUILD_DIR:-build}
fi

./build.sh "$BUILD_DIR" -DBREVANO_SANITIZE="$SANITIZE"

export QT_QPA_PLATFORM=offscreen
export BREVANO_AUDIO=null
BREVANO_WINDIR=$(mktemp -d)
export BREVANO_WINDIR
PULSE_DIR=$(mktemp -d)
# The sound server's socket needs a short path (a socket's name holds at most
# 107 bytes): under a deep TMPDIR its folder lies in /tmp.
if [ ${#PULSE_DIR} -gt 80 ]; then
  rmdir "$PULSE_DIR"
  PULSE_DIR=$(mktemp -d /tmp/brevano-pulse.XXXXXX)
fi
PULSE_PID=
cleanup() {
  if [ -n "$PULSE_PID" ]; then kill "$PULSE_PID" 2>/dev/null || true; fi
  rm -rf "$BREVANO_WINDIR" "$PULSE_DIR"
}
trap cleanup EXIT

# A sound server of our own with a null sink, for the one test that plays
# through a real server. When it cannot start, that test skips with a message.
if command -v pulseaudio >/dev/null; then
  (
    export XDG_RUNTIME_DIR=$PULSE_DIR PULSE_RUNTIME_PATH=$PULSE_DIR/pulse HOME=$PULSE_DIR
    exec pulseaudio --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no -n \
      --load="module-null-sink sink_name=brevano_null" \
      --load="module-native-protocol-unix auth-anonymous=1 socket=$PULSE_DIR/native"
  ) >"$PULSE_DIR/log" 2>&1 &
  PULSE_PID=$!
  for _ in $(seq 50); do
    if [ -S "$PULSE_DIR/native" ] || ! kill -0 "$PULSE_PID" 2>/dev/null; then break; fi
    sleep 0.1
  done
  if [ -S "$PULSE_DIR/native" ]; then
    export PULSE_SERVER=unix:$PULSE_DIR/native
  else
    echo "PulseAudio did not start; the sound server test will skip"
  fi
else
  echo "PulseAudio is not installed; the sound server test will skip"
fi

# The whole-program tests drive real programs on screens of their own with a
# window manager. Under the load of the whole suite a click or a key can
# reach a window before the window manager has made it active, so a test
# that fails is run once more alone. The tests that failed and then passed
# are listed at the end, to be looked at; the run fails when a test fails
# again.
if ! ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS" --timeout 300; then
  FAILED_LIST="$BUILD_DIR/Testing/Temporary/LastTestsFailed.log"
  FAILED_ONCE=$(cat "$FAILED_LIST" 2>/dev/null || true)
  echo "The failed tests run again, one at a time:"
  ctest --test-dir "$BUILD_DIR" --output-on-failure --rerun-failed --timeout 300
  echo "Failed under the load of the whole suite and passed alone (look at these):"
  echo "$FAILED_ONCE"
fi
