// The built-in texts: Chinese, as the editor shows them without a language file.
#include "command/CommandIds.h"
#include "lang/StringIds.h"
#include "lang/StringTable.h"

namespace {

struct BuiltinText {
    int id;
    const char* text; // UTF-8
};

struct DialogText {
    int dialog;
    int control;
    const char* text;
};

// Menu item texts by command id.
const BuiltinText kMenuTexts[] = {
    {cmd::FileNew, "新建(&N)"},
    {cmd::FileOpen, "打开(&O)..."},
    {cmd::FileSave, "保存(&S)"},
    {cmd::FileSaveAs, "另存为(&A)..."},
    {cmd::ExportClipboard, "导出到剪贴板"},
    {cmd::ExportAnimation, "导出整个动画(&E)"},
    {cmd::FilePrint, "打印(&P)..."},
    {cmd::FilePrintPreview, "打印预览(&V)"},
    {cmd::FilePrintSetup, "打印设置(&R)..."},
    {cmd::DocProperties, "属性(&I)"},
    {cmd::FileMru1, "最近文件"},
    {cmd::AppExit, "退出(&X)"},
    {cmd::EditUndo, "撤消(&U)"},
    {cmd::EditRedo, "重做(&R)"},
    {cmd::EditRepeat, "重复上一字(&T)"},
    {cmd::EditCut, "剪切(&X)"},
    {cmd::EditCopy, "复制(&C)"},
    {cmd::EditPaste, "粘贴(&P)"},
    {cmd::EditDelete, "删除(&D)"},
    {cmd::EditSelectAll, "全选(&A)"},
    {cmd::EditClearAll, "清屏(&L)"},
    {cmd::CopyPlainText, "拷贝纯文本(&T)"},
    {cmd::CopyHtml, "拷贝为&HTML"},
    {cmd::PasteIgnoreFore, "忽略前景(&F)"},
    {cmd::PasteIgnoreBack, "忽略背景(&B)"},
    {cmd::PasteIgnoreAll, "全部忽略(&A)"},
    {cmd::EditReplace, "替换(&R)..."},
    {cmd::ToolFlipH, "水平翻转"},
    {cmd::ToolFlipV, "垂直翻转"},
    {cmd::InsertFrames, "插入帧(&F)..."},
    {cmd::DeleteFrames, "删除帧(&E)"},
    {cmd::DuplicateFrame, "创建副本(&D)"},
    {cmd::CopyFromPrevious, "从前一帧复制(&P)"},
    {cmd::CopyFromNext, "从后一帧复制(&T)"},
    {cmd::FrameProperties, "属性(&R)"},
    {cmd::FirstFrame, "第一帧(&F)"},
    {cmd::PreviousFrame, "上一帧(&P)"},
    {cmd::NextFrame, "下一帧(&T)"},
    {cmd::LastFrame, "最后帧(&L)"},
    {cmd::HistoryBack, "前一帧(&B)"},
    {cmd::HistoryForward, "后一帧(&N)"},
    {cmd::Preview, "预览(&V)"},
    {cmd::ViewToolBar, "工具栏(&T)"},
    {cmd::ViewStatusBar, "状态栏(&S)"},
    {cmd::ViewAnimationBar, "动画栏(&A)"},
    {cmd::ViewRecentChars, "常用字符栏"},
    {cmd::ViewColourBox, "颜色盒(&R)"},
    {cmd::ViewToolbox, "工具箱(&B)"},
    {cmd::ViewCharBox, "字符框(&C)"},
    {cmd::LayerText, "文字(&T)"},
    {cmd::LayerBackground, "背景(&B)"},
    {cmd::LayerPicture, "图片(&P)"},
    {cmd::CanvasFitWindow, "适应窗口(&W)"},
    {cmd::CanvasFitWidth, "适应宽度(&D)"},
    {cmd::CanvasFixedColumns, "固定可视列数(&C)"},
    {cmd::CanvasFixedCell, "方格大小固定(&S)"},
    {cmd::ViewGrid, "网格(&G)"},
    {cmd::ViewSeamless, "无缝查看"},
    {cmd::DisplayModeButton, "显示模式"},
    {cmd::FontSong, "宋体(&S)"},
    {cmd::FontHei, "黑体(&H)"},
    {cmd::FontKai, "楷体(&K)"},
    {cmd::VerticalInput, "文字竖排"},
    {cmd::Options, "选项(&O)..."},
    {cmd::KeyboardSettings, "键盘设置(&K)"},
    {cmd::DefaultLanguage, "默认语言(简体中文)"},
    {cmd::RunScript, "运行脚本(&R)..."},
    {cmd::StopScript, "停止运行"},
    {cmd::CustomizeToolbar, "自定义(&C)..."},
    {cmd::About, "关于 Cellscribe(&A)..."},
};

// Popup titles by the command id of their first item.
const BuiltinText kPopups[] = {
    {cmd::FileNew, "文件(&F)"},
    {cmd::EditUndo, "编辑(&E)"},
    {cmd::InsertFrames, "动画(&D)"},
    {cmd::ViewToolBar, "查看(&V)"},
    {cmd::VerticalInput, "格式(&O)"},
    {cmd::Options, "工具(&T)"},
    {cmd::About, "帮助(&H)"},
    {cmd::CopyPlainText, "特殊拷贝(&S)"},
    {cmd::PasteIgnoreFore, "特殊粘贴(&E)"},
    {cmd::FirstFrame, "导航(&A)"},
    {cmd::LayerText, "图层(&L)"},
    {cmd::CanvasFitWindow, "画布(&V)"},
    // Kept in English in every language, so a user lost in a foreign one finds it.
    {cmd::DefaultLanguage, "&Language"},
    {cmd::RunScript, "脚本(&S)"},
};

// Resource strings ("%s" is filled in by the caller).
const BuiltinText kStrings[] = {
    {str::BarMain, "常用"},
    {str::BarToolbox, "工具箱"},
    {str::BarColourBox, "颜色盒"},
    {str::BarRecentChars, "最近使用字符栏"},
    {str::BarCharBox, "字符框"},
    {str::BarCharBoxTitle, "ab"},
    {str::BarAnimation, "动画栏"},
    {str::StatusReady, "就绪"},
    {str::PaneInsert, "插入"},
    {str::Untitled, "无标题"},
    {str::AskSaveChanges, "将改动保存到 %s？"},
    {str::SaveFailed, "error when save document"},
    {str::CannotOpenFile, "无法打开文件 %s。"},
    {str::CannotOpenPicture, "文件 %s 无法打开"},
    {str::FlipTableOdd, "转换字符串配置有误(非对称)"},
    {str::PageExported, "成功导出当前页的ANSI文本至剪贴板"},
    {str::ReplacePadAsk, "替换的字节比将被替换的字节数少，是否用空格补全？"},
    {str::ReplaceCutAsk, "替换的字节比将被替换的字节数多，将被自动截除，是否继续？"},
    {str::PictureFilter, "图片文件(*.bmp; *.jpg; *.gif) (*.bmp *.jpg *.gif);;所有文件 (*.*) (*)"},
    {str::OpenTitle, "打开"},
    {str::SaveTitle, "保存为"},
    {str::FileFilter,
     "Cellscribe文档(*.ans)\n*.ans\n终端文件(*.ctd)\n*.ctd\n文本文件(*.txt)\n*.txt\n"
     "Html文件(*.htm;*.html)\n*.htm;*.html\n所有文件(*.*)\n*.*"},
    {str::ButtonOk, "确定"},
    {str::ButtonCancel, "取消"},
    {str::CustomizeSeparator, "分隔符"},
    {str::DocPropsLess, "&<<更少"},
    {str::AnimationExported, "成功导出动画至剪贴板"},
    {str::DefaultFrameProlog, "请按空格(SPACE)观赏"},
    {str::IntegerRange, "请输入一个介于 %s 和 %s 之间的整数。"},
};

const DialogText kDialogTexts[] = {
    {dlg::About, CStringTable::kTitle, "关于 Cellscribe"},
    {dlg::About, dlg::AboutText, "GBK ANSI 彩色字符画与动画编辑器"},
    {dlg::InsertFrames, CStringTable::kTitle, "插入新的帧"},
    {dlg::InsertFrames, dlg::InsertBefore, "在当前帧之前(&B)"},
    {dlg::InsertFrames, dlg::InsertAfter, "在当前帧之后(&A)"},
    {dlg::InsertFrames, dlg::InsertCopy, "使用当前帧内容填充新的帧(&F)"},
    {dlg::InsertFrames, dlg::InsertCount, "帧数(&N)："},
    {dlg::FrameProperties, CStringTable::kTitle, "属性"},
    {dlg::PluginPage, CStringTable::kTitle, "插件"},
    {dlg::PluginPage, dlg::PluginConfig, "设置(&C)"},
    {dlg::PluginPage, dlg::PluginAbout, "关于(&A)"},
    {dlg::FrameProperties, dlg::FrameTiming, "延时"},
    {dlg::DocProperties, CStringTable::kTitle, "文件属性"},
    {dlg::DocProperties, dlg::DocSize, "画布大小(&S)"},
    {dlg::DocProperties, dlg::DocWidth, "宽："},
    {dlg::DocProperties, dlg::DocHeight, "高："},
    {dlg::DocProperties, dlg::DocAuthor, "作者(&A)"},
    {dlg::DocProperties, dlg::DocKeywords, "关键词(&K)："},
    {dlg::DocProperties, dlg::DocComment, "备注(&C)："},
    {dlg::DocProperties, dlg::DocMore, "更多&>>"},
    {dlg::Replace, CStringTable::kTitle, "替换"},
    {dlg::Replace, dlg::ReplaceText, "文字(&L)"},
    {dlg::Replace, dlg::ReplaceFore, "前景(&F)"},
    {dlg::Replace, dlg::ReplaceBack, "背景(&B)"},
    {dlg::Replace, dlg::ReplaceOptions, "选项"},
    {dlg::Replace, dlg::ReplaceScopeSelection, "选定内容(&S)"},
    {dlg::Replace, dlg::ReplaceScopePage, "当前页(&U)"},
    {dlg::Replace, dlg::ReplaceScopeAll, "全部页(&A)"},
    {dlg::Replace, dlg::ReplaceRun, "替换(&R)"},
    {dlg::Replace, dlg::ReplaceCancel, "取消"},
    {dlg::CustomizeToolbar, CStringTable::kTitle, "自定义工具栏"},
    {dlg::CustomizeToolbar, dlg::CustomizeAdd, "添加(&A) ->"},
    {dlg::CustomizeToolbar, dlg::CustomizeRemove, "<- 删除(&R)"},
    {dlg::CustomizeToolbar, dlg::CustomizeUp, "上移(&U)"},
    {dlg::CustomizeToolbar, dlg::CustomizeDown, "下移(&D)"},
    {dlg::CustomizeToolbar, dlg::CustomizeReset, "重置(&E)"},
    {dlg::CustomizeToolbar, dlg::CustomizeAvailable, "可用工具栏按钮(&V)："},
    {dlg::CustomizeToolbar, dlg::CustomizeCurrent, "当前工具栏按钮(&T)："},
    {dlg::ExportWizard, CStringTable::kTitle, "导出动画"},
    {dlg::ExportWizard, dlg::WizardBack, "上一步(&B)"},
    {dlg::ExportWizard, dlg::WizardNext, "下一步(&N)"},
    {dlg::ExportWizard, dlg::WizardCancel, "取消"},
    {dlg::ExportWizard, dlg::WizardFinish, "完成(&F)"},
    {dlg::ExportTypePage, dlg::ExportTypePrompt, "请选择导出类型"},
    {dlg::ExportTypePage, dlg::ExportTypeFlip, "翻页动画(&F)"},
    {dlg::ExportTypePage, dlg::ExportTypeDelay, "延时动画(&D)"},
    {dlg::ExportDelayPage, dlg::ExportTimingBase, "延时基数(&T)"},
    {dlg::ExportDelayPage, dlg::ExportTimingUnit, "毫秒"},
    {dlg::ExportDelayPage, dlg::ExportMaxLineLen, "每行最大字数(&L)"},
    {dlg::ExportFlipPage, dlg::ExportAutoInsert, "根据延时值自动插帧(&I)"},
    {dlg::ExportFlipPage, dlg::ExportProlog, "添加起始页"},
    {dlg::ExportFlipPage, dlg::ExportPrologText, "起始页说明文字"},
    {dlg::ExportFlipPage, dlg::ExportLineCount, "每页行数(&L)"},
};

} // namespace

const CStringTable& CStringTable::Builtin() {
    static const CStringTable table = [] {
        CStringTable t;
        for (const BuiltinText& e : kMenuTexts)
            t.SetMenu(e.id, e.text);
        for (const BuiltinText& e : kPopups)
            t.SetPopup(e.id, e.text);
        for (const BuiltinText& e : kStrings)
            t.SetString(e.id, e.text);
        for (const DialogText& e : kDialogTexts)
            t.SetDialog(e.dialog, e.control, e.text);
        return t;
    }();
    return table;
}
