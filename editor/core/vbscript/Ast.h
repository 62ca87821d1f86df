// The syntax tree the parser builds and the interpreter walks. Nodes are
// plain records: one kind tag and the fields that kind uses.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Operators.h"
#include "Variant.h"

namespace vbs {

struct CExpr;
struct CStmt;
struct CSlot;
struct CProcedure;
using ExprPtr = std::unique_ptr<CExpr>;
using StmtPtr = std::unique_ptr<CStmt>;
using StmtList = std::vector<StmtPtr>;

enum class ExprKind {
    Literal, // value
    Name,    // name (folded), text as written
    Member,  // base . name
    Call,    // base ( args ): a call or an array element, decided when it runs
    Paren,   // ( base ): a value, never a reference
    Unary,   // unaryNot ? Not base : - base
    Binary,  // base op rhs
    Nothing, // the keyword Nothing
    With,    // the object of the enclosing With block; `value` holds its depth
    New,     // New name: a fresh object of a script class (or RegExp)
    Me       // the object whose method is running
};

struct CExpr {
    ExprKind kind = ExprKind::Literal;
    int line = 0;
    CVariant value;
    std::u16string name, text;
    ExprPtr base, rhs;
    std::vector<ExprPtr> args; // a null entry is an omitted argument
    BinOp op = BinOp::Add;
    bool unaryNot = false;
    // The variable a Name found last: valid while the interpreter's scope
    // key and epoch are the ones it was found under (the interpreter's to fill).
    mutable CSlot* slot = nullptr;
    mutable std::uint64_t slotScope = 0, slotEpoch = 0;
    // A Name that is one of `localOf`'s own variables: its place among them.
    int local = -1;
    const CProcedure* localOf = nullptr;
};

enum class StmtKind {
    Dim,     // names, bounds (per name; `hasBounds`)
    ReDim,   // like Dim, with `preserve`
    Const,   // names, values
    Assign,  // target = value; `isSet` for Set
    Call,    // target (a Name, Member or Call), args
    If,      // conds[i] -> bodies[i]; elseBody
    For,     // name = from To to Step step; body
    ForEach, // name In value; body
    Do,      // doTest; value (condition) may be null; body
    Select,  // value; cases; elseBody
    Exit,    // exitWhat
    OnError, // resumeNext
    Erase,   // names
    OptionExplicit,
    With // value is the object, body the block
};

enum class DoTest { None, WhileBefore, UntilBefore, WhileAfter, UntilAfter };
enum class ExitWhat { For, Do, Sub, Function, Property };

struct CCaseItem {
    ExprPtr value, upper; // upper: "a To b"
    bool isComparison = false;
    BinOp op = BinOp::Eq; // for "Is op value"
};

struct CCase {
    std::vector<CCaseItem> items;
    StmtList body;
};

struct CStmt {
    StmtKind kind = StmtKind::Call;
    int line = 0;
    std::vector<std::u16string> names;
    std::vector<std::vector<ExprPtr>> bounds;
    std::vector<bool> hasBounds;
    std::vector<ExprPtr> values; // Const values
    ExprPtr target, value, from, to, step;
    std::vector<ExprPtr> args;
    std::vector<ExprPtr> conds;
    std::vector<StmtList> bodies;
    StmtList body, elseBody;
    std::vector<CCase> cases;
    DoTest doTest = DoTest::None;
    ExitWhat exitWhat = ExitWhat::Sub;
    bool isSet = false, preserve = false, resumeNext = false, hasElse = false;
};

struct CParam {
    std::u16string name; // folded
    bool byRef = true;   // VBScript passes by reference unless told ByVal
};

enum class ProcKind { Sub, Function, PropertyGet, PropertyLet, PropertySet };

struct CClassDef;

struct CProcedure {
    std::u16string name;     // folded
    std::u16string text;     // as written
    bool isFunction = false; // a Function or a Property Get: it has a result
    ProcKind kind = ProcKind::Sub;
    bool isPublic = true;
    const CClassDef* owner = nullptr; // the class of a method; null for a plain procedure
    int line = 0;
    std::vector<CParam> params;
    std::vector<std::u16string> declared; // Dim, ReDim and Const names, wherever they stand
    StmtList body;
    // Its own variables in the order a call makes them: the parameters, the
    // result, the declared names (NumberLocals fills both).
    std::vector<std::u16string> locals;
    std::unordered_map<std::u16string, int> localIndex;
};

struct CField {
    std::u16string name, text; // folded, as written
    bool isPublic = true;
    bool hasBounds = false;
    std::vector<ExprPtr> bounds; // Private a(3): a fixed array in every object
};

// Class ... End Class: fields, methods and properties. Members are public
// unless declared Private; one of them may be the Default member.
struct CClassDef {
    std::u16string name, text;
    int line = 0;
    std::vector<CField> fields;
    std::vector<std::unique_ptr<CProcedure>> procedures;
    std::u16string defaultMember; // folded; empty when there is none

    // Subs and Functions by name; Property Get, Let and Set by name.
    const CProcedure* Method(const std::u16string& name) const { return Find(name, 0); }
    const CProcedure* Getter(const std::u16string& name) const { return Find(name, 1); }
    const CProcedure* Letter(const std::u16string& name) const { return Find(name, 2); }
    const CProcedure* Setter(const std::u16string& name) const { return Find(name, 3); }
    const CField* Field(const std::u16string& name) const {
        for (const CField& f : fields)
            if (f.name == name) return &f;
        return nullptr;
    }

  private:
    const CProcedure* Find(const std::u16string& name, int group) const {
        for (const auto& p : procedures) {
            const int g = p->kind == ProcKind::PropertyGet   ? 1
                          : p->kind == ProcKind::PropertyLet ? 2
                          : p->kind == ProcKind::PropertySet ? 3
                                                             : 0;
            if (g == group && p->name == name) return p.get();
        }
        return nullptr;
    }
};

struct CProgram {
    StmtList body;
    std::vector<std::unique_ptr<CClassDef>> classes;
    std::vector<std::u16string> declared; // the top level's Dim, ReDim and Const names
    std::vector<std::unique_ptr<CProcedure>> procedures;
    bool optionExplicit = false;
};

} // namespace vbs
