#include "frame/DocumentDialogs.h"

#include "document/CellscribeDoc.h"
#include "frame/FrameHost.h"
#include "lang/StringIds.h"
#include "profile/Profile.h"
#include "settings/AppOptions.h"
#include "shell/DocPropertiesDialog.h"
#include "shell/FramePropertiesDialog.h"
#include "shell/InsertFramesDialog.h"
#include "shell/ShellHooks.h"
#include "shell/UiText.h"

void CDocumentDialogs::InsertFrames(QWidget* view, QWidget* animationBar) {
    InsertFrameSettings settings;
    settings.Load(settings_.ReadProfile());
    CInsertFramesDialog dialog(parent_);
    dialog.SetValues(settings.PageCount, settings.InsertDirection, settings.CopyContent);
    dialog.adjustSize();
    // Keep the dialog clear of the animation bar when that bar sits left of the view.
    if (animationBar->isVisible()) {
        const QRect viewRect(view->mapToGlobal(QPoint(0, 0)), view->size());
        const int barLeft = animationBar->mapToGlobal(QPoint(0, 0)).x();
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
    settings_.WriteProfile([&settings](profile::CProfile& p) { settings.Save(p); });
    document_.InsertFrames(settings.PageCount, settings.InsertDirection == 1,
                           settings.CopyContent != 0);
}

void CDocumentDialogs::FrameProperties() {
    CFramePropertiesDialog dialog(document_.CurrentPage().timing, parent_);
    if (shell::ExecDialog(dialog) != QDialog::Accepted) return;
    document_.SetTimings(selectedFrames_(), dialog.Timing());
}

void CDocumentDialogs::DocumentProperties() {
    CDocPropertiesDialog dialog(parent_);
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
            request.parent = parent_;
            request.icon = QMessageBox::Information;
            request.text = ui::String(str::CodePageReplaced).arg(replaced);
            request.buttons = QMessageBox::Ok;
            shell::ShowMessage(request);
        }
    }
    if (changed_) changed_();
}
