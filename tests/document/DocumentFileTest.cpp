// Saving and opening documents, the property text encoding, opening other
// files as ANSI text, and what happens to bad or cut-short files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "DocHelpers.h"
#include "document/DocumentFile.h"
#include "document/PropertyText.h"

namespace {

const std::string kGolden =
    std::string(CELLSCRIBE_SOURCE_DIR) + "/tests/data/document_two_frames.ans";

// Header lines around a body, for hand-made documents.
std::string Doc(const std::string& headerLines, const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"gbk\" ?>\r\n<AnsiDocument>\r\n<Header>\r\n" +
           headerLines + "</Header>\r\n<Body>\r\n<![CDATA[\r\n" + body +
           "]]>\r\n</Body>\r\n</AnsiDocument>";
}

} // namespace

TEST(PropertyText, EncodesOntoOneLineAndBack) {
    struct Row {
        std::string text, encoded, decoded;
    } rows[] = {
        {"plain", "plain", "plain"},
        {"a<b&c>d", "a&lt;b&amp;c&gt;d", "a<b&c>d"},
        {"one\r\ntwo", "one\x1btwo", "one\r\ntwo"},
        {"&lt;", "&amp;lt;", "&lt;"},
        {"\xd5\xc5<\r\n&", "\xd5\xc5&lt;\x1b&amp;", "\xd5\xc5<\r\n&"},
        // A lone LF or CR is a line break too (it would split the header line).
        {"a\nb\rc",
         "a\x1b"
         "b\x1b"
         "c",
         "a\r\nb\r\nc"},
        {"", "", ""},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(EncodePropertyText(r.text), r.encoded);
        EXPECT_EQ(DecodePropertyText(r.encoded), r.decoded);
        EXPECT_EQ(EncodePropertyText(r.text).find_first_of("\r\n<>"), std::string::npos);
    }
}

TEST(DocumentFile, GoldenFileOpensAndSavesBackByteForByte) {
    const std::string golden = ReadAll(kGolden);
    ASSERT_FALSE(golden.empty());
    CCellscribeDoc doc;
    std::string error;
    ASSERT_TRUE(doc.Open(kGolden, DocumentOptions(), &error)) << error;
    EXPECT_EQ(doc.FrameCount(), 2);
    EXPECT_EQ(doc.PageWidth(), 3);
    EXPECT_EQ(doc.PageHeight(), 2);
    EXPECT_EQ(doc.Page(0).timing, 2);
    EXPECT_EQ(doc.Page(1).timing, 0);
    EXPECT_EQ(doc.author, "A&B");
    EXPECT_EQ(doc.keywords, "");
    EXPECT_EQ(doc.comment, "x<y\r\nz");
    EXPECT_EQ(RowText(doc.Page(0), 0), "Hi ");
    EXPECT_EQ(RowText(doc.Page(0), 1), "\xcb\xce ");
    EXPECT_EQ(RowText(doc.Page(1), 0), "A  ");
    EXPECT_EQ(doc.Page(1).Attr(0, 0), Colours(1, 0));
    EXPECT_EQ(doc.Page(1).Attr(1, 0), CellAttr());
    EXPECT_EQ(doc.Page(0).Attr(0, 0), CellAttr());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(SameBytes(doc.SaveToBytes(AnsiOutputOptions()), golden));
}

TEST(DocumentFile, GeneratedDocumentsRoundTrip) {
    struct Row {
        int frames, width, height;
        unsigned seed;
    } rows[] = {{1, 80, 24, 1}, {5, 80, 24, 2}, {3, 7, 3, 3}, {4, 1, 1, 4}, {2, 512, 3, 5}};
    ScratchDir dir;
    for (bool tidy : {true, false}) {
        for (const Row& r : rows) {
            SCOPED_TRACE("seed " + std::to_string(r.seed) +
                         (tidy ? " tidy blanks" : " any blanks"));
            CCellscribeDoc doc;
            MakeRandomDocument(doc, r.frames, r.width, r.height, r.seed, tidy);
            doc.author = "\xd5\xc5\xc8\xfd <me> & co\r\nline two";
            doc.keywords = "\xb6\xaf\xbb\xad";
            doc.comment = r.seed % 2 ? "" : "c";
            const std::string path = dir.File("doc" + std::to_string(r.seed) + ".ans");
            std::string error;
            ASSERT_TRUE(doc.Save(path, AnsiOutputOptions(), &error)) << error;
            const std::string first = ReadAll(path);
            EXPECT_TRUE(SameBytes(first, doc.SaveToBytes(AnsiOutputOptions())));

            CCellscribeDoc back;
            ASSERT_TRUE(back.Open(path, DocumentOptions(), &error)) << error;
            ASSERT_EQ(back.FrameCount(), r.frames);
            EXPECT_EQ(back.PageWidth(), r.width);
            EXPECT_EQ(back.PageHeight(), r.height);
            EXPECT_EQ(back.author, doc.author);
            EXPECT_EQ(back.keywords, doc.keywords);
            EXPECT_EQ(back.comment, doc.comment);
            for (int i = 0; i < r.frames; ++i) {
                EXPECT_EQ(back.Page(i).timing, doc.Page(i).timing) << "frame " << i;
                EXPECT_TRUE(SameVisibleCells(back.Page(i), doc.Page(i))) << "frame " << i;
            }
            const std::string second = back.SaveToBytes(AnsiOutputOptions());
            if (tidy) {
                EXPECT_TRUE(SameBytes(second, first));
            } else {
                // The writer states the look of a blank it then drops at the
                // row's end; that look is not stored, so only the second save
                // is final.
                CCellscribeDoc again;
                ASSERT_TRUE(again.OpenFromBytes(second, DocumentOptions(), &error)) << error;
                EXPECT_TRUE(SameBytes(again.SaveToBytes(AnsiOutputOptions()), second));
            }
        }
    }
}

TEST(DocumentFile, NonBlankCellsKeepEveryAttributeExactly) {
    // Every combination of the attribute fields on a letter.
    CCellscribeDoc doc;
    doc.NewDocument(SizedOptions(64, 48)); // 2*2*2*2*8*8*3 = 3072 cells
    int n = 0;
    for (int blink = 0; blink < 2; ++blink)
        for (int underline = 0; underline < 2; ++underline)
            for (int reverse = 0; reverse < 2; ++reverse)
                for (int bold = 0; bold < 2; ++bold)
                    for (int bg = 0; bg < 8; ++bg)
                        for (int fg = 0; fg < 8; ++fg)
                            for (int font = 0; font < 5; font += 2) {
                                CellAttr a;
                                a.blink = blink;
                                a.underline = underline;
                                a.reverse = reverse;
                                a.bold = bold;
                                a.background = bg;
                                a.foreground = fg;
                                a.font = font;
                                doc.CurrentPage().SetCell(n % 64, n / 64, 'A' + n % 26, a);
                                ++n;
                            }
    CCellscribeDoc back;
    std::string error;
    ASSERT_TRUE(
        back.OpenFromBytes(doc.SaveToBytes(AnsiOutputOptions()), DocumentOptions(), &error));
    EXPECT_TRUE(SameCells(back.Page(0), doc.Page(0)));
}

TEST(DocumentFile, SavingIgnoresConvertReverseAndKeepsTheDoubleEscForm) {
    CCellscribeDoc doc;
    doc.NewDocument(SizedOptions(2, 1));
    CellAttr rev;
    rev.reverse = 1;
    doc.CurrentPage().SetCell(0, 0, 'R', rev);
    AnsiOutputOptions output;
    output.convertReverse = true;
    output.escType = 0;
    std::string bytes = doc.SaveToBytes(output);
    EXPECT_NE(bytes.find("\x1b\x1b[0;7mR"), std::string::npos);
    CCellscribeDoc back;
    ASSERT_TRUE(back.OpenFromBytes(bytes, DocumentOptions(), nullptr));
    EXPECT_EQ(back.Page(0).Attr(0, 0).reverse, 1);
}

TEST(DocumentFile, HeaderLinesAsWritten) {
    CCellscribeDoc doc;
    doc.NewDocument(SizedOptions(2, 1));
    doc.InsertFrames(2, true, false);
    doc.SetTimings({0}, 1);
    doc.SetTimings({1}, 0);
    doc.SetTimings({2}, 5);
    std::string bytes = doc.SaveToBytes(AnsiOutputOptions());
    EXPECT_NE(bytes.find("\t<PageTiming>1;0;5;</PageTiming>\r\n"), std::string::npos);
    EXPECT_NE(bytes.find("\t<PageCount>3</PageCount>\r\n\t<PageWidth>2</PageWidth>\r\n"
                         "\t<PageHeight>1</PageHeight>\r\n"),
              std::string::npos);
    // Empty properties write no line.
    EXPECT_EQ(bytes.find("<Author>"), std::string::npos);
    EXPECT_EQ(bytes.find("<Comment>"), std::string::npos);
    doc.comment = "x";
    bytes = doc.SaveToBytes(AnsiOutputOptions());
    EXPECT_NE(bytes.find("\t<Comment>x</Comment>\r\n</Header>"), std::string::npos);
    EXPECT_EQ(bytes.find("<Keywords>"), std::string::npos);
    EXPECT_EQ(bytes.substr(bytes.size() - 29), "]]>\r\n</Body>\r\n</AnsiDocument>");
}

TEST(DocumentFile, HeaderReadingRules) {
    const std::string frame = "X\r\n";
    struct Row {
        const char* name;
        std::string header;
        int count, width, height;
        std::vector<int> timings;
    } rows[] = {
        {"defaults when tags are missing", "", 1, 5, 1, {1}},
        {"a short timing list gives 1",
         "\t<PageCount>3</PageCount>\r\n\t<PageHeight>1</PageHeight>\r\n"
         "\t<PageTiming>4;</PageTiming>\r\n",
         3,
         5,
         1,
         {4, 1, 1}},
        {"values like atoi",
         "\t<PageWidth> 7x</PageWidth>\r\n<PageHeight>1</PageHeight>\r\n",
         1,
         7,
         1,
         {1}},
        {"the piece after the last semicolon is dropped",
         "<PageCount>2</PageCount>\r\n<PageHeight>1</PageHeight>\r\n<PageTiming>3;9</"
         "PageTiming>\r\n",
         2,
         5,
         1,
         {3, 1}},
        {"one tag a line: the second tag of a line is not read",
         "<PageCount>2</PageCount><PageHeight>9</PageHeight>\r\n<PageHeight>1</PageHeight>\r\n",
         2,
         5,
         1,
         {1, 1}},
        {"timings are kept in the frame range",
         "<PageCount>2</PageCount>\r\n<PageHeight>1</PageHeight>\r\n<PageTiming>99;-3;</"
         "PageTiming>\r\n",
         2,
         5,
         1,
         {50, 0}},
        {"other tags and lines are ignored",
         "junk\r\n\t<Version>9</Version>\r\n<Foo>1</Foo>\r\n<PageHeight>1<\r\n",
         1,
         5,
         1,
         {1}},
    };
    for (const Row& r : rows) {
        CCellscribeDoc doc;
        DocumentOptions o = SizedOptions(5, 1);
        std::string body;
        for (int i = 0; i < r.count; ++i)
            body += frame;
        std::string error;
        ASSERT_TRUE(doc.OpenFromBytes(Doc(r.header, body), o, &error)) << r.name << ": " << error;
        EXPECT_EQ(doc.FrameCount(), r.count) << r.name;
        EXPECT_EQ(doc.PageWidth(), r.width) << r.name;
        EXPECT_EQ(doc.PageHeight(), r.height) << r.name;
        for (int i = 0; i < r.count; ++i) {
            EXPECT_EQ(doc.Page(i).timing, r.timings[i]) << r.name << " frame " << i;
            EXPECT_EQ(doc.Page(i).Byte(0, 0), 'X') << r.name;
        }
    }
}

TEST(DocumentFile, BadHeadersFailCleanlyAndLeaveTheDocumentAsItWas) {
    struct Row {
        const char* name;
        std::string bytes;
        const char* inMessage;
    } rows[] = {
        {"no end of header",
         "<?xml ?>\r\n<AnsiDocument>\r\n<Header>\r\n\t<PageCount>1</PageCount>\r\n", "</Header>"},
        {"page count 0", Doc("<PageCount>0</PageCount>\r\n", ""), "page count"},
        {"negative width", Doc("<PageWidth>-1</PageWidth>\r\n", ""), "page width"},
        {"width 513", Doc("<PageWidth>513</PageWidth>\r\n", ""), "page width"},
        {"height 65536", Doc("<PageHeight>65536</PageHeight>\r\n", ""), "page height"},
        {"huge count", Doc("<PageCount>99999999999999999999</PageCount>\r\n", ""), "page count"},
        {"too many cells",
         Doc("<PageCount>9</PageCount>\r\n<PageWidth>512</PageWidth>\r\n<PageHeight>65535</"
             "PageHeight>\r\n",
             ""),
         "exceed"},
    };
    for (const Row& r : rows) {
        CCellscribeDoc doc;
        doc.NewDocument(SizedOptions(6, 2));
        doc.CurrentPage().SetByte(0, 0, 'k');
        doc.author = "kept";
        std::string error;
        EXPECT_FALSE(doc.OpenFromBytes(r.bytes, DocumentOptions(), &error)) << r.name;
        EXPECT_NE(error.find(r.inMessage), std::string::npos) << r.name << ": " << error;
        EXPECT_FALSE(doc.OpenWasTruncated()) << r.name;
        EXPECT_EQ(doc.FrameCount(), 1) << r.name;
        EXPECT_EQ(doc.PageWidth(), 6) << r.name;
        EXPECT_EQ(doc.CurrentPage().Byte(0, 0), 'k') << r.name;
        EXPECT_EQ(doc.author, "kept") << r.name;
    }
}

TEST(DocumentFile, OutOfRangeHeaderValuesAreToldAsWritten) {
    const struct {
        const char* name;
        std::string line;
        std::string error;
    } rows[] = {
        {"the smallest 64-bit number", "<PageWidth>-9223372036854775808</PageWidth>",
         "the document's page width -9223372036854775808 is outside 1..512"},
        {"past every integer", "<PageCount>99999999999999999999</PageCount>",
         "the document's page count 99999999999999999999 is outside 1..65535"},
        {"blanks before, text after", "<PageHeight>  +0070000px</PageHeight>",
         "the document's page height +0070000 is outside 1..65535"},
        {"no digits", "<PageWidth>wide</PageWidth>",
         "the document's page width \"wide\" is outside 1..512"},
        {"a control byte", "<PageWidth>\x1b[2J</PageWidth>",
         "the document's page width \"\\x1B[2J\" is outside 1..512"},
        {"very long", "<PageCount>" + std::string(300, '7') + "</PageCount>",
         "the document's page count " + std::string(40, '7') +
             "... (300 bytes) is outside 1..65535"},
    };
    for (const auto& r : rows) {
        CCellscribeDoc doc;
        std::string error;
        EXPECT_FALSE(doc.OpenFromBytes(Doc(r.line + "\r\n", ""), DocumentOptions(), &error))
            << r.name;
        EXPECT_EQ(error, r.error) << r.name;
    }
}

TEST(DocumentFile, FileCutShortInTheFramesFailsAndKeepsTheDocument) {
    CCellscribeDoc source;
    MakeRandomDocument(source, 3, 6, 4, 11);
    const std::string whole = source.SaveToBytes(AnsiOutputOptions());
    // Cut inside frame 1 (frame 0 is the header's end + 4 lines).
    const std::size_t bodyStart = whole.find("<![CDATA[\r\n") + 11;
    auto cutAfterLines = [&](int lines) {
        std::size_t pos = bodyStart;
        for (int line = 0; line < lines; ++line)
            pos = whole.find('\n', pos) + 1;
        return whole.substr(0, pos);
    };
    struct Row {
        const char* name;
        std::string bytes;
        const char* inMessage;
    } rows[] = {
        {"inside frame 2", cutAfterLines(6), "frame 2 of 3"},
        {"right after the header", whole.substr(0, bodyStart), "frame 1 of 3"},
        {"one line short", cutAfterLines(11), "frame 3 of 3"},
    };
    for (const Row& r : rows) {
        CCellscribeDoc doc;
        doc.NewDocument(SizedOptions(5, 2));
        doc.CurrentPage().SetByte(0, 0, 'k');
        std::string error;
        EXPECT_FALSE(doc.OpenFromBytes(r.bytes, DocumentOptions(), &error)) << r.name;
        EXPECT_TRUE(doc.OpenWasTruncated()) << r.name;
        EXPECT_NE(error.find(r.inMessage), std::string::npos) << r.name << ": " << error;
        // Nothing was built for frames the file does not hold.
        EXPECT_EQ(doc.FrameCount(), 1) << r.name;
        EXPECT_EQ(doc.PageWidth(), 5) << r.name;
        EXPECT_EQ(doc.CurrentPage().Byte(0, 0), 'k') << r.name;
    }
    // The whole file still opens.
    CCellscribeDoc doc;
    ASSERT_TRUE(doc.OpenFromBytes(whole, DocumentOptions(), nullptr));
    EXPECT_FALSE(doc.OpenWasTruncated());
    ASSERT_EQ(doc.FrameCount(), 3);
    EXPECT_TRUE(SameVisibleCells(doc.Page(2), source.Page(2)));
}

TEST(DocumentFile, BodyLinesAreCountedAsTheLineCursorReadsThem) {
    const std::string bytes = "head\nab\r\ncd\n\nlast";
    const std::size_t body = 5;
    EXPECT_EQ(CountBodyLines(bytes, body, 100), 4u); // "ab", "cd", "", "last"
    EXPECT_EQ(CountBodyLines(bytes, body, 2), 2u);   // counted no further than asked
    EXPECT_EQ(CountBodyLines(bytes, bytes.size(), 100), 0u);
    EXPECT_EQ(CountBodyLines("x\n", 0, 100), 1u); // no line after the final LF
}

TEST(DocumentFile, ZeroBytesEndALineAsTheLineReaderDid) {
    CCellscribeDoc doc;
    std::string body = std::string("ab\0cd\r\nef\r\n", 11);
    ASSERT_TRUE(
        doc.OpenFromBytes(Doc("<PageWidth>4</PageWidth>\r\n<PageHeight>2</PageHeight>\r\n", body),
                          DocumentOptions(), nullptr));
    EXPECT_EQ(RowText(doc.Page(0), 0), "ab  ");
    EXPECT_EQ(RowText(doc.Page(0), 1), "ef  ");
}

TEST(DocumentFile, SecondLineDecidesTheFormat) {
    struct Row {
        const char* name;
        std::string bytes;
        bool isDocument;
    } rows[] = {
        {"document", Doc("<PageWidth>3</PageWidth>\r\n<PageHeight>1</PageHeight>\r\n", "abc\r\n"),
         true},
        {"LF line ends",
         "<?xml?>\n<AnsiDocument>\n<Header>\n<PageWidth>3</PageWidth>\n<PageHeight>1</PageHeight>\n"
         "</Header>\n<Body>\n<![CDATA[\nabc\n]]>\n",
         true},
        {"trailing blank", "<?xml?>\r\n<AnsiDocument> \r\n<Header>\r\n</Header>\r\n", false},
        {"one line only", "<AnsiDocument>", false},
    };
    for (const Row& r : rows) {
        CCellscribeDoc doc;
        std::string error;
        DocumentOptions o;
        o.autoSizeNotCe3Doc = true;
        ASSERT_TRUE(doc.OpenFromBytes(r.bytes, o, &error)) << r.name << error;
        if (r.isDocument) {
            EXPECT_EQ(doc.PageWidth(), 3) << r.name;
            EXPECT_EQ(RowText(doc.Page(0), 0), "abc") << r.name;
        } else {
            // As ANSI text, the header lines are the picture.
            const int row = doc.PageHeight() > 1 ? 1 : 0;
            EXPECT_EQ(RowText(doc.Page(0), row).substr(0, 14), "<AnsiDocument>") << r.name;
        }
    }
}

TEST(DocumentFile, OtherFilesOpenAsAnsiText) {
    const std::string text =
        std::string(100, 'x') + "\r\n\x1b[1;31mred\x1b[m\r\n" + std::string(40, 'y');
    struct Row {
        const char* name;
        bool autoSize;
        int w, h;
    } rows[] = {{"fitted", true, 100, 3}, {"option size", false, 80, 2}};
    for (const Row& r : rows) {
        CCellscribeDoc doc;
        DocumentOptions o = SizedOptions(80, 2);
        o.autoSizeNotCe3Doc = r.autoSize;
        ASSERT_TRUE(doc.OpenFromBytes(text, o, nullptr)) << r.name;
        EXPECT_EQ(doc.FrameCount(), 1);
        EXPECT_EQ(doc.PageWidth(), r.w) << r.name;
        EXPECT_EQ(doc.PageHeight(), r.h) << r.name;
        EXPECT_EQ(RowText(doc.Page(0), 1).substr(0, 4), "red ") << r.name;
        EXPECT_EQ(doc.Page(0).Attr(0, 1), Colours(1, 0, 1)) << r.name;
        EXPECT_EQ(doc.Page(0).Byte(r.w - 1, 0), 'x') << r.name;
    }
}

TEST(DocumentFile, EmptyAndUtf16Texts) {
    CCellscribeDoc doc;
    DocumentOptions o = SizedOptions(30, 4);
    ASSERT_TRUE(doc.OpenFromBytes("", o, nullptr));
    EXPECT_EQ(doc.PageWidth(), 30); // an empty text keeps a page of at least 1 x 1
    EXPECT_EQ(doc.PageHeight(), 4);
    // UTF-16 LE with a byte-order mark: "宋A".
    ASSERT_TRUE(doc.OpenFromBytes(std::string("\xff\xfe\x8b\x5b\x41\x00", 6), o, nullptr));
    EXPECT_EQ(doc.PageWidth(), 3);
    EXPECT_EQ(RowText(doc.Page(0), 0), "\xcb\xce"
                                       "A");
    // Bytes end at the first zero byte.
    ASSERT_TRUE(doc.OpenFromBytes(std::string("ab\0cd", 5), o, nullptr));
    EXPECT_EQ(RowText(doc.Page(0), 0), "ab");
}

TEST(DocumentFile, WideAnsiTextIsCappedAtTheWidthLimit) {
    CCellscribeDoc doc;
    ASSERT_TRUE(doc.OpenFromBytes(std::string(2000, 'w'), DocumentOptions(), nullptr));
    EXPECT_EQ(doc.PageWidth(), 512);
    EXPECT_EQ(doc.PageHeight(), 1);
}

TEST(DocumentFile, TallAnsiTextIsMeasuredOnlyOverTheRowsThePageKeeps) {
    // A wide line below the last row a page can have is never shown, so it
    // must not widen the page either.
    std::string text;
    for (int y = 0; y < CCellscribeDoc::kMaxPageHeight; ++y)
        text += "ab\r\n";
    text += std::string(300, 'w') + "\r\n";
    CCellscribeDoc doc;
    ASSERT_TRUE(doc.OpenFromBytes(text, DocumentOptions(), nullptr));
    EXPECT_EQ(doc.PageWidth(), 2);
    EXPECT_EQ(doc.PageHeight(), CCellscribeDoc::kMaxPageHeight);
    EXPECT_EQ(RowText(doc.Page(0), CCellscribeDoc::kMaxPageHeight - 1), "ab");
}

TEST(DocumentFile, EvenSizedTextsWithoutZeroBytesOpenAsBytes) {
    // No zero byte means no UTF-16 by either rule, whatever the length.
    const std::string text = "\xd6\xd0\xce\xc4"
                             "ab\r\ncd";
    ASSERT_EQ(text.size() % 2, 0u);
    CCellscribeDoc doc;
    ASSERT_TRUE(doc.OpenFromBytes(text, DocumentOptions(), nullptr));
    EXPECT_EQ(doc.PageWidth(), 6);
    EXPECT_EQ(RowText(doc.Page(0), 0), "\xd6\xd0\xce\xc4"
                                       "ab");
}

TEST(DocumentFile, OpenSetsPathAndAnyNameHoldsADocument) {
    ScratchDir dir;
    CCellscribeDoc doc;
    MakeRandomDocument(doc, 2, 5, 2, 8);
    const std::string path = dir.File("named.txt");
    std::string error;
    ASSERT_TRUE(doc.Save(path, AnsiOutputOptions(), &error)) << error;
    EXPECT_EQ(ReadAll(path).substr(0, 5), "<?xml");
    CCellscribeDoc back;
    ASSERT_TRUE(back.Open(path, DocumentOptions(), &error)) << error;
    EXPECT_EQ(back.Path(), path);
    EXPECT_EQ(back.FrameCount(), 2);
    EXPECT_FALSE(back.Open(dir.File("missing.ans"), DocumentOptions(), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(back.FrameCount(), 2); // a failed open changes nothing
}

TEST(DocumentFile, SaveClearsModifiedAndAFailedSaveKeepsTheOldFile) {
    ScratchDir dir;
    CCellscribeDoc doc;
    MakeRandomDocument(doc, 2, 5, 2, 9);
    const std::string path = dir.File("keep.ans");
    std::string error;
    ASSERT_TRUE(doc.Save(path, AnsiOutputOptions(), &error));
    EXPECT_FALSE(doc.IsModified());
    const std::string before = ReadAll(path);

    doc.InsertFrames(1, true, false);
    ASSERT_TRUE(doc.IsModified());
    // A target that is a folder cannot be replaced.
    const std::string folder = dir.File("folder.ans");
    std::filesystem::create_directory(folder);
    EXPECT_FALSE(doc.Save(folder, AnsiOutputOptions(), &error));
    EXPECT_EQ(error, "it is a folder");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.Path(), path);

    if (::geteuid() != 0) {
        // A folder without write permission: the old file stays whole.
        ::chmod(dir.Path().c_str(), 0555);
        EXPECT_FALSE(doc.Save(path, AnsiOutputOptions(), &error));
        ::chmod(dir.Path().c_str(), 0755);
        EXPECT_EQ(ReadAll(path), before);
        EXPECT_TRUE(doc.IsModified());
        std::size_t leftovers = 0;
        for (auto& e : std::filesystem::directory_iterator(dir.Path())) {
            (void)e;
            ++leftovers;
        }
        EXPECT_EQ(leftovers, 2u); // keep.ans and folder.ans, no temporary file
    }
}
