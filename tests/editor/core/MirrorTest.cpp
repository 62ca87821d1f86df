// Mirror drawing: where a mark's images fall, which characters turn into
// their partners, and the pen and eraser drawing mirrored through the session.
#include <gtest/gtest.h>

#include "ToolTestFixture.h"
#include "codepage/CodePage.h"
#include "command/CommandIds.h"
#include "settings/AppOptions.h"
#include "edit/Mirror.h"

using namespace inputtest;
using namespace tooltest;

namespace {

struct Spot {
    int x, y;
    bool h, v;
};

TEST(Mirror, ImagesFallAcrossTheCentreLinesOnce) {
    struct Case {
        const char* name;
        int x, y, span, width, height;
        unsigned axes;
        std::vector<Spot> images;
    };
    const Case cases[] = {
        {"none", 1, 1, 1, 10, 4, mirror::None, {{1, 1, false, false}}},
        {"left-right", 1, 1, 1, 10, 4, mirror::Horizontal, {{1, 1, false, false}, {8, 1, true, false}}},
        {"top-bottom", 1, 0, 1, 10, 4, mirror::Vertical, {{1, 0, false, false}, {1, 3, false, true}}},
        {"both", 0, 0, 1, 10, 4, mirror::Both,
         {{0, 0, false, false}, {9, 0, true, false}, {0, 3, false, true}, {9, 3, true, true}}},
        // A two-cell character keeps its lead on the left.
        {"wide", 0, 0, 2, 10, 1, mirror::Horizontal, {{0, 0, false, false}, {8, 0, true, false}}},
        // On the centre column of an odd width (or the centre row) a mark is its own image.
        {"centre", 2, 1, 1, 5, 3, mirror::Both, {{2, 1, false, false}}},
        {"centre column", 2, 0, 1, 5, 3, mirror::Both, {{2, 0, false, false}, {2, 2, false, true}}},
    };
    for (const Case& c : cases) {
        const auto images = mirror::Images(c.x, c.y, c.span, c.width, c.height, c.axes);
        ASSERT_EQ(images.size(), c.images.size()) << c.name;
        for (std::size_t i = 0; i < images.size(); ++i) {
            EXPECT_EQ(images[i].x, c.images[i].x) << c.name << " " << i;
            EXPECT_EQ(images[i].y, c.images[i].y) << c.name << " " << i;
            EXPECT_EQ(images[i].flippedH, c.images[i].h) << c.name << " " << i;
            EXPECT_EQ(images[i].flippedV, c.images[i].v) << c.name << " " << i;
        }
    }
}

TEST(Mirror, CharactersWithAMirrorImageTurnIntoItOnEachFlippedAxis) {
    const FlipTableSettings defaults = FlipTableSettings::Defaults();
    mirror::CMirrorTables tables;
    ASSERT_TRUE(tables.Set(defaults.HorzTransChars, defaults.VertTransChars));
    struct Case {
        std::string in;
        int codePage;
        bool h, v;
        std::string out;
    };
    const Case cases[] = {
        {"/", codepage::kGbk, true, false, "\\"},
        {"/", codepage::kGbk, false, true, "\\"},
        {"/", codepage::kGbk, true, true, "/"},
        {"(", codepage::kGbk, true, false, ")"},
        {"(", codepage::kGbk, false, true, "("},
        {"a", codepage::kGbk, true, true, "a"},
        {"\xA8\x8D", codepage::kGbk, true, false, "\xA8\x8E"},  // ◢ ◣
        {"\xA8\x8D", codepage::kGbk, false, true, "\xA8\x90"},  // ◢ ◥
        {"\xD6\xD0", codepage::kGbk, true, true, "\xD6\xD0"},   // 中 has none
        {"/", codepage::kCp437, true, false, "\\"},
        // A CP437 byte above 127 is not a GBK character: left alone.
        {"\xA8", codepage::kCp437, true, false, "\xA8"},
        // CP437's own images: the half blocks and one-byte box drawing.
        {"\xDD", codepage::kCp437, true, false, "\xDE"},
        {"\xDF", codepage::kCp437, false, true, "\xDC"},
        {"\xDA", codepage::kCp437, true, true, "\xD9"},
        // Big5 through Unicode: "◢" turns into "◣".
        {"\xA2\xA8", codepage::kBig5, true, false, "\xA2\xA9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tables.Mirrored(c.in, c.codePage, c.h, c.v), c.out)
            << c.in << " " << c.codePage << " " << c.h << c.v;
    // An odd table mirrors nothing and says so.
    EXPECT_FALSE(tables.Set("/\\(", defaults.VertTransChars));
    EXPECT_EQ(tables.Mirrored("(", codepage::kGbk, true, false), "(");
}

TEST(MirrorDrawing, ThePenDrawsEachImageWithItsMirrorCharacter) {
    ToolFixture f(10, 4);
    f.session->SetPenChar("/");
    f.session->SetMirrorAxes(mirror::Both);
    f.Stroke(cmd::ToolPen, {{1, 0}, {2, 0}});
    EXPECT_EQ(f.Page().Byte(1, 0), '/');
    EXPECT_EQ(f.Page().Byte(8, 0), '\\');
    EXPECT_EQ(f.Page().Byte(7, 0), '\\');
    EXPECT_EQ(f.Page().Byte(1, 3), '\\');
    EXPECT_EQ(f.Page().Byte(8, 3), '/');
    EXPECT_EQ(f.Log().StepCount(), 1);
    f.session->Undo();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(f.Page().Byte(x, y), ' ') << x << "," << y;
}

TEST(MirrorDrawing, AWideCharacterAndTheEraserMirrorToo) {
    ToolFixture f(10, 2);
    f.session->SetPenChar("\xA8\x8D"); // ◢
    f.session->SetMirrorAxes(mirror::Horizontal);
    f.Stroke(cmd::ToolPen, {{0, 1}});
    EXPECT_EQ(f.Page().Byte(0, 1), 0xA8);
    EXPECT_EQ(f.Page().Byte(1, 1), 0x8D);
    EXPECT_EQ(f.Page().Byte(8, 1), 0xA8);
    EXPECT_EQ(f.Page().Byte(9, 1), 0x8E); // ◣
    Fill(f.Page(), {"abcdefghij"});
    f.Stroke(cmd::ToolEraser, {{2, 0}});
    EXPECT_EQ(f.Page().Byte(2, 0), ' ');
    EXPECT_EQ(f.Page().Byte(7, 0), ' ');
    EXPECT_EQ(f.Page().Byte(3, 0), 'd');
    // The format brush does not mirror.
    f.session->SetCurrentAttr(Colours(1, 2));
    f.Stroke(cmd::ToolFormatBrush, {{0, 0}});
    EXPECT_EQ(f.Page().Attr(0, 0).background, 2);
    EXPECT_EQ(f.Page().Attr(9, 0).background, 0);
    // Turning it off draws one mark again.
    f.session->SetMirrorAxes(mirror::None);
    f.session->SetPenChar("#");
    f.Stroke(cmd::ToolPen, {{4, 0}});
    EXPECT_EQ(f.Page().Byte(5, 0), 'f');
}

} // namespace
