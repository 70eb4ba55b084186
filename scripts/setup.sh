#!/usr/bin/env bash
# Installs every Debian package the program, its tests and its benchmark need.
set -euo pipefail
PKGS=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-psql qt6-charts-dev libqt6opengl6-dev
  qt6-multimedia-dev libqt6multimediawidgets6 libqt6svg6
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
  libxlsxwriter-dev libsqlite3-dev libkainjow-mustache-dev libcurl4-openssl-dev libsodium-dev zlib1g-dev libzip-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-core fonts-farsiweb
  postgresql postgresql-client
  strace poppler-utils openssl
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
