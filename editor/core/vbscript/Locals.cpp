#include "Locals.h"

namespace vbs {

namespace {

void MarkExpr(CExpr* e, const CProcedure& proc);

void MarkList(std::vector<ExprPtr>& list, const CProcedure& proc) {
    for (ExprPtr& e : list)
        MarkExpr(e.get(), proc);
}

// A name that is one of the procedure's variables is marked. A name another
// scope might give a different meaning at run time (a field of the object,
// a global) is never one of them: the procedure's own come first.
void MarkExpr(CExpr* e, const CProcedure& proc) {
    if (!e) return;
    if (e->kind == ExprKind::Name) {
        const auto at = proc.localIndex.find(e->name);
        if (at != proc.localIndex.end()) e->local = at->second, e->localOf = &proc;
    }
    MarkExpr(e->base.get(), proc);
    MarkExpr(e->rhs.get(), proc);
    MarkList(e->args, proc);
}

void MarkBlock(StmtList& list, const CProcedure& proc);

void MarkStmt(CStmt& s, const CProcedure& proc) {
    for (auto& bounds : s.bounds)
        MarkList(bounds, proc);
    MarkList(s.values, proc);
    MarkExpr(s.target.get(), proc);
    MarkExpr(s.value.get(), proc);
    MarkExpr(s.from.get(), proc);
    MarkExpr(s.to.get(), proc);
    MarkExpr(s.step.get(), proc);
    MarkList(s.args, proc);
    MarkList(s.conds, proc);
    for (StmtList& body : s.bodies)
        MarkBlock(body, proc);
    MarkBlock(s.body, proc);
    MarkBlock(s.elseBody, proc);
    for (CCase& c : s.cases) {
        for (CCaseItem& item : c.items) {
            MarkExpr(item.value.get(), proc);
            MarkExpr(item.upper.get(), proc);
        }
        MarkBlock(c.body, proc);
    }
}

void MarkBlock(StmtList& list, const CProcedure& proc) {
    for (StmtPtr& s : list)
        MarkStmt(*s, proc);
}

} // namespace

void NumberLocals(CProcedure& proc) {
    // The order a call makes them in; a name met again keeps its first place.
    const auto add = [&proc](const std::u16string& name) {
        if (proc.localIndex.emplace(name, static_cast<int>(proc.locals.size())).second)
            proc.locals.push_back(name);
    };
    for (const CParam& p : proc.params)
        add(p.name);
    if (proc.isFunction) add(proc.name);
    for (const std::u16string& name : proc.declared)
        add(name);
    MarkBlock(proc.body, proc);
}

} // namespace vbs
