// 消息框示例: the message-box flags and answers, and what Application tells
// a script about the editor.
var answer = Window.MessageBox("要看看编辑器的信息吗?", "消息框示例",
                               MB_YESNO + MB_ICONQUESTION + MB_DEFBUTTON1);
if (answer == IDYES) {
    Window.MessageBox("版本: " + Version + "\n目录: " + Path +
                      "\n光标: 第 " + Window.CaretY + " 行, 第 " + Window.CaretX + " 列",
                      "消息框示例", MB_OK + MB_ICONINFORMATION);
} else {
    var again = Window.MessageBox("那就不看了。", "消息框示例",
                                  MB_RETRYCANCEL + MB_ICONWARNING);
    if (again == IDRETRY)
        Window.MessageBox("再试一次也还是这个框。", "消息框示例", MB_OK);
}

// Assigning to a read-only property raises an automation error.
try {
    Application.Version = "4.0";
} catch (e) {
    Window.MessageBox("Version 是只读的: " + e.message, "消息框示例", MB_OK + MB_ICONERROR);
}
