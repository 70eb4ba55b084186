#!/usr/bin/env bash
# Installs (packages through sudo when not root), builds and runs every test: on SQLite always,
# and on PostgreSQL as well when CLINIC_TEST_PG names a server
# ("host=127.0.0.1 port=5432 dbname=clinic_test user=... password=...").
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh test
scripts/build.sh -DCLINIC_BUILD_TESTS=ON
export QT_QPA_PLATFORM=offscreen
cd "${BUILD_DIR:-build}"
ctest --output-on-failure -j"$(nproc)" --timeout 900
