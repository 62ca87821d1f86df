#!/usr/bin/env bash
# Installs what is missing, builds, runs every test, then a short smoke run of
# each fuzz target under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
(cd build && ctest --output-on-failure -j "$(nproc)" --timeout 600)
bash scripts/fuzz.sh "${FUZZ_SECONDS:-10}"
