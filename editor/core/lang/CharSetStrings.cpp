// The built-in texts of the character box, its set menu and the set dialog.
#include "command/CommandIds.h"
#include "lang/StringIds.h"
#include "lang/StringTable.h"

void AddCharSetTexts(CStringTable& t) {
    t.SetString(str::DefaultCharSet, "默认字符集");
    t.SetString(str::NewCharSet, "新建字符集");
    t.SetString(str::CharSetCaption, "字符集配置");
    t.SetString(str::CharSetAskSave, "字符集的配置已经改变，是否保存？");
    t.SetString(str::CharGrid, "特殊字符框");
    t.SetString(str::NotImplemented, "not implemented");
    t.SetString(str::CodePageCharTableName, "%1 全部字符");
    t.SetString(str::RecentCharMissing, "“%1”在代码页 %2 中没有，未输入。");
    t.SetString(str::TypedCharsLacking, "输入的 %1 个字符在代码页 %2 中没有，未输入。");
    t.SetString(str::PasteCharsLacking, "粘贴的文本中有 %1 个字符在代码页 %2 中没有，已成为“?”。");
    // Status prompt, then tooltip.
    t.SetString(cmd::ChooseCharSet, "选择字符集\n字符集");

    t.SetMenu(cmd::ChooseCharSet, "字符集");
    t.SetMenu(cmd::ConfigureCharSets, "配置字符集(&C)...");
    t.SetMenu(cmd::CharSetSave, "保存(&S)");
    t.SetMenu(cmd::CharSetClose, "关闭(&C)");
    t.SetMenu(cmd::CharSetNew, "新建(&A)");
    t.SetMenu(cmd::CharSetDelete, "删除(&X)");
    t.SetMenu(cmd::CharSetRename, "重命名(&N)");
    t.SetMenu(cmd::CharSetUp, "上移(U)");
    t.SetMenu(cmd::CharSetDown, "下移(&D)");
    t.SetMenu(cmd::CharSetHelp, "操作说明(&H)");
    // The dialog's menu bar, by the first command of each menu.
    t.SetPopup(cmd::CharSetSave, "文件(&F)");
    t.SetPopup(cmd::CharSetNew, "编辑(&E)");
    t.SetPopup(cmd::CharSetHelp, "帮助(&H)");

    t.SetDialog(dlg::CharSets, CStringTable::kTitle, "配置字符集");
}
