// The view's clipboard: the folder of "clipboard.tmp" (a private temporary
// one until the application names its own, never a fixed name in the shared
// temporary folder), the system clipboard over it, and the Edit commands
// (cut, copy, paste, the special pastes ...) that use them.
#pragma once

#include <memory>
#include <string>

class CEditSession;
class COptionsModel;
class CQtClipboard;
class CSelectionCommands;
class QTemporaryDir;

class CViewClipboard {
  public:
    CViewClipboard(CEditSession& session, COptionsModel& options);
    ~CViewClipboard();

    // A new folder makes new commands: ask Commands() each time.
    void SetFolder(const std::string& folder);
    CSelectionCommands& Commands() { return *commands_; }
    // At exit: the delayed clipboard text is rendered while the file is there.
    void RenderAtExit();

  private:
    CEditSession& session_;
    COptionsModel& options_;
    std::unique_ptr<QTemporaryDir> ownFolder_;
    std::unique_ptr<CQtClipboard> clipboard_;
    std::unique_ptr<CSelectionCommands> commands_;
};
