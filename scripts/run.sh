#!/usr/bin/env bash
# Installs (packages through sudo when not root), builds as the calling user and starts the
# program on its embedded database. The program is build/app/clinic.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh run
scripts/build.sh -DCLINIC_BUILD_TESTS=OFF
exec build/app/clinic "$@"
