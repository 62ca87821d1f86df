' Eval、Execute 和 ExecuteGlobal 在调用它们的地方运行；GetRef 给出过程。
Option Explicit
Dim out, total
total = 100
Function Calc(expr)
    Dim total, x
    total = 1
    x = 2
    Calc = Eval(expr)
End Function
Sub Declare(name, value)
    ExecuteGlobal "Dim " & name & vbCrLf & name & " = " & value
End Sub
Sub Bump()
    Dim total
    total = 5
    Execute "total = total * 2"
    out = out & "|局部 " & total
End Sub
out = Calc("total + x * 10")
Bump
out = out & "|全局 " & total
Declare "made", 42
out = out & "|made " & Eval("made")
Execute "Function Twice(n) : Twice = n * 2 : End Function"
out = out & "|twice " & Twice(total)
Dim f
Set f = GetRef("Twice")
out = out & "|ref " & f(4)
