// The pointer tool through the editing session, without a widget: clicks,
// marking by drag, and moving or copying a block as one undo step.
#include <gtest/gtest.h>

#include "SessionFixture.h"
#include "page/UndoLog.h"
#include "session/ITool.h"

using namespace cliptest;
using tool_modifier::Ctrl;
using tool_modifier::Shift;

TEST(PointerTool, ClicksSelectOrMoveTheCaret) {
    struct Case {
        const char* name;
        int caretX, caretY; // before the click
        int x, y;
        unsigned modifiers;
        bool selects;
        CellRect selection;
        int endX, endY; // caret after
    } cases[] = {
        {"plain click moves the caret", 0, 0, 5, 1, 0, false, {}, 5, 1},
        {"plain click on a trail goes to its lead", 0, 0, 2, 0, 0, false, {}, 1, 0},
        {"ctrl on a letter", 0, 0, 4, 0, Ctrl, true, CellRect{4, 0, 4, 0}, 0, 0},
        {"ctrl on a lead takes the trail", 0, 0, 1, 0, Ctrl, true, CellRect{1, 0, 2, 0}, 0, 0},
        {"ctrl on a trail takes the lead", 0, 0, 2, 0, Ctrl, true, CellRect{1, 0, 2, 0}, 0, 0},
        {"shift from the caret", 6, 2, 3, 0, Shift, true, CellRect{3, 0, 6, 2}, 6, 2},
        {"shift on the caret's lead", 1, 0, 1, 0, Shift, true, CellRect{1, 0, 2, 0}, 1, 0},
    };
    for (const Case& c : cases) {
        Session s(8, 3);
        s.Put(0, 0, "a" + kYi + "bcd");
        s.session->SetCaretPosition(c.caretX, c.caretY);
        s.session->PointerPress(c.x, c.y, c.modifiers);
        s.session->PointerRelease(c.x, c.y, c.modifiers);
        EXPECT_EQ(s.session->HasSelection(), c.selects) << c.name;
        if (c.selects) {
            EXPECT_EQ(s.session->Selection(), c.selection) << c.name;
        }
        EXPECT_EQ(s.session->CaretX(), c.endX) << c.name;
        EXPECT_EQ(s.session->CaretY(), c.endY) << c.name;
    }
}

TEST(PointerTool, DragMarksWithInvertedUntilRelease) {
    Session s(8, 3);
    s.Put(0, 1, "a" + kYi + "bcd");
    s.session->PointerPress(2, 1, 0); // the trail of 一
    s.session->PointerDrag(4, 2, 0);
    EXPECT_TRUE(s.Pointer().Dragging());
    EXPECT_EQ(s.Pointer().Marked(), (CellRect{2, 1, 4, 2}));
    // The lead outside the left edge is marked with its trail.
    EXPECT_EQ(s.Page().Attr(1, 1).inverted, 1);
    EXPECT_EQ(s.Page().Attr(4, 2).inverted, 1);
    EXPECT_EQ(s.Page().Attr(5, 1).inverted, 0);
    // Shrinking the drag unmarks what it leaves.
    s.session->PointerDrag(3, 1, 0);
    EXPECT_EQ(s.Page().Attr(4, 2).inverted, 0);
    EXPECT_EQ(s.Page().Attr(3, 1).inverted, 1);
    EXPECT_FALSE(s.session->HasSelection());

    s.session->PointerRelease(3, 1, 0);
    EXPECT_TRUE(s.session->HasSelection());
    EXPECT_EQ(s.session->Selection(), (CellRect{2, 1, 3, 1}));
    for (int column = 0; column < 8; ++column)
        EXPECT_EQ(s.Page().Attr(column, 1).inverted, 0) << "column " << column;
    EXPECT_FALSE(s.Page().UndoLog().CanUndo()) << "marking is not an edit";
}

TEST(PointerTool, DragOffThePageIsClamped) {
    Session s(5, 4);
    s.DragPointer(1, 1, 40, -3);
    EXPECT_EQ(s.session->Selection(), (CellRect{1, 0, 4, 1}));
}

TEST(PointerTool, ClickOutsideTheSelectionClearsIt) {
    Session s(8, 3);
    s.session->SetSelection(CellRect{0, 0, 1, 1});
    s.session->PointerPress(5, 2, 0);
    EXPECT_FALSE(s.session->HasSelection());
    EXPECT_EQ(s.Pointer().FloatingBlock(), nullptr);
    s.session->PointerRelease(5, 2, 0);
    EXPECT_EQ(s.session->CaretX(), 5);
}

TEST(PointerTool, BlockMoveAndDropAreOneUndoStep) {
    Session s(8, 3);
    const CellAttr red = [] {
        CellAttr a;
        a.foreground = 1;
        return a;
    }();
    s.Put(0, 0, "ab", red);
    s.session->SetSelection(CellRect{0, 0, 1, 0});
    s.session->PointerPress(1, 0, 0); // grab by the second cell
    ASSERT_NE(s.Pointer().FloatingBlock(), nullptr);
    EXPECT_EQ(s.Row(0), "        ") << "the source is lifted";
    s.session->PointerDrag(5, 2, 0);
    s.session->PointerRelease(5, 2, 0);
    EXPECT_EQ(s.Pointer().FloatingBlock()->Cells(), (CellRect{4, 2, 5, 2}));
    EXPECT_EQ(s.Row(2), "        ") << "nothing lands before the drop";
    // A click outside the floating block drops it.
    s.session->PointerPress(0, 1, 0);
    s.session->PointerRelease(0, 1, 0);
    EXPECT_EQ(s.Pointer().FloatingBlock(), nullptr);
    EXPECT_EQ(s.Row(2), "    ab  ");
    EXPECT_EQ(s.Page().Attr(4, 2), red);

    s.session->Undo();
    EXPECT_EQ(s.Row(0), "ab      ");
    EXPECT_EQ(s.Row(2), "        ");
    EXPECT_EQ(s.Page().Attr(0, 0), red);
    EXPECT_FALSE(s.session->CanUndo()) << "one step for lift and drop";
}

TEST(PointerTool, CtrlAtThePressCopiesTheBlock) {
    Session s(6, 2);
    s.Put(0, 0, "xy");
    s.session->SetSelection(CellRect{0, 0, 1, 0});
    s.session->PointerPress(0, 0, Ctrl);
    EXPECT_EQ(s.Row(0), "xy    ");
    s.session->PointerDrag(3, 1, 0);
    s.session->PointerRelease(3, 1, 0);
    s.session->SetCurrentTool(32001); // a tool change drops the block too
    EXPECT_EQ(s.Row(1), "   xy ");
    EXPECT_EQ(s.Row(0), "xy    ");
    s.session->Undo();
    EXPECT_EQ(s.Row(1), "      ");
    EXPECT_FALSE(s.session->CanUndo());
}

TEST(PointerTool, ABlockDraggedOffTheTopLeftKeepsOnlyWhatIsOnThePage) {
    Session s(6, 3);
    s.Put(2, 1, "pq");
    s.Put(2, 2, "rs");
    s.session->SetSelection(CellRect{2, 1, 3, 2});
    s.session->PointerPress(2, 1, 0);
    // The grab is the block's top-left, so the block follows the pointer's cell;
    // to move it off the page the grab is on its bottom-right instead.
    s.session->PointerRelease(2, 1, 0);
    s.session->PointerPress(3, 2, 0);
    s.session->PointerDrag(0, 0, 0);
    s.session->PointerRelease(0, 0, 0);
    EXPECT_EQ(s.Pointer().FloatingBlock()->Cells(), (CellRect{-1, -1, 0, 0}));
    s.session->PointerPress(5, 2, 0);
    EXPECT_EQ(s.Row(0), "s     ");
    EXPECT_EQ(s.Row(1), "      ");
    EXPECT_EQ(s.Row(2), "      ");
}
