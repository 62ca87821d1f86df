// CScriptHost: runs user scripts and is at the same time the object scripts
// know as Application. It starts an engine of the script's kind, hands it the
// named items "Application" and "Window", runs the text, reports script
// errors, keeps the engine connected for the script's handlers until the
// script is stopped, and fills the Script menu from the Script folder.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dispatch/ObjectRef.h"
#include "script/CCmdTargetPlus.h"
#include "script/CScriptWatchdog.h"
#include "script/CScriptWindow.h"
#include "script/IScriptEngine.h"
#include "script/IScriptHostUi.h"

namespace script {

// Commands of the Script menu.
namespace command {
inline constexpr int RunScript = 30011, StopScript = 30013;
inline constexpr int FirstScriptEntry = 29100, ScriptEntryCount = 50;
} // namespace command

class CScriptHost : public CCmdTargetPlus, private IScriptSite {
  public:
    static constexpr const char* kVersion = "Cellscribe3.0.0010";
    // The longest script text run, in bytes as the file holds them. Parsing
    // takes a few hundred times the text in memory and cannot be stopped
    // half-way, so the bound keeps it well inside the memory limit.
    static constexpr std::size_t kMaxScriptBytes = 2u << 20;

    struct Config {
        std::string appDirectory;
        EngineFactory engines;
        IScriptHostUi* ui = nullptr;
        // How long one run of script code may go without returning.
        std::chrono::milliseconds runLimit{10000};
        // Whether the stop key (Ctrl+Break) is held, asked from another
        // thread while script code runs; none when null.
        CScriptWatchdog::StopKey stopKey;
        // How much memory (bytes) a script may take beyond what the editor
        // held when it started; asked at each start, 0 or null for no bound.
        std::function<std::uint64_t()> memoryLimit;
        // Components beyond the built-in ones (the plug-ins' registry),
        // by ProgID; null or an empty answer for none.
        std::function<dispatch::CObjectRef(const std::string& progId)> components;
        // The user's folder, whose Script folder and start-up scripts come
        // before the program's; empty when it is the program's folder.
        std::string userDirectory;
    };
    explicit CScriptHost(Config config);
    // The final release: stops the script.
    ~CScriptHost() override;

    CScriptWindow& Window() { return window_; }
    const std::string& Path() const { return path_; }

    bool StartEngine(int kind);
    // `text` is in the system code page (CP936), as script files are read.
    bool RunScript(const std::string& text, int kind);
    void StopScript();
    bool IsRunning() const { return running_ != 0; }

    // Rebuilds the Script submenu; remembers the files it listed.
    void FillScriptMenu(IScriptMenu& menu);
    const std::vector<std::string>& ScriptFileList() const { return scriptFiles_; }
    // A Script-menu entry, command 29100 + i.
    void RunMenuScript(int command);
    // Reads a script file by the text-file rule and runs it with the kind of
    // its extension; an unreadable file is reported and an empty text run.
    void RunScriptFile(const std::string& path);
    // AutoRun.vbs, else AutoRun.js, from the user's folder, else from the
    // program's; nothing when none can be read.
    void RunAutoRunScript();
    // The first step of the editor's exit: OnQuit, while the engine still runs.
    void FireQuit();

  protected:
    cp_result InvokeMember(const cp_member_desc& member, bool put,
                           const std::vector<dispatch::CVariant>& args, dispatch::CVariant& result,
                           cp_excepinfo* error) override;

  private:
    // IScriptSite
    cp_object* GetItemObject(const std::string& name) override;
    const cp_type_desc* GetItemTypeInfo(const std::string& name) override;
    void OnScriptError(const ScriptError& error) override;
    void OnEnterScript() override;
    void OnLeaveScript() override;
    cp_object* CreateObject(const std::string& progId) override;
    std::optional<std::string> InputBox(const InputBoxRequest& request) override;

    std::string Text(int id) const;
    void ShowError(const std::string& text);
    // `id`'s text with "%1" replaced by `megabytes`.
    std::string TextWithMegabytes(int id, std::uint64_t megabytes) const;
    // A script too large to run: said, and nothing started.
    void RefuseLargeScript();
    // After a stop: what the stopped script held goes back to the system.
    void ReleaseMemory();
    // The stop the watchdog made, said as its reason asks.
    void ReportWatchdogStop();
    // Modal boxes wait for the user, not for the script: the watchdog is
    // off while one is open.
    void BeginModal();
    void EndModal();
    void Watch();
    void Unwatch();
    // Engines closed while their own code was on the stack go at a safe point.
    void ReapRetired();

    Config config_;
    std::string path_;
    std::map<std::string, cp_object*> namedObjects_;
    int running_ = 0;
    std::unique_ptr<IScriptEngine> engine_;
    std::vector<std::unique_ptr<IScriptEngine>> retired_;
    CScriptWindow window_;
    // The listed names and, at the same index, the file each runs.
    std::vector<std::string> scriptFiles_;
    std::vector<std::string> scriptPaths_;
    int depth_ = 0;
    int modal_ = 0;
    bool leaving_ = false;
    bool timedOut_ = false;
    bool stoppedByKey_ = false;
    bool stoppedForMemory_ = false;
    std::uint64_t memoryLimit_ = 0; // of the running script, for its message
    // Script code was told to stop: the error it unwinds with is no report.
    bool interrupted_ = false;
    CScriptWatchdog watchdog_;
    // What a task handed to the UI's Later checks: the host still stands.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace script
