// A tool is one class added to the registry; the session drives it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/CellscribeDoc.h"
#include "page/AnsiPage.h"
#include "session/EditSession.h"
#include "tools/DrawingTools.h"
#include "tools/PointerTool.h"
#include "session/ToolRegistry.h"

namespace {

// Paints '#' along the drag and records what it was told.
class CStampTool : public ITool {
  public:
    ToolResult Press(CEditSession& s, int column, int row, unsigned modifiers) override {
        trace.push_back("press " + std::to_string(column) + "," + std::to_string(row) + " m" +
                        std::to_string(modifiers));
        return Stamp(s, column, row);
    }
    ToolResult Drag(CEditSession& s, int column, int row, unsigned) override {
        trace.push_back("drag " + std::to_string(column) + "," + std::to_string(row));
        return Stamp(s, column, row);
    }
    ToolResult Release(CEditSession&, int column, int row, unsigned) override {
        trace.push_back("release " + std::to_string(column) + "," + std::to_string(row));
        return ToolResult{CellRect{}, ToolCursor::Arrow};
    }
    std::vector<std::string> trace;

  private:
    ToolResult Stamp(CEditSession& s, int column, int row) {
        s.Page().SetByte(column, row, '#');
        return ToolResult{CellRect::Cell(column, row), ToolCursor::Cross};
    }
};

class CDamageLog : public IDocumentObserver {
  public:
    void OnCellsChanged(int, const CellRect& cells) override { cells_.push_back(cells); }
    std::vector<CellRect> cells_;
};

constexpr int kStampTool = 32005;

TEST(ToolRegistry, PressDragReleaseReachTheCurrentTool) {
    CCellscribeDoc doc;
    DocumentOptions options;
    options.pageWidth = 8;
    options.pageHeight = 3;
    doc.NewDocument(options);
    CEditSession session(doc);
    RegisterBuiltinTools(session.Tools());
    CDamageLog damage;
    doc.AddObserver(&damage);

    auto tool = std::make_unique<CStampTool>();
    CStampTool* stamp = tool.get();
    session.Tools().Register(kStampTool, std::move(tool));
    session.SetCurrentTool(kStampTool);

    EXPECT_EQ(session.PointerPress(1, 0, tool_modifier::Shift).cursor, ToolCursor::Cross);
    session.PointerDrag(2, 1, 0);
    session.PointerDrag(3, 2, 0);
    session.PointerRelease(3, 2, 0);

    const std::vector<std::string> expected = {"press 1,0 m1", "drag 2,1", "drag 3,2",
                                               "release 3,2"};
    EXPECT_EQ(stamp->trace, expected);
    EXPECT_EQ(doc.CurrentPage().Byte(1, 0), '#');
    EXPECT_EQ(doc.CurrentPage().Byte(2, 1), '#');
    EXPECT_EQ(doc.CurrentPage().Byte(3, 2), '#');
    const std::vector<CellRect> cells = {CellRect::Cell(1, 0), CellRect::Cell(2, 1),
                                         CellRect::Cell(3, 2)};
    EXPECT_EQ(damage.cells_, cells) << "each tool answer is repainted, nothing more";
    doc.RemoveObserver(&damage);
}

TEST(ToolRegistry, PointerPressPutsTheCaretOffATrailCell) {
    CCellscribeDoc doc;
    doc.NewDocument(DocumentOptions{});
    doc.CurrentPage().SetByte(2, 0, 0xd6); // 中 at columns 2-3
    doc.CurrentPage().SetByte(3, 0, 0xd0);
    CEditSession session(doc);
    RegisterBuiltinTools(session.Tools());
    ASSERT_EQ(session.CurrentTool(), CEditSession::kPointerTool);
    session.PointerPress(3, 0, 0);
    EXPECT_EQ(session.CaretX(), 0) << "the caret moves when the button comes up";
    session.PointerRelease(3, 0, 0);
    EXPECT_EQ(session.CaretX(), 2) << "a click on the trail half lands on the character";
    EXPECT_EQ(session.CaretY(), 0);
}

TEST(ToolRegistry, AToolWithoutAClassIgnoresThePointer) {
    CCellscribeDoc doc;
    doc.NewDocument(DocumentOptions{});
    CEditSession session(doc);
    RegisterBuiltinTools(session.Tools());
    session.MoveCaretTo(1, 1);
    session.SetCurrentTool(32009);
    EXPECT_TRUE(session.PointerPress(4, 2, 0).damaged.IsEmpty());
    EXPECT_TRUE(session.PointerRelease(4, 2, 0).damaged.IsEmpty());
    EXPECT_EQ(session.CaretX(), 1) << "only the pointer moves the caret";
    session.SetCurrentTool(CEditSession::kPointerTool);
    session.PointerPress(4, 2, 0);
    session.PointerRelease(4, 2, 0);
    EXPECT_EQ(session.CaretX(), 4);
    EXPECT_EQ(session.CaretY(), 2);
}

// Takes Delete for itself and leaves every other key to typing.
class CKeyTool : public CPointerTool {
  public:
    bool Key(CEditSession&, int virtualKey, unsigned modifiers) override {
        keys.push_back(virtualKey | static_cast<int>(modifiers) << 16);
        return virtualKey == 0x2E;
    }
    std::vector<int> keys;
};

TEST(ToolRegistry, KeysReachOnlyTheCurrentTool) {
    CCellscribeDoc doc;
    doc.NewDocument(DocumentOptions{});
    CEditSession session(doc);
    RegisterBuiltinTools(session.Tools());
    auto tool = std::make_unique<CKeyTool>();
    CKeyTool* keyTool = tool.get();
    session.Tools().Register(kStampTool, std::move(tool));
    EXPECT_NE(session.Key(KeyStroke{0x2E}), KeyOutcome::Tool) << "the pointer takes no keys";
    session.SetCurrentTool(kStampTool);
    EXPECT_EQ(session.Key(KeyStroke{0x2E, key_modifier::Ctrl}), KeyOutcome::Tool);
    EXPECT_NE(session.Key(KeyStroke{'A', 0}), KeyOutcome::Tool);
    EXPECT_EQ(keyTool->keys, (std::vector<int>{0x2E | 2 << 16, 'A'}));
}

TEST(ToolRegistry, RegisteringNullRemovesAndALaterToolReplaces) {
    CToolRegistry registry;
    registry.Register(1, std::make_unique<CPointerTool>());
    ITool* first = registry.Find(1);
    ASSERT_NE(first, nullptr);
    registry.Register(1, std::make_unique<CPointerTool>());
    EXPECT_NE(registry.Find(1), first);
    registry.Register(1, nullptr);
    EXPECT_FALSE(registry.Has(1));
}

} // namespace
