#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the tree as the
# desktop reads it: every file in its place, the desktop entries and the
# file types valid, each manual page rendered, the completion answering, and
# the installed programs running. Usage: install_tree.sh BUILD_DIR
set -uo pipefail
build="$1"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
need() {
    command -v "$1" >/dev/null || { echo "FAIL: $1 is missing (scripts/setup.sh installs it)"; exit 1; }
}
for tool in desktop-file-validate xmllint man update-mime-database bash; do need "$tool"; done

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }

expected=(
    bin/Cellscribe bin/Slimcode bin/cellscribe-cli
    lib/cellscribe/SlimcodeWindow.so lib/cellscribe/CellscribeRender.so
    lib/cellscribe/plugin/Cellplug.Banner.so
    share/cellscribe/CharSet.ini share/cellscribe/language/ceeng.ini
    share/cellscribe/Script/caret-walk.js share/cellscribe/Script/caret-walk.vbs
    share/cellscribe/Script/messagebox-demo.js share/cellscribe/Script/messagebox-demo.vbs
    share/applications/cellscribe.desktop share/applications/slimcode.desktop
    share/mime/packages/cellscribe.xml
    share/man/man1/Cellscribe.1 share/man/man1/Slimcode.1 share/man/man1/cellscribe-cli.1
    share/bash-completion/completions/cellscribe-cli
)
for name in cellscribe slimcode; do
    expected+=(share/icons/hicolor/48x48/apps/$name.png share/icons/hicolor/128x128/apps/$name.png
               share/icons/hicolor/scalable/apps/$name.svg)
done
for font in "$(dirname "$0")"/../../banner/fonts/*.fnt; do
    expected+=(share/cellscribe/plugin/fonts/$(basename "$font"))
done
for f in "${expected[@]}"; do
    [ -f "$prefix/$f" ] || fail "$f is not installed"
done
for f in bin/Cellscribe bin/Slimcode bin/cellscribe-cli; do
    [ -x "$prefix/$f" ] || fail "$f is not executable"
done
# The shipped files are the build's, byte for byte.
cmp -s "$build/CharSet.ini" "$prefix/share/cellscribe/CharSet.ini" || fail "CharSet.ini differs"

# Icons: the sizes their folders promise.
if command -v file >/dev/null; then
    for size in 48 128; do
        file "$prefix/share/icons/hicolor/${size}x${size}/apps/cellscribe.png" |
            grep -q "$size x $size" || fail "the ${size}px icon is not ${size}px"
    done
fi
xmllint --noout "$prefix"/share/icons/hicolor/scalable/apps/*.svg || fail "an SVG icon is not well-formed"

# Desktop entries.
for entry in "$prefix"/share/applications/*.desktop; do
    out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate $entry: $out"
    [ -z "$out" ] || fail "desktop-file-validate $entry warns: $out"
done
grep -q '^Exec=Cellscribe %F$' "$prefix/share/applications/cellscribe.desktop" ||
    fail "the editor's entry does not take several files"

# The file types: well-formed, and accepted by the desktop's own compiler.
xmllint --noout "$prefix/share/mime/packages/cellscribe.xml" || fail "the MIME package is not well-formed"
out=$(XDG_DATA_DIRS="$prefix/share" update-mime-database "$prefix/share/mime" 2>&1) || fail "update-mime-database refused the package"
[ -z "$out" ] || fail "update-mime-database: $out"
for type in text/x-ansi application/x-cellscribe-document; do
    [ -f "$prefix/share/mime/$type.xml" ] || fail "$type was not compiled"
done
for glob in 'text/x-ansi:\*\.ans' 'text/x-ansi:\*\.asc' 'application/x-cellscribe-document:\*\.ced'; do
    grep -q ":$glob" "$prefix/share/mime/globs2" || fail "no glob $glob"
done
grep -aq 'SAUCE00' "$prefix/share/mime/magic" || fail "no SAUCE magic"
grep -aq '<AnsiDocument>' "$prefix/share/mime/magic" || fail "no document magic"

# Manual pages: rendered without a warning, and naming every option the
# program's --help names.
for program in Cellscribe Slimcode cellscribe-cli; do
    page="$prefix/share/man/man1/$program.1"
    text=$(LC_ALL=C MANWIDTH=80 man --warnings -l "$page" 2>"$prefix/man.err")
    [ -s "$prefix/man.err" ] && fail "man -l $program.1: $(cat "$prefix/man.err")"
    grep -q "^NAME" <<<"$text" || fail "$program.1 has no NAME"
    grep -q "^OPTIONS" <<<"$text" || fail "$program.1 has no OPTIONS"
    flags=$(QT_QPA_PLATFORM=offscreen "$prefix/bin/$program" --help | grep -oE '^  -{1,2}[a-z-]+' | tr -d ' ')
    [ -n "$flags" ] || fail "$program --help lists no options"
    for flag in $flags; do
        grep -qe "$flag" <<<"$text" || fail "$program.1 does not name $flag"
    done
done

# The completion, asked as bash asks it.
complete_words() {
    bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); _cellscribe_cli; echo "${COMPREPLY[*]}"' \
        _ "$prefix/share/bash-completion/completions/cellscribe-cli" "$@"
}
[ "$(complete_words cellscribe-cli export-)" = "export-page export-animation" ] ||
    fail "completion of a subcommand: $(complete_words cellscribe-cli export-)"
[ "$(complete_words cellscribe-cli render a.ced --c)" = "--cell-width --codepage" ] ||
    fail "completion of an option: $(complete_words cellscribe-cli render a.ced --c)"
[ "$(complete_words cellscribe-cli render a.ced --frame '')" = "" ] ||
    fail "a frame number completed as a file"

# The installed programs run from the prefix.
"$prefix/bin/cellscribe-cli" info "$(dirname "$0")/../../examples/night-harbour.ced" >/dev/null ||
    fail "the installed cellscribe-cli cannot read the example"
QT_QPA_PLATFORM=offscreen "$prefix/bin/cellscribe-cli" render \
    "$(dirname "$0")/../../examples/night-harbour.ced" "$prefix/frame.png" ||
    fail "the installed cellscribe-cli cannot render (its render module)"
"$prefix/bin/Slimcode" --version >/dev/null || fail "the installed Slimcode does not answer"
"$prefix/bin/Cellscribe" --version >/dev/null || fail "the installed Cellscribe does not answer"

if [ "$failures" -gt 0 ]; then
    echo "$failures failures"
    exit 1
fi
echo "the installed tree holds every file"
