#!/usr/bin/env bash
# Copies the sources, plants one bad include at a time and expects the
# layering check to fail naming the file; the unchanged copy must pass.
# Usage: check-layers-test.sh CHECK SOURCE_ROOT SCRATCH
set -uo pipefail
check="$1" source="$2" scratch="$3"
status=0

fresh_copy() {
    rm -rf "$scratch"
    mkdir -p "$scratch"
    cp -r "$source/common" "$source/editor" "$source/optimiser" "$source/banner" "$source/tools" "$scratch/"
}

expect_pass() {
    if ! out=$(bash "$check" "$scratch" 2>&1); then
        echo "FAIL: the clean copy was rejected: $out"
        status=1
    fi
}

# Each case: file, line to add, text the report must contain. The line is
# planted in the one copy and taken out again afterwards.
expect_caught() {
    local file="$1" line="$2" expect="$3" path="$scratch/$1" existed=0
    [ -f "$path" ] && existed=1 && cp "$path" "$path.orig"
    mkdir -p "$(dirname "$path")"
    echo "$line" >>"$path"
    if out=$(bash "$check" "$scratch" 2>&1); then
        echo "FAIL: '$line' in $file was not caught"
        status=1
    elif [[ "$out" != *"$file"*"$expect"* ]]; then
        echo "FAIL: '$line' in $file: report lacks '$expect': $out"
        status=1
    else
        echo "ok: '$line' in $file"
    fi
    if [ $existed = 1 ]; then mv "$path.orig" "$path"; else rm -f "$path"; fi
}

fresh_copy
expect_pass
expect_caught editor/core/page/CellRect.h '#include <QString>' 'includes Qt <QString>'
expect_caught editor/core/session/EditSession.h '#include <QtCore/QObject>' 'includes Qt'
expect_caught common/gbk/Gbk.h '#include "page/AnsiPage.h"' 'includes editor/core/page'
expect_caught editor/core/page/AnsiPage.h '#include "document/CellscribeDoc.h"' 'includes editor/core/document'
expect_caught editor/core/document/CellscribeDoc.h '#include "view/CellscribeView.h"' 'includes editor/gui/view'
expect_caught editor/gui/view/CellscribeView.h '#include "frame/MainFrame.h"' 'includes editor/gui/frame'
expect_caught editor/gui/frame/MainFrame.h '#include "app/CellscribeApp.h"' 'includes editor/gui/app'
expect_caught editor/gui/render/CanvasPainter.h '#include "view/CellscribeView.h"' 'includes editor/gui/view'
expect_caught editor/cli/CliCommands.h '#include "shell/ShellHooks.h"' 'includes editor/gui/shell'
expect_caught editor/core/script/CScriptHost.h '#include <QObject>' 'includes Qt <QObject>'
expect_caught editor/core/script/CScriptHost.h '#include "jscript/CJScriptEngine.h"' \
    'includes editor/gui/jscript'
expect_caught editor/newroom/Thing.h '#include "page/CellRect.h"' 'has no floor'
expect_caught editor/core/vbscript/Engine.h '#include <QJSEngine>' 'includes Qt'
# The script host and its engine interface are core; the JScript engine is not.
expect_caught editor/core/vbscript/Engine.h '#include "jscript/CJScriptEngine.h"' \
    'includes editor/gui/jscript'
expect_caught editor/core/script/Host.h '#include "frame/MainFrame.h"' 'includes editor/gui/frame'
expect_caught editor/core/clipboard/ClipBlock.h '#include <QMimeData>' 'includes Qt'
expect_caught editor/core/clipboard/ClipBlock.h '#include "qtclipboard/DelayedTextMime.h"' 'includes editor/gui/qtclipboard'
# Paths that name a folder another way than the include roots do.
expect_caught editor/core/page/CellRect.h '#include "editor/gui/frame/MainFrame.h"' 'includes editor/gui/frame'
expect_caught editor/core/page/CellRect.h '#include "../frame/MainFrame.h"' 'includes editor/gui/frame'
expect_caught editor/core/page/CellRect.h '#include "../../gui/frame/MainFrame.h"' 'includes editor/gui/frame'
expect_caught editor/core/page/CellRect.h '#include "MainFrame.h"' 'includes editor/gui/frame'
# Qt's lower-case headers and the window system are as foreign to the core as <QString>.
expect_caught editor/core/page/CellRect.h '#include <qstring.h>' 'includes Qt <qstring.h>'
expect_caught editor/core/page/CellRect.h '#include <X11/Xlib.h>' 'includes the window system <X11/Xlib.h>'
# Inside the core every folder has its own floor.
expect_caught editor/core/document/CellscribeDoc.h '#include "session/EditSession.h"' 'includes editor/core/session'
expect_caught editor/core/keys/Keymap.h '#include "tools/ITool.h"' 'includes editor/core/tools'
expect_caught editor/core/settings/AppOptions.h '#include "script/CScriptHost.h"' 'includes editor/core/script'
expect_caught editor/core/page/AnsiPage.h '#include "clipboard/ClipBlock.h"' 'includes editor/core/clipboard'
# The optimiser, the banner and the tools are scanned too.
expect_caught optimiser/core/AnsiFile.h '#include <QString>' 'includes Qt <QString>'
expect_caught optimiser/core/AnsiFile.h '#include "COptimiserDlg.h"' 'includes optimiser/window'
expect_caught banner/core/BannerFont.h '#include <QFont>' 'includes Qt <QFont>'
expect_caught banner/core/BannerFont.h '#include "window/InfoBox.h"' 'includes banner/window'
expect_caught tools/flf2fnt/FlfConverter.h '#include <QtGui/QImage>' 'includes Qt'
expect_caught common/gbk/Gbk.h '#include "core/BannerFont.h"' 'includes banner/core'
# Every planted line was taken out again: the copy passes once more.
expect_pass
rm -rf "$scratch"
exit $status
