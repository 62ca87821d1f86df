#!/usr/bin/env bash
# Installs every Debian package the project needs. Quick when all is present.
set -euo pipefail

packages=(
    # toolchain
    g++ clang libclang-rt-14-dev cmake ninja-build pkg-config
    # Qt 6: widgets, print support, test, web view (Slimcode), JS engine (scripts)
    qt6-base-dev qt6-webengine-dev qt6-declarative-dev libgl-dev
    # Xlib: the editor reads the script stop key (Ctrl+Break) from the X server
    libx11-dev
    # tests and benchmarks
    libgtest-dev googletest libbenchmark-dev
    # the faces behind 宋体, 楷体_GB2312, 黑体 and Tahoma
    fonts-arphic-uming fonts-arphic-ukai fonts-wqy-zenhei fonts-dejavu-core
    # GUI tests: a display of their own, and xdotool to type into the real window
    xvfb xauth xdotool
    # a second program on the clipboard: the copy/paste test reads and fills it with xclip
    xclip
    # the focused window's title for EscType 2 (the editor links libxcb)
    libxcb1-dev
    # the PNG export compresses its bands with zlib
    zlib1g-dev
    # the animated GIF export writes through giflib
    libgif-dev
    # the tests read the animation exports back: a terminal emulator for the asciicast,
    # asciinema itself, ImageMagick for the GIF and pixel comparisons, Pillow for the APNG
    python3-pyte asciinema imagemagick python3-pil
    # bench/compare.sh measures these peers beside the programs
    aha colorized-logs
    # FIGlet's fonts, from which flf2fnt makes the banner fonts (checked by a test)
    figlet
    # the ANSI-to-HTML converter Slimcode's speed is compared with
    aha
    # the IBM VGA console font (default8x16) that CP437 art is drawn with
    console-data
    # references for CP437 art: a renderer of scene files and a terminal emulator
    ansilove python3-pyte
    # Qt's own Chinese texts (standard buttons, file dialogs) for the Chinese interface
    qt6-translations-l10n
    # the escape-code corpus test: real files with private modes, 256 colours and
    # cursor moves (neofetch, toilet; ansilove's example art and python3-pyte above)
    neofetch toilet
    # the install test checks the desktop entries, the file types, the manual pages and
    # the icons with the desktop's own tools; dpkg-dev lets cpack find the package's dependencies
    desktop-file-utils libxml2-utils shared-mime-info man-db groff-base file dpkg-dev
    # scripts/class-sizes.py reads the classes' members through ctags
    universal-ctags
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
