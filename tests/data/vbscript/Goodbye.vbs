' 编辑器退出时说再见。
Sub Application_OnQuit()
    Window.MessageBox "再见!", "Cellscribe", MB_OK
End Sub
