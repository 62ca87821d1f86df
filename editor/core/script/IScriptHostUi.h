// How the script host reaches the user and the Script menu. The editor's
// application implements it; tests record the calls.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "script/InputBoxRequest.h"

namespace script {

class IScriptHostUi {
  public:
    virtual ~IScriptHostUi() = default;
    // A program error (the editor's error box). UTF-8.
    virtual void ShowError(const std::string& text) = 0;
    // A script's error report: OK only, no icon, the application title.
    virtual void ShowScriptError(const std::string& text) = 0;
    // A script's modal box with the platform's type flags (buttons + icon +
    // default button); answers the IDOK.. code of the button pressed.
    // Texts are UTF-8.
    virtual int MessageBox(const std::string& text, const std::string& caption, int type) = 0;
    // A script's modal question with an edit field, OK and Cancel: the text
    // typed, or none for Cancel (or a box closed without OK).
    virtual std::optional<std::string> InputBox(const InputBoxRequest& request) = 0;
    // Closes the script's boxes that are open (the script is being stopped);
    // each MessageBox and InputBox waiting on one returns.
    virtual void CloseScriptBoxes() {}
    // Language string `id`, or `builtIn` when no language file replaces it.
    virtual std::string LanguageString(int /*id*/, const std::string& builtIn) { return builtIn; }
    // Runs `task` on the window thread once the current event is done (an
    // engine stopped from inside its own code is destroyed that way);
    // without an event loop the task may never run.
    virtual void Later(std::function<void()> task) { (void)task; }
};

// The Script submenu, rebuilt each time it opens.
class IScriptMenu {
  public:
    virtual ~IScriptMenu() = default;
    // Removes every item but the first ("运行脚本(&R)...").
    virtual void ClearAfterFirst() = 0;
    virtual void AddItem(int command, const std::string& text) = 0;
    virtual void AddSeparator() = 0;
};

} // namespace script
