' 问一个是否问题：答“是”把光标放到左上角，答“否”放到右下角。
Dim answer
answer = Window.MessageBox("把光标放到左上角吗?", "光标", MB_YESNO + MB_ICONQUESTION)
Select Case answer
Case IDYES
    Window.MoveCaret 1, 1
Case IDNO
    Window.MoveCaret 80, 24
End Select
