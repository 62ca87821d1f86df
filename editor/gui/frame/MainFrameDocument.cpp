// The document commands of the File and Animation menus and their dialogs.
#include <cerrno>

#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>

#include "frame/CommandActions.h"
#include <QElapsedTimer>
#include <QMenuBar>

#include "animation/AnimationExport.h"
#include "animation/IFrameSelection.h"
#include "frame/AnimationClipboard.h"
#include "frame/AnimationPreview.h"
#include "shell/ExportAnimationWizard.h"
#include "command/CommandIds.h"
#include "frame/MainFrame.h"
#include "frame/ColorBox.h"
#include "frame/ColorBoxBar.h"
#include "frame/FrameDeletion.h"
#include "codepage/CodePage.h"
#include "lang/StringIds.h"
#include "profile/Profile.h"
#include "settings/OptionsModel.h"
#include "settings/RecentFileList.h"
#include "shell/DocPropertiesDialog.h"
#include "shell/FileDialogs.h"
#include "shell/FramePropertiesDialog.h"
#include "shell/InsertFramesDialog.h"
#include "shell/FileErrors.h"
#include "shell/OpenReportText.h"
#include "shell/ShellHooks.h"
#include "shell/UiText.h"
#include "view/CellscribeView.h"

namespace {
QString UntitledName() {
    return ui::String(str::Untitled);
}

QString DocumentName(const CCellscribeDoc& document) {
    const std::string title = document.FileTitle();
    return title.empty() ? UntitledName() : QFile::decodeName(QByteArray::fromStdString(title));
}
} // namespace

void CMainFrame::UpdateTitle() {
    setWindowTitle(QStringLiteral("%1[*] - %2")
                       .arg(DocumentName(document_), QString::fromLatin1(frame_names::kAppName)));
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
    // same state; the idle pass must not do that many times a second.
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

// --- save ------------------------------------------------------------------------------

bool CMainFrame::MaybeSave() {
    if (!document_.IsModified()) return true;
    shell::MessageRequest request;
    request.parent = this;
    request.icon = QMessageBox::Warning;
    request.caption = QString::fromLatin1(frame_names::kAppName);
    request.text = ui::Format(str::AskSaveChanges, DocumentName(document_));
    request.buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    switch (shell::ShowMessage(request)) {
    case QMessageBox::Yes:
        return DoFileSave();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

bool CMainFrame::askSaveKind(FileKind* kind) {
    shell::MessageRequest request;
    request.parent = this;
    request.icon = QMessageBox::Question;
    request.caption = QString::fromLatin1(frame_names::kAppName);
    request.text = ui::Format(str::AskSaveKind, DocumentName(document_));
    request.buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    request.buttonTexts = {{QMessageBox::Yes, ui::String(str::SaveKeepAnsi)},
                           {QMessageBox::No, ui::String(str::SaveAsDocument)}};
    switch (shell::ShowMessage(request)) {
    case QMessageBox::Yes:
        *kind = FileKind::AnsiText;
        return true;
    case QMessageBox::No:
        *kind = FileKind::Document;
        return true;
    default:
        return false;
    }
}

bool CMainFrame::saveTo(const std::string& absolute, FileKind kind) {
    // The option takes the record off scene art's ANSI text; the document
    // remembers it. A document without a record has nothing to leave out.
    if (kind == FileKind::AnsiText && options_->SaveWithoutSauce && document_.Scene().sauce)
        document_.SetSaveWithoutSauce(true);
    std::string error;
    errno = 0;
    if (!document_.Save(absolute, kind, options_->Output(), &error)) {
        const int reason = errno;
        shell::ShowErrorMessage(ui::Format(
            str::SaveFailed,
            QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(absolute))),
            shell::SaveErrorReason(reason, error)));
        return false;
    }
    // Later saves of this document write the same kind without asking.
    document_.SettleSaveKind(kind);
    host_.recentFiles.AddToRecentFilePath(absolute);
    UpdateTitle();
    return true;
}

bool CMainFrame::DoFileSave() {
    if (document_.Path().empty()) return DoSaveAs();
    FileKind kind = document_.SaveKind();
    if (!document_.SaveKindSettled() && !askSaveKind(&kind)) return false;
    // The path as the file was opened: its bytes, whatever their encoding.
    return saveTo(document_.Path(), kind);
}

bool CMainFrame::DoSaveAs() {
    QString suggestion = QFile::decodeName(QByteArray::fromStdString(document_.Path()));
    if (suggestion.isEmpty()) suggestion = UntitledName() + QStringLiteral(".ans");
    FileKind kind = document_.SaveKind();
    const QString path = file_dialogs::AskSavePath(this, suggestion, &kind);
    if (path.isEmpty()) return false;
    return saveTo(QFile::encodeName(QFileInfo(path).absoluteFilePath()).toStdString(), kind);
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

void CMainFrame::onInsertFrames() {
    InsertFrameSettings settings;
    settings.Load(host_.settings.ReadProfile());
    CInsertFramesDialog dialog(this);
    dialog.SetValues(settings.PageCount, settings.InsertDirection, settings.CopyContent);
    dialog.adjustSize();
    // Keep the dialog clear of the animation bar when that bar sits left of the view.
    if (animationBar_->isVisible()) {
        const QRect viewRect(view_->mapToGlobal(QPoint(0, 0)), view_->size());
        const int barLeft = animationBar_->mapToGlobal(QPoint(0, 0)).x();
        if (barLeft < viewRect.left()) {
            const int top =
                (viewRect.top() + viewRect.bottom() + 1 - dialog.height() - 30) / 2 - 60;
            dialog.move(viewRect.left() + 10, top);
        }
    }
    if (shell::ExecDialog(dialog) != QDialog::Accepted) return;
    settings.PageCount = dialog.PageCount();
    settings.InsertDirection = dialog.InsertDirection();
    settings.CopyContent = dialog.CopyContent();
    host_.settings.WriteProfile([&settings](profile::CProfile& p) { settings.Save(p); });
    document_.InsertFrames(settings.PageCount, settings.InsertDirection == 1,
                           settings.CopyContent != 0);
}

void CMainFrame::onFrameProperties() {
    CFramePropertiesDialog dialog(document_.CurrentPage().timing, this);
    if (shell::ExecDialog(dialog) != QDialog::Accepted) return;
    document_.SetTimings(SelectedFrames(), dialog.Timing());
}

void CMainFrame::onDocProperties() {
    CDocPropertiesDialog dialog(this);
    dialog.SetCodePage(document_.CodePage());
    dialog.SetValues(document_.author, document_.keywords, document_.comment, document_.PageWidth(),
                     document_.PageHeight());
    const sauce::Record none;
    const sauce::Record& record = document_.Scene().sauce ? *document_.Scene().sauce : none;
    dialog.SetSauceValues(record.title, record.group, record.date);
    if (shell::ExecDialog(dialog) != QDialog::Accepted) return;
    document_.ApplyProperties(dialog.Author(), dialog.Keywords(), dialog.Comment(),
                              dialog.PageWidth(), dialog.PageHeight());
    if (dialog.SauceTitle() != record.title || dialog.SauceGroup() != record.group ||
        dialog.SauceDate() != record.date)
        document_.SetSauceFields(dialog.SauceTitle(), dialog.SauceGroup(), dialog.SauceDate());
    if (dialog.CodePage() != document_.CodePage()) {
        std::size_t replaced = 0;
        document_.ChangeCodePage(dialog.CodePage(), &replaced);
        if (replaced > 0) {
            shell::MessageRequest request;
            request.parent = this;
            request.icon = QMessageBox::Information;
            request.text = ui::String(str::CodePageReplaced).arg(replaced);
            request.buttons = QMessageBox::Ok;
            shell::ShowMessage(request);
        }
    }
    UpdateTitle();
}

namespace {
class CSteadyClock : public IPreviewClock {
  public:
    CSteadyClock() { timer_.start(); }
    long long NowMs() override { return timer_.elapsed(); }

  private:
    QElapsedTimer timer_;
};
} // namespace

void CMainFrame::onPreview() {
    if (previewing_) return;
    previewing_ = true;
    CSteadyClock clock;
    CAnimationPreview preview(document_, clock);
    preview.Play(options_->PrevAniTimingBase, options_->PrevFromCurFrame != 0);
    previewing_ = false;
}

void CMainFrame::onExportAnimation() {
    AnimationExportSettings settings;
    settings.Load(host_.settings.ReadProfile());
    CExportAnimationWizard wizard(settings, this);
    if (shell::ExecDialog(wizard) != QDialog::Accepted) return;
    settings = wizard.Settings();
    host_.settings.WriteProfile([&settings](profile::CProfile& p) { settings.Save(p); });
    if (settings.FileType != AnimationExportSettings::kTextOnClipboard) {
        exportAnimationFile(settings);
        return;
    }
    const std::string text = ExportAnimation(document_, settings, options_->Output());
    COptionsModel& options = options_;
    // UTF-8 for modern terminals: single ESC whatever EscType says.
    std::function<int()> escType = [&options] { return options->EscType; };
    if (settings.Utf8) escType = [] { return 0; };
    if (!PutAnimationOnClipboard(host_.settings.WritableDirectory(), text, std::move(escType),
                                 document_.CodePage()))
        return;
    shell::MessageRequest request;
    request.parent = this;
    request.icon = QMessageBox::Information;
    request.caption = shell::ErrorCaption();
    request.text = ui::String(str::AnimationExported);
    shell::ShowMessage(request);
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
    commands_.Register(cmd::FileSave, [this] { DoFileSave(); });
    commands_.Register(cmd::FileSaveAs, [this] { DoSaveAs(); });
    commands_.Register(cmd::DocProperties, [this] { onDocProperties(); });

    commands_.Register(cmd::InsertFrames, [this] { onInsertFrames(); });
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
    commands_.Register(cmd::FrameProperties, [this] { onFrameProperties(); });
    auto manyFrames = when([&doc] { return doc.FrameCount() > 1; });
    commands_.Register(
        cmd::Preview, [this] { onPreview(); }, manyFrames);
    commands_.Register(cmd::ExportAnimation, [this] { onExportAnimation(); });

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
