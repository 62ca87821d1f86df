// The pages of the options dialog in list order: name, icon and how to make
// the page. The plug-in host puts its own page in place of the empty one.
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
// The six pages; the plug-in page is an empty list.
std::vector<OptionsPageEntry> Default();
} // namespace options_pages
