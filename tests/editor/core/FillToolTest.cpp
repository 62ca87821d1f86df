// The fill bucket through the session: background and foreground modes,
// the region's edges, the empty fill, and a page-sized region.
#include <gtest/gtest.h>

#include <queue>
#include <random>

#include "ToolTestFixture.h"
#include "command/CommandIds.h"
#include "tools/FloodFill.h"

using namespace inputtest;
using namespace tooltest;

namespace {

CellRect Click(ToolFixture& f, int x, int y, bool ctrl) {
    return f.Stroke(cmd::ToolFill, {{x, y}}, ctrl ? tool_modifier::Ctrl : 0);
}

TEST(FillTool, BackgroundModeReachesEveryCellOfTheStartBackgroundSpacesIncluded) {
    ToolFixture f(6, 4);
    Fill(f.Page(), {"ab cd", " x"});
    f.session->SetCurrentAttr(Colours(7, 4));
    const CellRect damage = Click(f, 2, 1, false);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_EQ(f.Page().Attr(x, y).background, 4) << x << "," << y;
    EXPECT_EQ(damage, (CellRect{0, 0, 5, 3}));
    EXPECT_EQ(f.Log().StepCount(), 1);
    f.session->Undo();
    EXPECT_EQ(f.Page().Attr(5, 3).background, 0);
    EXPECT_EQ(f.Page().Attr(0, 0).background, 0);
}

TEST(FillTool, BackgroundModeStopsAtOtherBackgroundsAndDoesNotLeakDiagonally) {
    ToolFixture f(5, 5);
    // A ring of background 1 around the centre cell; the corners touch only diagonally.
    for (auto [x, y] : {std::pair{2, 1}, {1, 2}, {3, 2}, {2, 3}})
        f.Page().SetAttr(x, y, Colours(7, 1));
    f.session->SetCurrentAttr(Colours(7, 3));
    const CellRect damage = Click(f, 2, 2, false);
    EXPECT_EQ(damage, CellRect::Cell(2, 2));
    EXPECT_EQ(f.Page().Attr(2, 2).background, 3);
    EXPECT_EQ(f.Page().Attr(1, 1).background, 0);
    EXPECT_EQ(f.Page().Attr(2, 1).background, 1);
}

TEST(FillTool, ForegroundModeStopsAtSpaces) {
    ToolFixture f(11, 1);
    Fill(f.Page(), {"hello world"});
    f.session->SetCurrentAttr(Colours(3, 0, 1)); // palette entry 11
    const CellRect damage = Click(f, 1, 0, true);
    EXPECT_EQ(damage, (CellRect{0, 0, 4, 0}));
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(f.Page().Attr(x, 0).foreground, 3);
        EXPECT_EQ(f.Page().Attr(x, 0).bold, 1);
    }
    for (int x = 5; x < 11; ++x)
        EXPECT_EQ(f.Page().Attr(x, 0).foreground, 7) << "column " << x;
}

TEST(FillTool, ForegroundModeComparesBrightnessToo) {
    ToolFixture f(4, 1);
    Fill(f.Page(), {"abcd"});
    f.Page().SetAttr(2, 0, Colours(7, 0, 1)); // bright white stops the normal white region
    f.session->SetCurrentAttr(Colours(2, 0));
    EXPECT_EQ(Click(f, 0, 0, true), (CellRect{0, 0, 1, 0}));
    EXPECT_EQ(f.Page().Attr(3, 0).foreground, 7);
}

TEST(FillTool, CtrlIsReadAtTheRelease) {
    ToolFixture f(3, 1);
    Fill(f.Page(), {"abc"});
    f.session->SetCurrentAttr(Colours(1, 5));
    f.session->SelectTool(cmd::ToolFill);
    f.session->PointerPress(0, 0, 0);
    f.session->PointerRelease(0, 0, tool_modifier::Ctrl);
    EXPECT_EQ(f.Page().Attr(0, 0).foreground, 1);
    EXPECT_EQ(f.Page().Attr(0, 0).background, 0) << "a foreground fill leaves the background";
}

TEST(FillTool, AFillThatChangesNothingRecordsNothingAndItsStepIsReused) {
    const struct {
        const char* name;
        bool ctrl;
        CellAttr current;
    } cases[] = {
        {"same background", false, Colours(5, 0)},
        {"same foreground", true, Colours(7, 3)},
    };
    for (const auto& c : cases) {
        ToolFixture f(3, 1);
        Fill(f.Page(), {"abc"});
        f.session->SetCurrentAttr(c.current);
        EXPECT_TRUE(Click(f, 1, 0, c.ctrl).IsEmpty()) << c.name;
        EXPECT_EQ(f.Log().StepCount(), 1) << c.name;
        EXPECT_TRUE(f.Log().CurrentStep()->IsEmpty()) << c.name;
        f.session->TypeBytes("z");
        EXPECT_EQ(f.Log().StepCount(), 1) << c.name << ": typing reuses the empty step";
    }
}

TEST(FillTool, ForegroundModeOnASpaceDoesNothing) {
    ToolFixture f(3, 1);
    Fill(f.Page(), {"a c"});
    f.session->SetCurrentAttr(Colours(2, 0));
    EXPECT_TRUE(Click(f, 1, 0, true).IsEmpty());
    EXPECT_EQ(f.Page().Attr(0, 0).foreground, 7);
}

TEST(FillTool, APressOutsideThePageFillsNothing) {
    ToolFixture f(3, 1);
    f.session->SetCurrentAttr(Colours(7, 2));
    f.session->SelectTool(cmd::ToolFill);
    f.session->PointerPress(5, 0, 0);
    EXPECT_TRUE(f.session->PointerRelease(1, 0, 0).damaged.IsEmpty());
    EXPECT_EQ(f.Page().Attr(1, 0).background, 0);
}

TEST(FillTool, AComb512By2000FillsInOneClick) {
    // Teeth of background 0 hang from a spine in row 0 between walls of
    // background 1: the region winds through every column, the worst case
    // for a fill that recurses.
    ToolFixture f(512, 2000);
    CAnsiPage& page = f.Page();
    for (int x = 1; x < 512; x += 2)
        for (int y = 1; y < 2000; ++y)
            page.SetAttr(x, y, Colours(7, 1));
    f.session->SetCurrentAttr(Colours(7, 6));
    const CellRect damage = Click(f, 0, 1999, false);
    EXPECT_EQ(damage, (CellRect{0, 0, 511, 1999}));
    long filled = 0;
    for (int y = 0; y < 2000; ++y)
        for (int x = 0; x < 512; ++x)
            filled += page.Attr(x, y).background == 6;
    EXPECT_EQ(filled, 512L + 256L * 1999L);
    EXPECT_EQ(page.Attr(1, 5).background, 1);
    f.session->Undo();
    EXPECT_EQ(page.Attr(0, 1999).background, 0);
    EXPECT_EQ(page.Attr(511, 0).background, 0);
}

TEST(FillTool, AWholeLargePageFillsInOneClick) {
    ToolFixture f(512, 2000);
    f.session->SetCurrentAttr(Colours(7, 4));
    EXPECT_EQ(Click(f, 256, 1000, false), (CellRect{0, 0, 511, 1999}));
    EXPECT_EQ(f.Page().Attr(0, 0).background, 4);
    EXPECT_EQ(f.Page().Attr(511, 1999).background, 4);
    EXPECT_EQ(f.Log().CurrentStep()->CellCount(), 512u * 2000u);
}

// The region by the book: a breadth-first walk over the 4 neighbours,
// with the same value rules as the fill, on a copy of the cells.
struct Expected {
    std::vector<CellAttr> attrs;
    CellRect changed;
};

Expected ReferenceFill(const CAnsiPage& page, int x0, int y0, bool foreground,
                       const CellAttr& attr) {
    auto value = [&](int x, int y) {
        const CellAttr a = page.Attr(x, y);
        if (!foreground) return a.background;
        if (page.Byte(x, y) == ' ') return -1;
        return a.foreground + 8 * a.bold;
    };
    Expected e;
    for (int y = 0; y < page.Height(); ++y)
        for (int x = 0; x < page.Width(); ++x)
            e.attrs.push_back(page.Attr(x, y));
    const int from = value(x0, y0);
    const int to = foreground ? attr.foreground + 8 * attr.bold : attr.background;
    if (from < 0 || from == to) return e;
    std::vector<bool> seen(e.attrs.size());
    std::queue<std::pair<int, int>> queue;
    queue.emplace(x0, y0);
    seen[y0 * page.Width() + x0] = true;
    while (!queue.empty()) {
        const auto [x, y] = queue.front();
        queue.pop();
        CellAttr& a = e.attrs[y * page.Width() + x];
        if (foreground) {
            a.foreground = to % 8;
            a.bold = to / 8;
        } else {
            a.background = to;
        }
        e.changed = e.changed.United(CellRect::Cell(x, y));
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = x + dx, ny = y + dy;
            if (!page.Contains(nx, ny) || seen[ny * page.Width() + nx]) continue;
            if (value(nx, ny) != from) continue;
            seen[ny * page.Width() + nx] = true;
            queue.emplace(nx, ny);
        }
    }
    return e;
}

TEST(FillTool, RandomPagesFillAsABreadthFirstWalkDoesAndUndoWhole) {
    std::mt19937 random(31);
    for (int round = 0; round < 300; ++round) {
        const int width = 1 + random() % 30, height = 1 + random() % 20;
        ToolFixture f(width, height);
        CAnsiPage& page = f.Page();
        // Few values, so regions wind, touch and enclose each other.
        const int values = 2 + random() % 2;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                CellAttr a;
                a.background = static_cast<int>(random() % values);
                a.foreground = static_cast<int>(random() % values);
                a.bold = static_cast<int>(random() % 2);
                page.SetCell(x, y, random() % 4 == 0 ? ' ' : 'a', a);
            }
        std::vector<CellAttr> before;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                before.push_back(page.Attr(x, y));
        const int x0 = random() % width, y0 = random() % height;
        const bool foreground = random() % 2 != 0;
        CellAttr attr =
            Colours(static_cast<int>(random() % values), static_cast<int>(random() % values));
        attr.bold = static_cast<int>(random() % 2);
        const Expected expected = ReferenceFill(page, x0, y0, foreground, attr);
        f.session->SetCurrentAttr(attr);
        const CellRect damage = Click(f, x0, y0, foreground);
        std::vector<CellAttr> after;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                after.push_back(page.Attr(x, y));
        ASSERT_TRUE(after == expected.attrs) << "round " << round;
        ASSERT_EQ(damage, expected.changed) << "round " << round;
        f.session->Undo();
        std::vector<CellAttr> undone;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                undone.push_back(page.Attr(x, y));
        ASSERT_TRUE(undone == before) << "round " << round;
    }
}

} // namespace
