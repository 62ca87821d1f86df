#include "frame/AnimationCommands.h"

#include <QElapsedTimer>

#include "animation/AnimationExport.h"
#include "document/CellscribeDoc.h"
#include "frame/AnimationClipboard.h"
#include "frame/AnimationPreview.h"
#include "frame/FrameHost.h"
#include "lang/StringIds.h"
#include "profile/Profile.h"
#include "settings/OptionsModel.h"
#include "shell/ExportAnimationWizard.h"
#include "shell/ShellHooks.h"
#include "shell/UiText.h"

namespace {
class CSteadyClock : public IPreviewClock {
  public:
    CSteadyClock() { timer_.start(); }
    long long NowMs() override { return timer_.elapsed(); }

  private:
    QElapsedTimer timer_;
};
} // namespace

void CAnimationCommands::Preview() {
    if (previewing_) return;
    previewing_ = true;
    CSteadyClock clock;
    CAnimationPreview preview(document_, clock);
    preview.Play(options_->PrevAniTimingBase, options_->PrevFromCurFrame != 0);
    previewing_ = false;
}

void CAnimationCommands::Export() {
    AnimationExportSettings settings;
    settings.Load(settings_.ReadProfile());
    CExportAnimationWizard wizard(settings, parent_);
    if (shell::ExecDialog(wizard) != QDialog::Accepted) return;
    settings = wizard.Settings();
    settings_.WriteProfile([&settings](profile::CProfile& p) { settings.Save(p); });
    if (settings.FileType != AnimationExportSettings::kTextOnClipboard) {
        exportFile(settings);
        return;
    }
    const std::string text = ExportAnimation(document_, settings, options_->Output());
    COptionsModel& options = options_;
    // UTF-8 for modern terminals: single ESC whatever EscType says.
    std::function<int()> escType = [&options] { return options->EscType; };
    if (settings.Utf8) escType = [] { return 0; };
    if (!PutAnimationOnClipboard(settings_.WritableDirectory(), text, std::move(escType),
                                 document_.CodePage()))
        return;
    shell::MessageRequest request;
    request.parent = parent_;
    request.icon = QMessageBox::Information;
    request.caption = shell::ErrorCaption();
    request.text = ui::String(str::AnimationExported);
    shell::ShowMessage(request);
}
