// What an open tells beyond success: content dropped at the page limits and
// text read as UTF-8; and that a short file never builds what its header
// only declares.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "DocHelpers.h"
#include "document/CellscribeDoc.h"
#include "document/DocumentFile.h"

namespace {

std::string Lines(int count, const std::string& line) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += line + "\r\n";
    return text;
}

DocumentOptions Autosize(bool detectUtf8 = true) {
    DocumentOptions o;
    o.autoSizeNotCe3Doc = true;
    o.detectUtf8 = detectUtf8;
    return o;
}

} // namespace

TEST(OpenReport, CountsWhatDoesNotFitThePage) {
    const std::string wide(600, 'w'); // 88 columns past the widest page
    const int tallest = CCellscribeDoc::kMaxPageHeight;
    struct Row {
        const char* name;
        std::string text;
        DocumentOptions options;
        int droppedRows, droppedColumns;
    } rows[] = {
        {"fits", Lines(3, "abc"), Autosize(), 0, 0},
        {"too wide", Lines(2, wide), Autosize(), 0, 88},
        {"exactly the tallest page", Lines(tallest, "x"), Autosize(), 0, 0},
        {"the tallest page without a final line end", Lines(tallest - 1, "x") + "x", Autosize(), 0,
         0},
        {"one line past the tallest page", Lines(tallest + 1, "x"), Autosize(), 1, 0},
        {"an empty line past the tallest page", Lines(tallest, "x") + "\n", Autosize(), 1, 0},
        {"too long", Lines(tallest + 5, "x"), Autosize(), 5, 0},
        {"too long, the last line without its end", Lines(tallest + 5, "x") + "x", Autosize(), 6,
         0},
        {"both", wide + "\r\n" + Lines(tallest + 1, "y"), Autosize(), 2, 88},
        // Without autosize the option size is the page; beyond it is dropped.
        {"option size", Lines(30, std::string(90, 'z')), DocumentOptions{80, 24, false, 0}, 6, 10},
        {"option size, the tallest page", Lines(tallest, "z"), DocumentOptions{80, 24, false, 0},
         tallest - 24, 0},
        {"option size, past the tallest page", Lines(tallest + 9, "z"),
         DocumentOptions{80, 24, false, 0}, tallest + 9 - 24, 0},
        {"no final line end", "a\r\nbcd", DocumentOptions{2, 1, false, 0}, 1, 1},
        {"escape codes take no cells", "\x1b[31m" + std::string(80, 'r') + "\x1b[m",
         DocumentOptions{80, 24, false, 0}, 0, 0},
    };
    for (const Row& r : rows) {
        CCellscribeDoc doc;
        ASSERT_TRUE(doc.OpenFromBytes(r.text, r.options, nullptr)) << r.name;
        EXPECT_EQ(doc.LastOpenReport().droppedRows, r.droppedRows) << r.name;
        EXPECT_EQ(doc.LastOpenReport().droppedColumns, r.droppedColumns) << r.name;
        EXPECT_FALSE(doc.LastOpenReport().readAsUtf8) << r.name;
    }
}

TEST(OpenReport, ConvertedTextsStopAtTheTallestPageToo) {
    // The rows are those of the converted text: a UTF-16 unit or a UTF-8
    // character is one byte or two of GBK.
    const int tallest = CCellscribeDoc::kMaxPageHeight;
    auto utf16 = [](const std::string& ascii) {
        std::string bytes = "\xff\xfe";
        for (char c : ascii) {
            bytes += c;
            bytes += '\0';
        }
        return bytes;
    };
    const std::string utf8Line = "\xe4\xbd\xa0";
    struct Row {
        const char* name;
        std::string bytes;
        int height, droppedRows;
        bool readAsUtf8;
    } rows[] = {
        {"UTF-16, the tallest page", utf16(Lines(tallest, "u")), tallest, 0, false},
        {"UTF-16, past it", utf16(Lines(tallest + 3, "u")), tallest, 3, false},
        {"UTF-8, the tallest page", Lines(tallest, utf8Line), tallest, 0, true},
        {"UTF-8, past it", Lines(tallest + 3, utf8Line), tallest, 3, true},
        {"UTF-8 ending at a zero byte right after the tallest page",
         Lines(tallest, utf8Line) + std::string(1, '\0') + Lines(3, utf8Line), tallest, 0, true},
    };
    for (const Row& r : rows) {
        CCellscribeDoc doc;
        ASSERT_TRUE(doc.OpenFromBytes(r.bytes, Autosize(), nullptr)) << r.name;
        EXPECT_EQ(doc.PageHeight(), r.height) << r.name;
        EXPECT_EQ(doc.LastOpenReport().droppedRows, r.droppedRows) << r.name;
        EXPECT_EQ(doc.LastOpenReport().readAsUtf8, r.readAsUtf8) << r.name;
        EXPECT_EQ(RowText(doc.Page(0), tallest - 1).substr(0, 1), r.readAsUtf8 ? "\xc4" : "u")
            << r.name;
    }
}

TEST(OpenReport, Utf8TextIsConvertedAndItsLossesCounted) {
    const std::string utf8 = "\xe4\xbd\xa0\xe5\xa5\xbd\xf0\x9f\x98\x80\r\n"; // 你好 and an emoji
    CCellscribeDoc doc;
    ASSERT_TRUE(doc.OpenFromBytes(utf8, Autosize(), nullptr));
    EXPECT_TRUE(doc.LastOpenReport().readAsUtf8);
    EXPECT_EQ(doc.LastOpenReport().replacedCharacters, 1u);
    EXPECT_EQ(RowText(doc.Page(0), 0), "\xc4\xe3\xba\xc3?");

    // Turned off, the bytes are taken as GBK, as before.
    ASSERT_TRUE(doc.OpenFromBytes(utf8, Autosize(false), nullptr));
    EXPECT_FALSE(doc.LastOpenReport().readAsUtf8);
    EXPECT_EQ(doc.PageWidth(), 10);

    // A document's body is never converted: it is GBK by its own header.
    CCellscribeDoc source;
    source.NewDocument(DocumentOptions{4, 1, false, 0});
    ASSERT_TRUE(source.OpenFromBytes(utf8, Autosize(false), nullptr));
    ASSERT_TRUE(doc.OpenFromBytes(source.SaveToBytes(AnsiOutputOptions()), Autosize(), nullptr));
    EXPECT_FALSE(doc.LastOpenReport().readAsUtf8);
    EXPECT_EQ(RowText(doc.Page(0), 0).substr(0, 6), "\xe4\xbd\xa0\xe5\xa5\xbd");
}

// A text ends at its first zero byte; what lay from it on is counted, in
// the byte forms. UTF-16 has zero bytes of its own and is not cut there.
TEST(OpenReport, BytesFromAZeroByteOnAreCounted) {
    struct Row {
        const char* name;
        std::string text;
        std::size_t dropped;
        const char* firstRow;
    } rows[] = {
        {"no zero byte", "abc", 0, "abc"},
        {"zero byte at the end", std::string("abc\0", 4), 1, "abc"},
        {"text after the zero byte", std::string("ab\0cd\r\nef", 9), 7, "ab"},
        {"zero byte first", std::string("\0abc", 4), 4, " "},
        {"UTF-8 text", std::string("\xe4\xbd\xa0\0x", 5), 2, "\xc4\xe3"},
        {"UTF-16 keeps its zero bytes", std::string("\xff\xfe" "a\0b\0", 6), 0, "ab"},
    };
    for (const Row& r : rows) {
        CCellscribeDoc doc;
        ASSERT_TRUE(doc.OpenFromBytes(r.text, Autosize(), nullptr)) << r.name;
        EXPECT_EQ(doc.LastOpenReport().bytesAfterZero, r.dropped) << r.name;
        EXPECT_EQ(RowText(doc.Page(0), 0).substr(0, std::string(r.firstRow).size()), r.firstRow)
            << r.name;
    }
}

// A document's lines are cut at their first zero byte; the bytes cut are
// counted over every line, the CR before a line end not among them.
TEST(OpenReport, ZeroBytesInADocumentsLinesAreCounted) {
    CCellscribeDoc source;
    source.NewDocument(DocumentOptions{4, 2, false, 0});
    const std::string saved = source.SaveToBytes(AnsiOutputOptions());
    CCellscribeDoc doc;
    ASSERT_TRUE(doc.OpenFromBytes(saved, Autosize(), nullptr));
    EXPECT_EQ(doc.LastOpenReport().bytesAfterZero, 0u);
    // The last line of the body gets "\0xy" before its line end.
    std::string withZero = saved;
    const std::size_t lastEnd = withZero.rfind("\r\n");
    ASSERT_NE(lastEnd, std::string::npos);
    withZero.insert(lastEnd, std::string("\0xy", 3));
    ASSERT_TRUE(doc.OpenFromBytes(withZero, Autosize(), nullptr));
    EXPECT_EQ(doc.LastOpenReport().bytesAfterZero, 3u);
    EXPECT_EQ(BytesCutAtZeros(std::string("a\0b\r\nc\0\0\nd", 10)), 4u);
    EXPECT_EQ(BytesCutAtZeros("plain\r\ntext"), 0u);
}

TEST(OpenReport, AFreshOpenForgetsTheLastReport) {
    CCellscribeDoc doc;
    ASSERT_TRUE(doc.OpenFromBytes(std::string(600, 'w'), Autosize(), nullptr));
    EXPECT_EQ(doc.LastOpenReport().droppedColumns, 88);
    ASSERT_TRUE(doc.OpenFromBytes("ok", Autosize(), nullptr));
    EXPECT_EQ(doc.LastOpenReport().droppedColumns, 0);
}

TEST(OpenReport, ShortBodyUnderAHugeHeaderFailsSmall) {
    // 4096 pages of 512 x 64 cells would take some 400 MB; the file holds
    // three lines. The open runs in a child whose address space is limited,
    // so building those pages would fail there with bad_alloc.
    const std::string header = "<?xml version=\"1.0\" encoding=\"gbk\" ?>\r\n<AnsiDocument>\r\n"
                               "<Header>\r\n\t<PageCount>4096</PageCount>\r\n\t<PageWidth>512</"
                               "PageWidth>\r\n\t<PageHeight>64</PageHeight>\r\n</Header>\r\n"
                               "<Body>\r\n<![CDATA[\r\n";
    const std::string tall = "<?xml version=\"1.0\" encoding=\"gbk\" ?>\r\n<AnsiDocument>\r\n"
                             "<Header>\r\n\t<PageWidth>512</PageWidth>\r\n\t<PageHeight>65535</"
                             "PageHeight>\r\n</Header>\r\n<Body>\r\n<![CDATA[\r\n";
    for (const std::string& head : {header, tall}) {
        const std::string bytes = head + "a\r\nb\r\nc\r\n";
        const pid_t pid = ::fork();
        if (pid == 0) {
            struct rlimit limit;
            ::getrlimit(RLIMIT_AS, &limit);
            // What the process maps already, plus 64 MiB.
            std::size_t mapped = 0;
            if (FILE* f = std::fopen("/proc/self/statm", "r")) {
                if (std::fscanf(f, "%zu", &mapped) != 1) mapped = 0;
                std::fclose(f);
            }
            limit.rlim_cur = mapped * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) +
                             (std::size_t(64) << 20);
            ::setrlimit(RLIMIT_AS, &limit);
            try {
                CCellscribeDoc doc;
                std::string error;
                const bool ok = doc.OpenFromBytes(bytes, DocumentOptions(), &error);
                _exit(!ok && doc.OpenWasTruncated() && doc.FrameCount() == 1 ? 0 : 1);
            } catch (const std::bad_alloc&) {
                _exit(3);
            }
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 0) << "3 means it ran out of memory";
    }
}

TEST(OpenReport, OutOfMemoryWhileOpeningKeepsTheOpenDocument) {
    // A whole document of 4096 pages of 512 x 64 cells (some 400 MB in
    // memory from a file of 270 KB); in a child whose address space leaves
    // no room for it, the pages cannot be made.
    std::string bytes = "<?xml version=\"1.0\" encoding=\"gbk\" ?>\r\n<AnsiDocument>\r\n"
                        "<Header>\r\n\t<PageCount>4096</PageCount>\r\n\t<PageWidth>512</"
                        "PageWidth>\r\n\t<PageHeight>64</PageHeight>\r\n\t<Author>new</"
                        "Author>\r\n</Header>\r\n<Body>\r\n<![CDATA[\r\n";
    bytes += std::string(4096 * 64, '\n');
    const pid_t pid = ::fork();
    if (pid == 0) {
        CCellscribeDoc doc;
        doc.NewDocument(DocumentOptions{7, 3, false, 0});
        doc.CurrentPage().SetByte(0, 0, 'k');
        doc.author = "old";
        struct rlimit limit;
        ::getrlimit(RLIMIT_AS, &limit);
        std::size_t mapped = 0;
        if (FILE* f = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(f, "%zu", &mapped) != 1) mapped = 0;
            std::fclose(f);
        }
        limit.rlim_cur =
            mapped * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) + (std::size_t(64) << 20);
        ::setrlimit(RLIMIT_AS, &limit);
        bool threw = false;
        try {
            doc.OpenFromBytes(bytes, DocumentOptions(), nullptr);
        } catch (const std::bad_alloc&) {
            threw = true;
        }
        if (!threw) _exit(1);
        const bool kept = doc.FrameCount() == 1 && doc.PageWidth() == 7 && doc.PageHeight() == 3 &&
                          doc.CurrentPage().Byte(0, 0) == 'k' && doc.author == "old";
        _exit(kept ? 0 : 2);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "1: the pages were made after all; 2: the document changed";
}
