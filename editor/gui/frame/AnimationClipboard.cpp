#include "frame/AnimationClipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "clipboard/ClipboardTempFile.h"
#include "qtclipboard/DelayedTextMime.h"
#include "qtclipboard/ForegroundTitle.h"

bool PutAnimationOnClipboard(const std::string& directory, const std::string& doubleEscText,
                             std::function<int()> escType, int codePage) {
    const CClipboardTempFile file(directory);
    if (!file.Write(doubleEscText)) return false;
    QClipboard* clipboard = qGuiApp ? QGuiApplication::clipboard() : nullptr;
    if (!clipboard) return false;
    // Only the plain text: an animation is no block to paste into a page.
    clipboard->setMimeData(new CDelayedTextMime(file, std::move(escType), ForegroundWindowTitle, codePage));
    return true;
}
