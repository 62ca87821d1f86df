#!/usr/bin/python3
"""Real-world escape codes through the editor's reader and the optimiser.

Builds a corpus from what Debian packages ship or print (neofetch's logos as
it writes them to a terminal, toilet's coloured letters, ansilove's example
art, terminal captures made with `script`) and from synthetic cases, then
checks for every file:

1. `Slimcode --optimise --plain-start` of the file, read back by the editor
   (`cellscribe-cli export-page`), gives the same page as the file itself.
2. No page shows a byte of a control sequence: the page's text equals the
   file's text with every sequence removed by the ECMA-48 grammar (parameter
   bytes 0x30-0x3F, intermediates 0x20-0x2F, a final byte 0x40-0x7E).
3. Where a file has no cursor movement, its text as python3-pyte's terminal
   screen shows it equals the page's text.

Usage: escape_corpus.py BUILD_DIR [SOURCE_DIR]
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

BUILD = os.path.abspath(sys.argv[1])
SOURCE = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else os.path.join(BUILD, ".."))
SLIMCODE = os.path.join(BUILD, "Slimcode")
CLI = os.path.join(BUILD, "cellscribe-cli")

ESC = b"\x1b"
# Every file is read by the board's rules (GBK, or UTF-8 when it is that),
# the ones Slimcode's results are for: a SAUCE record would otherwise make
# the scene's art a CP437 document, read as a DOS console reads it.
BOARD = ["--codepage", "936"]
# A control sequence (CSI, in the board's doubled form too), or any other
# escape: ESC, intermediates, one final byte. A sequence that another ESC or
# the line end cuts off shows nothing either; a byte that may not stand in
# it ends it and goes with it.
SEQUENCE = re.compile(rb"\x1b\x1b?\[[\x20-\x3f]*(?:[^\x1b\x20-\x3f\n]|(?=\x1b)|(?=\n)|$)"
                      rb"|\x1b[\x20-\x2f]*(?:[^\x1b\x20-\x2f\n]|(?=\x1b)|(?=\n)|$)")
# Sequences that move the cursor or clear: the editor has none, a terminal
# screen then differs from the text's order.
MOVES = re.compile(rb"\x1b\[[0-9;]*[ABCDEFGHJKfsuST]|\r(?!\n)|\x08")


def run(args, **kw):
    return subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, **kw)


def corpus(folder):
    files = {}

    def add(name, data):
        if data:
            files[name] = data

    # neofetch's logos as it writes them: private modes, 256 colours, cursor
    # movement beside the logo.
    if shutil.which("neofetch"):
        for distro in ["debian", "ubuntu", "arch", "fedora", "gentoo", "manjaro", "mint",
                       "opensuse", "slackware", "void", "alpine", "nixos", "kali", "raspbian",
                       "centos", "elementary", "freebsd", "openbsd", "android", "macos"]:
            r = run(["neofetch", "--ascii_distro", distro, "--config", "none", "--color_blocks",
                     "on"], env=dict(os.environ, TERM="xterm-256color"), timeout=60)
            add("neofetch-" + distro, r.stdout)
            # The logo alone, before neofetch moves up to write beside it.
            up = re.search(rb"\x1b\[[0-9]+A", r.stdout)
            if up:
                add("neofetch-logo-" + distro, r.stdout[:up.start()])
    # toilet's filters: 16 colours with bold, bright 9x codes in its UTF-8 form.
    if shutil.which("toilet"):
        for flt, form in [("gay", "ansi"), ("metal", "ansi"), ("gay", "utf8"), ("metal", "utf8")]:
            r = run(["toilet", "-f", "mono9", "--" + flt, "-E", form, "Cellscribe"], timeout=60)
            add("toilet-%s-%s" % (flt, form), r.stdout)
    # ansilove's example art (CP437, SAUCE records).
    for root, _, names in os.walk("/usr/share/doc/ansilove/examples"):
        for n in sorted(names):
            if n.endswith(".ans"):
                with open(os.path.join(root, n), "rb") as f:
                    # The art without its SAUCE record (after the DOS end
                    # of file), which is no text of the board's.
                    add("ansilove-" + n, f.read().split(b"\x1a", 1)[0])
    # The project's own examples.
    for n in sorted(os.listdir(os.path.join(SOURCE, "examples"))):
        if n.endswith(".ans"):
            with open(os.path.join(SOURCE, "examples", n), "rb") as f:
                add("example-" + n, f.read())
    # Terminal captures made with script: colour ls and grep, tput's codes.
    if shutil.which("script"):
        for name, command in [
            ("ls", "ls --color=always -l /usr/share/figlet"),
            ("grep", "grep --color=always -n flf2a /usr/share/figlet/banner.flf"),
            ("tput", "tput setaf 1; echo red; tput sgr0; tput bold; echo bold; tput sgr0"),
        ]:
            log = os.path.join(folder, "capture-" + name)
            run(["script", "-q", "-e", "-c", command, log],
                env=dict(os.environ, TERM="xterm-256color"), timeout=60)
            if os.path.exists(log):
                with open(log, "rb") as f:
                    data = f.read()
                # script's own first and last lines are not the program's.
                lines = data.split(b"\n")
                add("capture-" + name, b"\n".join(lines[1:-2]) + b"\n")
    # Synthetic cases: every form the reader and the optimiser must agree on.
    e = b"\x1b["
    synthetic = {
        "private-modes": e + b"?25lA " + e + b"?7hB " + e + b"=5hC " + e + b">1mD\n",
        "unknown-codes": e + b"0;25;37;47m  X" + e + b"0;22;31mY" + e + b"3;9;39;49mZ\n",
        "bright": b"".join(e + b"%dm%c" % (90 + k, 65 + k) for k in range(8)) +
                  b"".join(e + b"%dm%c" % (100 + k, 97 + k) for k in range(8)) + b"\n",
        "indexed": b"".join(e + b"38;5;%dm#" % k for k in range(0, 256, 3)) + b"\n" +
                   b"".join(e + b"48;5;%dm " % k for k in range(0, 256, 5)) + e + b"0m\n",
        "truecolour": b"".join(e + b"38;2;%d;%d;%dm*" % (k, 255 - k, (k * 7) % 256)
                               for k in range(0, 256, 9)) + b"\n",
        "colon-form": e + b"38:5:250mA" + e + b"38:2::10:200:30mB" + e + b"48:5:4mC" +
                      e + b"4:3mD" + e + b"0m\n",
        "extended-then-plain": e + b"31mA" + e + b"38;5;196mB" + e + b"31mC" + e + b"0;31mD" +
                               e + b"31mE" + e + b"1;38;5;2mF" + e + b"0;1mG\n",
        "deferred-into-extended": e + b"0;1;31m   " + e + b"38;5;4mX\r\n" + e + b"0m   \r\n",
        "odd-finals": e + b"2@a" + e + b"1`b" + e + b"3~c" + e + b"1{d" + e + b"2~me\n",
        "intermediates": e + b"1 qA" + e + b"0\"pB\x1b(BC\x1b)0D\x1b7E\x1b8F\n",
        "broken": e + b"1;\x1b[32mX" + e + b"1[2mY" + e + b"31" + b"\n" + e + b"m\n",
        "double-escape": b"\x1b\x1b[1;31mA\x1b\x1b[38;5;12mB\x1b\x1b[?25lC\n",
        "zero-byte": b"before" + e + b"31mred\0after" + e + b"32mgreen\n",
        "bbs": b"".join(e + b"%d;%d;%dm%s  " % (k % 2, 30 + k % 8, 40 + (k * 3) % 8,
                                              b"\xd6\xd0\xce\xc4") for k in range(60)) + b"\r\n",
    }
    for name, data in synthetic.items():
        add("synthetic-" + name, data)
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    return sorted(files)


def page_of(path, out):
    r = run([CLI, "export-page", path, out, "--option", "EscType=0"] + BOARD, timeout=120)
    if r.returncode != 0:
        raise RuntimeError("export-page %s: %s" % (path, r.stderr.decode(errors="replace")))
    with open(out, "rb") as f:
        return f.read()


def screen_rows(page):
    """An exported page's rows as the screen shows them. The optimiser drops
    the line breaks that end a text on black, so a last row that shows
    nothing (no text, no background but black) does not count."""
    # The writer's closing reset follows the last row, whichever it is.
    rows = [re.sub(rb"(?:\x1b\[m)+$", b"", r) for r in page.split(b"\r\n")]
    while rows and not SEQUENCE.sub(b"", rows[-1]).strip(b" ") and \
            not re.search(rb"\x1b\[(?:[0-9]*;)*4[1-7][;m]", rows[-1]):
        rows.pop()
    return rows


def page_width(path):
    r = run([CLI, "info", path] + BOARD, timeout=120)
    for line in r.stdout.split(b"\n"):
        if line.startswith(b"PageWidth: "):
            return int(line.split()[1])
    raise RuntimeError("info %s: no PageWidth" % path)


def rows_of_page(page):
    """The page's rows without its colour codes and closing blanks."""
    text = SEQUENCE.sub(b"", page)
    return [r.rstrip(b" \r") for r in text.split(b"\n")]


def reference_rows(data, width):
    """The file's rows as the reader lays them out, every sequence removed."""
    data = data.split(b"\0", 1)[0]
    rows = []
    for line in data.split(b"\n"):
        if line.endswith(b"\r"):
            line = line[:-1]
        line = SEQUENCE.sub(b"", line).replace(b"\t", b"    ")
        # An escape cut off by the line end shows nothing either.
        cut = line.find(ESC)
        if cut >= 0:
            line = line[:cut]
        rows.append(line[:width].rstrip(b" "))
    return rows


def trimmed(rows):
    rows = [r.rstrip(b" " if isinstance(r, bytes) else " ") for r in rows]
    while rows and not rows[-1]:
        rows.pop()
    return rows


def pyte_rows(data):
    import pyte
    text = data.split(b"\0", 1)[0].decode("utf-8")
    lines = text.count("\n") + 2
    width = max(len(SEQUENCE.sub(b"", l)) for l in data.split(b"\n")) + 8
    screen = pyte.Screen(max(width, 10), max(lines, 2))
    stream = pyte.Stream(screen)
    # A terminal's line feed also returns the carriage; the files mean that.
    stream.feed(text.replace("\r\n", "\n").replace("\n", "\r\n"))
    return [r.rstrip() for r in screen.display]


def gbk_text(data):
    """The text the editor shows for a UTF-8 file, or None when it is not one
    every character of which GBK has."""
    try:
        text = data.decode("utf-8")
        text.encode("gbk")
        return text
    except (UnicodeDecodeError, UnicodeEncodeError):
        return None


def main():
    for program in (SLIMCODE, CLI):
        if not os.access(program, os.X_OK):
            print("missing " + program)
            return 2
    try:
        import pyte  # noqa: F401
        have_pyte = True
    except ImportError:
        have_pyte = False
    work = tempfile.mkdtemp(prefix="escape-corpus-")
    failures = []
    try:
        names = corpus(work)
        compared_with_pyte = 0
        for name in names:
            path = os.path.join(work, name)
            with open(path, "rb") as f:
                data = f.read()
            optimised = path + ".opt"
            r = run([SLIMCODE, "--optimise", path, "-o", optimised, "--plain-start"], timeout=120)
            if r.returncode != 0:
                failures.append("%s: Slimcode failed: %s" % (name, r.stderr.decode(errors="replace")))
                continue
            original_page = page_of(path, path + ".page")
            optimised_page = page_of(optimised, path + ".opt.page")
            if screen_rows(original_page) != screen_rows(optimised_page):
                failures.append("%s: optimising changes the page" % name)
            # UTF-8 files are converted to GBK by the editor; their text is
            # compared only where it is ASCII.
            ascii = all(b < 0x80 for b in data)
            if ascii or not data.decode("utf-8", errors="ignore").encode() == data:
                page_rows = trimmed(rows_of_page(original_page))
                width = page_width(path)
                ref = trimmed(reference_rows(data, 1 << 30))
                # At the last column a lead byte is skipped (a half character
                # may not start there) and the next byte tried: that column
                # follows the double-byte rule, the others the text.
                def same(shown, row):
                    return len(shown) <= width and \
                        shown[:width - 1].rstrip(b" ") == row[:width - 1].rstrip(b" ")
                if len(page_rows) > len(ref) or \
                        not all(same(a, b) for a, b in zip(page_rows, ref)):
                    failures.append("%s: the page's text is not the file's without its sequences"
                                    % name)
            # pyte 0.8 reads neither ":" nor intermediates nor the doubled
            # ESC, so the synthetic cases of those are left to the rules above.
            # Tabs are four blanks in the editor and tab stops on a terminal.
            if have_pyte and gbk_text(data) is not None and not MOVES.search(data) and \
                    b"\0" not in data and b"\t" not in data and not name.startswith("synthetic-"):
                compared_with_pyte += 1
                shown = [r.decode("gbk", errors="replace") for r in rows_of_page(original_page)]
                if trimmed(pyte_rows(data)) != trimmed(shown):
                    failures.append("%s: the page's text differs from pyte's screen" % name)
        print("%d files, %d compared with pyte, %d failures" %
              (len(names), compared_with_pyte, len(failures)))
        for f in failures:
            print("FAIL " + f)
        if len(names) < 20:
            print("FAIL the corpus is too small: are neofetch, toilet and ansilove installed?")
            return 1
        if not have_pyte:
            print("FAIL python3-pyte is missing (scripts/setup.sh installs it)")
            return 1
        return 1 if failures else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
