' 出错时继续运行，并报告错误号和说明。
On Error Resume Next
Window.MoveCaret "左上角", 1
If Err.Number <> 0 Then
    Window.MessageBox "错误 " & Err.Number & ": " & Err.Description, "出错了", MB_OK + MB_ICONWARNING
    Err.Clear
End If
Window.MoveCaret 1, 1
