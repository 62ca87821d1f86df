// The pages of the options dialog in list order: name, icon and how to make
// the page, each known by its name's string id. The plug-in host supplies its page.
#pragma once

#include <functional>
#include <vector>

#include <QStyle>

class CAppOptions;
class COptionsPage;
class QWidget;

struct OptionsPageEntry {
    int nameId; // string id of the list entry's text
    QStyle::StandardPixmap icon;
    std::function<COptionsPage*(const CAppOptions&, QWidget* parent)> create;
};

namespace options_pages {
// The six pages; the plug-in page (str::PagePlugins) has no `create` until
// the plug-in host supplies it.
std::vector<OptionsPageEntry> Default();
// A page is known by the string id of its name; the settings keep the list
// position of the last page shown. -1 and null for a name not in `pages`.
int IndexOf(const std::vector<OptionsPageEntry>& pages, int nameId);
OptionsPageEntry* Find(std::vector<OptionsPageEntry>& pages, int nameId);
} // namespace options_pages
