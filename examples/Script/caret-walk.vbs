' 光标漫步: a timer walks the caret along the top row of the page and back,
' one cell every 50 ms, then stops itself and says so.
Dim stepNo, width, walkTimer
stepNo = 0
width = 0
walkTimer = Window.SetTimeout(50)

' Finds the page width by asking MoveCaret where the page ends.
Function PageWidth()
    Dim w
    w = 1
    Do While Window.MoveCaret(w + 1, 1)
        w = w + 1
    Loop
    PageWidth = w
End Function

Sub Window_OnTimeout(id)
    Dim lap, x
    If id <> walkTimer Then Exit Sub
    If width = 0 Then width = PageWidth()
    lap = 2 * (width - 1)
    If stepNo <= width - 1 Then x = stepNo + 1 Else x = lap - stepNo + 1
    Window.MoveCaret x, 1
    stepNo = stepNo + 1
    If stepNo > lap Then
        Window.ClearTimeout walkTimer
        Window.MessageBox "光标走完了一个来回 (" & width & " 列)。", "光标漫步", _
            MB_OK + MB_ICONINFORMATION
    End If
End Sub
