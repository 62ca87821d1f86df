// The colour and attribute commands of the session and their command-table
// entries: the colour box's choices, highlight, darken, the toggles, and
// the tool radio group.
#include <gtest/gtest.h>

#include "ToolTestFixture.h"
#include "command/CommandIds.h"
#include "command/CommandRegistry.h"
#include "edit/AttrMask.h"
#include "tools/ToolCommands.h"

using namespace inputtest;
using namespace tooltest;

namespace {

TEST(SessionFormat, ForegroundIndexSetsColourAndBoldAndAppliesToTheWidenedSelection) {
    ToolFixture f(6, 2);
    Fill(f.Page(), {"a" + kZhong + "bc"});
    f.session->SetSelection(CellRect{2, 0, 3, 0}); // starts on the trail half
    f.session->SetForegroundIndex(12, false);
    EXPECT_EQ(f.session->CurrentAttr().foreground, 4);
    EXPECT_EQ(f.session->CurrentAttr().bold, 1);
    for (int x = 1; x <= 3; ++x) {
        EXPECT_EQ(f.Page().Attr(x, 0).foreground, 4) << x;
        EXPECT_EQ(f.Page().Attr(x, 0).bold, 1) << x;
    }
    EXPECT_EQ(f.Page().Attr(0, 0).foreground, 7);
    EXPECT_EQ(f.recorder.All(), (CellRect{1, 0, 3, 0}));
    f.session->Undo();
    EXPECT_EQ(f.Page().Attr(1, 0), CellAttr{});
    EXPECT_EQ(f.Page().Attr(3, 0), CellAttr{});
}

TEST(SessionFormat, WithoutASelectionOnlyCtrlColoursTheCaretCell) {
    ToolFixture f(4, 1);
    f.session->MoveCaretTo(2, 0);
    f.session->SetBackgroundIndex(3, false);
    EXPECT_EQ(f.session->CurrentAttr().background, 3);
    EXPECT_FALSE(f.session->CanUndo());
    EXPECT_TRUE(f.recorder.damage.empty());
    f.session->SetBackgroundIndex(5, true);
    EXPECT_EQ(f.Page().Attr(2, 0).background, 5);
    EXPECT_EQ(f.Page().Attr(1, 0).background, 0);
    EXPECT_EQ(f.recorder.All(), CellRect::Cell(2, 0));
    f.session->Undo();
    EXPECT_EQ(f.Page().Attr(2, 0).background, 0);
}

TEST(SessionFormat, HighlightAndDarkenNeedASelection) {
    ToolFixture f(4, 2);
    EXPECT_FALSE(f.session->Highlight());
    EXPECT_FALSE(f.session->CanUndo());
    f.session->SetSelection(CellRect{1, 0, 2, 1});
    EXPECT_TRUE(f.session->Highlight());
    EXPECT_EQ(f.Page().Attr(1, 1).bold, 1);
    EXPECT_EQ(f.Page().Attr(0, 0).bold, 0);
    EXPECT_EQ(f.session->CurrentAttr().bold, 0) << "the current colour stays";
    f.session->SetSelection(CellRect{2, 0, 2, 1});
    EXPECT_TRUE(f.session->Darken());
    EXPECT_EQ(f.Page().Attr(2, 1).bold, 0);
    EXPECT_EQ(f.Page().Attr(1, 1).bold, 1);
    EXPECT_EQ(f.Log().StepCount(), 2);
    f.session->Undo();
    EXPECT_EQ(f.Page().Attr(2, 1).bold, 1);
}

TEST(SessionFormat, TogglesFlipTheCurrentFieldAndGiveItToTheSelection) {
    const struct {
        unsigned mask;
        std::int32_t CellAttr::*field;
    } cases[] = {
        {attr_mask::Reverse, &CellAttr::reverse},
        {attr_mask::Underline, &CellAttr::underline},
        {attr_mask::Blink, &CellAttr::blink},
    };
    for (const auto& c : cases) {
        ToolFixture f(3, 1);
        f.session->ToggleAttr(c.mask);
        EXPECT_EQ(f.session->CurrentAttr().*c.field, 1) << c.mask;
        EXPECT_EQ(f.Page().Attr(0, 0).*c.field, 0) << "no selection, no cells";
        f.session->SetSelection(CellRect{0, 0, 1, 0});
        f.session->ToggleAttr(c.mask);
        EXPECT_EQ(f.session->CurrentAttr().*c.field, 0) << c.mask;
        f.session->ToggleAttr(c.mask);
        EXPECT_EQ(f.Page().Attr(1, 0).*c.field, 1) << c.mask;
        EXPECT_EQ(f.Page().Attr(2, 0).*c.field, 0) << c.mask;
        const CellAttr other = f.Page().Attr(1, 0);
        EXPECT_EQ(other.foreground, 7) << "only the toggled field is given";
    }
}

TEST(SessionFormat, SelectingAnotherToolEndsTheSelection) {
    ToolFixture f(4, 2);
    f.session->SetSelection(CellRect{0, 0, 1, 1});
    f.session->SelectTool(CEditSession::kPointerTool);
    EXPECT_TRUE(f.session->HasSelection()) << "the same tool changes nothing";
    f.session->SelectTool(cmd::ToolPen);
    EXPECT_EQ(f.session->CurrentTool(), cmd::ToolPen);
    EXPECT_FALSE(f.session->HasSelection());
}

TEST(ToolCommands, ModesAreARadioGroupAndSelectionCommandsFollowTheSelection) {
    ToolFixture f(4, 2);
    CCommandRegistry commands;
    RegisterToolCommands(commands, *f.session);
    EXPECT_TRUE(commands.Execute(cmd::ToolFill));
    EXPECT_EQ(f.session->CurrentTool(), cmd::ToolFill);
    for (int id = cmd::ToolPointer; id <= cmd::ToolFormatBrush; ++id) {
        const CommandState s = commands.State(id);
        EXPECT_TRUE(s.enabled && s.checkable && s.radio) << id;
        EXPECT_EQ(s.checked, id == cmd::ToolFill) << id;
    }
    EXPECT_FALSE(commands.State(cmd::ToolHighlight).enabled);
    EXPECT_FALSE(commands.Execute(cmd::ToolDarken));
    f.session->SetSelection(CellRect{0, 0, 0, 0});
    EXPECT_TRUE(commands.State(cmd::ToolHighlight).enabled);
    EXPECT_TRUE(commands.Execute(cmd::ToolHighlight));
    EXPECT_EQ(f.Page().Attr(0, 0).bold, 1);

    EXPECT_FALSE(commands.State(cmd::AttrUnderline).checked);
    EXPECT_TRUE(commands.Execute(cmd::AttrUnderline));
    EXPECT_TRUE(commands.State(cmd::AttrUnderline).checked);
    EXPECT_EQ(f.Page().Attr(0, 0).underline, 1);
}

} // namespace
