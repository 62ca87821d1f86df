#include "shell/OptionsPageList.h"

#include "lang/StringIds.h"
#include "shell/DisplayPage.h"
#include "shell/GeneralPage.h"
#include "shell/OutputPage.h"
#include "shell/PreviewPage.h"
#include "shell/ScriptPage.h"

namespace options_pages {

std::vector<OptionsPageEntry> Default() {
    return {
        {str::PageGeneral, QStyle::SP_FileDialogDetailedView,
         [](const CAppOptions& o, QWidget* p) { return new CGeneralPage(o, p); }},
        {str::PageDisplay, QStyle::SP_DesktopIcon,
         [](const CAppOptions& o, QWidget* p) { return new CDisplayPage(o, p); }},
        {str::PageAnimation, QStyle::SP_MediaPlay,
         [](const CAppOptions& o, QWidget* p) { return new CPreviewPage(o, p); }},
        {str::PageOutput, QStyle::SP_DialogSaveButton,
         [](const CAppOptions& o, QWidget* p) { return new COutputPage(o, p); }},
        // Made by the plug-in host, which sets `create` (editor/core/plugin).
        {str::PagePlugins, QStyle::SP_DirIcon, {}},
        {str::PageScripts, QStyle::SP_FileIcon,
         [](const CAppOptions& o, QWidget* p) { return new CScriptPage(o, p); }},
    };
}

int IndexOf(const std::vector<OptionsPageEntry>& pages, int nameId) {
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (pages[i].nameId == nameId) return static_cast<int>(i);
    return -1;
}

OptionsPageEntry* Find(std::vector<OptionsPageEntry>& pages, int nameId) {
    const int index = IndexOf(pages, nameId);
    return index < 0 ? nullptr : &pages[static_cast<std::size_t>(index)];
}

} // namespace options_pages
