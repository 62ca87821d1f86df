// The pen (32001): draws the first character of the session's pen text (the
// toolbox's pen character box, read at the press) with the current attribute on every
// cell it passes. A one-byte character blanks the other half of a
// double-byte character it lands on; a double-byte character needs two
// whole cells and is skipped where it would split another one.
#pragma once

#include <string>

#include "tools/StrokeTool.h"

// The pen's character in the page's code page (1 or 2 bytes) from the
// session's pen text.
std::string PenCharacter(CEditSession& session);
// Draws `character` (from PenCharacter) at (x, y) inside the page with the
// current attribute, recording first; answers the cells changed.
CellRect DrawPenCharacter(CEditSession& session, const std::string& character, int x, int y);

class CPenTool : public CStrokeTool {
  protected:
    void BeginStroke(CEditSession& session) override;
    CellRect StrokeAt(CEditSession& session, int column, int row) override;
    CellRect StrokeImage(CEditSession& session, const mirror::Image& image) override;
    int Span() const override { return static_cast<int>(penChar_.size()); }
    bool Mirrors() const override { return true; }

  private:
    std::string penChar_ = " ";
};
