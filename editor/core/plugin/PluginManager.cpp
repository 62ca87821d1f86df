#include "plugin/PluginManager.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

#include "command/CommandRegistry.h"
#include "command/RangeIds.h"
#include "keys/Keymap.h"

namespace {

// The plug-in files of `folder` sorted by name, so the command ids of a set
// of files do not depend on the file system's order.
std::vector<std::string> PluginFiles(const std::string& folder) {
    std::vector<std::string> files;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return files;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (CPluginItem::ProgIdOf(name).empty()) continue;
        struct stat info {};
        if (stat((folder + "/" + name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        files.push_back(name);
    }
    closedir(dir);
    std::sort(files.begin(), files.end());
    return files;
}

// Exact and case-sensitive, as the stored value is written.
bool IsListedDisabled(const std::string& disabled, const std::string& fileName) {
    return disabled.find("[" + fileName + "]") != std::string::npos;
}

} // namespace

CPluginManager::CPluginManager(IPluginSettings& settings, const std::string& componentsIni)
    : components_(componentsIni), settings_(settings) {}

CPluginManager::~CPluginManager() {
    DestroyAll();
}

void CPluginManager::LoadAll(const std::string& folder, const std::string& disabledPlugins,
                             cp_object* application) {
    LoadAll(std::vector<std::string>{folder}, disabledPlugins, application);
}

void CPluginManager::LoadAll(const std::vector<std::string>& folders,
                             const std::string& disabledPlugins, cp_object* application) {
    components_.AuditEntries();
    std::vector<std::pair<std::string, PluginEnvironment*>> files;
    for (const std::string& folder : folders) {
        environments_.push_back(std::make_unique<PluginEnvironment>(
            PluginEnvironment{components_, settings_, folder, application}));
        PluginEnvironment* environment = environments_.back().get();
        for (const std::string& file : PluginFiles(folder)) {
            const bool hidden = std::any_of(files.begin(), files.end(),
                                            [&file](const auto& f) { return f.first == file; });
            if (!hidden) files.emplace_back(file, environment);
        }
    }
    std::stable_sort(files.begin(), files.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [file, environment] : files) {
        if (Count() >= kMaxPlugins) break;
        auto item = std::make_unique<CPluginItem>(file, *environment);
        const std::size_t known = components_.Problems().size();
        if (!item->Create()) {
            // Each skipped file says why once; the registry has told the
            // reasons it met on the way.
            if (components_.Problems().size() == known)
                components_.AddProblem(PluginProblem{item->HasInstance()
                                                         ? PluginProblem::Kind::NoInit
                                                         : PluginProblem::Kind::NotCreatable,
                                                     file});
            continue; // the item goes, writing its shortcut back
        }
        item->SetEnabled(!IsListedDisabled(disabledPlugins, file));
        items_.push_back(std::move(item));
    }
}

CPluginItem* CPluginManager::Item(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return items_[static_cast<std::size_t>(index)].get();
}

CPluginItem* CPluginManager::ItemByCommand(int id) const {
    return Item(id - range::PluginFirst);
}

void CPluginManager::RunCommand(int id) {
    if (CPluginItem* item = ItemByCommand(id)) item->CallOnMenu();
}

std::vector<int>
CPluginManager::BuildCommands(CCommandRegistry& registry,
                              const std::function<bool(const std::string&)>& iconUsable) {
    std::vector<int> buttons;
    if (items_.empty()) return buttons;
    registry.RegisterRange(
        range::PluginFirst, range::PluginLast, [this](int id) { RunCommand(id); },
        [this](int id) {
            const CPluginItem* item = ItemByCommand(id);
            return CommandState{item && item->IsEnabled(), false, false};
        });
    for (int i = 0; i < Count(); ++i) {
        CPluginItem* item = items_[static_cast<std::size_t>(i)].get();
        const std::string menuName = item->GetMenuName();
        if (menuName.empty()) continue;
        const int id = range::PluginFirst + i;
        CommandInfo info;
        info.id = id;
        info.text = menuName;
        const std::string icon = item->GetMenuIcon();
        if (!icon.empty() && iconUsable && iconUsable(icon)) {
            info.iconImage = icon;
            buttons.push_back(id);
        }
        // Asked at every showing: a plug-in may change its texts. By id, so
        // that nothing dangles once the items are gone.
        info.statusText = [this, id] {
            const CPluginItem* item = ItemByCommand(id);
            return item ? item->GetMenuDescription() : std::string();
        };
        info.tipText = [this, id] {
            const CPluginItem* item = ItemByCommand(id);
            return item ? item->GetMenuName() : std::string();
        };
        registry.Describe(info);
    }
    return buttons;
}

void CPluginManager::RefreshMenuTexts(CCommandRegistry& registry) {
    for (int i = 0; i < Count(); ++i) {
        const int id = range::PluginFirst + i;
        const CommandInfo* described = registry.Info(id);
        if (!described) continue;
        const std::string menuName = items_[static_cast<std::size_t>(i)]->GetMenuName();
        if (menuName.empty() || menuName == described->text) continue;
        CommandInfo info = *described;
        info.text = menuName;
        registry.Describe(info);
    }
}

void CPluginManager::BindKeymap(CKeymap& keymap) {
    keymap_ = &keymap;
    std::vector<ShortcutKey> keys;
    for (const auto& item : items_)
        keys.push_back(item->Shortcut());
    keymap.SetPluginKeys(std::move(keys));
}

void CPluginManager::DestroyAll() {
    if (keymap_) {
        for (int i = 0; i < Count(); ++i)
            items_[static_cast<std::size_t>(i)]->SetShortcut(
                keymap_->Shortcut(range::PluginFirst + i));
        keymap_ = nullptr;
    }
    items_.clear();
    components_.Unload();
}
