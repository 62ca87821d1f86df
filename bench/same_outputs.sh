#!/usr/bin/env bash
# Checks that two builds give the same outputs: every cellscribe-cli
# subcommand on the examples under several option sets, and convert,
# export-page and render on the benchmark inputs. Text outputs must match
# byte for byte; PNG files must hold the same pixels (their compression may
# differ). Slimcode's --optimise and --html are checked on the same inputs
# and on board text. Builds nothing.
#
#   bash bench/same_outputs.sh OLD_BUILD NEW_BUILD
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: bench/same_outputs.sh OLD_BUILD NEW_BUILD" >&2; exit 2; }
here="$(cd "$(dirname "$0")/.." && pwd)"
old="$(cd "$1" && pwd)"
new="$(cd "$2" && pwd)"
for b in "$old/cellscribe-cli" "$new/cellscribe-cli" "$old/Slimcode" "$new/Slimcode" \
    "$new/make_bench_input" "$new/same_pixels"; do
    [ -x "$b" ] || { echo "same_outputs.sh: $b is missing" >&2; exit 2; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

inputs=("$here"/examples/*.ans "$here"/examples/*.ced)
"$new/make_bench_input" page 512 65503 >"$work/page.ans"
"$new/make_bench_input" page 512 4095 >"$work/render.ans"
"$new/make_bench_input" bbs 3000000 >"$work/bbs.ans"
inputs+=("$work/page.ans" "$work/bbs.ans")

option_sets=(
    ""
    "--option EscType=0"
    "--option ConvertReverse=1 --option OutputLightEsc=0"
    "--option CrossLineEsc=0 --option DefaultHighlight=1"
    "--option AutoSizeNotCe3Doc=0 --option PageWidth=40 --option PageHeight=10"
)
animation_sets=(
    ""
    "--option ExportAnimate.AnimateType=1"
    "--option ExportAnimate.AnimateType=1 --option ExportAnimate.MaxLineLen=50 --option ConvertReverse=1"
)

checked=0
failed=0
program=cellscribe-cli
# same NAME ARGS...: runs $program of both builds with ARGS, OUT standing for
# the output file.
same() {
    local name="$1"
    shift
    local args=("$@") a b i
    for build in old new; do
        local dir="$old"
        [ $build = new ] && dir="$new"
        local run=()
        for i in "${args[@]}"; do run+=("${i//OUT/$work/$build.out}"); done
        rm -f "$work/$build.out"
        "$dir/$program" "${run[@]}" >"$work/$build.stdout" 2>"$work/$build.stderr" \
            && echo 0 >"$work/$build.rc" || echo $? >"$work/$build.rc"
    done
    checked=$((checked + 1))
    if ! cmp -s "$work/old.rc" "$work/new.rc" || ! cmp -s "$work/old.stdout" "$work/new.stdout"; then
        echo "DIFFERENT status or output: $name"
        failed=$((failed + 1))
        return
    fi
    if [ -e "$work/old.out" ] || [ -e "$work/new.out" ]; then
        if [[ "$name" == render* ]]; then
            "$new/same_pixels" "$work/old.out" "$work/new.out" >/dev/null 2>&1 ||
                { echo "DIFFERENT pixels: $name"; failed=$((failed + 1)); }
        elif ! cmp -s "$work/old.out" "$work/new.out"; then
            echo "DIFFERENT bytes: $name"
            failed=$((failed + 1))
        fi
    fi
}

for f in "${inputs[@]}"; do
    base="$(basename "$f")"
    same "info $base" info "$f"
    for o in "${option_sets[@]}"; do
        # shellcheck disable=SC2086
        same "convert $base $o" convert "$f" OUT $o
        # shellcheck disable=SC2086
        same "export-page $base $o" export-page "$f" OUT $o
    done
    for o in "${animation_sets[@]}"; do
        # shellcheck disable=SC2086
        same "export-animation $base $o" export-animation "$f" OUT $o
    done
done
same "export-page night-harbour frame 5" export-page "$here/examples/night-harbour.ced" OUT --frame 5
for f in "$here"/examples/*.ans "$here/examples/night-harbour.ced"; do
    same "render $(basename "$f")" render "$f" OUT
    same "render $(basename "$f") cell width 5" render "$f" OUT --cell-width 5
done
same "render night-harbour frame 3" render "$here/examples/night-harbour.ced" OUT --frame 3
same "render 512 x 4096 cells" render "$work/render.ans" OUT

program=Slimcode
"$new/make_bench_input" bbs 20000000 >"$work/bbs20.ans"
printf '' >"$work/empty.ans"
for f in "$here"/examples/*.ans "$work/bbs.ans" "$work/bbs20.ans" "$work/page.ans" "$work/empty.ans"; do
    base="$(basename "$f")"
    for start in "" "--plain-start"; do
        # shellcheck disable=SC2086
        same "Slimcode --optimise $base $start" --optimise "$f" -o OUT $start
        # shellcheck disable=SC2086
        same "Slimcode --html $base $start" --html "$f" -o OUT $start
    done
    same "Slimcode --html $base --font-size 9" --html "$f" -o OUT --font-size 9
    same "Slimcode --optimise $base to standard output" --optimise "$f"
done

echo "$checked cases, $failed different"
[ "$failed" -eq 0 ]
