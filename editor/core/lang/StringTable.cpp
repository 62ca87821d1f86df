#include "lang/StringTable.h"

#include <vector>

namespace {

CStringTable& CurrentTable() {
    static CStringTable table;
    return table;
}

std::map<int, CStringTable::Listener>& Listeners() {
    static std::map<int, CStringTable::Listener> listeners;
    return listeners;
}

} // namespace

const std::string& CStringTable::Find(Section section, long long id) const {
    auto it = texts_.find(Key(section, id));
    if (it != texts_.end()) return it->second;
    if (this != &Builtin()) return Builtin().Find(section, id);
    static const std::string empty;
    return empty;
}

void CStringTable::Set(Section section, long long id, std::string text) {
    if (text.empty())
        texts_.erase(Key(section, id));
    else
        texts_[Key(section, id)] = std::move(text);
}

const std::string& CStringTable::String(int id) const {
    return Find(kString, id);
}
const std::string& CStringTable::Menu(int commandId) const {
    return Find(kMenu, commandId);
}
const std::string& CStringTable::Popup(int firstCommandId) const {
    return Find(kPopup, firstCommandId);
}
const std::string* CStringTable::Own(Section section, long long id) const {
    auto it = texts_.find(Key(section, id));
    return it != texts_.end() ? &it->second : nullptr;
}

const std::string& CStringTable::Dialog(int dialogId, int controlId) const {
    if (const std::string* own = Own(kDialog, DialogKey(dialogId, controlId))) return *own;
    if (controlId != kTitle)
        if (const std::string* common = Own(kCommon, controlId)) return *common;
    return Find(kDialog, DialogKey(dialogId, controlId));
}

void CStringTable::SetCommonDialog(int controlId, std::string text) {
    Set(kCommon, controlId, std::move(text));
}

std::string CStringTable::PluginKey(const std::string& progId, const std::string& member) {
    std::string key = progId + '\n' + member;
    for (char& c : key)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return key;
}

const std::string* CStringTable::PluginText(const std::string& progId,
                                            const std::string& member) const {
    const auto it = pluginTexts_.find(PluginKey(progId, member));
    return it == pluginTexts_.end() ? nullptr : &it->second;
}

void CStringTable::SetPluginText(const std::string& progId, const std::string& member,
                                 std::string text) {
    if (text.empty())
        pluginTexts_.erase(PluginKey(progId, member));
    else
        pluginTexts_[PluginKey(progId, member)] = std::move(text);
}

std::vector<CStringTable::Entry> CStringTable::Entries() const {
    std::vector<Entry> entries;
    for (const auto& [key, text] : texts_) {
        const long long id = key.second;
        switch (key.first) {
        case kString:
            entries.push_back({Kind::String, int(id), 0, &text});
            break;
        case kMenu:
            entries.push_back({Kind::Menu, int(id), 0, &text});
            break;
        case kPopup:
            entries.push_back({Kind::Popup, int(id), 0, &text});
            break;
        case kDialog:
            entries.push_back({Kind::Dialog, int(id >> 32), int(id & 0xFFFFFFFF), &text});
            break;
        case kCommon:
            entries.push_back({Kind::CommonDialog, int(id), 0, &text});
            break;
        }
    }
    return entries;
}

void CStringTable::SetString(int id, std::string text) {
    Set(kString, id, std::move(text));
}
void CStringTable::SetMenu(int commandId, std::string text) {
    Set(kMenu, commandId, std::move(text));
}
void CStringTable::SetPopup(int firstCommandId, std::string text) {
    Set(kPopup, firstCommandId, std::move(text));
}
void CStringTable::SetDialog(int dialogId, int controlId, std::string text) {
    Set(kDialog, DialogKey(dialogId, controlId), std::move(text));
}

namespace lang {

const CStringTable& Current() {
    return CurrentTable();
}

void SetCurrent(const CStringTable& table) {
    CurrentTable() = table;
    // A listener may remove itself while being told.
    const auto copy = Listeners();
    for (const auto& [handle, listener] : copy)
        listener();
}

void ResetCurrent() {
    SetCurrent(CStringTable());
}

int AddListener(CStringTable::Listener listener) {
    static int next = 0;
    Listeners()[++next] = std::move(listener);
    return next;
}

void RemoveListener(int handle) {
    Listeners().erase(handle);
}

std::string PlainText(const std::string& menuText) {
    std::string out;
    for (std::size_t i = 0; i < menuText.size(); ++i) {
        // "(&X)" goes as a whole, a lone '&' alone.
        if (menuText[i] == '(' && i + 3 < menuText.size() && menuText[i + 1] == '&' &&
            menuText[i + 3] == ')') {
            i += 3;
            continue;
        }
        if (menuText[i] == '&') continue;
        out += menuText[i];
    }
    if (out.size() >= 3 && out.compare(out.size() - 3, 3, "...") == 0) out.resize(out.size() - 3);
    const auto first = out.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = out.find_last_not_of(" \t\r\n");
    return out.substr(first, last - first + 1);
}

std::string PromptPart(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

std::string TipPart(const std::string& text) {
    const auto at = text.find('\n');
    return at == std::string::npos ? std::string() : text.substr(at + 1);
}

std::string Format(const std::string& text, std::initializer_list<std::string> args) {
    return Format(text, std::vector<std::string>(args));
}

std::string Format(const std::string& text, const std::vector<std::string>& values) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 's') {
            if (next < values.size()) out += values[next];
            ++next;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace lang
