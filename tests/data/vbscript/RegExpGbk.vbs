' 在中文文本里用正则表达式找出日期和人名：位置按字符算。
Option Explicit
Dim text, re, matches, m, out
text = "会议：2024年1月15日，张三、李四参加；2024年2月3日，王五缺席。"
Set re = New RegExp
re.Pattern = "(\d{4})年(\d{1,2})月(\d{1,2})日"
re.Global = True
Set matches = re.Execute(text)
out = matches.Count
For Each m In matches
    out = out & "|" & m.FirstIndex & ":" & m.Length & ":" & m.Value & "=" & _
          FormatDateTime(DateSerial(m.SubMatches(0), m.SubMatches(1), m.SubMatches(2)), vbShortDate)
    out = out & ":" & Mid(text, m.FirstIndex + 1, m.Length)
Next
re.Pattern = "[张李王][一-龥]"
out = out & "|" & re.Execute(text).Count
out = out & "|" & re.Replace(text, "某人")
re.Global = False
out = out & "|" & re.Replace("张三张三", "$&先生")
re.Pattern = "^李"
re.Multiline = True
out = out & "|" & re.Test("张三" & vbLf & "李四")
re.Multiline = False
out = out & "|" & re.Test("张三" & vbLf & "李四")
re.IgnoreCase = True
re.Pattern = "abc"
out = out & "|" & re.Test("xABCx")
