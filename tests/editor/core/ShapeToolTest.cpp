// The line and rectangle points, and the line and rectangle tools through
// the session: the shape follows the pointer while dragging, leaves nothing
// of its earlier positions, and is one undo step; with the pen's character
// or, in pixel mode, half-block pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>

#include "ToolTestFixture.h"
#include "command/CommandIds.h"
#include "tools/HalfBlock.h"
#include "tools/Shapes.h"

using namespace inputtest;
using namespace tooltest;
using shapes::Point;

namespace {

std::vector<Point> P(std::initializer_list<std::pair<int, int>> points) {
    std::vector<Point> out;
    for (auto [x, y] : points)
        out.push_back({x, y});
    return out;
}

TEST(Shapes, LinesAndRectanglesHoldTheirPoints) {
    struct Case {
        const char* name;
        shapes::Kind kind;
        int x0, y0, x1, y1;
        std::vector<Point> points;
    };
    const Case cases[] = {
        {"dot", shapes::Kind::Line, 2, 2, 2, 2, P({{2, 2}})},
        {"across", shapes::Kind::Line, 0, 1, 3, 1, P({{0, 1}, {1, 1}, {2, 1}, {3, 1}})},
        {"backwards", shapes::Kind::Line, 3, 1, 0, 1, P({{3, 1}, {2, 1}, {1, 1}, {0, 1}})},
        {"down", shapes::Kind::Line, 1, 0, 1, 2, P({{1, 0}, {1, 1}, {1, 2}})},
        {"diagonal", shapes::Kind::Line, 0, 3, 3, 0, P({{0, 3}, {1, 2}, {2, 1}, {3, 0}})},
        {"outline", shapes::Kind::Rectangle, 3, 3, 1, 1,
         P({{1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}})},
        {"filled", shapes::Kind::FilledRectangle, 1, 1, 2, 2, P({{1, 1}, {2, 1}, {1, 2}, {2, 2}})},
        {"flat outline", shapes::Kind::Rectangle, 0, 0, 2, 0, P({{0, 0}, {1, 0}, {2, 0}})},
        {"one cell", shapes::Kind::FilledRectangle, 4, 4, 4, 4, P({{4, 4}})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shapes::Of(c.kind, c.x0, c.y0, c.x1, c.y1), c.points) << c.name;
}

TEST(Shapes, SlopedLinesStepOnceAlongTheLongerAxisWithoutGaps) {
    const std::pair<int, int> ends[] = {{7, 3}, {-5, 2}, {2, -9}, {-6, -6}, {1, 8}, {13, -4}};
    for (auto [dx, dy] : ends) {
        const std::vector<Point> line = shapes::Line(1, 2, 1 + dx, 2 + dy);
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.front(), (Point{1, 2}));
        EXPECT_EQ(line.back(), (Point{1 + dx, 2 + dy}));
        EXPECT_EQ(static_cast<int>(line.size()), std::max(std::abs(dx), std::abs(dy)) + 1);
        for (std::size_t i = 1; i < line.size(); ++i) {
            EXPECT_LE(std::abs(line[i].x - line[i - 1].x), 1) << dx << "," << dy;
            EXPECT_LE(std::abs(line[i].y - line[i - 1].y), 1) << dx << "," << dy;
        }
    }
}

std::set<std::pair<int, int>> CellsHolding(CAnsiPage& page, std::uint8_t byte) {
    std::set<std::pair<int, int>> cells;
    for (int y = 0; y < page.Height(); ++y)
        for (int x = 0; x < page.Width(); ++x)
            if (page.Byte(x, y) == byte) cells.insert({x, y});
    return cells;
}

TEST(ShapeTool, TheLineFollowsThePointerAndLeavesOnlyItsLastPlace) {
    ToolFixture f(8, 4);
    f.session->SetPenChar("#");
    const CellRect damage = f.Stroke(cmd::ToolLine, {{0, 0}, {7, 0}, {7, 3}, {3, 0}});
    EXPECT_EQ(CellsHolding(f.Page(), '#'),
              (std::set<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
    // The damage covers the places the preview was taken back from.
    EXPECT_TRUE(damage.Contains(7, 3));
    EXPECT_EQ(f.Log().StepCount(), 1);
    f.session->Undo();
    EXPECT_TRUE(CellsHolding(f.Page(), '#').empty());
    f.session->Redo();
    EXPECT_EQ(CellsHolding(f.Page(), '#').size(), 4u);
}

TEST(ShapeTool, ThePreviewWhileDraggingIsTheShapeSoFar) {
    ToolFixture f(6, 4);
    f.session->SetPenChar("*");
    f.session->SelectTool(cmd::ToolRectangle);
    f.session->PointerPress(1, 1, 0);
    f.session->PointerDrag(4, 3, 0);
    EXPECT_EQ(CellsHolding(f.Page(), '*').size(), 10u); // 4 x 3 outline
    f.session->PointerDrag(2, 2, 0);
    EXPECT_EQ(CellsHolding(f.Page(), '*'),
              (std::set<std::pair<int, int>>{{1, 1}, {2, 1}, {1, 2}, {2, 2}}));
    f.session->PointerRelease(2, 2, 0);
    EXPECT_EQ(f.Log().StepCount(), 1);
}

TEST(ShapeTool, EarlierEditsAndTheirUndoStayAsTheyWere) {
    ToolFixture f(6, 3);
    Fill(f.Page(), {"abcdef"});
    f.session->SetPenChar("x");
    f.Stroke(cmd::ToolPen, {{0, 2}});
    f.Stroke(cmd::ToolFilledRectangle, {{0, 0}, {5, 1}, {1, 1}});
    EXPECT_EQ(CellsHolding(f.Page(), 'x').size(), 5u); // the pen's and the 2 x 2 block
    EXPECT_EQ(f.Page().Byte(2, 0), 'c');
    EXPECT_EQ(f.Log().StepCount(), 2);
    f.session->Undo();
    EXPECT_EQ(f.Page().Byte(0, 0), 'a');
    EXPECT_EQ(f.Page().Byte(0, 2), 'x');
    f.session->Undo();
    EXPECT_EQ(f.Page().Byte(0, 2), ' ');
}

TEST(ShapeTool, ADoubleByteCharacterStepsTwoColumns) {
    ToolFixture f(7, 1);
    f.session->SetPenChar("\xD6\xD0"); // 中
    f.Stroke(cmd::ToolLine, {{0, 0}, {6, 0}});
    // The last one would stick out of the page: three whole characters.
    EXPECT_EQ(CellsHolding(f.Page(), 0xD6), (std::set<std::pair<int, int>>{{0, 0}, {2, 0}, {4, 0}}));
    EXPECT_EQ(CellsHolding(f.Page(), 0xD0), (std::set<std::pair<int, int>>{{1, 0}, {3, 0}, {5, 0}}));
}

TEST(ShapeTool, InPixelModeShapesArePixelsInTheButtonsColour) {
    ToolFixture f(8, 2); // 4 x 4 pixels
    f.session->SetCurrentAttr(Colours(2, 6));
    f.session->SelectTool(cmd::ToolHalfBlock);
    EXPECT_TRUE(f.session->Tools().Find(cmd::ToolRectangle)->TakesSecondButton(*f.session));
    // From pixel (0, 0) to pixel (3, 3), the lower half of row 1, with the right button.
    f.session->SelectTool(cmd::ToolRectangle);
    f.session->PointerPress(0, 0, tool_modifier::SecondButton);
    f.session->PointerDrag(7, 1, tool_modifier::SecondButton | tool_modifier::LowerHalf);
    f.session->PointerRelease(7, 1, tool_modifier::SecondButton | tool_modifier::LowerHalf);
    for (int py = 0; py < 4; ++py)
        for (int px = 0; px < 4; ++px) {
            const bool edge = px == 0 || px == 3 || py == 0 || py == 3;
            EXPECT_EQ(halfblock::ColourAt(f.Page(), px, py), edge ? 6 : 0) << px << "," << py;
        }
    EXPECT_EQ(f.Log().StepCount(), 1);
}

} // namespace
