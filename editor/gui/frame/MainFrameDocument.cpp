// The document commands of the File and Animation menus, the title, the
// recent file menu and the status bar's open report.
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

#include "animation/IFrameSelection.h"
#include "codepage/CodePage.h"
#include "command/CommandIds.h"
#include "frame/AnimationCommands.h"
#include "frame/ColorBox.h"
#include "frame/ColorBoxBar.h"
#include "frame/FrameDeletion.h"
#include "frame/CommandActions.h"
#include "frame/DocumentDialogs.h"
#include "frame/DocumentName.h"
#include "frame/MainFrame.h"
#include "frame/SaveFlow.h"
#include "settings/RecentFileList.h"
#include "shell/OpenReportText.h"
#include "view/CellscribeView.h"

void CMainFrame::UpdateTitle() {
    setWindowTitle(
        QStringLiteral("%1[*] - %2")
            .arg(frame_text::DocumentName(document_), QString::fromLatin1(frame_names::kAppName)));
    if (QLabel* pane = StatusPane(pane::CodePage))
        pane->setText(QString::fromLatin1(codepage::DisplayName(document_.CodePage())));
    // The colour box draws the page's palette, which follows the code page.
    if (colourBoxBar_) {
        colourBoxBar_->update();
        colourBoxBar_->Palette()->update();
    }
    updateModifiedMark();
}

void CMainFrame::updateModifiedMark() {
    // Qt sets the window system's title again on every call, even for the
    // same state; typing must not do that at every key.
    const bool modified = document_.IsModified();
    if (modified != isWindowModified()) setWindowModified(modified);
}

void CMainFrame::ShowOpenReport() {
    // The message belongs to the document just opened: without a report of
    // its own, the last one's goes ("就绪" comes back).
    const QString text = shell::OpenReportText(document_.LastOpenReport());
    if (text.isEmpty())
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(text);
}

// --- recent files ----------------------------------------------------------------------

void CMainFrame::RebuildRecentFileMenu() {
    for (QAction* action : recentActions_) {
        fileMenu_->removeAction(action);
        delete action;
    }
    recentActions_.clear();
    CRecentFileList& list = host_.recentFiles.RecentFiles();
    QAction* anchor = actions_->RecentAnchor();
    anchor->setVisible(list.Size() == 0);
    for (int i = 0; i < list.Size() && i <= cmd::FileMruLast - cmd::FileMru1; ++i) {
        const QString name = QFile::decodeName(
            QByteArray::fromStdString(CRecentFileList::DisplayName(list.Path(i))));
        auto* action = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(name), this);
        action->setObjectName(QStringLiteral("Command%1").arg(cmd::FileMru1 + i));
        action->setData(cmd::FileMru1 + i);
        const std::string path = list.Path(i);
        connect(action, &QAction::triggered, this,
                [this, path] { host_.opener.OpenDocumentPath(path); });
        fileMenu_->insertAction(anchor, action);
        recentActions_.push_back(action);
    }
}

// --- animation ---------------------------------------------------------------------------

std::vector<int> CMainFrame::SelectedFrames() const {
    std::vector<int> frames;
    if (frameSelection_) frames = frameSelection_->SelectedFrames();
    if (frames.empty()) frames.push_back(document_.CurrentFrame());
    return frames;
}

void CMainFrame::showAnimationMenu(const QPoint& globalPos) {
    // The main menu's third menu is the Animation menu.
    const QList<QAction*> top = menuBar()->actions();
    if (top.size() < 3 || !top.at(2)->menu()) return;
    QMenu* menu = top.at(2)->menu();
    updateMenu(menu);
    menu->exec(globalPos);
}

void CMainFrame::registerDocumentCommands() {
    CCellscribeDoc& doc = document_;
    auto when = [](std::function<bool()> rule) {
        return [rule] { return CommandState{rule(), false, false}; };
    };
    commands_.Register(cmd::FileSave, [this] { saveFlow_->Save(); });
    commands_.Register(cmd::FileSaveAs, [this] { saveFlow_->SaveAs(); });
    commands_.Register(cmd::DocProperties, [this] { dialogs_->DocumentProperties(); });

    commands_.Register(cmd::InsertFrames, [this] { dialogs_->InsertFrames(view_, animationBar_); });
    commands_.Register(
        cmd::DeleteFrames,
        [this, &doc] { DeleteFramesAsking(this, doc, SelectedFrames(), options_, host_.settings); },
        when([&doc] { return doc.CanDeleteFrames(); }));
    commands_.Register(cmd::DuplicateFrame, [&doc] { doc.DuplicateFrame(); });
    commands_.Register(
        cmd::CopyFromPrevious, [&doc] { doc.CopyFromPreviousFrame(); },
        when([&doc] { return doc.CanGoPrevious(); }));
    commands_.Register(
        cmd::CopyFromNext, [&doc] { doc.CopyFromNextFrame(); },
        when([&doc] { return doc.CanGoNext(); }));
    commands_.Register(cmd::FrameProperties, [this] { dialogs_->FrameProperties(); });
    auto manyFrames = when([&doc] { return doc.FrameCount() > 1; });
    commands_.Register(
        cmd::Preview, [this] { animation_->Preview(); }, manyFrames);
    commands_.Register(cmd::ExportAnimation, [this] { animation_->Export(); });

    commands_.Register(
        cmd::FirstFrame, [&doc] { doc.FirstFrame(); },
        when([&doc] { return doc.CanGoPrevious(); }));
    commands_.Register(
        cmd::PreviousFrame, [&doc] { doc.PreviousFrame(); },
        when([&doc] { return doc.CanGoPrevious(); }));
    commands_.Register(
        cmd::NextFrame, [&doc] { doc.NextFrame(); }, when([&doc] { return doc.CanGoNext(); }));
    commands_.Register(
        cmd::LastFrame, [&doc] { doc.LastFrame(); }, when([&doc] { return doc.CanGoNext(); }));
    commands_.Register(
        cmd::HistoryBack, [&doc] { doc.HistoryBack(); },
        when([&doc] { return doc.CanHistoryBack(); }));
    commands_.Register(
        cmd::HistoryForward, [&doc] { doc.HistoryForward(); },
        when([&doc] { return doc.CanHistoryForward(); }));
}
