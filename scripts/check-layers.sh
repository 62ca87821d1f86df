#!/usr/bin/env bash
# Fails when a source file includes across the floors the wrong way:
# a core folder (common/ and the editor's rules) including Qt or a shell
# folder, or any folder including one above it. Usage: check-layers.sh [ROOT]
set -uo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root" || exit 2

# Floor of each folder into $floor ("" for a folder without one); a folder
# may include its own floor and those below. Floors 0-2 are the core and hold
# no Qt. Results go through variables: a subshell per include would make the
# check slow.
floor_of() {
    floor=""
    case "$1" in
    common/*) floor=0 ;;
    editor/core/page) floor=1 ;;
    editor/core/document | editor/core/edit | editor/core/input | editor/core/animation | editor/core/settings) floor=2 ;;
    editor/core/session | editor/core/tools | editor/core/command | editor/core/lang | editor/core/keys) floor=2 ;;
    editor/core/charset | editor/core/recovery) floor=2 ;;
    editor/core/clipboard | editor/core/script | editor/core/vbscript | editor/core/vbscript/*) floor=2 ;;
    editor/core/engines) floor=2 ;;
    editor/gui/render | editor/gui/qtclipboard) floor=3 ;;
    editor/cli) floor=4 ;;
    editor/gui/shell) floor=5 ;;
    editor/gui/view) floor=6 ;;
    editor/gui/jscript | editor/gui/jscript/* | editor/core/plugin | editor/core/plugin/*) floor=7 ;;
    editor/gui/charbox | editor/gui/pluginui) floor=7 ;;
    editor/gui/frame) floor=8 ;;
    editor/gui/app) floor=9 ;;
    esac
}

# The folder an include names into $target: "gbk/Gbk.h" is common/gbk,
# "page/X.h" editor/core/page; "" for an include without a folder of the tree.
target_of() {
    local path="$1" first="${1%%/*}"
    target=""
    [ "$path" = "$first" ] && return
    if [ -d "common/$first" ]; then
        target="common/$first"
    elif [ "$first" = clipboard ] && [ "${path#clipboard/qt/}" != "$path" ]; then
        target="editor/gui/qtclipboard"
    elif [ "$first" = script ] && [ "${path#script/vbscript/}" != "$path" ]; then
        target="editor/core/vbscript"
    elif [ "$first" = script ] && [ "${path#script/jscript/}" != "$path" ]; then
        target="editor/gui/jscript"
    elif [ -d "editor/core/$first" ]; then
        target="editor/core/$first"
    elif [ -d "editor/gui/$first" ]; then
        target="editor/gui/$first"
    elif [ -d "editor/$first" ]; then
        target="editor/$first"
    fi
}

failures=0
fail() {
    echo "layering: $1" >&2
    failures=$((failures + 1))
}

# Every folder that holds sources needs a floor (told once, at its first file).
declare -A seen
while IFS= read -r file; do
    dir="${file%/*}"
    [ -n "${seen[$dir]:-}" ] && continue
    seen[$dir]=1
    floor_of "$dir"
    [ -z "$floor" ] && fail "$file: folder $dir has no floor; add it to scripts/check-layers.sh"
done < <(find common editor -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

# One pass over every include line: "file:line:text".
while IFS= read -r entry; do
    file=${entry%%:*}
    rest=${entry#*:}
    number=${rest%%:*}
    text=${rest#*:}
    dir="${file%/*}"
    floor_of "$dir"
    own="$floor"
    [ -z "$own" ] && continue
    if [[ "$text" =~ \#[[:space:]]*include[[:space:]]*\<(Q[A-Za-z0-9_/.]*)\> ]]; then
        [ "$own" -le 2 ] && fail "$file:$number: core folder $dir includes Qt <${BASH_REMATCH[1]}>"
        continue
    fi
    [[ "$text" =~ \#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
    target_of "${BASH_REMATCH[1]}"
    [ -z "$target" ] && continue
    floor_of "$target"
    their="$floor"
    [ -z "$their" ] && continue
    if [ "$their" -gt "$own" ]; then
        fail "$file:$number: $dir (floor $own) includes $target (floor $their)"
    fi
done < <(grep -rnH --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include' common editor)

if [ "$failures" -ne 0 ]; then
    echo "layering: $failures violation(s)" >&2
    exit 1
fi
echo "layering: every include points to its own floor or one below"
