#!/usr/bin/env bash
# Installs with apt-get the Debian packages the suite needs, only those missing.
set -euo pipefail

# Audio CDs play through GStreamer's CD source (cdparanoia, in the base
# plugins); Windows Media videos (.wmv, .asf) need the "ugly" plugins; the
# volume link starts pavucontrol, the PulseAudio mixer.
# The archive benchmarks compare with zip and with bsdtar (libarchive-tools).
# Enhanced metafiles in rich texts are turned into SVG by libemf2svg and drawn
# by Qt's SVG reader (qt6-svg-dev).
# Databases of the older desktop format are converted through the mdbtools
# library, libmdb (mdbtools-dev: its header, and the library it brings).
# fonts-liberation2 gives, through fontconfig, faces with the metrics of
# Arial, Times New Roman and Courier New, which documents name: texts,
# buttons and printouts lay out as their authors saw them.
# chromium: the tests open the HTML export's pages in a real browser
# (headless, through its DevTools protocol).
PACKAGES=(
  g++ cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-svg-dev qt6-webengine-dev
  qt6-image-formats-plugins qt6-translations-l10n
  gstreamer1.0-plugins-good gstreamer1.0-plugins-base gstreamer1.0-plugins-bad gstreamer1.0-libav
  libsqlite3-dev mdbtools-dev libarchive-dev libespeak-ng-dev espeak-ng-data libfluidsynth-dev timgm6mb-soundfont
  libmagickwand-6.q16-dev libemf2svg-dev
  libfontconfig-dev fontconfig desktop-file-utils shared-mime-info
  libgtest-dev cups-client fonts-dejavu-core fonts-liberation2 sqlite3 zip unzip libarchive-tools
  xvfb xauth xdotool openbox x11-utils imagemagick poppler-utils pulseaudio sox
  xdg-utils libglib2.0-bin libxcb1-dev
  libgstreamer1.0-dev gstreamer1.0-plugins-ugly pavucontrol
  zlib1g-dev chromium
)

# The fuzz targets (BREVANO_FUZZ=ON, fuzz/run.sh) are built with clang and
# its libFuzzer runtime, and report with symbolized stacks (llvm-symbolizer);
# nothing else needs them.
if [ "${BREVANO_FUZZ:-OFF}" = ON ]; then
  PACKAGES+=(clang libclang-rt-14-dev llvm)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
