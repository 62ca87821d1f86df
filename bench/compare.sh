#!/usr/bin/env bash
# Measures the programs beside their peers in one run and prints the table of
# speed and memory: the canvas paint, Slimcode's HTML converter and optimiser
# (big and tiny input), cellscribe-cli convert and export-page on a
# 512 x 65504 page, render of 512 x 4096 cells, the GIF export of
# night-harbour.ced beside the render of its frames, and the HTML converter and
# one optimiser pass in-process (on one thread and on four, beside a memcpy
# of the same bytes, which shows how fast the machine is at the time), and
# the editor's fill and delete with their undo and redo (bench_undo_gui), and
# the VBScript loops (10 000, 100 000 and 1 M appends, 10 M additions) beside
# the JScript engine and python3.
#
#   bash bench/compare.sh [BUILD_DIR] [--runs N]
#   bash bench/compare.sh --help
#
# Builds nothing: it takes the binaries in BUILD_DIR (default build/). The
# inputs come from make_bench_input with fixed seeds, so every run measures
# the same bytes. Each row runs its command and its peers in turn, N times
# (default 3; 11 for the tiny file), and reports the median time and the
# median peak resident memory. A peer that is not installed is skipped.
# Outputs go to a temporary folder on the same disk as /tmp, removed at the end.
# The start-up rows run cellscribe-cli banner, info and export-page on an
# 80 x 24 picture beside figlet (the same text in the same font) and aha (the
# same file), each as a loop of many runs, and give the ratio to the peer;
# export-page once to /dev/null (a device is written directly) and once to a
# file, whose atomic save adds a sync to the disk (aha's redirected output
# is not synced). /dev/stdout would not do: redirected to a file it is that
# file, saved atomically.
set -euo pipefail

usage() {
    cat <<'USAGE'
usage: bash bench/compare.sh [BUILD_DIR] [--runs N]
       bash bench/compare.sh --help
Measures the built programs beside their peers (aha, ansi2html, ansi2txt,
figlet) in one run and prints a table: the canvas paint, Slimcode --html and
--optimise, cellscribe-cli's start-up, convert, export-page and render, and
the in-process converter and optimiser pass. BUILD_DIR defaults to build/;
N paired runs per row (default 3), medians. It builds nothing.
USAGE
}

here="$(cd "$(dirname "$0")/.." && pwd)"
bin="$here/build"
runs=3
while [ $# -gt 0 ]; do
    case "$1" in
    --help | -h) usage; exit 0 ;;
    --runs)
        [ $# -ge 2 ] || { echo "compare.sh: --runs needs a number" >&2; usage >&2; exit 2; }
        runs="$2"; shift 2 ;;
    -*) echo "compare.sh: unknown option \"$1\"" >&2; usage >&2; exit 2 ;;
    *)
        [ -d "$1" ] || { echo "compare.sh: $1 is not a folder" >&2; exit 2; }
        bin="$(cd "$1" && pwd)"; shift ;;
    esac
done
for b in make_bench_input cellscribe-cli Slimcode bench_paint_gui bench_optimiser; do
    [ -x "$bin/$b" ] || { echo "compare.sh: $bin/$b is missing; build first" >&2; exit 2; }
done
[ -x /usr/bin/time ] || { echo "compare.sh: needs GNU time (/usr/bin/time)" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

have() { command -v "$1" >/dev/null 2>&1; }

# run_once NAME CMD: runs CMD once through sh, appends "ns kb" to $work/NAME.
run_once() {
    local name="$1" cmd="$2" t0 t1
    t0=$(date +%s%N)
    if ! /usr/bin/time -f "%M" -o "$work/rss" sh -c "$cmd" >/dev/null 2>"$work/err"; then
        echo "compare.sh: failed: $cmd" >&2
        cat "$work/err" >&2
        exit 1
    fi
    t1=$(date +%s%N)
    echo "$((t1 - t0)) $(tail -1 "$work/rss")" >>"$work/$name.runs"
}

# paired N NAME1 CMD1 [NAME2 CMD2 ...]: the commands take turns, N rounds.
paired() {
    local n="$1"
    shift
    local args=("$@") i r
    for ((i = 0; i < ${#args[@]}; i += 2)); do rm -f "$work/${args[i]}.runs"; done
    for ((r = 0; r < n; r++)); do
        for ((i = 0; i < ${#args[@]}; i += 2)); do run_once "${args[i]}" "${args[i + 1]}"; done
    done
}

# Median seconds and median peak memory (MiB) of a name's runs.
seconds() { sort -n "$work/$1.runs" | awk '{t[NR]=$1} END {printf "%.4f", t[int((NR+1)/2)]/1e9}'; }
mib() { awk '{print $2}' "$work/$1.runs" | sort -n | awk '{m[NR]=$1} END {printf "%.0f", m[int((NR+1)/2)]/1024}'; }
mbps() { awk -v b="$2" -v s="$(seconds "$1")" 'BEGIN {printf "%.0f", b/1e6/s}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.1f", a/b}'; }
size() { stat -c %s "$1"; }

echo "Generating inputs (fixed seeds) in $work ..."
"$bin/make_bench_input" bbs 100000000 >"$work/bbs100.ans"
"$bin/make_bench_input" bbs 10000000 >"$work/bbs10.ans"
"$bin/make_bench_input" bbs 2800 >"$work/tiny.ans"
# 65503 lines ended by CR LF measure as 65504 rows; 4095 as 4096.
"$bin/make_bench_input" page 512 65503 >"$work/page.ans"
"$bin/make_bench_input" page 512 4095 >"$work/render.ans"
big=$(size "$work/bbs100.ans")
page=$(size "$work/page.ans")

rows=()
row() { rows+=("| $1 | $2 | $3 |"); }

echo "Canvas paint ..."
"$bin/bench_paint_gui" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_color=false \
    >"$work/paint.txt" 2>/dev/null
paint="$(sed 's/\x1b\[[0-9;]*m//g' "$work/paint.txt" | grep -E '^(grid on/off|paint ratio)' |
    tr '\n' ';' | sed 's/;$//; s/;/<br>/g')"
row "a 1200 x 800 canvas paint, grid on and off" "$paint" "-"

echo "Slimcode --html on $((big / 1000000)) MB ..."
cmds=(slim_html "'$bin/Slimcode' --html '$work/bbs100.ans' -o '$work/out.html'"
    cat_big "cat '$work/bbs100.ans' > '$work/out.cat'")
have aha && cmds+=(aha "aha < '$work/bbs100.ans' > '$work/out.aha'")
have ansi2html && cmds+=(ansi2html "ansi2html < '$work/bbs100.ans' > '$work/out.a2h'")
paired "$runs" "${cmds[@]}"
peers="cat > file $(mbps cat_big "$big") MB/s"
extra=""
if have aha; then
    peers="aha $(mbps aha "$big") MB/s, $peers"
    extra=" ($(ratio "$(mbps slim_html "$big")" "$(mbps aha "$big")")x aha)"
fi
have ansi2html && peers="$peers, ansi2html $(mbps ansi2html "$big") MB/s"
row "\`Slimcode --html\` on $((big / 1000000)) MB" \
    "$(mbps slim_html "$big") MB/s whole process$extra, $(mib slim_html) MiB peak" "$peers"

echo "Slimcode --optimise on 100 and 10 MB ..."
paired "$runs" slim_opt "'$bin/Slimcode' --optimise '$work/bbs100.ans' -o '$work/out.opt'" \
    slim_opt10 "'$bin/Slimcode' --optimise '$work/bbs10.ans' -o '$work/out10.opt'"
row "\`Slimcode --optimise\` on $((big / 1000000)) MB" \
    "$(mbps slim_opt "$big") MB/s, $(mib slim_opt) MiB peak; $(ratio "$(seconds slim_opt)" "$(seconds slim_opt10)")x the time of 10 MB" \
    "cat > file $(ratio "$(mbps cat_big "$big")" "$(mbps slim_opt "$big")")x faster"

echo "Tiny file ..."
cmds=(slim_tiny "'$bin/Slimcode' --html '$work/tiny.ans' -o '$work/tiny.html'"
    cli_tiny "'$bin/cellscribe-cli' export-page '$work/tiny.ans' '$work/tiny.out'")
have aha && cmds+=(aha_tiny "aha < '$work/tiny.ans' > '$work/tiny.aha'")
paired $((runs < 11 ? 11 : runs)) "${cmds[@]}"
ms() { awk -v s="$(seconds "$1")" 'BEGIN {printf "%.1f", s*1000}'; }
peers="\`cellscribe-cli export-page\` $(ms cli_tiny) ms, $(mib cli_tiny) MiB"
have aha && peers="aha $(ms aha_tiny) ms, $(mib aha_tiny) MiB; $peers"
row "\`Slimcode --html\` on a $(size "$work/tiny.ans")-byte file" \
    "$(ms slim_tiny) ms, $(mib slim_tiny) MiB" "$peers"

echo "cellscribe-cli convert and export-page on the 512 x 65504 page ..."
cmds=(convert "'$bin/cellscribe-cli' convert '$work/page.ans' '$work/page.ced'"
    export "'$bin/cellscribe-cli' export-page '$work/page.ans' '$work/page.out'")
have ansi2txt && cmds+=(ansi2txt "ansi2txt < '$work/page.ans' > '$work/page.txt'")
paired "$runs" "${cmds[@]}"
cells=$((512 * 65504 * 3)) # the page keeps 3 bytes a cell
limit=$(((2 * page + cells) / 1048576))
peers="-"
have ansi2txt && peers="ansi2txt $(mbps ansi2txt "$page") MB/s"
row "\`cellscribe-cli convert\` of a 512 x 65504 page ($((page / 1000000)) MB)" \
    "$(mbps convert "$page") MB/s, $(mib convert) MiB peak (limit $limit MiB)" "$peers"
row "\`cellscribe-cli export-page\` of the same page" \
    "$(mbps export "$page") MB/s, $(mib export) MiB peak" "$peers"

echo "cellscribe-cli start-up on an 80 x 24 picture ..."
# 23 lines ended by CR LF measure as 24 rows.
"$bin/make_bench_input" page 80 23 >"$work/small.ans"
font="$bin/plugin/fonts/standard.fnt"
loops=200 # runs per timed loop: a start-up is a few milliseconds
loop() { echo "i=0; while [ \$i -lt $loops ]; do $1; i=\$((i + 1)); done"; }
cmds=(cli_banner "$(loop "'$bin/cellscribe-cli' banner --font '$font' Cellscribe >/dev/null")"
    cli_info "$(loop "'$bin/cellscribe-cli' info '$work/small.ans' >/dev/null")"
    cli_export "$(loop "'$bin/cellscribe-cli' export-page '$work/small.ans' /dev/null")"
    cli_export_file "$(loop "'$bin/cellscribe-cli' export-page '$work/small.ans' '$work/small.ced.ans'")")
have figlet && cmds+=(figlet "$(loop "figlet -f standard Cellscribe >/dev/null")")
have aha && cmds+=(aha_small "$(loop "aha < '$work/small.ans' > '$work/small.aha'")")
paired "$runs" "${cmds[@]}"
per_run() { awk -v s="$(seconds "$1")" -v n="$loops" 'BEGIN {printf "%.2f", s*1000/n}'; }
libs=$(ldd "$bin/cellscribe-cli" | awk '{print $1}' |
    grep -cvE '^(linux-vdso|/lib64/ld-linux|libc\.so|libm\.so|libstdc\+\+\.so|libgcc_s\.so)' || true)
startup_row() { # NAME WHAT PEER PEER_TEXT
    local now="$(per_run "$1") ms a run, $(mib "$1") MiB" peer="-"
    if have "$3"; then
        now="$now; $(awk -v a="$(seconds "$1")" -v b="$(seconds "$4")" 'BEGIN {printf "%.2f", a/b}')x the time of $3"
        peer="$3 $(per_run "$4") ms, $(mib "$4") MiB"
    fi
    row "$2" "$now" "$peer"
}
startup_row cli_banner "\`cellscribe-cli banner\` of a short text ($libs libraries beyond libc, libm, libstdc++, libgcc)" figlet figlet
startup_row cli_info "\`cellscribe-cli info\` of an 80 x 24 file" aha aha_small
startup_row cli_export "\`cellscribe-cli export-page\` of the same file to /dev/null (written directly, no sync)" aha aha_small
startup_row cli_export_file "\`cellscribe-cli export-page\` of the same file to a file (saved atomically: synced, then renamed)" aha aha_small

echo "cellscribe-cli render of 512 x 4096 cells ..."
paired "$runs" render "'$bin/cellscribe-cli' render '$work/render.ans' '$work/render.png'"
row "\`cellscribe-cli render\` of 512 x 4096 cells" \
    "$(seconds render) s, $(mib render) MiB peak, PNG $(($(size "$work/render.png") / 1000000)) MB" "-"

echo "cellscribe-cli export-animation --format gif of night-harbour.ced ..."
# The GIF export beside what it stands on: rendering the same frames as PNG
# stills, one `render --frame N` a frame.
nh="$here/examples/night-harbour.ced"
nh_frames=$("$bin/cellscribe-cli" info "$nh" | awk -F': ' '$1 == "PageCount" {print $2}')
nh_stills=""
for ((f = 1; f <= nh_frames; f++)); do
    nh_stills+="'$bin/cellscribe-cli' render '$nh' '$work/nh-$f.png' --frame $f; "
done
paired "$runs" gif "'$bin/cellscribe-cli' export-animation '$nh' '$work/nh.gif' --format gif" \
    stills "$nh_stills"
row "\`cellscribe-cli export-animation --format gif\` of night-harbour.ced ($nh_frames frames)" \
    "$(seconds gif) s, $(mib gif) MiB peak, GIF $(($(size "$work/nh.gif") / 1000)) KB" \
    "its frames rendered as PNGs by $nh_frames \`render --frame N\`: $(seconds stills) s"

# CP437 scene art: ansilove's own example, rendered by both.
scene=$(ls /usr/share/doc/ansilove/examples/burps/bs-alove.ans 2>/dev/null | head -1)
if [ -n "$scene" ] && have ansilove; then
    echo "cellscribe-cli render of CP437 art beside ansilove ..."
    cp "$scene" "$work/scene.ans"
    paired "$runs" scene "'$bin/cellscribe-cli' render '$work/scene.ans' '$work/scene.png'" \
        ansilove "ansilove -o '$work/scene-al.png' '$work/scene.ans'"
    row "\`cellscribe-cli render\` of CP437 art with SAUCE ($(size "$work/scene.ans") bytes)" \
        "$(seconds scene) s, $(mib scene) MiB peak" \
        "ansilove $(seconds ansilove) s, $(mib ansilove) MiB; ratio $(ratio "$(seconds scene)" "$(seconds ansilove)")"
fi

echo "In-process HTML converter and optimiser pass ..."
"$bin/bench_optimiser" --benchmark_filter='^BM_(Memcpy|ConvertToHtmlInto|ConvertToHtmlParallel/4/real_time|OptimisePassInto|OptimisePassIntoWarmMemo|OptimisePassParts/4/real_time)$' \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=csv \
    >"$work/inproc.csv" 2>/dev/null
# The median row's bytes per second, in MB/s.
inproc() {
    awk -F, -v name="\"$1_median\"" '$1 == name {printf "%.0f", $6 / 1e6}' "$work/inproc.csv"
}
memcpy="memcpy $(inproc BM_Memcpy) MB/s"
row "the HTML converter in-process on 10 MB of board text" \
    "one thread $(inproc BM_ConvertToHtmlInto) MB/s; four threads $(inproc BM_ConvertToHtmlParallel/4/real_time) MB/s" \
    "$memcpy"
row "one optimiser pass in-process on the same text" \
    "one thread $(inproc BM_OptimisePassInto) MB/s ($(inproc BM_OptimisePassIntoWarmMemo) with the memo of an earlier pass); four threads $(inproc BM_OptimisePassParts/4/real_time) MB/s" \
    "$memcpy"

# The editor's fill and Ctrl+A Delete with their undo and redo, in-process
# through the session and a shown view, on a blank 512 x 65535 page.
if [ -x "$bin/bench_undo_gui" ]; then
    echo "Editor fill, delete, undo and redo ..."
    "$bin/bench_undo_gui" --benchmark_format=csv >"$work/undo.csv" 2>/dev/null
    # undo_field NAME COLUMN: a counter of the benchmark row NAME, by its header.
    undo_field() {
        awk -F, -v name="\"$1/iterations:3\"" -v col="\"$2\"" '
            NR == 1 { for (i = 1; i <= NF; i++) if ($i == col) c = i }
            $1 == name { printf "%.0f", $c }' "$work/undo.csv"
    }
    for what in EditorFill EditorSelectAllDelete; do
        case "$what" in
        EditorFill) label="fill of a blank 512 x 65535 page, in the editor" ;;
        *) label="Ctrl+A, Delete on that page, in the editor" ;;
        esac
        edit="$(undo_field "BM_$what" edit_ms)"
        undo="$(undo_field "BM_$what" undo_ms)"
        redo="$(undo_field "BM_$what" redo_ms)"
        row "$label; its undo and redo" \
            "$edit ms; undo $undo ms, redo $redo ms, each to the repaint; RSS +$(undo_field "BM_$what" added_MiB) MiB, undo peak +$(undo_field "BM_$what" undo_peak_MiB) MiB" \
            "limit 150 ms ($(ratio "$edit" 150)x, undo $(ratio "$undo" 150)x, redo $(ratio "$redo" 150)x); RSS limit +100 MiB"
    done
fi

# The VBScript engine beside the JScript engine and python3 on the same
# loops (one run each): 10 000, 100 000 and 1 M appends, then 10 M additions.
if [ -x "$bin/bench_vbscript" ]; then
    echo "VBScript, JScript and python3 loops ..."
    "$bin/bench_vbscript" --benchmark_filter='^BM_Loop(VBScript|JScript)/' --benchmark_format=csv \
        >"$work/loops.csv" 2>/dev/null || true
    # The real time of a loop in milliseconds.
    loop_ms() { awk -F, -v name="\"$1\"" '$1 == name {printf "%.1f", $4}' "$work/loops.csv"; }
    py_ms() {
        have python3 || return 0
        python3 -c "import time
t=time.perf_counter()
$1
print('%.1f' % ((time.perf_counter()-t)*1000))"
    }
    # How many times b the time a is, or "-" when one is missing.
    # Small ratios keep two figures ("0.0087x", not "0.0x").
    times_of() { awk -v a="$1" -v b="$2" 'BEGIN { if (a > 0 && b > 0) printf (a / b < 0.1 ? "%.2gx" : "%.1fx"), a / b; else printf "-" }'; }
    # The bench's index of the loop, then its count.
    for loop in "2 10000" "0 100000" "3 1000000"; do
        idx=${loop% *} count=${loop#* }
        vs=$(loop_ms "BM_LoopVBScript/$idx") js=$(loop_ms "BM_LoopJScript/$idx")
        ps=$(py_ms "s = \"\"
for i in range($count): s = s + \"ab\"")
        row "VBScript, $count \`s = s & \"ab\"\`" "$vs ms" \
            "JScript $js ms (VBScript takes $(times_of "$vs" "$js")); python3 $ps ms ($(times_of "$vs" "$ps"))"
    done
    va=$(loop_ms BM_LoopVBScript/1) ja=$(loop_ms BM_LoopJScript/1)
    pa=$(py_ms $'a = 0\nfor i in range(10000000): a = a + 1')
    row "VBScript, 10 M \`a = a + 1\`" "$va ms" \
        "JScript $ja ms (VBScript takes $(times_of "$va" "$ja")); python3 $pa ms ($(times_of "$va" "$pa"))"
fi

echo
echo "Binaries: $bin; $runs paired runs per row, medians; $(nproc) processors, load $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "| what | now | peer or limit in the same run |"
echo "|---|---|---|"
printf '%s\n' "${rows[@]}"
