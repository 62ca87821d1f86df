#!/usr/bin/env bash
# The floors of the tree: see check-layers.py. Usage: check-layers.sh [ROOT]
exec python3 "$(dirname "$0")/check-layers.py" "$@"
