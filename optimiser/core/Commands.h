// The optimiser window's commands, their menu texts, toolbar labels and keys,
// and the program's messages. UTF-8; the window turns them into QStrings.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace slim {

enum CommandId : int {
    kCmdOpen = 57601,
    kCmdBrowse = 32790,
    kCmdSave = 57603,
    kCmdSaveHtm = 32777,
    kCmdExit = 32773,
    kCmdCopy = 57634,
    kCmdPaste = 57637,
    kCmdOptimise = 32774,
    kCmdFontSize = 32794,
    kCmdAbout = 32778,
    kCmdHelp = 32792,
    kCmdPrevious = 32789,
    kCmdNext = 32788,
};

struct CommandInfo {
    int id;
    const char* menuText;     // with "\t" and the key where there is one; null: not in the menu
    const char* toolbarLabel; // null: not on the toolbar
    const char* key;          // Qt portable key text, null: none
};

constexpr std::array<CommandInfo, 13> kCommands = {{
    {kCmdOpen, "打开(&O)\tCtrl+O", "打开", "Ctrl+O"},
    {kCmdBrowse, "浏览目录(&B)\tCtrl+B", "浏览", "Ctrl+B"},
    {kCmdSave, "保存(&S)\tCtrl+S", "保存", "Ctrl+S"},
    {kCmdSaveHtm, "存为htm(&H)\tCtrl+H", "存为HTM", "Ctrl+H"},
    {kCmdExit, "退出(&X)", nullptr, nullptr},
    {kCmdCopy, "复制(&C)\tCtrl+C", "复制", "Ctrl+C"},
    {kCmdPaste, "粘贴(&V)\tCtrl+V", "粘贴", "Ctrl+V"},
    {kCmdOptimise, "优化(&U)\tCtrl+U", "优化", "Ctrl+U"},
    {kCmdFontSize, "字体大小(&Z)", nullptr, nullptr},
    {kCmdAbout, "关于(&A)", "关于", nullptr},
    {kCmdHelp, "帮助(&H)", nullptr, nullptr},
    {kCmdPrevious, nullptr, "上一个", nullptr},
    {kCmdNext, nullptr, "下一个", nullptr},
}};

const CommandInfo* FindCommand(int id);

// 0 stands for a separator in the layouts below.
constexpr std::array<int, 13> kToolbarLayout = {
    kCmdOpen, kCmdSave,  kCmdSaveHtm, 0,          kCmdOptimise, kCmdCopy, kCmdPaste,
    0,        kCmdAbout, 0,           kCmdBrowse, kCmdPrevious, kCmdNext};

struct MenuPopup {
    const char* title;
    std::array<int, 7> items; // 0: separator, -1: end
};

constexpr std::array<MenuPopup, 4> kMenuBar = {{
    {"文件(&F)", {kCmdOpen, kCmdBrowse, 0, kCmdSave, kCmdSaveHtm, 0, kCmdExit}},
    {"编辑(&E)", {kCmdCopy, kCmdPaste, 0, kCmdOptimise, -1, -1, -1}},
    {"设置(&S)", {kCmdFontSize, -1, -1, -1, -1, -1, -1}},
    {"帮助(&H)", {kCmdAbout, kCmdHelp, -1, -1, -1, -1, -1}},
}};

// The page's own context menu repeats some commands under other texts.
struct ContextEntry {
    int id; // 0: separator
    const char* text;
};
constexpr std::array<ContextEntry, 12> kContextMenu = {{
    {kCmdCopy, "复制(&C)\tCtrl+C"},
    {kCmdPaste, "粘贴(&V)\tCtrl+V"},
    {0, nullptr},
    {kCmdOptimise, "优化(&U)\tCtrl+U"},
    {0, nullptr},
    {kCmdOpen, "打开(&O)\tCtrl+O"},
    {kCmdBrowse, "浏览目录(&B)\tCtrl+B"},
    {0, nullptr},
    {kCmdSave, "保存(&S)\tCtrl+S"},
    {kCmdSaveHtm, "存为HTM(&H)\tCtrl+H"},
    {0, nullptr},
    {kCmdAbout, "关于……(&A)"},
}};

namespace msg {
constexpr const char* kTitle = "Slimcode";
constexpr const char* kCannotRead = "不能读取文件";
constexpr const char* kCannotSave = "不能保存文件";
constexpr const char* kNoData = "无数据!\n请打开一个ANS文件或者粘贴数据";
constexpr const char* kAskSave = "还未优化数据，确定要保存吗？";
constexpr const char* kAskSaveHtm = "还未优化数据，确定要保存为HTML吗？";
constexpr const char* kNoAnsFound = "没找到ANS文件";
constexpr const char* kNoAnsFoundCaption = "没找到";
constexpr const char* kChooseFolder = "选择要浏览的目录";
constexpr const char* kAnsFilter = "*.ans|*.ans|*.*|*.*||";
constexpr const char* kHtmFilter = "*.htm|*.htm|*.*|*.*||";
constexpr const char* kAboutTitle = "关于 Slimcode";
constexpr const char* kAboutVersion = "Slimcode 1.0 版";
constexpr const char* kAboutAuthor = "Cellscribe 项目组  2024年12月";
constexpr const char* kOk = "确定";
} // namespace msg

// "优化前总长度: …\n优化后总长度: …" filled in.
std::string LengthReport(std::size_t before, std::size_t after);

// Title for a loaded file, a pasted text, or nothing yet.
std::string TitleForPath(const std::string& path);
std::string TitleForPaste();

// The start page: r is a random number, r % 6 picks 132, 142 or 144.
int StartPageFor(unsigned r);

} // namespace slim
