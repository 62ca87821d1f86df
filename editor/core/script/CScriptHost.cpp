#include "script/CScriptHost.h"

#include <cstdio>
#include <filesystem>
#include <malloc.h>
#include <system_error>
#include <utility>

#include "dispatch/TypeTable.h"
#include "gbk/Gbk.h"
#include "script/ScriptFiles.h"
#include "script/ScriptingDictionary.h"
#include "script/ScriptTexts.h"
#include "script/TypeLibrary.h"
#include "textfile/TextFile.h"

namespace script {

using dispatch::CVariant;

namespace {

std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

bool IsReadableFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// A file over the bound is refused before it is read.
bool TooLargeToRead(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return !ec && size > CScriptHost::kMaxScriptBytes;
}

} // namespace

CScriptHost::CScriptHost(Config config)
    : CCmdTargetPlus(kIApplication, kIApplicationEvents, nullptr), config_(std::move(config)),
      path_(WithoutTrailingSlash(config_.appDirectory)),
      watchdog_(config_.runLimit, config_.stopKey) {
    window_.SetUi(config_.ui);
    window_.SetModalNotice([this](bool begin) { begin ? BeginModal() : EndModal(); });
}

CScriptHost::~CScriptHost() {
    StopScript();
    retired_.clear();
}

std::string CScriptHost::Text(int id) const {
    const std::string builtIn = text::BuiltIn(id);
    return config_.ui ? config_.ui->LanguageString(id, builtIn) : builtIn;
}

void CScriptHost::ShowError(const std::string& text) {
    BeginModal();
    if (config_.ui) config_.ui->ShowError(text);
    EndModal();
}

std::string CScriptHost::TextWithMegabytes(int id, std::uint64_t megabytes) const {
    std::string text = Text(id);
    const std::size_t at = text.find("%1");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(megabytes));
    return text;
}

void CScriptHost::RefuseLargeScript() {
    ShowError(TextWithMegabytes(text::kScriptTooLarge, kMaxScriptBytes >> 20));
}

void CScriptHost::ReleaseMemory() {
    // Freed blocks of a large script stay with the allocator otherwise.
    if (retired_.empty() && !engine_) malloc_trim(0);
}

void CScriptHost::ReportWatchdogStop() {
    if (std::exchange(stoppedForMemory_, false)) {
        stoppedByKey_ = false;
        ShowError(TextWithMegabytes(text::kScriptMemoryLimit, memoryLimit_ >> 20));
        return;
    }
    // The user's own stop needs no word; a script stopped for its time does.
    if (!std::exchange(stoppedByKey_, false)) ShowError(Text(text::kScriptTooLong));
}

void CScriptHost::Watch() {
    Unwatch();
    IScriptEngine* engine = engine_.get();
    watchdog_.Arm([engine] {
        if (engine) engine->Interrupt();
    });
}

void CScriptHost::Unwatch() {
    timedOut_ |= watchdog_.Disarm();
    stoppedByKey_ |= watchdog_.TakeStoppedByKey();
    stoppedForMemory_ |= watchdog_.TakeStoppedForMemory();
}

void CScriptHost::BeginModal() {
    ++modal_;
    Unwatch();
}

void CScriptHost::EndModal() {
    --modal_;
    if (depth_ > 0 && modal_ == 0) Watch();
}

void CScriptHost::ReapRetired() {
    if (depth_ == 0 && !leaving_ && !retired_.empty()) {
        retired_.clear();
        ReleaseMemory();
    }
}

bool CScriptHost::StartEngine(int kind) {
    std::unique_ptr<IScriptEngine> engine = config_.engines ? config_.engines(kind) : nullptr;
    if (!engine) return false;
    if (!engine->SetSite(this)) {
        ShowError("failed to start script engine");
        return false;
    }
    if (!engine->AddTypeLib(CellscribeTypeLib())) ShowError("c");
    if (!engine->InitNew()) {
        ShowError("failed to start script engine");
        return false;
    }
    namedObjects_["Application"] = Abi();
    if (!engine->AddNamedItem("Application", kItemVisible | kItemIsSource | kItemGlobalMembers))
        ShowError("The script engine did not accept the object \"Application\"");
    namedObjects_["Window"] = window_.Abi();
    if (!engine->AddNamedItem("Window", kItemVisible | kItemIsSource))
        ShowError("The script engine did not accept the object \"Window\"");
    engine_ = std::move(engine);
    running_ = 1;
    return true;
}

bool CScriptHost::RunScript(const std::string& text, int kind) {
    StopScript();
    if (text.size() > kMaxScriptBytes) {
        RefuseLargeScript();
        return false;
    }
    if (!StartEngine(kind)) {
        ShowError(Text(text::kEngineLoadFailed));
        return false;
    }
    // The bound counts from what the editor holds now.
    memoryLimit_ = config_.memoryLimit ? config_.memoryLimit() : 0;
    const std::uint64_t resident = memoryLimit_ ? CScriptWatchdog::ResidentBytes() : 0;
    watchdog_.SetMemoryCeiling(memoryLimit_ && resident ? resident + memoryLimit_ : 0);
    // Parsing is watched like running: a huge text must not hold the editor.
    timedOut_ = false;
    Watch();
    engine_->ParseScriptText(gbk::ToUtf8(text), "Application", 0);
    Unwatch();
    if (std::exchange(timedOut_, false)) {
        StopScript();
        ReportWatchdogStop();
        return true;
    }
    // A script may stop itself while running (an error the watchdog caught).
    if (engine_ && !engine_->Connect()) ShowError("SetScriptState to CONNECTED failed\n");
    return true;
}

void CScriptHost::StopScript() {
    // A box the script's code waits in goes with it, so the code can unwind.
    if (engine_ && modal_ > 0) window_.CloseScriptBoxes();
    if (engine_) {
        if (depth_ > 0) {
            engine_->Interrupt();
            interrupted_ = true;
        }
        if (!engine_->Close()) ShowError(Text(text::kEngineCloseFailed));
        if (depth_ > 0 || leaving_) retired_.push_back(std::move(engine_));
        engine_.reset();
        ReleaseMemory();
    }
    running_ = 0;
    ReapRetired();
}

void CScriptHost::FillScriptMenu(IScriptMenu& menu) {
    menu.ClearAfterFirst();
    if (running_) menu.AddItem(command::StopScript, Text(text::kStopScript));
    std::vector<std::string> roots;
    if (!config_.userDirectory.empty() && config_.userDirectory != config_.appDirectory)
        roots.push_back(config_.userDirectory);
    roots.push_back(config_.appDirectory);
    const ScriptListing listing = ListScriptFolders(roots);
    scriptFiles_ = listing.names;
    scriptPaths_ = listing.paths;
    // The range ends where the language entries begin.
    if (scriptFiles_.size() > static_cast<std::size_t>(command::ScriptEntryCount)) {
        scriptFiles_.resize(command::ScriptEntryCount);
        scriptPaths_.resize(command::ScriptEntryCount);
    }
    if (scriptFiles_.empty()) return;
    menu.AddSeparator();
    for (std::size_t i = 0; i < scriptFiles_.size(); ++i)
        menu.AddItem(command::FirstScriptEntry + static_cast<int>(i),
                     ScriptMenuText(static_cast<int>(i), scriptFiles_[i]));
}

void CScriptHost::RunMenuScript(int commandId) {
    const int i = commandId - command::FirstScriptEntry;
    if (i < 0 || i >= static_cast<int>(scriptPaths_.size())) return;
    RunScriptFile(scriptPaths_[i]);
}

void CScriptHost::RunScriptFile(const std::string& path) {
    // Too large a file is refused before it is read.
    if (TooLargeToRead(path)) {
        StopScript();
        RefuseLargeScript();
        return;
    }
    std::string text;
    if (!textfile::ReadTextFile(path, text)) {
        ShowError(Text(text::kCannotReadScript));
        text.clear();
    }
    RunScript(text, EngineKindOf(std::filesystem::path(path).filename().string()));
}

void CScriptHost::RunAutoRunScript() {
    std::vector<std::string> roots;
    if (!config_.userDirectory.empty() && config_.userDirectory != config_.appDirectory)
        roots.push_back(WithoutTrailingSlash(config_.userDirectory));
    roots.push_back(path_);
    for (const std::string& root : roots) {
        for (const auto& [name, kind] : {std::pair{"/AutoRun.vbs", kVBScript},
                                         std::pair{"/AutoRun.js", kJScript}}) {
            const std::string path = root + name;
            if (!IsReadableFile(path)) continue;
            if (TooLargeToRead(path)) {
                RefuseLargeScript();
                return;
            }
            std::string text;
            if (textfile::ReadTextFile(path, text)) RunScript(text, kind);
            return;
        }
    }
}

void CScriptHost::FireQuit() {
    FireEvent(dispid::OnQuit);
}

cp_result CScriptHost::InvokeMember(const cp_member_desc& member, bool,
                                    const std::vector<CVariant>&, CVariant& result, cp_excepinfo*) {
    switch (member.id) {
    case dispid::Version:
        result = CVariant(kVersion);
        return CP_OK;
    case dispid::Window:
        result = CVariant(window_.Abi());
        return CP_OK;
    case dispid::Path:
        result = CVariant(std::string_view(path_));
        return CP_OK;
    }
    return CP_E_MEMBERNOTFOUND;
}

cp_object* CScriptHost::GetItemObject(const std::string& name) {
    cp_object* object = nullptr;
    if (dispatch::NamesEqual(name, "Application")) {
        object = Abi();
    } else {
        const auto it = namedObjects_.find(name);
        if (it == namedObjects_.end()) return nullptr;
        object = it->second;
    }
    object->vtbl->add_ref(object);
    return object;
}

const cp_type_desc* CScriptHost::GetItemTypeInfo(const std::string& name) {
    if (dispatch::NamesEqual(name, "Application"))
        return dispatch::FindType(CellscribeTypeLib(), kApplicationClass);
    const auto it = namedObjects_.find(name);
    if (it == namedObjects_.end()) return nullptr;
    return it->second->vtbl->get_class_info(it->second);
}

void CScriptHost::OnScriptError(const ScriptError& error) {
    if (interrupted_ || timedOut_ || watchdog_.Fired()) return;
    char codes[64];
    std::snprintf(codes, sizeof codes, "Line:%d Error:%d Scode:%x", error.line, error.code & 0xFFFF,
                  static_cast<unsigned>(error.scode));
    const std::string report = error.description + "\nSrc: " + error.source + "\n" + codes;
    BeginModal();
    if (config_.ui) config_.ui->ShowScriptError(report);
    EndModal();
}

cp_object* CScriptHost::CreateObject(const std::string& progId) {
    // The built-in components come first: a plug-in cannot replace them.
    if (dispatch::NamesEqual(progId, kDictionaryProgId)) return CScriptingDictionary::Create();
    if (!config_.components) return nullptr;
    return config_.components(progId).Detach();
}

std::optional<std::string> CScriptHost::InputBox(const InputBoxRequest& request) {
    // The Window object's box: the watchdog waits for the user meanwhile.
    return window_.InputBox(request);
}

void CScriptHost::OnEnterScript() {
    ++depth_;
    // A handler that starts inside a modal box is watched on its own.
    Watch();
}

void CScriptHost::OnLeaveScript() {
    --depth_;
    if (depth_ > 0 && modal_ == 0) {
        Watch(); // back in the caller's code, with a fresh allowance
        return;
    }
    Unwatch();
    if (depth_ == 0) interrupted_ = false;
    // An engine stopped while its code ran (the Stop command from a box)
    // goes once that code has returned.
    if (depth_ == 0 && !retired_.empty() && config_.ui)
        config_.ui->Later([this, alive = std::weak_ptr<bool>(alive_)] {
            if (alive.lock()) ReapRetired();
        });
    if (depth_ > 0 || !std::exchange(timedOut_, false)) return;
    // A script that ran past the limit, or that the stop key interrupted, is
    // stopped as the Stop command would.
    // The stopped engine's code is still on the stack, also while the
    // message is up: it goes, with what it held, once that code has returned.
    leaving_ = true;
    StopScript();
    ReportWatchdogStop();
    leaving_ = false;
    if (config_.ui)
        config_.ui->Later([this, alive = std::weak_ptr<bool>(alive_)] {
            if (alive.lock()) ReapRetired();
        });
}

} // namespace script
