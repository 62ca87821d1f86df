#include "command/MenuLayout.h"

#include <algorithm>

#include "command/CommandIds.h"
#include "command/RangeIds.h"

namespace menu_layout {

MenuItem Command(int id) {
    MenuItem item;
    item.id = id;
    return item;
}

MenuItem Separator() {
    MenuItem item;
    item.kind = MenuItem::Kind::Separator;
    return item;
}

MenuItem Submenu(std::vector<MenuItem> children, std::string objectName) {
    MenuItem item;
    item.kind = MenuItem::Kind::Submenu;
    item.id = FirstCommand(children);
    item.objectName = std::move(objectName);
    item.children = std::move(children);
    return item;
}

MenuItem Range(int first, int last) {
    MenuItem item;
    item.kind = MenuItem::Kind::Range;
    item.id = first;
    item.last = last;
    return item;
}

int FirstCommand(const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items)
        if (item.kind == MenuItem::Kind::Command) return item.id;
    return 0;
}

namespace {

MenuItem RecentFiles() {
    MenuItem item;
    item.kind = MenuItem::Kind::RecentFiles;
    item.id = cmd::FileMru1;
    return item;
}

std::vector<MenuItem> Commands(std::initializer_list<int> ids) {
    std::vector<MenuItem> items;
    for (int id : ids)
        items.push_back(Command(id));
    return items;
}

std::vector<MenuItem> Join(std::vector<std::vector<MenuItem>> parts) {
    std::vector<MenuItem> all;
    for (auto& part : parts)
        for (auto& item : part)
            all.push_back(std::move(item));
    return all;
}

std::vector<MenuItem> BuildMenuBar() {
    using namespace cmd;
    const MenuItem sep = Separator();
    return {
        Submenu(Join({Commands({FileNew, NewCp437Document, NewBig5Document, FileOpen, FileSave,
                                FileSaveAs}),
                      {sep},
                      Commands({ExportClipboard, ExportAnimation}),
                      {sep},
                      Commands({FilePrint, FilePrintPreview, FilePrintSetup}),
                      {sep, Command(DocProperties), sep, RecentFiles(), sep, Command(AppExit)}}),
                "FileMenu"),
        Submenu(
            Join({Commands({EditUndo, EditRedo, EditRepeat}),
                  {sep},
                  Commands({EditCut, EditCopy, EditPaste, EditDelete, EditSelectAll, EditClearAll}),
                  {Submenu(Commands({CopyPlainText, CopyHtml})),
                   Submenu(Commands({PasteIgnoreFore, PasteIgnoreBack, PasteIgnoreAll})), sep,
                   Command(EditReplace)}})),
        Submenu(Join(
            {Commands({InsertFrames, DeleteFrames, DuplicateFrame}),
             {sep, Command(CopyFromPrevious), Command(CopyFromNext), sep, Command(FrameProperties),
              Submenu(Join({Commands({FirstFrame, PreviousFrame, NextFrame, LastFrame}),
                            {sep, Command(HistoryBack), Command(HistoryForward)}})),
              sep, Command(Preview)}})),
        Submenu(Join({Commands({ViewToolBar, ViewStatusBar, ViewAnimationBar, ViewRecentChars,
                                ViewColourBox, ViewToolbox, ViewCharBox}),
                      {sep, Submenu(Commands({LayerText, LayerBackground, LayerPicture})),
                       Submenu(Commands({CanvasFitWindow, CanvasFitWidth, CanvasFixedColumns,
                                         CanvasFixedCell}),
                               "CanvasMenu"),
                       Command(ViewGrid), Command(ViewSeamless), sep, Command(ViewOnionSkin),
                       Command(ViewOnionNext), sep, Command(ZoomIn), Command(ZoomOut),
                       Command(ZoomReset)}})),
        Submenu(Commands({VerticalInput})),
        Submenu(
            {Command(Options), Command(KeyboardSettings),
             Submenu({Command(DefaultLanguage), Range(range::LanguageFirst, range::LanguageLast)}),
             Submenu({Command(RunScript), Command(StopScript),
                      Range(range::ScriptFirst, range::ScriptLast)},
                     "ScriptMenu"),
             Range(range::PluginFirst, range::PluginLast)}),
        Submenu(Commands({About})),
    };
}

void Collect(const std::vector<MenuItem>& items, std::vector<int>& ids) {
    for (const MenuItem& item : items) {
        if (item.kind == MenuItem::Kind::Command &&
            std::find(ids.begin(), ids.end(), item.id) == ids.end())
            ids.push_back(item.id);
        Collect(item.children, ids);
    }
}

} // namespace

const std::vector<MenuItem>& MenuBar() {
    static const std::vector<MenuItem> bar = BuildMenuBar();
    return bar;
}

std::vector<MenuItem> BarsMenu(bool forMainToolBar) {
    std::vector<MenuItem> items = Commands({cmd::ViewToolBar, cmd::ViewToolbox, cmd::ViewCharBox,
                                            cmd::ViewColourBox, cmd::ViewStatusBar});
    if (forMainToolBar) {
        items.push_back(Separator());
        items.push_back(Command(cmd::CustomizeToolbar));
    }
    return items;
}

const std::vector<MenuItem>& FontMenu() {
    static const std::vector<MenuItem> menu = Commands({cmd::FontSong, cmd::FontHei, cmd::FontKai});
    return menu;
}

std::vector<int> CommandIds() {
    std::vector<int> ids;
    Collect(MenuBar(), ids);
    Collect(BarsMenu(true), ids);
    Collect(FontMenu(), ids);
    return ids;
}

} // namespace menu_layout
