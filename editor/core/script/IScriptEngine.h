// The contract between the script host and a script engine (JScript, VBScript).
// The host drives an engine through the steps of an Active Scripting host:
// site, type library, named items, script text, connect, close. Engines see
// the editor's objects only through the late-bound dispatch ABI, so an engine
// needs no editor header beyond this one and common/dispatch.
//
// What an engine does with them:
// - a named item's object comes from the site (GetItemObject); its class
//   description (GetItemTypeInfo) names the default interface, whose members
//   an item with kItemGlobalMembers lends to the script as globals, and the
//   source interface, whose events the engine binds to the script's handlers
//   by connecting a sink of its own (advise) at Connect and disconnecting it
//   (unadvise) at Close;
// - every entry into script code (top-level code, each handler) is bracketed
//   by the site's OnEnterScript and OnLeaveScript, which lets the host stop a
//   script that never returns;
// - the host may call Close, and destroy nothing else, from inside a call the
//   script made: the engine must then stop its code and unwind safely; the
//   host destroys the engine only after its code has returned.
// Strings crossing this interface are UTF-8.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "dispatch/cellplug.h"
#include "script/InputBoxRequest.h"

namespace script {

// Named-item flags, with the values the platform's scripting interfaces use.
enum NamedItemFlag : unsigned {
    kItemVisible = 0x2,       // the name is visible to the script
    kItemIsSource = 0x4,      // the script may bind handlers to its events
    kItemGlobalMembers = 0x8, // its members may be used without the name
};

// What an engine reports for a syntax or run-time error. Texts are UTF-8.
struct ScriptError {
    std::string description;
    std::string source;     // e.g. "JScript compilation error", "JScript runtime error"
    std::string sourceLine; // the text of the failing line, when known
    int line = 0;           // as the engine counts it
    int column = 0;
    int code = 0; // 16-bit error number
    std::uint32_t scode = 0;
};

// The host's side, which an engine calls back.
class IScriptSite {
  public:
    virtual ~IScriptSite() = default;
    // The object of a named item with a reference added, or null when the
    // host knows no such item. The name is compared without regard to case.
    virtual cp_object* GetItemObject(const std::string& name) = 0;
    // The class description of a named item's object, or null.
    virtual const cp_type_desc* GetItemTypeInfo(const std::string& name) = 0;
    // A syntax or run-time error in script code, including event handlers.
    virtual void OnScriptError(const ScriptError& error) = 0;
    // Script code is about to run / has returned (top-level code or a
    // handler). Lets the host watch for a script that never returns.
    virtual void OnEnterScript() {}
    virtual void OnLeaveScript() {}
    // A new object of the component registered as `progId` (CreateObject,
    // new ActiveXObject), with a reference for the engine; null when no
    // component of that name can be made.
    virtual cp_object* CreateObject(const std::string& progId) {
        (void)progId;
        return nullptr;
    }
    // InputBox: the host asks the user; the text typed, or none for Cancel
    // and when the host has nobody to ask.
    virtual std::optional<std::string> InputBox(const InputBoxRequest& request) {
        (void)request;
        return std::nullopt;
    }
};

class IScriptEngine {
  public:
    virtual ~IScriptEngine() = default;
    // Each answers false on failure; the host decides what to report.
    virtual bool SetSite(IScriptSite* site) = 0;
    // Makes the library's enumeration values known to scripts.
    virtual bool AddTypeLib(const cp_typelib& library) = 0;
    virtual bool InitNew() = 0;
    virtual bool AddNamedItem(const std::string& name, unsigned flags) = 0;
    // Queues UTF-8 script text to run in the context of `itemName`. Syntax
    // errors go to the site's OnScriptError; the answer is false then.
    virtual bool ParseScriptText(const std::string& text, const std::string& itemName,
                                 int startLine) = 0;
    // The connected state: runs the queued top-level code and binds the
    // script's handlers to the events of the source items. Run-time errors
    // go to OnScriptError and do not make this fail.
    virtual bool Connect() = 0;
    // Unbinds the handlers and drops the script's state.
    virtual bool Close() = 0;
    // Asks script code that is running now to stop as soon as it can. Safe
    // to call from another thread and from inside a call the script made.
    virtual void Interrupt() = 0;
};

// Engine kinds, from a script file's extension.
enum EngineKind : int { kVBScript = 0, kJScript = 1, kNoEngine = 2 };

// Makes an engine of a kind, or null when this build has none for it.
using EngineFactory = std::function<std::unique_ptr<IScriptEngine>(int kind)>;

} // namespace script
