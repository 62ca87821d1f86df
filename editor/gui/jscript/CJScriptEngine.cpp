#include "jscript/CJScriptEngine.h"

#include <QJSEngine>
#include <QJSValue>
#include <QStringList>

#include <utility>

#include "dispatch/TypeTable.h"
#include "jscript/CJsBridge.h"
#include "jscript/CJsEventSink.h"

namespace jscript {

using dispatch::CVariant;

namespace {

// Lends `proxy`'s members to the global object as accessors.
const char* const kDefineGlobals = R"JS(
(function (global, proxy, names) {
    names.forEach(function (n) {
        Object.defineProperty(global, n, {
            get: function () { return proxy[n]; },
            set: function (v) { proxy[n] = v; },
            configurable: true, enumerable: false
        });
    });
})
)JS";

const char* const kCallHandler = R"JS(
(function (f, args) {
    try { f.apply(null, args); return undefined; }
    catch (e) { return { thrown: e }; }
})
)JS";

// JScript's numbers for the errors JavaScript names.
struct ErrorCode {
    const char* name;
    int code;
};
const ErrorCode kErrorCodes[] = {
    {"SyntaxError", 1002}, {"ReferenceError", 5009}, {"TypeError", 5007},
    {"RangeError", 5029},  {"URIError", 5023},
};
constexpr int kUncaughtException = 5022;
constexpr std::uint32_t kControlFacility = 0x800A0000u;

std::string LineOf(const std::string& text, int line) {
    std::size_t start = 0;
    for (int i = 1; i < line; ++i) {
        start = text.find('\n', start);
        if (start == std::string::npos) return {};
        ++start;
    }
    const std::size_t end = text.find('\n', start);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The line in the script's own text: an error raised inside the glue code
// (an object's failed call) is placed at the script line that called it.
// A call too deep fails as the callee is entered, before it has a line of
// its own (its frame shows the line of its first entry, or 0): the line is
// the caller's, where the call that did not fit was made.
int ScriptLine(const QJSValue& error) {
    const QStringList frames =
        error.property(QStringLiteral("stack")).toString().split(QLatin1Char('\n'));
    const bool tooDeep =
        error.property(QStringLiteral("name")).toString() == QLatin1String("RangeError") &&
        error.property(QStringLiteral("message")).toString().contains(QLatin1String("call stack"));
    bool skipped = !tooDeep;
    for (const QString& frame : frames) {
        const int at = frame.indexOf(QLatin1Char('@'));
        if (at < 0 || frame.contains(QLatin1String(kInternalFile))) continue;
        if (!std::exchange(skipped, true) && frames.size() > 1) continue;
        bool ok = false;
        const int line = frame.section(QLatin1Char(':'), -1).toInt(&ok);
        if (ok) return line;
        break;
    }
    return error.property(QStringLiteral("lineNumber")).toInt();
}

} // namespace

CJScriptEngine::CJScriptEngine() = default;

CJScriptEngine::~CJScriptEngine() {
    DisconnectSinks();
    // Values that belong to the engine go first.
    callHandler_ = QJSValue();
    bridge_.reset();
    js_.reset();
}

bool CJScriptEngine::SetSite(script::IScriptSite* site) {
    site_ = site;
    return site != nullptr;
}

bool CJScriptEngine::AddTypeLib(const cp_typelib& library) {
    library_ = &library;
    return true;
}

bool CJScriptEngine::InitNew() {
    js_ = std::make_unique<QJSEngine>();
    js_->installExtensions(QJSEngine::ConsoleExtension);
    bridge_ = std::make_unique<CJsBridge>(*js_);
    bridge_->SetFactory(
        [this](const std::string& progId) { return site_ ? site_->CreateObject(progId) : nullptr; });
    callHandler_ =
        js_->evaluate(QString::fromUtf8(kCallHandler), QString::fromLatin1(kInternalFile));
    closed_ = false;
    return true;
}

bool CJScriptEngine::AddNamedItem(const std::string& name, unsigned flags) {
    if (!js_ || name.empty()) return false;
    items_.push_back({name, flags});
    return true;
}

bool CJScriptEngine::ParseScriptText(const std::string& text, const std::string&, int startLine) {
    if (!js_ || closed_) return false;
    script::RewrittenScript rewritten = script::RewriteHandlers(text);
    for (script::HandlerDecl& h : rewritten.handlers)
        handlers_.push_back(std::move(h));
    pending_.push_back({std::move(rewritten.text), startLine});
    return true;
}

bool CJScriptEngine::Connect() {
    if (!js_ || closed_ || !site_) return false;
    DefineGlobals();
    // Bound before the code runs, so ticks that arrive while top-level code
    // waits in a message box already reach their handlers.
    ConnectSinks();
    std::vector<Source> sources = std::move(pending_);
    pending_.clear();
    for (const Source& source : sources) {
        if (closed_) break;
        const int firstLine = source.startLine + 1;
        Run(
            [&] {
                QStringList trace;
                QJSValue r = js_->evaluate(QString::fromStdString(source.text), QString(),
                                           firstLine, &trace);
                if (!trace.isEmpty() && !r.isError()) {
                    // A thrown value that is not an Error: keep where it came from.
                    QJSValue wrapped = js_->newErrorObject(QJSValue::GenericError, r.toString());
                    wrapped.setProperty(QStringLiteral("thrown"), QJSValue(true));
                    const QStringList parts = trace.first().split(QLatin1Char(':'));
                    if (parts.size() >= 2)
                        wrapped.setProperty(QStringLiteral("lineNumber"),
                                            QJSValue(parts.at(1).toInt()));
                    return wrapped;
                }
                return r;
            },
            source.text, firstLine);
    }
    return true;
}

void CJScriptEngine::DefineGlobals() {
    QJSValue global = js_->globalObject();
    if (library_) {
        for (std::uint32_t t = 0; t < library_->type_count; ++t) {
            const cp_type_desc& type = library_->types[t];
            if (type.kind != CP_TKIND_ENUM) continue;
            for (std::uint32_t v = 0; v < type.member_count; ++v)
                global.setProperty(QString::fromUtf8(type.values[v].name),
                                   QJSValue(type.values[v].value));
        }
    }
    // Components and collections: ActiveXObject, CreateObject, Enumerator, VBArray.
    const QJSValue served = bridge_->Globals();
    for (const char* name : {"ActiveXObject", "CreateObject", "Enumerator", "VBArray"})
        global.setProperty(QString::fromLatin1(name), served.property(QString::fromLatin1(name)));
    const QJSValue defineGlobals =
        js_->evaluate(QString::fromUtf8(kDefineGlobals), QString::fromLatin1(kInternalFile));
    // Global members first: a named item of the same name ("Window") wins.
    for (const Item& item : items_) {
        if (!(item.flags & script::kItemGlobalMembers)) continue;
        const cp_type_desc* cls = site_->GetItemTypeInfo(item.name);
        dispatch::CObjectRef object = dispatch::CObjectRef::Adopt(site_->GetItemObject(item.name));
        if (!cls || !cls->default_interface || !object) continue;
        QJSValue names = js_->newArray();
        const cp_type_desc& iface = *cls->default_interface;
        for (std::uint32_t m = 0; m < iface.member_count; ++m)
            names.setProperty(m, QJSValue(QString::fromUtf8(iface.members[m].name)));
        defineGlobals.call({global, bridge_->Wrap(object.Get()), names});
    }
    for (const Item& item : items_) {
        if (!(item.flags & script::kItemVisible)) continue;
        dispatch::CObjectRef object = dispatch::CObjectRef::Adopt(site_->GetItemObject(item.name));
        if (object)
            js_->evaluate(QStringLiteral("(function (g, n, v) { Object.defineProperty(g, n, "
                                         "{ value: v, writable: true, configurable: true }); })"))
                .call({global, QString::fromStdString(item.name), bridge_->Wrap(object.Get())});
    }
}

void CJScriptEngine::ConnectSinks() {
    for (const Item& item : items_) {
        if (!(item.flags & script::kItemIsSource)) continue;
        const cp_type_desc* cls = site_->GetItemTypeInfo(item.name);
        dispatch::CObjectRef object = dispatch::CObjectRef::Adopt(site_->GetItemObject(item.name));
        if (!cls || !cls->source_interface || !object) continue;
        auto* sink = new CJsEventSink(this, item.name, *cls->source_interface);
        Connection c{object, sink, dispatch::CObjectRef::Adopt(sink->Abi()), 0};
        if (CP_FAILED(object.Get()->vtbl->advise(object.Get(), sink->Abi(), &c.cookie))) continue;
        connections_.push_back(std::move(c));
    }
}

void CJScriptEngine::DisconnectSinks() {
    std::vector<Connection> connections = std::move(connections_);
    connections_.clear();
    for (Connection& c : connections) {
        c.sink->Detach();
        c.object.Get()->vtbl->unadvise(c.object.Get(), c.cookie);
    }
}

void CJScriptEngine::RunHandler(const std::string& item, const std::string& event,
                                const std::vector<CVariant>& args) {
    if (!js_ || closed_) return;
    // The last definition wins, as with any redefined function.
    const script::HandlerDecl* found = nullptr;
    for (const script::HandlerDecl& h : handlers_)
        if (dispatch::NamesEqual(h.item, item) && dispatch::NamesEqual(h.event, event)) found = &h;
    if (!found) return;
    QJSValue function = js_->globalObject().property(QString::fromStdString(found->function));
    if (!function.isCallable()) return;
    QJSValue values = js_->newArray(static_cast<quint32>(args.size()));
    for (std::size_t i = 0; i < args.size(); ++i)
        values.setProperty(static_cast<quint32>(i), bridge_->ToJs(args[i]));
    Run(
        [&] {
            const QJSValue r = callHandler_.call({function, values});
            if (r.isError() || !r.isObject()) return r; // an interruption, or done
            const QJSValue thrown = r.property(QStringLiteral("thrown"));
            if (thrown.isError()) return thrown;
            // A thrown value that is not an Error carries no line.
            QJSValue wrapped = js_->newErrorObject(QJSValue::GenericError, thrown.toString());
            wrapped.setProperty(QStringLiteral("thrown"), QJSValue(true));
            return wrapped;
        },
        std::string(), 0);
}

void CJScriptEngine::Run(const std::function<QJSValue()>& code, const std::string& text,
                         int firstLine) {
    ++depth_;
    site_->OnEnterScript();
    QJSValue result = code();
    const bool interrupted = js_->isInterrupted();
    if (result.isError() && !interrupted && !closed_) ReportError(result, text, firstLine);
    // Still counted as running while the host hears of the return, so a
    // Close from there leaves the engine alive until its code has unwound.
    site_->OnLeaveScript();
    --depth_;
    if (depth_ == 0 && js_) js_->setInterrupted(false);
}

void CJScriptEngine::ReportError(const QJSValue& error, const std::string& text, int firstLine) {
    script::ScriptError e;
    const QString name = error.property(QStringLiteral("name")).toString();
    const bool compile = name == QLatin1String("SyntaxError");
    e.description = error.property(QStringLiteral("message")).toString().toStdString();
    e.line = ScriptLine(error);
    e.sourceLine = text.empty() ? std::string() : LineOf(text, e.line - firstLine + 1);
    const QJSValue number = error.property(QStringLiteral("number"));
    const QJSValue source = error.property(QStringLiteral("source"));
    if (number.isNumber()) {
        // Raised by an object: its own status and source.
        e.scode = static_cast<std::uint32_t>(number.toInt());
        e.code = static_cast<int>(e.scode & 0xFFFF);
        e.source = source.isString() ? source.toString().toStdString() : "JScript runtime error";
    } else {
        e.code = kUncaughtException;
        if (!error.property(QStringLiteral("thrown")).toBool())
            for (const ErrorCode& c : kErrorCodes)
                if (name == QLatin1String(c.name)) e.code = c.code;
        e.scode = kControlFacility | static_cast<std::uint32_t>(e.code);
        e.source = compile ? "JScript compilation error" : "JScript runtime error";
    }
    site_->OnScriptError(e);
}

bool CJScriptEngine::Close() {
    closed_ = true;
    DisconnectSinks();
    handlers_.clear();
    pending_.clear();
    items_.clear();
    if (depth_ > 0) {
        // Our own code is on the stack: stop it, and leave the engine to the
        // destructor.
        Interrupt();
        return true;
    }
    callHandler_ = QJSValue();
    bridge_.reset();
    js_.reset();
    return true;
}

void CJScriptEngine::Interrupt() {
    if (js_) js_->setInterrupted(true);
}

} // namespace jscript
