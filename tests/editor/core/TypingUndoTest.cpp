#include <gtest/gtest.h>

#include "InputHelpers.h"

using namespace inputtest;

namespace {

struct Fixture {
    CAnsiPage page;
    CTextInput input;
    CInputCaretHost host{input};
    Fixture(int w, int h) {
        page.Resize(w, h);
        page.UndoLog().SetCaretHost(&host);
    }
};

TEST(TypingUndo, TwoLettersUndoneAndOneRedone) {
    Fixture f(6, 2);
    TypeBytes(f.input, f.page, "ab");
    f.page.UndoLog().Undo();
    f.page.UndoLog().Undo();
    EXPECT_EQ(RowText(f.page, 0), "      ");
    EXPECT_EQ(f.input.state.caretX, 0);
    EXPECT_EQ(f.input.state.caretY, 0);
    f.page.UndoLog().Redo();
    EXPECT_EQ(RowText(f.page, 0), "a     ");
    EXPECT_EQ(f.input.state.caretX, 1) << "where the caret was before the second undo";
    EXPECT_TRUE(f.page.UndoLog().CanRedo());
    f.input.TypeByte(f.page, 'c');
    EXPECT_FALSE(f.page.UndoLog().CanRedo()) << "a new keystroke discards the redo branch";
}

TEST(TypingUndo, EachSingleByteIsOneStep) {
    Fixture f(6, 1);
    TypeBytes(f.input, f.page, "abc");
    EXPECT_EQ(f.page.UndoLog().StepCount(), 3);
    f.page.UndoLog().Undo();
    EXPECT_EQ(RowText(f.page, 0), "ab    ");
    EXPECT_EQ(f.input.state.caretX, 2);
}

TEST(TypingUndo, ACompositionIsOneStep) {
    Fixture f(8, 1);
    f.input.TypeByte(f.page, 'x');
    f.input.BeginComposition(f.page);
    TypeBytes(f.input, f.page, kZhong + kWen);
    EXPECT_EQ(RowText(f.page, 0), "x" + kZhong + kWen + "   ");
    f.page.UndoLog().Undo();
    EXPECT_EQ(RowText(f.page, 0), "x       ") << "both characters of the composition go";
    EXPECT_EQ(f.input.state.caretX, 1);
    f.page.UndoLog().Undo();
    EXPECT_EQ(RowText(f.page, 0), "        ");
    EXPECT_FALSE(f.page.UndoLog().CanUndo());
}

TEST(TypingUndo, RestoresBlankedHalvesAndShiftedRows) {
    struct Case {
        const char* name;
        std::string row;
        int x;
        bool insert;
        bool composition; // double-byte characters join the step a composition begins
        std::string bytes;
    };
    const Case cases[] = {
        {"overwriting a lead", "a" + kZhong + "bc", 1, false, false, "x"},
        {"overwriting a trail", "a" + kZhong + "bc", 2, false, false, "x"},
        {"a character over a letter and a lead", "a" + kZhong + "bc", 0, false, true, kWen},
        {"insert mode", "abcdef", 1, true, false, "X"},
        {"insert pushing off a trail", "abcd" + kZhong, 0, true, false, "X"},
        {"a lead moved from the last column", "abcdef", 5, false, true, kWen},
        {"inserting a double-byte character", "abcd" + kZhong, 1, true, true, kWen},
    };
    for (const Case& c : cases) {
        Fixture f(6, 2);
        Fill(f.page, {c.row, "uvwxyz"});
        const std::vector<std::string> before = AllRows(f.page);
        f.input.state.caretX = c.x;
        f.input.state.insertMode = c.insert;
        if (c.composition) f.input.BeginComposition(f.page);
        TypeBytes(f.input, f.page, c.bytes);
        ASSERT_NE(AllRows(f.page), before) << c.name;
        while (f.page.UndoLog().CanUndo())
            f.page.UndoLog().Undo();
        EXPECT_EQ(AllRows(f.page), before) << c.name;
        EXPECT_EQ(f.input.state.caretX, c.x) << c.name;
        EXPECT_EQ(f.input.state.caretY, 0) << c.name;
    }
}

TEST(TypingUndo, AttributesComeBackToo) {
    Fixture f(4, 1);
    CellAttr old;
    old.foreground = 3;
    old.background = 6;
    f.page.SetCell(0, 0, 'q', old);
    f.input.state.currentAttr.foreground = 1;
    f.input.TypeByte(f.page, 'z');
    ASSERT_EQ(f.page.Attr(0, 0).foreground, 1);
    f.page.UndoLog().Undo();
    EXPECT_EQ(f.page.Byte(0, 0), 'q');
    EXPECT_EQ(f.page.Attr(0, 0), old);
}

} // namespace
