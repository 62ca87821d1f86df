' 显示编辑器的版本和所在目录。
' Version 和 Path 是 Application 的成员，不写对象名也能用。
Dim info
info = "版本: " & Version & vbCrLf & "目录: " & Application.Path
Window.MessageBox info, "Cellscribe", MB_OK + MB_ICONINFORMATION
