' 每半秒倒数一次，数到零时停下计时器并报告。
Dim countdown, remaining
remaining = 3
countdown = Window.SetTimeout(500)

Sub Window_OnTimeout(nTimerID)
    If nTimerID <> countdown Then Exit Sub
    remaining = remaining - 1
    If remaining = 0 Then
        Window.ClearTimeout countdown
        Window.MessageBox "发射!", "倒计时", MB_OK
    End If
End Sub
