' 形状的类层次：Circle 和 Square 把名字和描述交给内部的 Shape，
' ShapeList 保存它们；Class_Terminate 记下对象消失的顺序。
Option Explicit
Dim log, out

Class Shape
    Private mName
    Public Property Get Name
        Name = mName
    End Property
    Public Property Let Name(v)
        mName = v
    End Property
    Public Function Describe(area)
        Describe = mName & "：面积 " & FormatNumber(area, 2)
    End Function
    Private Sub Class_Terminate
        log = log & "~Shape(" & mName & ")"
    End Sub
End Class

Class Circle
    Private base, mRadius
    Private Sub Class_Initialize
        Set base = New Shape
        base.Name = "圆"
    End Sub
    Public Property Let Radius(r)
        If r < 0 Then Err.Raise 5
        mRadius = r
    End Property
    Public Property Get Area
        Area = 3.14159 * mRadius ^ 2
    End Property
    Public Property Get Name
        Name = base.Name
    End Property
    Public Default Function Describe
        Describe = base.Describe(Area)
    End Function
    Private Sub Class_Terminate
        log = log & "~Circle"
    End Sub
End Class

Class Square
    Private base, mSide
    Private Sub Class_Initialize
        Set base = New Shape
        base.Name = "正方形"
    End Sub
    Public Property Let Side(s)
        mSide = s
    End Property
    Public Property Get Area
        Area = mSide * mSide
    End Property
    Public Property Get Name
        Name = base.Name
    End Property
    Public Default Function Describe
        Describe = base.Describe(Area)
    End Function
    Private Sub Class_Terminate
        log = log & "~Square"
    End Sub
End Class

Class ShapeList
    Private items(), mCount
    Private Sub Class_Initialize
        mCount = 0
        ReDim items(0)
    End Sub
    Public Sub Add(shape)
        If mCount > UBound(items) Then ReDim Preserve items(mCount * 2)
        Set items(mCount) = shape
        mCount = mCount + 1
    End Sub
    Public Property Get Count
        Count = mCount
    End Property
    Public Default Property Get Item(i)
        Set Item = items(i)
    End Property
    Public Function TotalArea
        Dim i, total
        For i = 0 To mCount - 1
            total = total + items(i).Area
        Next
        TotalArea = total
    End Function
    Private Sub Class_Terminate
        log = log & "~List"
    End Sub
End Class

Dim list, c, s
Set list = New ShapeList
Set c = New Circle
c.Radius = 2
list.Add c
Set s = New Square
s.Side = 3
list.Add s
' 列表还拿着它们：这里不会有 Class_Terminate。
Set c = Nothing
Set s = Nothing
out = list.Count & "|" & list(0) & "|" & list(1).Describe & "|" & FormatNumber(list.TotalArea, 3)
On Error Resume Next
list(0).Radius = -1
out = out & "|" & Err.Number & " " & TypeName(list(0)) & " " & TypeName(list)
On Error GoTo 0
log = log & "["
Set list = Nothing
log = log & "]"
