#include "lang/Language.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "command/RangeIds.h"
#include "gbk/Gbk.h"
#include "lang/StringTable.h"
#include "profile/Profile.h"

namespace {

constexpr std::size_t kMaxValue = 4095; // what one lookup of a value reads

bool IsUtf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = -1;
        if (c < 0x80)
            extra = 0;
        else if ((c >> 5) == 6)
            extra = 1;
        else if ((c >> 4) == 14)
            extra = 2;
        else if ((c >> 3) == 30)
            extra = 3;
        if (extra < 0 || i + extra >= s.size() + (extra == 0)) return false;
        for (int k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += extra + 1;
    }
    return true;
}

// Values are in the file's code page: GBK for 936; other files are read as
// UTF-8 when they are valid UTF-8, else as Latin-1.
std::string Decode(std::string value, int codePage) {
    if (value.size() > kMaxValue) value.resize(kMaxValue);
    std::string text;
    if (codePage == 936) {
        text = gbk::ToUtf8(value);
    } else if (IsUtf8(value)) {
        text = value;
    } else {
        for (unsigned char c : value) {
            if (c < 0x80) {
                text += static_cast<char>(c);
            } else {
                text += static_cast<char>(0xC0 | c >> 6);
                text += static_cast<char>(0x80 | (c & 0x3F));
            }
        }
    }
    std::replace(text.begin(), text.end(), '|', '\n');
    return text;
}

// A whole decimal number ("1023"), or -1.
long Number(const std::string& key) {
    if (key.empty() || key.size() > 9) return -1;
    for (char c : key)
        if (c < '0' || c > '9') return -1;
    return std::strtol(key.c_str(), nullptr, 10);
}

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    for (std::size_t i = 0; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) !=
                                 std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

int FileCodePage(const profile::CProfile& file) {
    const int cp = file.GetInt("Info", "codepage", 437);
    return cp == 0 ? 437 : cp;
}

} // namespace

CLanguage::CLanguage(std::string appDirectory, int codePage, std::string userDirectory)
    : appDirectory_(std::move(appDirectory)), userDirectory_(std::move(userDirectory)),
      codePage_(codePage) {}

std::vector<std::string> CLanguage::Folders() const {
    std::vector<std::string> folders;
    if (!userDirectory_.empty() && userDirectory_ != appDirectory_)
        folders.push_back(userDirectory_);
    folders.push_back(appDirectory_);
    return folders;
}

const char* CLanguage::CodeOf(int codePage) {
    switch (codePage) {
    case 932:
        return "jpn";
    case 936:
        return "chs";
    case 950:
        return "cht";
    default:
        return "eng";
    }
}

bool CLanguage::IsKnownCodePage(int codePage) {
    return codePage == 0 || codePage == 437 || codePage == 932 || codePage == 936 ||
           codePage == 950;
}

std::string CLanguage::FileName(const std::string& appDirectory, int codePage) {
    return appDirectory + "/language/ce" + CodeOf(codePage == 0 ? 437 : codePage) + ".ini";
}

bool CLanguage::ReadFile(const std::string& path, CStringTable* table) {
    profile::CProfile file;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) || !file.Load(path)) return false;
    const int cp = FileCodePage(file);
    for (const std::string& section : file.Sections()) {
        const bool isString = StartsWithNoCase(section, "String") && section.size() == 6;
        const bool isMenu = StartsWithNoCase(section, "Menu") && section.size() == 4;
        const bool isCommon = StartsWithNoCase(section, "Dialog_Common") && section.size() == 13;
        const long dialog = StartsWithNoCase(section, "Dlg_") ? Number(section.substr(4)) : -1;
        // A plug-in's texts, by the ProgID after the underscore.
        if (StartsWithNoCase(section, "Plugin_") && section.size() > 7) {
            const std::string progId = section.substr(7);
            for (const char* member : {"Name", "Description", "MenuName", "MenuDescription"})
                if (const auto value = file.Find(section, member); value && !value->empty())
                    table->SetPluginText(progId, member, Decode(*value, cp));
            continue;
        }
        if (!isString && !isMenu && !isCommon && dialog < 0) continue;
        for (const std::string& key : file.Keys(section)) {
            const auto value = file.Find(section, key);
            if (!value || value->empty()) continue;
            std::string text = Decode(*value, cp);
            if (isString) {
                if (Number(key) >= 0) table->SetString(int(Number(key)), std::move(text));
            } else if (isMenu) {
                const bool popup = !key.empty() && (key.back() == 'p' || key.back() == 'P');
                const long id = Number(popup ? key.substr(0, key.size() - 1) : key);
                if (id < 0) continue;
                if (popup)
                    table->SetPopup(int(id), std::move(text));
                else
                    table->SetMenu(int(id), std::move(text));
            } else if (isCommon) {
                if (Number(key) >= 0) table->SetCommonDialog(int(Number(key)), std::move(text));
            } else if (StartsWithNoCase(key, "Title") && key.size() == 5) {
                table->SetDialog(int(dialog), CStringTable::kTitle, std::move(text));
            } else if (Number(key) > 0) {
                table->SetDialog(int(dialog), int(Number(key)), std::move(text));
            }
        }
    }
    return true;
}

void CLanguage::SetCodePage(int codePage) {
    if (codePage == 0) codePage = 437;
    // The user's file of this code page, else the shipped one.
    for (const std::string& folder : Folders()) {
        languageFile_ = FileName(folder, codePage);
        std::error_code ec;
        if (std::filesystem::is_regular_file(languageFile_, ec)) break;
    }
    useBuiltIn_ = codePage == kBuiltinCodePage && codePage_ == kBuiltinCodePage;
    CStringTable table;
    fileUnreadable_ = false;
    if (!useBuiltIn_ && !ReadFile(languageFile_, &table)) {
        useBuiltIn_ = true;
        fileUnreadable_ = true;
    }
    codePage_ = codePage;
    // The built-in texts first, so a menu a previous language had changed
    // gets its own texts back before the new file's replace them.
    lang::SetCurrent(useBuiltIn_ ? CStringTable() : table);
}

std::string CLanguage::LoadText(int id) const {
    return lang::String(id);
}

std::vector<LanguageEntry> CLanguage::ListEntries() {
    entries_.clear();
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    const auto taken = [&files](const std::string& name) {
        return std::any_of(files.begin(), files.end(), [&name](const std::filesystem::path& p) {
            return p.filename().string() == name;
        });
    };
    for (const std::string& root : Folders()) {
        const std::filesystem::path folder = std::filesystem::path(root) / "language";
        for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
             it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (name.empty() || name[0] == '.' || taken(name)) continue;
            std::string ext = it->path().extension().string();
            std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
            if (ext == ".ini" && it->is_regular_file(ec)) files.push_back(it->path());
        }
        ec.clear();
    }
    std::sort(files.begin(), files.end(),
              [](const std::filesystem::path& a, const std::filesystem::path& b) {
                  return a.filename() < b.filename();
              });
    for (const auto& path : files) {
        if (entries_.size() > static_cast<std::size_t>(range::LanguageLast - range::LanguageFirst))
            break; // the menu has 30 places
        profile::CProfile file;
        file.Load(path.string());
        LanguageEntry entry;
        entry.codePage = FileCodePage(file);
        entry.text = Decode(file.GetString("Info", "language"), entry.codePage);
        entries_.push_back(entry);
    }
    return entries_;
}

int CLanguage::EntryCodePage(int command) const {
    const int index = command - range::LanguageFirst;
    if (index < 0 || index >= static_cast<int>(entries_.size())) return 0;
    return entries_[index].codePage;
}
