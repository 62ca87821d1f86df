// The pages of the options dialog in list order: name, icon and how to make
// the page. The plug-in host supplies its page.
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
constexpr int kGeneral = 0, kDisplay = 1, kAnimation = 2, kOutput = 3, kPlugins = 4, kScripts = 5;
// The six pages; the plug-in page has no `create` until the plug-in host
// supplies it.
std::vector<OptionsPageEntry> Default();
} // namespace options_pages
