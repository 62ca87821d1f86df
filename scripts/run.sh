#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor on the bundled
# example animation. Extra arguments replace the example.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
if [ $# -eq 0 ]; then
    set -- examples/night-harbour.ced
fi
exec build/Cellscribe "$@"
