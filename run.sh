#!/usr/bin/env bash
# Installs what is missing, builds the suite, and plays a document in the
# player OrvPlayer, or starts another program of the suite.
#   ./run.sh                  the demonstration document (written into build/demo)
#   ./run.sh DOCUMENT.ovd     that document: a name ending in .ovd, a path
#                             with a folder, or any file that exists
#   ./run.sh PRESENTATION.shw that presentation, in Slidevue
#   ./run.sh PROGRAM [ARGS]   a program of the suite by name (text, Orvanto,
#                             show, form ...), from build/bin
# Without a screen, start it as: xvfb-run -a ./run.sh
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$PWD
BUILD_DIR=${BREVANO_BUILD_DIR:-build}

./build.sh "$BUILD_DIR"

BIN=$ROOT/$BUILD_DIR/bin
DEMO_DIR=$ROOT/$BUILD_DIR/demo
DEMO=$DEMO_DIR/demo.ovd
GENERATOR=$DEMO_DIR/make_demo

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Nessuno schermo disponibile: avviare con  xvfb-run -a ./run.sh" >&2
  exit 1
fi
# The web engine of Internet windows refuses its sandbox as root.
if [ "$(id -u)" = 0 ]; then
  export QTWEBENGINE_DISABLE_SANDBOX=1
fi

# Starts a program of build/bin, or says that it has not been built yet.
start() {
  local program=$1
  shift
  if [ ! -f "$BIN/$program" ] || [ ! -x "$BIN/$program" ]; then
    echo "Il programma $program non è ancora disponibile." >&2
    exit 1
  fi
  exec "$BIN/$program" "$@"
}

if [ $# -eq 0 ]; then
  # The build writes the demonstration; written again here when it is
  # missing or older than its generator.
  if [ ! -f "$DEMO" ] || [ "$GENERATOR" -nt "$DEMO" ]; then
    "$GENERATOR" "$DEMO_DIR"
  fi
  start OrvPlayer "$DEMO"
fi

case "$1" in
  *.shw | *.SHW) start Slidevue "$@" ;;
  *.ovd | *.OVD | */*) start OrvPlayer "$@" ;;
esac
if [ -f "$1" ]; then
  start OrvPlayer "$@"
fi
start "$@"
