// The VBScript engine behind the script host's engine interface: named
// items become host objects through the automation ABI, the type library's
// enumerations become constants, and handlers named "Item_Event" are
// connected to the events of the items that are sources.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "VbEngine.h"
#include "dispatch/cellplug.h"
#include "script/IScriptEngine.h"

namespace vbs {

struct CEventSink;

class CVbScriptEngine : public script::IScriptEngine {
  public:
    CVbScriptEngine();
    ~CVbScriptEngine() override;

    bool SetSite(script::IScriptSite* site) override;
    bool AddTypeLib(const cp_typelib& library) override;
    bool InitNew() override;
    bool AddNamedItem(const std::string& name, unsigned flags) override;
    bool ParseScriptText(const std::string& text, const std::string& itemName,
                         int startLine) override;
    bool Connect() override;
    bool Close() override;
    void Interrupt() override;

    CVbEngine& Engine() { return engine_; }

  private:
    struct Item {
        std::string name;
        unsigned flags = 0;
        cp_object* object = nullptr; // a reference of our own
        CEventSink* sink = nullptr;
        std::uint32_t cookie = 0;
    };

    void Report(const CVbError& e);
    int ShowMessageBox(const std::u16string& text, const std::u16string& title, int flags);
    const cp_type_desc* EventInterface(const Item& item) const;
    void Disconnect();
    void ReleaseItems();

    CVbEngine engine_;
    script::IScriptSite* site_ = nullptr;
    std::vector<Item> items_;
    std::vector<std::u16string> lines_; // the script's text, for error reports
    bool connected_ = false;
};

// The factory the host calls for engine kind 0.
std::unique_ptr<script::IScriptEngine> CreateVbScriptEngine();

} // namespace vbs
