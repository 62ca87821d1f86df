// Documents and page text handed on in pieces are the bytes built whole,
// and a save through pieces still fails whole.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DocHelpers.h"
#include "document/CellscribeDoc.h"
#include "document/PageText.h"

namespace {

std::string Joined(const std::function<void(const PieceSink&)>& produce) {
    std::string joined;
    produce([&](std::string_view piece) {
        joined.append(piece);
        return true;
    });
    return joined;
}

} // namespace

TEST(StreamedSave, DocumentPiecesAreTheWholeFile) {
    CCellscribeDoc doc;
    MakeRandomDocument(doc, 3, 31, 9, 5);
    doc.author = "someone";
    doc.comment = "two\r\nlines";
    AnsiOutputOptions reversed;
    reversed.convertReverse = true; // a document keeps reverse all the same
    for (const AnsiOutputOptions& output : {AnsiOutputOptions(), reversed}) {
        const std::string whole = doc.SaveToBytes(output);
        EXPECT_TRUE(
            SameBytes(Joined([&](const PieceSink& s) { doc.SaveToSink(output, s); }), whole));
        for (std::size_t piece : {1, 4, 9, 1000}) {
            const std::string got =
                Joined([&](const PieceSink& s) { doc.SaveToSink(output, s, piece); });
            EXPECT_TRUE(SameBytes(got, whole)) << "piece " << piece;
        }
    }
}

TEST(StreamedSave, PageTextPiecesAreThePageText) {
    CCellscribeDoc doc;
    MakeRandomDocument(doc, 2, 27, 8, 9);
    for (int form : {0, 1}) {
        for (int frame : {0, 1}) {
            const std::string whole = PageAnsiText(doc, frame, AnsiOutputOptions(), form);
            for (std::size_t piece : {1, 2, 5, 333, 1 << 20}) {
                const std::string got = Joined([&](const PieceSink& s) {
                    WritePageAnsiText(doc, frame, AnsiOutputOptions(), form, s, piece);
                });
                EXPECT_TRUE(SameBytes(got, whole)) << "form " << form << " piece " << piece;
            }
        }
    }
}

TEST(StreamedSave, ARefusingSinkIsReported) {
    CCellscribeDoc doc;
    MakeRandomDocument(doc, 2, 20, 6, 1);
    int calls = 0;
    const PieceSink refuse = [&](std::string_view) {
        ++calls;
        return false;
    };
    EXPECT_FALSE(doc.SaveToSink(AnsiOutputOptions(), refuse));
    EXPECT_EQ(calls, 1);
    calls = 0;
    EXPECT_FALSE(WritePageAnsiText(doc, 0, AnsiOutputOptions(), 0, refuse, 16));
    EXPECT_EQ(calls, 1);
    const PieceSink accept = [](std::string_view) { return true; };
    EXPECT_TRUE(doc.SaveToSink(AnsiOutputOptions(), accept));
    EXPECT_TRUE(WritePageAnsiText(doc, 0, AnsiOutputOptions(), 0, accept, 16));
}

TEST(StreamedSave, AFailedSaveLeavesTheOldFileAndSaysWhy) {
    CCellscribeDoc doc;
    MakeRandomDocument(doc, 2, 20, 6, 2);
    std::string error;
    EXPECT_FALSE(doc.Save("/dev/full", FileKind::Document, AnsiOutputOptions(), &error));
    EXPECT_EQ(error, "no space left on device");
    ScratchDir dir;
    const std::string path = dir.File("kept.ced");
    ASSERT_TRUE(doc.Save(path, FileKind::AnsiText, AnsiOutputOptions(), &error)) << error;
    EXPECT_EQ(ReadAll(path), PageAnsiText(doc, doc.CurrentFrame(), AnsiOutputOptions(), 0));
    ASSERT_TRUE(doc.Save(path, FileKind::Document, AnsiOutputOptions(), &error)) << error;
    EXPECT_TRUE(SameBytes(ReadAll(path), doc.SaveToBytes(AnsiOutputOptions())));
}
