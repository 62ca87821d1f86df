#include "frame/FrameDeletion.h"

#include <set>

#include "document/CellscribeDoc.h"
#include "frame/FrameHost.h"
#include "lang/StringIds.h"
#include "profile/Profile.h"
#include "settings/OptionsModel.h"
#include "shell/ShellHooks.h"
#include "shell/UiText.h"

namespace {

constexpr const char* kConfirmKey = "ConfirmFrameDelete";

// The frames a deletion would take: the valid ones, once each.
std::set<int> FramesToGo(const CCellscribeDoc& document, const std::vector<int>& frames) {
    std::set<int> valid;
    for (int f : frames)
        if (f >= 0 && f < document.FrameCount()) valid.insert(f);
    return valid;
}

} // namespace

bool DeleteFramesAsking(QWidget* parent, CCellscribeDoc& document, const std::vector<int>& frames,
                        COptionsModel& options, ISettingsStore& settings) {
    const std::set<int> going = FramesToGo(document, frames);
    // The document keeps one frame: a deletion of all of them is refused
    // without a question.
    if (going.empty() || static_cast<int>(going.size()) >= document.FrameCount()) return false;
    const std::vector<int> list(going.begin(), going.end());
    if (options->ConfirmFrameDelete && document.FramesHoldContent(list)) {
        bool dontAsk = false;
        shell::MessageRequest request;
        request.parent = parent;
        request.icon = QMessageBox::Question;
        request.caption = QString::fromLatin1(frame_names::kAppName);
        request.text = ui::String(str::AskDeleteFrames).arg(list.size());
        request.buttons = QMessageBox::Yes | QMessageBox::No;
        request.defaultButton = QMessageBox::Yes;
        request.checkText = ui::String(str::DontAskAgain);
        request.checked = &dontAsk;
        if (shell::ShowMessage(request) != QMessageBox::Yes) return false;
        // Ticked with "no", the box would keep refusing unasked: only a
        // "yes" stops the question.
        if (dontAsk && options.SetInt(kConfirmKey, 0)) {
            settings.WriteProfile(
                [](profile::CProfile& p) { p.SetInt(CAppOptions::kSection, kConfirmKey, 0); });
        }
    }
    return document.DeleteFrames(list);
}
