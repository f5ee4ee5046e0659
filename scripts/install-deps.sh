#!/usr/bin/env bash
# Installs every Debian package Pavodin needs to build, run and test.
set -euo pipefail
SUDO=""
if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends \
  build-essential g++ cmake ninja-build pkg-config git \
  clang libclang-rt-14-dev lld \
  libgtest-dev libgmock-dev libbenchmark-dev \
  libsdl2-dev libsdl2-ttf-dev libfontconfig-dev libx11-dev fonts-dejavu-core \
  zlib1g-dev libzip-dev libexpat1-dev pandoc libcups2-dev libespeak-ng-dev libspeechd-dev \
  libbrlapi-dev libpango1.0-dev libcairo2-dev fonts-liberation2 fonts-crosextra-carlito \
  cups cups-client cups-filters poppler-utils \
  python3 python3-docx tmux xvfb xauth x11-utils xdotool imagemagick openbox sox espeak-ng \
  wbrazilian fortunes-br \
  dpkg-dev file lintian desktop-file-utils man-db groff-base \
  xdg-utils speech-dispatcher speech-dispatcher-espeak-ng pulseaudio brltty procps \
  liblouis-dev liblouis-data liblouis-bin
