' 消息框示例: the message-box flags and answers, and what Application tells
' a script about the editor.
Dim answer, again
answer = Window.MessageBox("要看看编辑器的信息吗?", "消息框示例", _
                           MB_YESNO + MB_ICONQUESTION + MB_DEFBUTTON1)
If answer = IDYES Then
    Window.MessageBox "版本: " & Version & vbLf & "目录: " & Path & _
                      vbLf & "光标: 第 " & Window.CaretY & " 行, 第 " & Window.CaretX & " 列", _
                      "消息框示例", MB_OK + MB_ICONINFORMATION
Else
    again = Window.MessageBox("那就不看了。", "消息框示例", MB_RETRYCANCEL + MB_ICONWARNING)
    If again = IDRETRY Then Window.MessageBox "再试一次也还是这个框。", "消息框示例", MB_OK
End If

' Assigning to a read-only property raises an automation error.
On Error Resume Next
Application.Version = "4.0"
If Err.Number <> 0 Then
    Window.MessageBox "Version 是只读的: " & Err.Description, "消息框示例", MB_OK + MB_ICONERROR
End If
On Error GoTo 0
