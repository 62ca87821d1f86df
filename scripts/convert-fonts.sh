#!/usr/bin/env bash
# Converts the FIGlet fonts that ship with the banner plug-in from the figlet
# package's files into banner/fonts/. The test suite checks the result.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build build --target flf2fnt >/dev/null
for name in standard small slant big; do
    build/flf2fnt "/usr/share/figlet/$name.flf" "banner/fonts/$name.fnt"
done
