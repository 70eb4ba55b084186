#!/usr/bin/env bash
# Installs the Debian packages a purpose needs, in three sets:
#   scripts/setup.sh run    what a workstation needs to build and run the program
#   scripts/setup.sh test   that, and what the tests and the benchmark need (a PostgreSQL
#                           server among them); also the default with no argument
# Packages are installed as root (through sudo for a normal user); nothing else here needs root.
set -euo pipefail
# The program at run time, and nothing else: the shared libraries the binary links (Qt's
# modules, libsodium, libxlsxwriter, libcurl, libzip, SQLite), the Qt plug-ins it loads (the
# database drivers, the SVG reader of its icon; the window, image and printing plug-ins come with
# libqt6gui6 and libqt6printsupport6), the media back-end of the help videos, fonts, Qt's own
# Persian texts, the trusted certificate authorities for mail and web services, the tools
# backups call, the calculator the desks start, the desktop's opener of folders, files and links,
# and sqlite3, with which the desktop database is filled (README).
RUNTIME_PKGS=(
  libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libqt6sql6 libqt6printsupport6
  libqt6charts6 libqt6multimedia6 libqt6multimediawidgets6
  libqt6sql6-sqlite libqt6sql6-psql libqt6svg6
  libsodium23 libxlsxwriter4 libcurl4 libzip4 libsqlite3-0
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
  fonts-noto-core qt6-translations-l10n ca-certificates
  postgresql-client galculator xdg-utils sqlite3
)
# Compiling and linking it.
BUILD_PKGS=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-charts-dev libqt6opengl6-dev qt6-multimedia-dev
  libxlsxwriter-dev libsqlite3-dev libkainjow-mustache-dev libcurl4-openssl-dev libsodium-dev libzip-dev
)
# The tests (their server, zlib for their hand-made archives, the PDF text reader, the
# certificate maker of the mail stand-in, the desktop entry's validator) and the benchmark;
# strace is for the install-list check.
# libgmock-dev is not linked: GoogleTest's CMake package includes its files at configure
# wherever it is installed, so a machine that has it must list it for the install-list check.
TEST_PKGS=(
  libgtest-dev libgmock-dev libbenchmark-dev
  postgresql
  zlib1g-dev strace poppler-utils openssl desktop-file-utils
)

case "${1:-test}" in
  run) PKGS=("${RUNTIME_PKGS[@]}" "${BUILD_PKGS[@]}") ;;
  test) PKGS=("${RUNTIME_PKGS[@]}" "${BUILD_PKGS[@]}" "${TEST_PKGS[@]}") ;;
  *) echo "usage: scripts/setup.sh [run|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "installing ${missing[*]} needs root: run as root or install sudo" >&2; exit 1; }
    as_root=(sudo)
  fi
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
