// Script classes: fields, methods and properties, Public and Private,
// Default, Me and Is, Class_Initialize and Class_Terminate with reference
// counting; Eval, Execute, ExecuteGlobal and GetRef where the call stands;
// Option Explicit's place; the errors of each.
#include <gtest/gtest.h>

#include "VbsHarness.h"

namespace {

struct Row {
    const char* name;
    const char* script;
    const char* expected; // Describe() of r afterwards
};

std::string RowName(const ::testing::TestParamInfo<Row>& info) {
    return info.param.name;
}

const Row kRows[] = {
    {"PublicField", "Class C\n Public x\nEnd Class\nSet o = New C\no.x = 5\nr = o.x", "Integer 5"},
    {"DimFieldIsPublic", "Class C\n Dim x\nEnd Class\nSet o = New C\no.x = \"d\"\nr = o.x",
     "String d"},
    {"FieldsStartEmpty", "Class C\n Public x\nEnd Class\nr = IsEmpty((New C).x)", "Boolean True"},
    {"PropertyGetLet",
     "Class C\n Private v\n Public Property Get Value\n  Value = v * 2\n End Property\n"
     " Public Property Let Value(n)\n  v = n\n End Property\nEnd Class\n"
     "Set o = New C\no.Value = 4\nr = o.Value",
     "Integer 8"},
    {"PropertySet",
     "Class Box\n Private inner\n Public Property Set Item(o)\n  Set inner = o\n End Property\n"
     " Public Property Get Item\n  Set Item = inner\n End Property\nEnd Class\n"
     "Class T\n Public n\nEnd Class\nSet b = New Box\nSet t = New T\nt.n = 3\n"
     "Set b.Item = t\nr = b.Item.n",
     "Integer 3"},
    {"PropertyWithArguments",
     "Class Grid\n Private cells(9)\n Public Property Get Cell(i)\n  Cell = cells(i)\n"
     " End Property\n Public Property Let Cell(i, v)\n  cells(i) = v\n End Property\n"
     "End Class\nSet g = New Grid\ng.Cell(3) = \"c\"\nr = g.Cell(3) & IsEmpty(g.Cell(4))",
     "String cTrue"},
    {"Initialize",
     "Class C\n Public n\n Private Sub Class_Initialize\n  n = 10\n End Sub\nEnd Class\n"
     "Set o = New C\nr = o.n",
     "Integer 10"},
    {"TerminateWhenLastReferenceGoes",
     "Class C\n Private Sub Class_Terminate\n  r = r & \"T\"\n End Sub\nEnd Class\n"
     "r = \"a\"\nSet o = New C\nSet p = o\nSet o = Nothing\nr = r & \"b\"\n"
     "Set p = Nothing\nr = r & \"c\"",
     "String abTc"},
    // Variables a procedure makes without Dim are its own; these scripts Dim r at the top.
    {"TerminateWhenLocalGoes",
     "Class C\n Private Sub Class_Terminate\n  r = r & \"T\"\n End Sub\nEnd Class\n"
     "Dim r\nSub S\n Dim o\n Set o = New C\n r = r & \"s\"\nEnd Sub\nS\nr = r & \"e\"",
     "String sTe"},
    {"TerminateOfTemporary",
     "Class C\n Public v\n Private Sub Class_Terminate\n  r = r & \"T\"\n End Sub\n"
     "End Class\nr = \"a\"\nx = (New C).v\nr = r & \"b\"",
     "String aTb"},
    {"TerminateOnReassignment",
     "Dim r\nClass C\n Public id\n Private Sub Class_Terminate\n  r = r & id\n End Sub\nEnd Class\n"
     "Set o = New C\no.id = 1\nSet o = New C\no.id = 2\nr = r & \"-\"\nSet o = Nothing",
     "String 1-2"},
    {"TerminateSeesItsFields",
     "Dim r\nClass C\n Public name\n Private Sub Class_Terminate\n  r = \"bye \" & name\n End Sub\n"
     "End Class\nSet o = New C\no.name = \"x\"\nSet o = Nothing",
     "String bye x"},
    // Class_Terminate runs when the statement that let the object go ends,
    // never while a value is half stored: here after a(0) holds "v".
    {"TerminateRunsAfterTheStatement",
     "Class C\n Private Sub Class_Terminate\n  a(0) = a(0) & \"t\"\n End Sub\nEnd Class\n"
     "Dim a(1)\nSet a(0) = New C\na(0) = \"v\"\nr = a(0)",
     "String vt"},
    {"MeIsTheObject",
     "Class C\n Public Function Self\n  Set Self = Me\n End Function\nEnd Class\n"
     "Set o = New C\nr = o.Self Is o",
     "Boolean True"},
    {"MeReachesPrivateMembers",
     "Class C\n Private secret\n Sub Store(v)\n  Me.secret = v\n End Sub\n"
     " Function Read\n  Read = Me.secret\n End Function\nEnd Class\n"
     "Set o = New C\no.Store 4\nr = o.Read",
     "Integer 4"},
    {"IsComparesObjects",
     "Class C\nEnd Class\nSet a = New C\nSet b = New C\nSet c = a\nr = (a Is c) & (a Is b) & "
     "(a Is Nothing)",
     "String TrueFalseFalse"},
    {"TypeNameIsTheClass", "Class MyThing\nEnd Class\nr = TypeName(New MyThing)", "String MyThing"},
    {"IsObject", "Class C\nEnd Class\nr = IsObject(New C) & VarType(New C)", "String True9"},
    {"DefaultPropertyWithArgument",
     "Class L\n Private items(2)\n Public Default Property Get Item(i)\n  Item = items(i)\n"
     " End Property\n Public Property Let Item(i, v)\n  items(i) = v\n End Property\n"
     "End Class\nSet l = New L\nl.Item(1) = \"x\"\nr = l(1)",
     "String x"},
    {"DefaultLetThroughParentheses",
     "Class L\n Private items(2)\n Public Default Property Get Item(i)\n  Item = items(i)\n"
     " End Property\n Public Property Let Item(i, v)\n  items(i) = v\n End Property\n"
     "End Class\nSet l = New L\nl(2) = \"y\"\nr = l.Item(2)",
     "String y"},
    {"DefaultFunctionAsValue",
     "Class N\n Public Default Function Value\n  Value = 7\n End Function\nEnd Class\n"
     "Set o = New N\nr = o + 1",
     "Integer 8"},
    {"MethodByRef",
     "Class C\n Sub Bump(x)\n  x = x + 1\n End Sub\nEnd Class\nSet o = New C\nn = 1\n"
     "o.Bump n\nr = n",
     "Integer 2"},
    {"MethodByVal",
     "Class C\n Sub Bump(ByVal x)\n  x = x + 1\n End Sub\nEnd Class\nSet o = New C\nn = 1\n"
     "o.Bump n\nr = n",
     "Integer 1"},
    {"PrivateHelperCalledBareInside",
     "Class C\n Private Function Twice(x)\n  Twice = x * 2\n End Function\n"
     " Public Function Quad(x)\n  Quad = Twice(Twice(x))\n End Function\nEnd Class\n"
     "Set o = New C\nr = o.Quad(3)",
     "Integer 12"},
    {"PropertyUsedBareInside",
     "Class C\n Private v\n Property Let Size(n)\n  v = n\n End Property\n"
     " Property Get Size\n  Size = v\n End Property\n Sub Grow\n  Size = Size + 1\n End Sub\n"
     "End Class\nSet o = New C\no.Size = 1\no.Grow\nr = o.Size",
     "Integer 2"},
    {"ExitProperty",
     "Class C\n Public Property Get P\n  P = 1\n  Exit Property\n  P = 2\n End Property\n"
     "End Class\nr = (New C).P",
     "Integer 1"},
    {"WithBlock",
     "Class C\n Public a, b\nEnd Class\nSet o = New C\nWith o\n .a = 1\n .b = 2\n r = .a + .b\n"
     "End With",
     "Integer 3"},
    {"ArrayField",
     "Class C\n Public v(2)\nEnd Class\nSet o = New C\no.v(1) = 9\nr = o.v(1) & UBound(o.v)",
     "String 92"},
    {"FieldShadowsGlobal",
     "x = \"global\"\nClass C\n Private x\n Sub SetIt\n  x = \"field\"\n End Sub\n"
     " Function GetIt\n  GetIt = x\n End Function\nEnd Class\nSet o = New C\no.SetIt\n"
     "r = x & \"/\" & o.GetIt",
     "String global/field"},
    {"ClassUsedBeforeItsText",
     "Set o = New Later\nr = o.k\nClass Later\n Public k\n Sub Class_Initialize\n  k = 1\n"
     " End Sub\nEnd Class",
     "Integer 1"},
    {"ObjectsInArrays",
     "Class P\n Public n\nEnd Class\nDim list(2)\nFor i = 0 To 2\n Set list(i) = New P\n"
     " list(i).n = i * i\nNext\nFor Each p In list\n r = r & p.n\nNext",
     "String 014"},
    {"ObjectsEachOwnFields",
     "Class C\n Public n\nEnd Class\nSet a = New C\nSet b = New C\na.n = 1\nb.n = 2\n"
     "r = a.n & b.n",
     "String 12"},
    {"RecursiveMethod",
     "Class M\n Function Fact(n)\n  If n <= 1 Then Fact = 1 Else Fact = n * Fact(n - 1)\n"
     " End Function\nEnd Class\nr = (New M).Fact(10)",
     "Long 3628800"},
    {"NewRegExpIsAnObject", "Set re = New RegExp\nr = TypeName(re)", "String IRegExp2"},
    // Code compiled while the script runs, where the call stands.
    {"EvalSeesLocals",
     "Function F()\n Dim x\n x = 5\n F = Eval(\"x * 2\")\nEnd Function\nx = 100\nr = F()",
     "Integer 10"},
    {"ExecuteInCallersScope",
     "Function F()\n Dim v\n v = 3\n Execute \"v = v + 1\"\n F = v\nEnd Function\nv = 100\n"
     "r = F() & \",\" & v",
     "String 4,100"},
    {"ExecuteGlobalInGlobalScope",
     "Sub S()\n Dim r\n r = \"local\"\n ExecuteGlobal \"r = 7\"\nEnd Sub\nS", "Integer 7"},
    {"ExecuteDefinesProcedure", "Dim r\nExecute \"Sub Hi() : r = \"\"hi\"\" : End Sub\"\nHi",
     "String hi"},
    {"ExecuteGlobalDefinesClass",
     "ExecuteGlobal \"Class K\" & vbCrLf & \"Public v\" & vbCrLf & \"End Class\"\nSet o = New "
     "K\no.v = 2\nr = o.v",
     "Integer 2"},
    {"ExecuteDimIsLocal",
     "Dim r\nSub S()\n Execute \"Dim q : q = 1\"\n r = q\nEnd Sub\nS\nr = r & IsEmpty(q)",
     "String 1True"},
    {"EvalInsideMethodSeesFields",
     "Class C\n Private n\n Function Calc()\n  n = 6\n  Calc = Eval(\"n * 7\")\n End Function\n"
     "End Class\nr = (New C).Calc()",
     "Integer 42"},
    {"GetRefCalls",
     "Function Twice(x)\n Twice = x * 2\nEnd Function\nSet f = GetRef(\"Twice\")\nr = f(21)",
     "Integer 42"},
    {"GetRefSub", "Dim r\nSub Mark()\n r = \"marked\"\nEnd Sub\nSet f = GetRef(\"mark\")\nf()",
     "String marked"},
    {"OptionExplicitFirst", "' comment\n\nOption Explicit\nDim r\nr = 1", "Integer 1"},
};

class ClassTest : public ::testing::TestWithParam<Row> {};

TEST_P(ClassTest, HasExpectedValue) {
    vbstest::Harness h;
    ASSERT_TRUE(h.Run(GetParam().script))
        << h.LastError() << " "
        << (h.errors.empty() ? "" : vbs::Utf16ToUtf8(h.errors.back().description));
    EXPECT_EQ(h.Value("r"), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, ClassTest, ::testing::ValuesIn(kRows), RowName);

struct ErrorRow {
    const char* name;
    const char* script;
    int number;
    int line;
    bool syntax;
};

std::string ErrorName(const ::testing::TestParamInfo<ErrorRow>& info) {
    return info.param.name;
}

const ErrorRow kErrors[] = {
    {"UnknownClass", "x = 1\nSet o = New Missing", 506, 2, false},
    {"PrivateFieldOutside", "Class C\n Private p\nEnd Class\nSet o = New C\nx = o.p", 438, 5,
     false},
    {"PrivateMethodOutside",
     "Class C\n Private Sub Hidden\n End Sub\nEnd Class\nSet o = New C\no.Hidden", 438, 6, false},
    {"NoSuchMember", "Class C\nEnd Class\nSet o = New C\no.Nope", 438, 4, false},
    {"AssignNoSuchMember", "Class C\nEnd Class\nSet o = New C\no.Nope = 1", 438, 4, false},
    {"PropertyArgumentsMissing",
     "Class C\n Property Get P(a)\n End Property\nEnd Class\nSet o = New C\nx = o.P", 450, 6,
     false},
    {"ReadOnlyProperty",
     "Class C\n Property Get P\n End Property\nEnd Class\nSet o = New C\no.P = 1", 438, 6, false},
    {"NoDefaultMember", "Class C\nEnd Class\nSet o = New C\nx = o + 1", 438, 4, false},
    {"MeOutsideClass", "x = Me", 424, 1, false},
    {"SetNeedsObject", "Class C\nEnd Class\nSet o = 5", 424, 3, false},
    {"ErrorInInitialize",
     "Class C\n Sub Class_Initialize\n  x = 1 / 0\n End Sub\nEnd Class\nSet o = New C", 11, 3,
     false},
    {"StatementInClass", "Class C\n x = 1\nEnd Class", 1024, 2, true},
    {"TwoDefaults",
     "Class C\n Public Default Sub A\n End Sub\n Public Default Function B\n End Function\n"
     "End Class",
     1052, 4, true},
    {"InitializeWithArguments", "Class C\n Sub Class_Initialize(x)\n End Sub\nEnd Class", 1053, 2,
     true},
    {"LetWithoutArgument", "Class C\n Property Let P\n End Property\nEnd Class", 1054, 2, true},
    {"PropertyEndsWithSub", "Class C\n Property Get P\n End Sub\nEnd Class", 1050, 3, true},
    {"PropertyWithoutKind", "Class C\n Property P\n End Property\nEnd Class", 1049, 2, true},
    {"PropertyArgumentsDiffer",
     "Class C\n Property Get P(a)\n End Property\n Property Let P(v)\n End Property\nEnd Class",
     1051, 4, true},
    {"MissingEndClass", "Class C\n Public x\n", 1014, 3, true},
    {"EndSubForClass", "Class C\nEnd Sub", 1047, 2, true},
    {"PrivateDefault", "Class C\n Private Default Function F\n End Function\nEnd Class", 1057, 2,
     true},
    {"DefaultLet", "Class C\n Public Default Property Let P(v)\n End Property\nEnd Class", 1058, 2,
     true},
    {"DefaultField", "Class C\n Public Default x\nEnd Class", 1056, 2, true},
    {"ClassInsideSub", "Sub S\n Class C\n End Class\nEnd Sub", 1024, 2, true},
    {"ClassTwice", "Class C\nEnd Class\nClass C\nEnd Class", 1041, 3, true},
    {"FieldTwice", "Class C\n Public a\n Private a\nEnd Class", 1041, 3, true},
    {"ExitPropertyInSub", "Sub S\n Exit Property\nEnd Sub", 1039, 2, true},
    {"PropertyOutsideClass", "Property Get P\nEnd Property", 1024, 1, true},
    {"OptionExplicitAfterDim", "Dim a\nOption Explicit", 1024, 2, true},
    {"OptionExplicitInSub", "Sub S\n Option Explicit\nEnd Sub", 1024, 2, true},
    {"NewWithoutName", "Set o = New", 1010, 1, true},
};

class ClassErrorTest : public ::testing::TestWithParam<ErrorRow> {};

TEST_P(ClassErrorTest, ReportsNumberAndLine) {
    vbstest::Harness h;
    EXPECT_FALSE(h.Run(GetParam().script));
    ASSERT_EQ(h.errors.size(), 1u);
    const vbs::CVbError& e = h.errors[0];
    EXPECT_EQ(e.number, GetParam().number) << vbs::Utf16ToUtf8(e.description);
    EXPECT_EQ(e.line, GetParam().line);
    EXPECT_EQ(e.syntax, GetParam().syntax);
    EXPECT_FALSE(e.description.empty());
    EXPECT_NE(vbs::Utf16ToUtf8(e.description), "Unknown runtime error");
}

INSTANTIATE_TEST_SUITE_P(Rows, ClassErrorTest, ::testing::ValuesIn(kErrors), ErrorName);

// When the engine closes, the objects still alive end with it: every
// Class_Terminate runs once, cycles included, and nothing calls back later.
TEST(ClassLifetimeTest, TerminateRunsForLiveObjectsWhenTheEngineCloses) {
    vbstest::Harness h;
    ASSERT_TRUE(h.Run("Class C\n Public other, id\n Sub Class_Terminate\n  MsgBox \"end \" & id\n"
                      " End Sub\nEnd Class\nSet a = New C\na.id = 1\nSet b = New C\nb.id = 2\n"
                      "Set a.other = b\nSet b.other = a\n"))
        << h.LastError();
    EXPECT_TRUE(h.boxes.empty());
    h.engine.Reset();
    ASSERT_EQ(h.boxes.size(), 2u);
    std::vector<std::string> texts{h.boxes[0].text, h.boxes[1].text};
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts[0], "end 1");
    EXPECT_EQ(texts[1], "end 2");
    // The engine runs new scripts afterwards as if nothing had been there.
    EXPECT_TRUE(h.Run("r = 1"));
    EXPECT_EQ(h.Value("r"), "Integer 1");
    EXPECT_EQ(h.boxes.size(), 2u);
}

// A long chain of objects goes without a stack overflow, each Terminate once.
TEST(ClassLifetimeTest, LongChainOfObjectsIsReleased) {
    vbstest::Harness h;
    ASSERT_TRUE(
        h.Run("Dim head, gone\nClass Node\n Public NextNode\n Sub Class_Terminate\n"
              "  gone = gone + 1\n End Sub\nEnd Class\nSet head = Nothing\nFor i = 1 To 100000\n"
              " Set n = New Node\n Set n.NextNode = head\n Set head = n\nNext\n"
              "Set n = Nothing\nr = gone\nSet head = Nothing"))
        << h.LastError();
    EXPECT_EQ(h.Value("r"), "Empty");
    EXPECT_EQ(h.Value("gone"), "Long 100000");

    vbstest::Harness plain;
    ASSERT_TRUE(plain.Run("Class Link\n Public NextLink\nEnd Class\nSet first = Nothing\n"
                          "For i = 1 To 300000\n"
                          " Set l = New Link\n Set l.NextLink = first\n Set first = l\nNext\n"
                          "Set l = Nothing\nSet first = Nothing\nr = \"done\""))
        << plain.LastError();
    EXPECT_EQ(plain.Value("r"), "String done");
}

TEST(ClassLifetimeTest, ErrorInTerminateEndsOnlyTheHandler) {
    vbstest::Harness h;
    ASSERT_TRUE(
        h.Run("Dim r\nClass C\n Sub Class_Terminate\n  r = \"in\"\n  x = 1 / 0\n  r = \"after\"\n"
              " End Sub\nEnd Class\nSet o = New C\nSet o = Nothing\nr = r & \" out\""))
        << h.LastError();
    EXPECT_EQ(h.Value("r"), "String in out");
}

TEST(ClassLifetimeTest, ObjectKeptByItsOwnTerminateStaysUsable) {
    vbstest::Harness h;
    ASSERT_TRUE(
        h.Run("Dim keep\nClass C\n Public n\n Sub Class_Terminate\n  Set keep = Me\n End Sub\n"
              "End Class\nSet o = New C\no.n = 5\nSet o = Nothing\nr = keep.n\n"
              "Set keep = Nothing"))
        << h.LastError();
    EXPECT_EQ(h.Value("r"), "Integer 5");
}

// A host object that keeps what the script stores in it, like a property
// of the object model.
class CKeeper : public vbs::IHostObject {
  public:
    bool GetProperty(const std::u16string& name, vbs::CVariant& value) override {
        if (vbs::AsciiLower(name) != u"kept") return false;
        value = kept_;
        return true;
    }
    bool SetProperty(const std::u16string& name, const vbs::CVariant& value) override {
        if (vbs::AsciiLower(name) != u"kept") return false;
        kept_ = value; // a plain store: the old object goes inside it
        return true;
    }
    bool CallMethod(const std::u16string&, const std::vector<vbs::CVariant>&,
                    vbs::CVariant&) override {
        return false;
    }

  private:
    vbs::CVariant kept_;
};

// The host drops the last reference in the middle of its own store; the
// handler that reads that very property runs only after the store is done.
TEST(ClassLifetimeTest, TerminateWaitsForTheHostsStore) {
    vbstest::Harness h;
    h.engine.AddNamedItem(u"Model", std::make_shared<CKeeper>(), true);
    ASSERT_TRUE(h.Run("Dim seen\nClass C\n Sub Class_Terminate\n  seen = \"saw \" & Kept\n"
                      " End Sub\nEnd Class\nSet Kept = New C\nKept = 5\nr = seen"))
        << h.LastError();
    EXPECT_EQ(h.Value("r"), "String saw 5");
}

// Methods are reached through the object by the host too (an event handler
// that gets a script object), with the engine's error numbers.
TEST(ClassLifetimeTest, HostCallsReachPublicMembersOnly) {
    vbstest::Harness h;
    ASSERT_TRUE(h.Run("Class C\n Public n\n Private hidden\n Function Add(x)\n  Add = n + x\n"
                      " End Function\nEnd Class\nSet o = New C\no.n = 2"));
    vbs::CVariant o;
    ASSERT_TRUE(h.engine.Interpreter().GlobalValue(u"o", o));
    ASSERT_TRUE(o.IsObject());
    vbs::CVariant result;
    ASSERT_TRUE(o.ObjValue()->CallMethod(u"Add", {vbs::CVariant::Int(3)}, result));
    EXPECT_EQ(vbstest::Describe(result), "Integer 5");
    EXPECT_FALSE(o.ObjValue()->GetProperty(u"hidden", result));
    EXPECT_TRUE(o.ObjValue()->SetProperty(u"N", vbs::CVariant::Int(9)));
    ASSERT_TRUE(o.ObjValue()->GetProperty(u"n", result));
    EXPECT_EQ(vbstest::Describe(result), "Integer 9");
    // Once the engine is closed the object answers nothing.
    h.engine.Reset();
    EXPECT_FALSE(o.ObjValue()->GetProperty(u"n", result) && !result.IsEmpty());
}

} // namespace
