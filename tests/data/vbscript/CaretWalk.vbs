' 让光标沿对角线从左上角走到页面边缘，然后报告走了几步。
Dim steps
steps = 0
Do While Window.MoveCaret(steps + 1, steps + 1)
    steps = steps + 1
Loop
' 越过页面的列号把光标送回第一列。
Window.CaretX = 1000
Window.MessageBox "走了 " & steps & " 步，现在在第 " & Window.CaretY & " 行第 " & _
    Window.CaretX & " 列。", "光标", MB_OK
