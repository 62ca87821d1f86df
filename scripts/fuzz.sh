#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for N seconds (default 60).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCELLSCRIBE_FUZZ=ON -DCELLSCRIBE_GUI=OFF -DCELLSCRIBE_TESTS=OFF -DCELLSCRIBE_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)"
mkdir -p build-fuzz/corpus
for target in build-fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    mkdir -p "build-fuzz/corpus/$name"
    seeds="fuzz/seeds/${name#fuzz_}"
    [ -d "$seeds" ] || seeds=""
    echo "fuzz: $name for ${seconds}s"
    "$target" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 \
        -artifact_prefix="build-fuzz/$name-" \
        "build-fuzz/corpus/$name" $seeds 2>"build-fuzz/$name.log" \
        || { tail -50 "build-fuzz/$name.log"; exit 1; }
    tail -1 "build-fuzz/$name.log"
done
