// A session over a fresh page, with the damage the document reports and a
// way to run one press-drag-release stroke of a tool.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "InputHelpers.h"
#include "document/CellscribeDoc.h"
#include "page/AnsiPage.h"
#include "page/UndoLog.h"
#include "session/EditSession.h"
#include "tools/DrawingTools.h"

namespace tooltest {

class CDamageRecorder : public IDocumentObserver {
  public:
    void OnCellsChanged(int, const CellRect& cells) override { damage.push_back(cells); }
    CellRect All() const {
        CellRect all;
        for (const CellRect& r : damage)
            all = all.United(r);
        return all;
    }
    std::vector<CellRect> damage;
};

struct ToolFixture {
    CCellscribeDoc doc;
    std::unique_ptr<CEditSession> session;
    CDamageRecorder recorder;

    ToolFixture(int width, int height) {
        DocumentOptions o;
        o.pageWidth = width;
        o.pageHeight = height;
        doc.NewDocument(o);
        session = std::make_unique<CEditSession>(doc);
        RegisterBuiltinTools(session->Tools());
        doc.AddObserver(&recorder);
    }
    ~ToolFixture() { doc.RemoveObserver(&recorder); }

    CAnsiPage& Page() { return doc.CurrentPage(); }
    CUndoLog& Log() { return Page().UndoLog(); }

    // Press at the first cell, drag over the rest, release at the last;
    // answers the damage the tool returned, united.
    CellRect Stroke(int tool, const std::vector<std::pair<int, int>>& cells,
                    unsigned modifiers = 0) {
        session->SelectTool(tool);
        CellRect damage = session->PointerPress(cells[0].first, cells[0].second, modifiers).damaged;
        for (std::size_t i = 1; i < cells.size(); ++i)
            damage = damage.United(
                session->PointerDrag(cells[i].first, cells[i].second, modifiers).damaged);
        damage = damage.United(
            session->PointerRelease(cells.back().first, cells.back().second, modifiers).damaged);
        return damage;
    }
};

inline CellAttr Colours(int foreground, int background, int bold = 0) {
    CellAttr a;
    a.foreground = foreground;
    a.background = background;
    a.bold = bold;
    return a;
}

} // namespace tooltest
