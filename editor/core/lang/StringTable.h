// Every text the editor shows, in the sections a language file has:
// resource strings by id (messages, captions, status prompts), menu item
// texts by command id, popup titles by the command id of their first item,
// and dialog texts by dialog id and control id (control 0 is the title).
// Texts are UTF-8. The built-in table holds the Chinese texts; a table
// that lacks an entry falls back to the built-in one.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class CStringTable {
  public:
    using Listener = std::function<void()>;
    static constexpr int kTitle = 0; // the control id of a dialog's caption

    // The built-in Chinese texts.
    static const CStringTable& Builtin();

    // Each answers this table's entry, else the built-in one, else "".
    const std::string& String(int id) const;
    const std::string& Menu(int commandId) const;
    const std::string& Popup(int firstCommandId) const;
    // A control's text: this table's entry for the dialog, else its common
    // entry for the control (language files' "Dialog_Common"), else the
    // built-in one. Captions (kTitle) have no common entry.
    const std::string& Dialog(int dialogId, int controlId) const;

    // An empty text counts as missing, as in a language file.
    void SetString(int id, std::string text);
    void SetMenu(int commandId, std::string text);
    void SetPopup(int firstCommandId, std::string text);
    void SetDialog(int dialogId, int controlId, std::string text);
    void SetCommonDialog(int controlId, std::string text);

    // A plug-in's own texts in the language (sections "Plugin_<ProgID>" with
    // the keys Name, Description, MenuName and MenuDescription), or null:
    // then the plug-in's answer stands. Names are matched ignoring ASCII case.
    const std::string* PluginText(const std::string& progId, const std::string& member) const;
    void SetPluginText(const std::string& progId, const std::string& member, std::string text);

    // What an entry is, for listing a table (a language file's sections).
    enum class Kind { String, Menu, Popup, Dialog, CommonDialog };
    struct Entry {
        Kind kind;
        int id;      // string, command, first command or dialog id
        int control; // Dialog only
        const std::string* text;
    };
    // This table's own entries, without the built-in fallback.
    std::vector<Entry> Entries() const;

  private:
    enum Section { kString, kMenu, kPopup, kDialog, kCommon };
    using Key = std::pair<int, long long>;
    const std::string& Find(Section section, long long id) const;
    const std::string* Own(Section section, long long id) const;
    void Set(Section section, long long id, std::string text);
    static long long DialogKey(int dialogId, int controlId) {
        return (static_cast<long long>(dialogId) << 32) | static_cast<unsigned>(controlId);
    }

    static std::string PluginKey(const std::string& progId, const std::string& member);

    std::map<Key, std::string> texts_;
    std::map<std::string, std::string> pluginTexts_;
};

namespace lang {
// The table in use. Switching it tells the listeners, which retranslate
// menus, bars and open dialogs.
const CStringTable& Current();
void SetCurrent(const CStringTable& table);
// Back to the built-in texts.
void ResetCurrent();
// Answers a handle for RemoveListener.
int AddListener(CStringTable::Listener listener);
void RemoveListener(int handle);

// Shorthands for the current table.
inline const std::string& String(int id) {
    return Current().String(id);
}
inline const std::string& Menu(int commandId) {
    return Current().Menu(commandId);
}
// A menu text without its mnemonic marker ("(&N)" or a lone "&") and the
// "..." ending, as tooltips and status prompts show it.
std::string PlainText(const std::string& menuText);
// A command's string holds its status prompt, a line break and its tooltip
// name; a text without a break is all prompt and has no tooltip.
std::string PromptPart(const std::string& text);
std::string TipPart(const std::string& text);
// Fills the "%s" of a text in order; a missing argument leaves "".
std::string Format(const std::string& text, std::initializer_list<std::string> args);
std::string Format(const std::string& text, const std::vector<std::string>& args);
} // namespace lang
