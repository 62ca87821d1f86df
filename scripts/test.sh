#!/usr/bin/env bash
# Installs what is missing, builds, runs every test, then a short smoke run of
# each fuzz target under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
log=build/ctest-summary.log
(cd build && ctest --output-on-failure -j "$(nproc)" --timeout 600) | tee "$log"
fuzz_seconds="${FUZZ_SECONDS:-10}"
bash scripts/fuzz.sh "$fuzz_seconds"
fuzz_targets=$(ls build-fuzz/fuzz_* 2>/dev/null | grep -vc '\.log$' || true)

# One closing line for the whole run: ctest's counts, the fuzz targets run clean.
summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1)
failed=$(echo "$summary" | sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/')
total=$(echo "$summary" | sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\2/')
echo "fuzz: ${fuzz_targets} targets ran ${fuzz_seconds}s each without a finding"
skipped=$(grep -cE '^[[:space:]]+[0-9]+ - .*\(Skipped\)$' "$log" || true)
echo "tests: $((total - failed - skipped)) passed, ${failed} failed, ${skipped} skipped"
