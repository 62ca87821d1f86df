#include "AnsiFile.h"
#include "BrowseCursor.h"
#include "BuiltinPages.h"
#include "Commands.h"
#include "FileNames.h"
#include "HtmlConverter.h"
#include "../../common/AllowedWorkers.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace {

TEST(FileNames, HtmProposal) {
    const std::pair<const char*, const char*> rows[] = {
        {"/art/pic.ans", "/art/pic.htm"},
        {"/art/pic", "/art/pic.htm"},
        {"/art/pic.v2.ans", "/art/pic.v2.htm"},
        {"/art.v2/pic", "/art.v2/pic.htm"}, // a dot in a folder is no extension
        {"C:\\art\\pic.ans", "C:\\art\\pic.htm"},
    };
    for (const auto& [in, out] : rows)
        EXPECT_EQ(slim::HtmPathFor(in), out) << in;
}

TEST(FileNames, DefaultExtension) {
    EXPECT_EQ(slim::WithDefaultExtension("/a/pic", ".ans"), "/a/pic.ans");
    EXPECT_EQ(slim::WithDefaultExtension("/a/pic.txt", ".ans"), "/a/pic.txt");
    EXPECT_EQ(slim::WithDefaultExtension("/a.b/pic", ".ans"), "/a.b/pic.ans");
}

class Folder : public TempFolderTest {};

TEST_F(Folder, FindsAnsFilesSortedAnyCase) {
    Write("b.ans", "x");
    Write("A.ANS", "x");
    Write("c.txt", "x");
    Write("d.ansi", "x");
    const auto found = slim::FindAnsFiles(dir_);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], dir_ + "/A.ANS");
    EXPECT_EQ(found[1], dir_ + "/b.ans");
}

TEST_F(Folder, LoadCutsAtZeroAndTellsEmptyFromUnreadable) {
    std::string text = "old";
    EXPECT_EQ(slim::LoadAnsiFile(Write("z.ans", std::string("ab\0cd", 5)), text),
              slim::LoadStatus::Loaded);
    EXPECT_EQ(text, "ab");
    EXPECT_EQ(slim::LoadAnsiFile(Write("e.ans", ""), text), slim::LoadStatus::Empty);
    EXPECT_EQ(slim::LoadAnsiFile(dir_ + "/none.ans", text), slim::LoadStatus::Unreadable);
    EXPECT_EQ(slim::LoadAnsiFile(dir_, text), slim::LoadStatus::Unreadable);
    EXPECT_EQ(text, "ab");
}

TEST_F(Folder, ALargeFileLoadsIntoItsBufferExactlyWithOrWithoutWorkers) {
    // Past the size where the batch run faults the room in on a few threads;
    // every byte tells its place, and the first zero byte ends the text.
    std::string content((std::size_t(17) << 20) + 4321, 'x');
    for (std::size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(1 + (i * 131 + (i >> 12)) % 255);
    const std::size_t zeroAt = content.size() - 1000;
    content[zeroAt] = '\0';
    const std::string path = Write("big.ans", content);
    for (int allowed : {1, 4}) {
        CAllowedWorkers workers(allowed);
        slim::ByteBuffer text;
        ASSERT_EQ(slim::LoadAnsiFile(path, text), slim::LoadStatus::Loaded);
        EXPECT_TRUE(text.view() == std::string_view(content).substr(0, zeroAt))
            << "workers " << allowed;
    }
}

TEST_F(Folder, AtomicSaveReplacesWholeFile) {
    const std::string path = Write("s.ans", "a much longer old content");
    ASSERT_TRUE(slim::SaveFileAtomically(path, std::string("\x1b[1m\xd6\xd0", 6)));
    std::ifstream f(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), "\x1b[1m\xd6\xd0");
    EXPECT_FALSE(slim::SaveFileAtomically(dir_ + "/missing/s.ans", "x"));
}

TEST(BrowseCursor, WalksForwardAndBack) {
    struct Step {
        char move; // 'n' next, 'p' previous
        bool moved;
        int index;
        bool next, previous;
    };
    struct Row {
        int count;
        std::vector<Step> steps;
    } rows[] = {
        {1, {{'n', false, 0, true, false}}}, // one file: Next stays on and does nothing
        {2,
         {{'n', true, 1, false, true},
          {'p', true, 0, true, false}, // back on the first of two: Next works again
          {'n', true, 1, false, true}}},
        {3,
         {{'n', true, 1, true, true},
          {'n', true, 2, false, true},
          {'n', false, 2, false, true},
          {'p', true, 1, true, true},
          {'p', true, 0, true, false},
          {'p', false, 0, true, false}}},
    };
    for (const Row& r : rows) {
        slim::BrowseCursor c;
        std::vector<std::string> files;
        for (int i = 0; i < r.count; ++i)
            files.push_back("f" + std::to_string(i));
        c.Reset(files);
        EXPECT_TRUE(c.NextEnabled());
        EXPECT_FALSE(c.PreviousEnabled());
        for (const Step& s : r.steps) {
            EXPECT_EQ(s.move == 'n' ? c.Next() : c.Previous(), s.moved) << r.count;
            EXPECT_EQ(c.Index(), s.index) << r.count;
            EXPECT_EQ(c.NextEnabled(), s.next) << r.count << " at " << s.index;
            EXPECT_EQ(c.PreviousEnabled(), s.previous) << r.count << " at " << s.index;
        }
    }
}

TEST(BrowseCursor, EmptyFindTurnsBothOffAndKeepsOldList) {
    slim::BrowseCursor c;
    c.Reset({"a", "b"});
    c.Next();
    c.Reset({});
    EXPECT_FALSE(c.NextEnabled());
    EXPECT_FALSE(c.PreviousEnabled());
    EXPECT_EQ(c.Count(), 2);
}

TEST(BuiltinPages, AreValidPagesOfTheirKind) {
    for (int id : {slim::kPagePicture, slim::kPageMoon, slim::kPageUsage}) {
        const std::string page = slim::BuiltinPage(id);
        EXPECT_EQ(page.rfind("<html>\r\n<meta http-equiv='Content-Type' content='text/html; "
                             "charset=gb2312'>",
                             0),
                  0u)
            << id;
        EXPECT_EQ(page.substr(page.size() - 14), "</body></html>") << id;
        EXPECT_EQ(page.find('\x1b'), std::string::npos) << id;
    }
    // 142 and 144 are in the converter's format at size 18.
    for (int id : {slim::kPageMoon, slim::kPageUsage})
        EXPECT_EQ(slim::BuiltinPage(id), slim::ConvertToHtml(slim::BuiltinPageSource(id), 18));
    EXPECT_NE(slim::BuiltinPage(slim::kPageUsage).find("<SCRIPT>"), std::string::npos)
        << "the usage page shows blinking";
}

TEST(Commands, StartPageAndTitlesAndReport) {
    const int pages[6] = {132, 132, 132, 142, 142, 144};
    for (unsigned r = 0; r < 12; ++r)
        EXPECT_EQ(slim::StartPageFor(r), pages[r % 6]) << r;
    EXPECT_EQ(slim::TitleForPath("/a/b.ans"), "Slimcode - [/a/b.ans]");
    EXPECT_EQ(slim::TitleForPaste(), "Slimcode - [Noname]");
    EXPECT_EQ(slim::LengthReport(2102, 881), "优化前总长度: 2102\n优化后总长度: 881");
}

} // namespace
