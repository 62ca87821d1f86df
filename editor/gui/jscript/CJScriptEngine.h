// CJScriptEngine: JScript on Qt's JavaScript engine. Named items become
// global objects (an item with global members also lends them its members),
// the type library's enumeration values become global constants, and the
// handler form "function Item::Event(...)" is bound to the item's events.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dispatch/ObjectRef.h"
#include "dispatch/Variant.h"
#include "script/IScriptEngine.h"
#include "script/HandlerSyntax.h"

#include <QJSValue>

class QJSEngine;

namespace jscript {

class CJsBridge;
class CJsEventSink;

class CJScriptEngine : public script::IScriptEngine {
  public:
    CJScriptEngine();
    ~CJScriptEngine() override;

    bool SetSite(script::IScriptSite* site) override;
    bool AddTypeLib(const cp_typelib& library) override;
    bool InitNew() override;
    bool AddNamedItem(const std::string& name, unsigned flags) override;
    bool ParseScriptText(const std::string& text, const std::string& itemName,
                         int startLine) override;
    bool Connect() override;
    bool Close() override;
    void Interrupt() override;

    // An event of a source item reached its sink.
    void RunHandler(const std::string& item, const std::string& event,
                    const std::vector<dispatch::CVariant>& args);

  private:
    struct Item {
        std::string name;
        unsigned flags;
    };
    struct Source {
        std::string text;
        int startLine;
    };
    struct Connection {
        dispatch::CObjectRef object;
        CJsEventSink* sink; // owned through `sinkRef`
        dispatch::CObjectRef sinkRef;
        std::uint32_t cookie;
    };

    void DefineGlobals();
    void ConnectSinks();
    void DisconnectSinks();
    // Runs script code with the site told, and reports an uncaught error.
    void Run(const std::function<QJSValue()>& code, const std::string& text, int firstLine);
    void ReportError(const QJSValue& error, const std::string& text, int firstLine);

    script::IScriptSite* site_ = nullptr;
    const cp_typelib* library_ = nullptr;
    std::unique_ptr<QJSEngine> js_;
    std::unique_ptr<CJsBridge> bridge_;
    // Calls a handler and hands back what it threw, which a plain call
    // cannot tell from what it returned.
    QJSValue callHandler_;
    std::vector<Item> items_;
    std::vector<Source> pending_;
    std::vector<script::HandlerDecl> handlers_;
    std::vector<Connection> connections_;
    int depth_ = 0;
    bool closed_ = false;
};

} // namespace jscript
