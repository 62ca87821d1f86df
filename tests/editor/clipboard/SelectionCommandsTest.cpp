// Cut, copy, paste, delete, select all, clear screen, plain text, export and
// the flips through the editing session and a fake clipboard.
#include <gtest/gtest.h>

#include "SessionFixture.h"
#include "clipboard/PrivateFormat.h"
#include "page/AnsiReader.h"
#include "page/UndoLog.h"

using namespace cliptest;

namespace {
CellAttr Fg(int foreground) {
    CellAttr a;
    a.foreground = foreground;
    return a;
}
} // namespace

TEST(SelectionCommands, CopyWithoutSelectionTakesTheCaretCharacter) {
    Session s(6, 2);
    s.Put(1, 0, kYi + "z");
    s.session->SetCaretPosition(1, 0);
    ASSERT_TRUE(s.commands->Copy());
    EXPECT_EQ(s.commands->ClipBuffer().Width(), 2);
    const auto block = clipformat::DecodePrivate(*s.clipboard.privateBlock);
    ASSERT_TRUE(block.has_value());
    EXPECT_EQ(std::string(block->bytes.begin(), block->bytes.end()), kYi);
    EXPECT_FALSE(s.session->HasSelection());
    // The text waits in the double-ESC form.
    EXPECT_NE(s.clipboard.plainText->find(kYi), std::string::npos);
}

TEST(SelectionCommands, CopyAndPasteRoundTripAttributes) {
    Session s(8, 3);
    s.Put(0, 0, "ab", Fg(2));
    s.session->SetSelection(CellRect{0, 0, 1, 0});
    ASSERT_TRUE(s.commands->Copy());
    EXPECT_NE(s.clipboard.plainText->find("\x1b\x1b["), std::string::npos);
    s.session->ClearSelection();
    s.session->SetCaretPosition(3, 1);
    s.commands->Paste();
    EXPECT_EQ(s.Row(1), "   ab   ");
    EXPECT_EQ(s.Page().Attr(4, 1), Fg(2));
    EXPECT_EQ(s.session->CaretX(), 5);
    EXPECT_EQ(s.session->CaretY(), 1);
    s.session->Undo();
    EXPECT_EQ(s.Row(1), "        ");
}

TEST(SelectionCommands, PasteAtTheCornerClipsAndStopsTheCaret) {
    Session s(4, 3);
    CClipBlock b;
    b.widthMinus1 = 2;
    b.heightMinus1 = 2;
    b.attrs.assign(9, CellAttr());
    const std::string text = "abcdefghi";
    b.bytes.assign(text.begin(), text.end());
    s.clipboard.privateBlock = clipformat::EncodePrivate(b);
    s.session->SetCaretPosition(2, 1);
    s.commands->Paste();
    EXPECT_EQ(s.Row(0), "    ");
    EXPECT_EQ(s.Row(1), "  ab");
    EXPECT_EQ(s.Row(2), "  de");
    EXPECT_EQ(s.session->CaretX(), 3);
    EXPECT_EQ(s.session->CaretY(), 2);
}

TEST(SelectionCommands, MalformedPrivateBlockFallsBackToText) {
    Session s(6, 2);
    s.clipboard.privateBlock = std::string("\x05\0\0\0\0\0\0\0xx", 10);
    s.clipboard.plainText = "hi";
    s.commands->Paste();
    EXPECT_EQ(s.Row(0), "hi    ");
    EXPECT_EQ(s.session->CaretX(), 2);
}

TEST(SelectionCommands, PlainTextPasteReadsEscapes) {
    Session s(6, 2);
    s.clipboard.plainText = "\x1b[32mgo";
    s.session->SetCaretPosition(1, 1);
    s.commands->Paste();
    EXPECT_EQ(s.Row(1), " go   ");
    EXPECT_EQ(s.Page().Attr(1, 1).foreground, 2);
    EXPECT_EQ(s.session->CaretX(), 3);
    s.session->Undo();
    EXPECT_EQ(s.Row(1), "      ");
}

TEST(SelectionCommands, SpecialPastesUseOnlyPlainText) {
    struct Case {
        const char* name;
        int mode;
        int foreground, background;
    } cases[] = {
        {"ignore foreground", kPasteIgnoreForeground, 7, 4},
        {"ignore background", kPasteIgnoreBackground, 2, 0},
        {"ignore all", kPasteTextOnly, 7, 0},
    };
    for (const Case& c : cases) {
        Session s(6, 1);
        s.clipboard.plainText = "\x1b[32;44mx";
        s.clipboard.privateBlock = clipformat::EncodePrivate(
            CClipBlock::Collect(s.Page(), CellRect{0, 0, 0, 0})); // would paste a space
        s.commands->PasteSpecial(c.mode);
        EXPECT_EQ(s.Row(0), "x     ") << c.name;
        EXPECT_EQ(s.Page().Attr(0, 0).foreground, c.foreground) << c.name;
        EXPECT_EQ(s.Page().Attr(0, 0).background, c.background) << c.name;
    }
    Session none(3, 1);
    none.commands->PasteSpecial(kPasteTextOnly);
    EXPECT_FALSE(none.session->CanUndo()) << "nothing on the clipboard, nothing happens";
}

TEST(SelectionCommands, CutBlanksTheOuterHalfAndUndoes) {
    Session s(6, 1);
    s.Put(0, 0, kYi + "abc");
    s.session->SetSelection(CellRect{1, 0, 2, 0}); // trail of 一 and "a"
    s.commands->Cut();
    const CClipBlock& b = s.commands->ClipBuffer();
    EXPECT_EQ(b.bytes.front(), ' ') << "the cut half is a space in the block";
    EXPECT_EQ(s.Row(0), "   bc ");
    EXPECT_FALSE(s.session->HasSelection());
    s.session->Undo();
    EXPECT_EQ(s.Row(0), kYi + "abc ");
}

TEST(SelectionCommands, CutThatCannotReachTheClipboardKeepsTheCells) {
    Session s(4, 1);
    s.Put(0, 0, "ab");
    s.clipboard.refuse = true;
    s.session->SetSelection(CellRect{0, 0, 1, 0});
    s.commands->Cut();
    EXPECT_EQ(s.Row(0), "ab  ");
}

TEST(SelectionCommands, DeleteWithAndWithoutSelection) {
    Session s(6, 2);
    s.Put(0, 0, "ab" + kYi + "c");
    s.session->SetCaretPosition(2, 0);
    s.commands->Delete();
    EXPECT_EQ(s.Row(0), "ab  c ") << "both cells of the caret's character";
    s.session->SetSelection(CellRect{0, 0, 0, 1});
    s.commands->Delete();
    EXPECT_EQ(s.Row(0), " b  c ");
    EXPECT_FALSE(s.session->HasSelection());
    s.session->Undo();
    s.session->Undo();
    EXPECT_EQ(s.Row(0), "ab" + kYi + "c ");
}

TEST(SelectionCommands, SelectAllAndClearScreen) {
    Session s(5, 3);
    s.Put(0, 1, "zz", Fg(3));
    s.commands->SelectAll();
    EXPECT_EQ(s.session->Selection(), (CellRect{0, 0, 4, 2}));
    s.session->SetCaretPosition(3, 2);
    s.commands->ClearScreen();
    EXPECT_EQ(s.Row(1), "     ");
    EXPECT_EQ(s.Page().Attr(0, 1), CellAttr::Reset(0));
    EXPECT_FALSE(s.session->HasSelection());
    EXPECT_EQ(s.session->CaretX(), 0);
    EXPECT_EQ(s.session->CaretY(), 0);
    // One undo step, which also marks the document modified.
    EXPECT_TRUE(s.session->Document().IsModified());
    s.session->Undo();
    EXPECT_EQ(s.Row(1), "zz   ");
    EXPECT_EQ(s.Page().Attr(0, 1), Fg(3));
    EXPECT_EQ(s.session->CaretX(), 3);
    EXPECT_EQ(s.session->CaretY(), 2);
    EXPECT_FALSE(s.session->CanUndo());
}

TEST(SelectionCommands, PlainTextCopyAndExport) {
    Session s(4, 2);
    s.Put(0, 0, "ab", Fg(1));
    s.Put(0, 1, "cd");
    s.session->SetSelection(CellRect{0, 0, 1, 1});
    ASSERT_TRUE(s.commands->CopyPlainText());
    EXPECT_FALSE(s.clipboard.privateBlock.has_value());
    EXPECT_EQ(*s.clipboard.plainText, "ab\r\ncd");

    s.session->ClearSelection();
    ASSERT_TRUE(s.commands->ExportPage());
    EXPECT_FALSE(s.session->HasSelection()) << "export leaves the selection flag as it was";
    EXPECT_EQ(s.commands->ClipBuffer().Width(), 4);
    EXPECT_EQ(s.commands->ClipBuffer().Height(), 2);
    const std::string& text = *s.clipboard.plainText;
    EXPECT_EQ(text.rfind("\x1b\x1b[", 0), 0u) << "the text waits in the double form";
    EXPECT_NE(text.find("31m"), std::string::npos);
}

TEST(SelectionCommands, FlipsNeedASelectionAndUndoAsOneStep) {
    Session s(6, 2);
    s.Put(0, 0, "/(");
    EXPECT_FALSE(s.commands->CanFlip());
    s.session->SetSelection(CellRect{0, 0, 1, 0});
    EXPECT_EQ(s.commands->Flip(true, "/(\\)"), FlipStatus::Done);
    EXPECT_EQ(s.Row(0), ")\\    ");
    s.session->Undo();
    EXPECT_EQ(s.Row(0), "/(    ");
    EXPECT_EQ(s.commands->Flip(true, "/(\\"), FlipStatus::OddTable);
    EXPECT_EQ(s.Row(0), "/(    ");
}

TEST(SelectionCommands, CanPasteFollowsTheClipboard) {
    Session s(3, 1);
    EXPECT_FALSE(s.commands->CanPaste());
    s.clipboard.plainText = "x";
    EXPECT_TRUE(s.commands->CanPaste());
}
