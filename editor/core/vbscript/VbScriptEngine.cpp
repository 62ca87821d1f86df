#include "VbScriptEngine.h"

#include <cstring>

#include "Convert.h"
#include "DispatchObject.h"
#include "EventSink.h"
#include "Utf.h"

namespace vbs {

namespace {

bool SameName(const char* a, const char* b) {
    return a && b && AsciiLower(Utf8ToUtf16(a)) == AsciiLower(Utf8ToUtf16(b));
}

} // namespace

CVbScriptEngine::CVbScriptEngine() {
    engine_.SetErrorHandler([this](const CVbError& e) { Report(e); });
    engine_.SetEnterLeave(
        [this] {
            if (site_) site_->OnEnterScript();
        },
        [this] {
            if (site_) site_->OnLeaveScript();
        });
    engine_.SetMessageBox([this](const std::u16string& text, const std::u16string& title,
                                 int flags) { return ShowMessageBox(text, title, flags); });
    // InputBox: the host's question, its texts in UTF-8 on the way.
    engine_.Interpreter().SetInputBox(
        [this](const InputBoxAsk& ask) -> std::optional<std::u16string> {
            if (!site_) return std::nullopt;
            script::InputBoxRequest request;
            request.prompt = Utf16ToUtf8(ask.prompt);
            request.title = Utf16ToUtf8(ask.title);
            request.defaultText = Utf16ToUtf8(ask.defaultText);
            request.x = ask.x;
            request.y = ask.y;
            std::optional<std::string> answer = site_->InputBox(request);
            if (!answer) return std::nullopt;
            return Utf8ToUtf16(*answer);
        });
    // CreateObject: the host's components, wrapped like any other object.
    engine_.Interpreter().SetObjectFactory(
        [this](const std::u16string& progId) -> std::shared_ptr<IHostObject> {
            cp_object* object = site_ ? site_->CreateObject(Utf16ToUtf8(progId)) : nullptr;
            if (!object) return nullptr;
            auto wrapper = std::make_shared<CDispatchObject>(object); // its own reference
            object->vtbl->release(object);
            return wrapper;
        });
}

CVbScriptEngine::~CVbScriptEngine() {
    Close();
}

bool CVbScriptEngine::SetSite(script::IScriptSite* site) {
    site_ = site;
    return site != nullptr;
}

// The enumerations (MB_OK ... IDCONTINUE) become constants.
bool CVbScriptEngine::AddTypeLib(const cp_typelib& library) {
    for (std::uint32_t t = 0; t < library.type_count; ++t) {
        const cp_type_desc& type = library.types[t];
        if (type.kind != CP_TKIND_ENUM || !type.values) continue;
        for (std::uint32_t v = 0; v < type.member_count; ++v)
            engine_.AddConstant(Utf8ToUtf16(type.values[v].name),
                                CVariant::Long(type.values[v].value));
    }
    return true;
}

bool CVbScriptEngine::InitNew() {
    Close();
    engine_.ResetInterrupt();
    return true;
}

bool CVbScriptEngine::AddNamedItem(const std::string& name, unsigned flags) {
    if (!site_) return false;
    cp_object* object = site_->GetItemObject(name);
    if (!object) return false;
    Item item;
    item.name = name;
    item.flags = flags;
    item.object = object; // GetItemObject added the reference we keep
    engine_.AddNamedItem(Utf8ToUtf16(name), std::make_shared<CDispatchObject>(object),
                         (flags & script::kItemGlobalMembers) != 0);
    items_.push_back(item);
    return true;
}

bool CVbScriptEngine::ParseScriptText(const std::string& text, const std::string&, int startLine) {
    const std::u16string source = Utf8ToUtf16(text);
    lines_.clear();
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = source.find(u'\n', from);
        std::u16string line = source.substr(from, at == std::u16string::npos ? at : at - from);
        if (!line.empty() && line.back() == u'\r') line.pop_back();
        lines_.push_back(line);
        if (at == std::u16string::npos) break;
        from = at + 1;
    }
    // The host counts lines from 0, as the platform's engines do; reports count from 1.
    return engine_.Parse(source, startLine + 1);
}

// The item's default source interface, from its class description.
const cp_type_desc* CVbScriptEngine::EventInterface(const Item& item) const {
    const cp_type_desc* cls = item.object->vtbl->get_class_info
                                  ? item.object->vtbl->get_class_info(item.object)
                                  : nullptr;
    if (!cls && site_) cls = site_->GetItemTypeInfo(item.name);
    return cls ? cls->source_interface : nullptr;
}

bool CVbScriptEngine::Connect() {
    if (!connected_) {
        connected_ = true;
        for (Item& item : items_) {
            if (!(item.flags & script::kItemIsSource)) continue;
            const cp_type_desc* events = EventInterface(item);
            if (!events) continue;
            item.sink = CEventSink::Create(&engine_, Utf8ToUtf16(item.name), events);
            if (CP_FAILED(
                    item.object->vtbl->advise(item.object, item.sink->Object(), &item.cookie))) {
                item.sink->engine = nullptr;
                item.sink->Object()->vtbl->release(item.sink->Object());
                item.sink = nullptr;
            }
        }
    }
    engine_.Run();
    return true;
}

void CVbScriptEngine::Disconnect() {
    for (Item& item : items_) {
        if (!item.sink) continue;
        item.object->vtbl->unadvise(item.object, item.cookie);
        item.sink->engine = nullptr; // an event already on its way finds no engine
        item.sink->Object()->vtbl->release(item.sink->Object());
        item.sink = nullptr;
    }
    connected_ = false;
}

void CVbScriptEngine::ReleaseItems() {
    for (Item& item : items_)
        item.object->vtbl->release(item.object);
    items_.clear();
}

bool CVbScriptEngine::Close() {
    Disconnect();
    engine_.Reset();
    ReleaseItems();
    lines_.clear();
    return true;
}

void CVbScriptEngine::Interrupt() {
    engine_.Interrupt();
}

void CVbScriptEngine::Report(const CVbError& e) {
    // A stopped script is the host's doing; the host says so itself.
    if (!site_ || e.stopped) return;
    script::ScriptError out;
    out.description = Utf16ToUtf8(e.description);
    out.source = Utf16ToUtf8(e.source);
    out.line = e.line;
    out.column = e.column;
    out.code = e.number;
    out.scode = e.Scode();
    if (e.line >= 1 && static_cast<std::size_t>(e.line) <= lines_.size())
        out.sourceLine = Utf16ToUtf8(lines_[static_cast<std::size_t>(e.line) - 1]);
    site_->OnScriptError(out);
}

// MsgBox goes through the Window item's MessageBox, which owns the editor's
// dialogs; without a Window there is nobody to ask and the answer is OK.
int CVbScriptEngine::ShowMessageBox(const std::u16string& text, const std::u16string& title,
                                    int flags) {
    for (Item& item : items_) {
        if (!SameName(item.name.c_str(), "Window")) continue;
        CDispatchObject window(item.object);
        CVariant answer;
        if (window.CallMethod(u"MessageBox",
                              {CVariant::Str(text), CVariant::Str(title), CVariant::Long(flags)},
                              answer))
            return ToLong(answer);
    }
    return 1;
}

std::unique_ptr<script::IScriptEngine> CreateVbScriptEngine() {
    return std::make_unique<CVbScriptEngine>();
}

} // namespace vbs
