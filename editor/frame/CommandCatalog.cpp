#include "frame/CommandCatalog.h"

#include <QRegularExpression>

#include "frame/CommandIds.h"

namespace command_catalog {
namespace {
// Shortcuts are the built-in accelerator table; print preview shares Ctrl+P
// with print there, which Qt would treat as ambiguous, so only print has it.
const CommandInfo kCommands[] = {
    {cmd::FileNew, "新建(&N)", 0, "Ctrl+N"},
    {cmd::FileOpen, "打开(&O)...", 1, "Ctrl+O"},
    {cmd::FileSave, "保存(&S)", 2, "Ctrl+S"},
    {cmd::FileSaveAs, "另存为(&A)...", -1, ""},
    {cmd::ExportClipboard, "导出到剪贴板", 18, "F12"},
    {cmd::ExportAnimation, "导出整个动画(&E)", -1, ""},
    {cmd::FilePrint, "打印(&P)...", 10, "Ctrl+P"},
    {cmd::FilePrintPreview, "打印预览(&V)", -1, ""},
    {cmd::FilePrintSetup, "打印设置(&R)...", -1, ""},
    {cmd::DocProperties, "属性(&I)", -1, "Ctrl+E"},
    {cmd::FileMru1, "最近文件", -1, ""},
    {cmd::AppExit, "退出(&X)", -1, ""},
    {cmd::EditUndo, "撤消(&U)", 7, "Ctrl+Z"},
    {cmd::EditRedo, "重做(&R)", 8, "Ctrl+Y"},
    {cmd::EditRepeat, "重复上一字(&T)", -1, "F5"},
    {cmd::EditCut, "剪切(&X)", 3, "Ctrl+X"},
    {cmd::EditCopy, "复制(&C)", 4, "Ctrl+C"},
    {cmd::EditPaste, "粘贴(&P)", 5, "Ctrl+V"},
    {cmd::EditDelete, "删除(&D)", 6, "Del"},
    {cmd::EditSelectAll, "全选(&A)", -1, "Ctrl+A"},
    {cmd::EditClearAll, "清屏(&L)", -1, "Ctrl+L"},
    {cmd::CopyPlainText, "拷贝纯文本(&T)", -1, "Ctrl+Ins"},
    {cmd::CopyHtml, "拷贝为&HTML", -1, ""},
    {cmd::PasteIgnoreFore, "忽略前景(&F)", -1, ""},
    {cmd::PasteIgnoreBack, "忽略背景(&B)", -1, ""},
    {cmd::PasteIgnoreAll, "全部忽略(&A)", -1, "Shift+Ins"},
    {cmd::EditReplace, "替换(&R)...", -1, "Ctrl+H"},
    {cmd::InsertFrames, "插入帧(&F)...", -1, ""},
    {cmd::DeleteFrames, "删除帧(&E)", -1, ""},
    {cmd::DuplicateFrame, "创建副本(&D)", -1, ""},
    {cmd::CopyFromPrevious, "从前一帧复制(&P)", -1, ""},
    {cmd::CopyFromNext, "从后一帧复制(&T)", -1, ""},
    {cmd::FrameProperties, "属性(&R)", -1, ""},
    {cmd::FirstFrame, "第一帧(&F)", -1, "Alt+Home"},
    {cmd::PreviousFrame, "上一帧(&P)", -1, "Alt+Up"},
    {cmd::NextFrame, "下一帧(&T)", -1, "Alt+Down"},
    {cmd::LastFrame, "最后帧(&L)", -1, "Alt+End"},
    {cmd::HistoryBack, "前一帧(&B)", -1, "Alt+Left"},
    {cmd::HistoryForward, "后一帧(&N)", -1, "Alt+Right"},
    {cmd::Preview, "预览(&V)", -1, ""},
    {cmd::ViewToolBar, "工具栏(&T)", -1, ""},
    {cmd::ViewStatusBar, "状态栏(&S)", -1, ""},
    {cmd::ViewAnimationBar, "动画栏(&A)", -1, "F4"},
    {cmd::ViewRecentChars, "常用字符栏", -1, ""},
    {cmd::ViewColourBox, "颜色盒(&R)", 14, ""},
    {cmd::ViewToolbox, "工具箱(&B)", 16, ""},
    {cmd::ViewCharBox, "字符框(&C)", 15, ""},
    {cmd::LayerText, "文字(&T)", -1, ""},
    {cmd::LayerBackground, "背景(&B)", -1, ""},
    {cmd::LayerPicture, "图片(&P)", -1, ""},
    {cmd::CanvasFitWindow, "适应窗口(&W)", -1, ""},
    {cmd::CanvasFitWidth, "适应宽度(&D)", -1, ""},
    {cmd::CanvasFixedColumns, "固定可视列数(&C)", -1, ""},
    {cmd::CanvasFixedCell, "方格大小固定(&S)", -1, ""},
    {cmd::ViewGrid, "网格(&G)", 17, "Ctrl+G"},
    {cmd::ViewSeamless, "无缝查看", -1, "F11"},
    {cmd::DisplayModeButton, "显示模式", 9, ""},
    {cmd::FontSong, "宋体(&S)", -1, ""},
    {cmd::FontHei, "黑体(&H)", -1, ""},
    {cmd::FontKai, "楷体(&K)", -1, ""},
    {cmd::VerticalInput, "文字竖排", 19, "Ctrl+T"},
    {cmd::Options, "选项(&O)...", 12, "F6"},
    {cmd::KeyboardSettings, "键盘设置(&K)", -1, ""},
    {cmd::DefaultLanguage, "默认语言(简体中文)", -1, ""},
    {cmd::RunScript, "运行脚本(&R)...", -1, ""},
    {cmd::StopScript, "停止运行", -1, ""},
    {cmd::CustomizeToolbar, "自定义(&C)...", -1, ""},
    {cmd::About, "关于 Cellscribe(&A)...", 11, "F1"},
};
} // namespace

const CommandInfo* Find(int id) {
    for (const CommandInfo& info : kCommands)
        if (info.id == id) return &info;
    return nullptr;
}

QString Text(int id) {
    const CommandInfo* info = Find(id);
    return info ? QString::fromUtf8(info->text) : QString();
}

QString PlainText(int id) {
    QString text = Text(id);
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    text.remove(QLatin1Char('&'));
    if (text.endsWith(QStringLiteral("..."))) text.chop(3);
    return text.trimmed();
}

} // namespace command_catalog
