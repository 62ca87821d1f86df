#include "view/ViewClipboard.h"

#include <QTemporaryDir>

#include "qtclipboard/QtClipboard.h"
#include "session/EditSession.h"
#include "session/SelectionCommands.h"
#include "settings/OptionsModel.h"
#include "view/ClipboardHtml.h"

CViewClipboard::CViewClipboard(CEditSession& session, COptionsModel& options)
    : session_(session), options_(options), ownFolder_(std::make_unique<QTemporaryDir>()) {
    SetFolder(ownFolder_->path().toStdString());
}

CViewClipboard::~CViewClipboard() = default;

void CViewClipboard::SetFolder(const std::string& folder) {
    COptionsModel& options = options_;
    CCellscribeDoc& doc = session_.Document();
    auto clipboard =
        std::make_unique<CQtClipboard>(folder, [&options] { return options->EscType; });
    clipboard->SetCodePage([&doc] { return doc.CodePage(); });
    clipboard->SetSingleEscClasses([&options] { return options->SingleEscClasses; });
    auto commands = std::make_unique<CSelectionCommands>(session_, *clipboard,
                                                         [&options] { return options->Output(); });
    commands->SetHtmlConverter([&options](const std::string& ansi) {
        return ClipboardHtml(ansi, options->DefaultHighlight != 0);
    });
    // The commands refer to the clipboard: they go first.
    commands_ = std::move(commands);
    clipboard_ = std::move(clipboard);
}

void CViewClipboard::RenderAtExit() {
    if (clipboard_) clipboard_->RenderAtExit();
}
