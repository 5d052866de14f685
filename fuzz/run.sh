#!/usr/bin/env bash
# Builds one fuzz target of the readers with clang, libFuzzer, ASan and UBSan
# and runs it for SECONDS from its seeds: valid files written by fuzz_seeds
# and the matching files of tests/fixtures. Crashes, leaks and hangs are
# written into fuzz/out/TARGET/ and end the run with a non-zero status.
#   fuzz/run.sh TARGET SECONDS     (TARGET: fuzz_document, fuzz_document45,
#   fuzz_slide, fuzz_slide20, fuzz_buttons, fuzz_namelist, fuzz_strings,
#   fuzz_ini, fuzz_richtext, fuzz_picture, fuzz_archive, fuzz_presentation,
#   fuzz_formdoc, fuzz_path, fuzz_catalogue, fuzz_order, fuzz_oleobject,
#   fuzz_setupdef, fuzz_versionnote, fuzz_removallog, fuzz_pointer,
#   fuzz_access, fuzz_plaintext, fuzz_autorun, fuzz_helpindex, fuzz_emf)
#   fuzz/run.sh all                builds every target and runs none
#   fuzz/run.sh check              builds every target unoptimised and
#                                  without debug information in
#                                  build-fuzz-check, and runs none (CI: the
#                                  fuzz build keeps building)
set -euo pipefail
cd "$(dirname "$0")/.."

TARGET=${1:?"fuzz/run.sh TARGET SECONDS"}
SECONDS_TO_RUN=${2:-60}
BUILD_DIR=${BREVANO_FUZZ_BUILD_DIR:-build-fuzz}
BUILD_TYPE=RelWithDebInfo
if [ "$TARGET" = check ]; then
  # Only whether it builds: the quickest build that compiles and links the
  # same sources with the same instrumentation.
  BUILD_DIR=${BREVANO_FUZZ_BUILD_DIR:-build-fuzz-check}
  BUILD_TYPE=None
fi
JOBS=${BREVANO_JOBS:-4}

BREVANO_FUZZ=ON ./deps.sh
# Configured at every run, so that a build folder made before a folder was
# added to the list takes it too.
CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE" \
  -DBREVANO_FUZZ=ON -DBREVANO_BUILD_TESTS=OFF \
  -DBREVANO_FOLDERS="platform/core;platform/ui;platform/media;platform/print;platform/fx;platform/backdrop;platform/imaging;platform/richtext;platform/sound;platform/speech;platform/dao;platform/ipc;platform/archive;platform/shell;platform/registry;platform/web;controls;common;model;runtime;dbforms" >/dev/null
if [ "$TARGET" = all ] || [ "$TARGET" = check ]; then
  cmake --build "$BUILD_DIR" -j "$JOBS" --target fuzz_all
  exit 0
fi
cmake --build "$BUILD_DIR" -j "$JOBS" --target "$TARGET" fuzz_seeds

export QT_QPA_PLATFORM=offscreen BREVANO_AUDIO=null
# The files each input becomes are written and read in memory where the
# system has it: a target that writes a database per input runs twice as
# many inputs.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR=/dev/shm
fi
BREVANO_WINDIR=$(mktemp -d)
export BREVANO_WINDIR
SEEDS=$(mktemp -d)
trap 'rm -rf "$BREVANO_WINDIR" "$SEEDS"' EXIT
# The seeds' writers are not under test here: Qt's caches alive at exit
# (fonts of the order windows) are no leak of theirs.
ASAN_OPTIONS=detect_leaks=0 "$BUILD_DIR/fuzz/fuzz_seeds" "$SEEDS" >/dev/null
mkdir -p "$SEEDS/$TARGET"
# Fixture files as seeds, each after the kind byte the target expects: 1
# for the files of the extension given, 0 for the others.
seed_with_kind() {
  local extension=$1 f kind
  shift
  for f in "$@"; do
    case "$f" in *."$extension") kind='\x01' ;; *) kind='\x00' ;; esac
    { printf "$kind"; cat "$f"; } > "$SEEDS/$TARGET/$(basename "$f")"
  done
}
# The fixtures that the target reads, with the kind byte the target expects.
case "$TARGET" in
  fuzz_richtext) seed_with_kind atx tests/fixtures/richtext/* ;;
  fuzz_picture)
    for f in tests/fixtures/imaging/* tests/fixtures/richtext/*.rtf; do
      [ -f "$f" ] || continue
      { printf '\x09'; cat "$f"; } > "$SEEDS/$TARGET/$(basename "$f")"
    done ;;
  fuzz_setupdef) seed_with_kind pkm tests/fixtures/builder/* ;;
  fuzz_path)
    cp tests/fixtures/paths/*.nav "$SEEDS/$TARGET/" ;;
  fuzz_helpindex)
    # Two pages of each help folder, and words to look for.
    for folder in resources/Help/*/; do
      pages=("$folder"*.html)
      [ "${#pages[@]}" -ge 2 ] || continue
      { cat "${pages[0]}"; printf '\n--8<--\n'; cat "${pages[1]}"; printf '\n--8<--\npulsante propriet'; } \
        > "$SEEDS/$TARGET/$(basename "$folder")"
    done ;;
esac

OUT=fuzz/out/$TARGET
CORPUS=fuzz/corpus/$TARGET
mkdir -p "$OUT" "$CORPUS"
export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=1
# Leaks are looked for after each input that allocated more than it freed:
# a reader that keeps memory past its input is reported there, with the
# input. The check at exit is off: by then the application is gone and Qt's
# caches that live as long as the thread (the FreeType faces of the fonts
# laid out, with their glyphs and shaping tables) are no longer reachable,
# and they are all it would report.
export LSAN_OPTIONS=suppressions=$PWD/fuzz/lsan.supp:leak_check_at_exit=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$BUILD_DIR/fuzz/$TARGET" "$CORPUS" "$SEEDS/$TARGET" -max_total_time="$SECONDS_TO_RUN" -timeout=10 \
  -rss_limit_mb=4096 -artifact_prefix="$OUT/" -print_final_stats=1
