#!/usr/bin/env bash
# Fails when a source file includes across the floors the wrong way:
# a core folder (common/ and the editor's rules) including Qt or a shell
# folder, or any folder including one above it. Usage: check-layers.sh [ROOT]
set -uo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root" || exit 2

# Floor of each folder; a folder may include its own floor and those below.
# Floors 0-2 are the core and hold no Qt.
floor_of() {
    case "$1" in
    common/*) echo 0 ;;
    editor/page) echo 1 ;;
    editor/document | editor/edit | editor/input | editor/animation | editor/settings) echo 2 ;;
    editor/session | editor/tools | editor/command | editor/lang | editor/keys) echo 2 ;;
    editor/clipboard | editor/script | editor/script/vbscript) echo 2 ;;
    editor/render) echo 3 ;;
    editor/cli) echo 4 ;;
    editor/shell) echo 5 ;;
    editor/view) echo 6 ;;
    editor/script/jscript | editor/plugin) echo 7 ;;
    editor/frame) echo 8 ;;
    editor/app) echo 9 ;;
    *) echo "" ;;
    esac
}

# The folder an include names: "gbk/Gbk.h" is common/gbk, "page/X.h" editor/page.
target_of() {
    local path="$1" first="${1%%/*}"
    [ "$path" = "$first" ] && return
    if [ -d "common/$first" ]; then
        echo "common/$first"
    elif [ "$first" = script ] && [ "${path#script/vbscript/}" != "$path" ]; then
        echo "editor/script/vbscript"
    elif [ "$first" = script ] && [ "${path#script/jscript/}" != "$path" ]; then
        echo "editor/script/jscript"
    elif [ -d "editor/$first" ]; then
        echo "editor/$first"
    fi
}

failures=0
fail() {
    echo "layering: $1" >&2
    failures=$((failures + 1))
}

while IFS= read -r file; do
    dir=$(dirname "$file")
    own=$(floor_of "$dir")
    if [ -z "$own" ]; then
        fail "$file: folder $dir has no floor; add it to scripts/check-layers.sh"
        continue
    fi
    while IFS= read -r line; do
        number=${line%%:*}
        text=${line#*:}
        if [[ "$text" =~ \#[[:space:]]*include[[:space:]]*\<(Q[A-Za-z0-9_/.]*)\> ]]; then
            [ "$own" -le 2 ] && fail "$file:$number: core folder $dir includes Qt <${BASH_REMATCH[1]}>"
            continue
        fi
        [[ "$text" =~ \#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
        target=$(target_of "${BASH_REMATCH[1]}")
        [ -z "$target" ] && continue
        their=$(floor_of "$target")
        [ -z "$their" ] && continue
        if [ "$their" -gt "$own" ]; then
            fail "$file:$number: $dir (floor $own) includes $target (floor $their)"
        fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$file")
done < <(find common editor -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

if [ "$failures" -ne 0 ]; then
    echo "layering: $failures violation(s)" >&2
    exit 1
fi
echo "layering: every include points to its own floor or one below"
