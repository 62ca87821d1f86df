// The scene's file formats: SAUCE records, BIN and XBIN pictures.
#include <gtest/gtest.h>

#include <random>

#include "document/BinaryText.h"
#include "document/Sauce.h"

namespace {

sauce::Record SampleRecord() {
    sauce::Record r;
    r.title = "Harbour at night";
    r.author = "someone";
    r.group = "a group";
    r.date = "20240115";
    r.tInfo[0] = 80;
    r.tInfo[1] = 25;
    sauce::SetIceColours(r, true);
    sauce::SetLetterSpacing(r, 9);
    r.fontName = "IBM VGA";
    return r;
}

binary_text::Picture RandomPicture(std::mt19937& rng, int width, int height, int alphabet) {
    binary_text::Picture p;
    p.width = width;
    p.height = height;
    std::uniform_int_distribution<int> pick(0, alphabet - 1);
    for (int i = 0; i < width * height; ++i) {
        p.chars.push_back(std::uint8_t(0xB0 + pick(rng)));
        p.attrs.push_back(std::uint8_t(pick(rng) * 17));
    }
    return p;
}

void ExpectSamePicture(const binary_text::Picture& a, const binary_text::Picture& b) {
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.chars, b.chars);
    EXPECT_EQ(a.attrs, b.attrs);
    EXPECT_EQ(a.iceColours, b.iceColours);
    EXPECT_EQ(a.palette, b.palette);
    EXPECT_EQ(a.font, b.font);
}

} // namespace

TEST(Sauce, ARecordIsReadAndWrittenBackByteForByte) {
    for (const int comments : {0, 1, 3}) {
        sauce::Record r = SampleRecord();
        for (int i = 0; i < comments; ++i)
            r.comments.push_back("comment line " + std::to_string(i));
        const std::string content = "\x1b[1;33mHello\x1b[0m\r\n";
        const std::string file = content + sauce::Encode(r, std::uint32_t(content.size()));
        ASSERT_EQ(file.size(), content.size() + 1 + (comments ? 5 + 64 * comments : 0) + 128);
        const sauce::Split split = sauce::SplitFile(file);
        ASSERT_TRUE(split.record) << comments;
        EXPECT_EQ(split.contentLength, content.size());
        r.fileSize = std::uint32_t(content.size());
        EXPECT_EQ(*split.record, r) << comments;
        EXPECT_EQ(file.substr(0, split.contentLength) + split.tail, file);
        EXPECT_EQ(sauce::Encode(*split.record, std::uint32_t(split.contentLength)), split.tail);
        EXPECT_TRUE(sauce::IceColours(*split.record));
        EXPECT_EQ(sauce::LetterSpacing(*split.record), 9);
    }
}

TEST(Sauce, FilesWithoutARecordOrWithOneThatLies) {
    // A bare end-of-file byte is content: only a record makes a tail.
    const sauce::Split bare = sauce::SplitFile("abc\x1A");
    EXPECT_FALSE(bare.record);
    EXPECT_EQ(bare.contentLength, 4u);
    EXPECT_EQ(bare.tail, "");
    EXPECT_FALSE(sauce::SplitFile(std::string(200, 'x')).record);
    EXPECT_FALSE(sauce::SplitFile("SAUCE00").record) << "shorter than a record";

    // A size that lies is kept as read and never trusted.
    std::string record = sauce::Encode(SampleRecord(), 5);
    record[1 + 90] = char(0x0F);
    record[1 + 91] = char(0x27);
    const std::string lying = "hello" + record;
    const sauce::Split sized = sauce::SplitFile(lying);
    ASSERT_TRUE(sized.record);
    EXPECT_EQ(sized.record->fileSize, 9999u);
    EXPECT_EQ(sized.contentLength, 5u);
    EXPECT_EQ(sized.tail, record);

    // A comment count without its block: no comments, and the bytes before
    // the record stay content.
    std::string counted = sauce::Encode(SampleRecord(), 5);
    counted[1 + 104] = 3;
    const sauce::Split noBlock = sauce::SplitFile("hello" + counted);
    ASSERT_TRUE(noBlock.record);
    EXPECT_TRUE(noBlock.record->comments.empty());
    EXPECT_EQ(noBlock.contentLength, 5u);
    counted[1 + 104] = char(255);
    const sauce::Split tooMany = sauce::SplitFile("hi" + counted);
    ASSERT_TRUE(tooMany.record);
    EXPECT_EQ(tooMany.contentLength, 2u) << "a count that points before the file";

    // Without the end-of-file byte, the content ends at the record.
    const std::string noEof = "abc" + sauce::Encode(SampleRecord(), 3).substr(1);
    EXPECT_EQ(sauce::SplitFile(noEof).contentLength, 3u);
}

TEST(Sauce, FieldsArePaddedAndCut) {
    sauce::Record r;
    r.title = std::string(50, 'T');
    r.fontName = "IBM VGA";
    const std::string tail = sauce::Encode(r, 0);
    const std::string rec = tail.substr(1);
    ASSERT_EQ(rec.size(), 128u);
    EXPECT_EQ(rec.substr(0, 7), "SAUCE00");
    EXPECT_EQ(rec.substr(7, 35), std::string(35, 'T'));
    EXPECT_EQ(rec.substr(42, 20), std::string(20, ' '));
    EXPECT_EQ(rec.substr(106, 22), std::string("IBM VGA") + std::string(15, '\0'));
}

TEST(Sauce, FontNamesChooseACodePage) {
    struct Row {
        const char* font;
        int codePage;
    } rows[] = {{"IBM VGA", 437}, {"IBM VGA50", 437}, {"Amiga Topaz 1", 437},
                {"ibm vga 936", 936}, {"GBK 16", 936},   {"Big5 16", 950},
                {"", 0},          {"Unknown", 0}};
    for (const Row& r : rows)
        EXPECT_EQ(sauce::CodePageOfFont(r.font), r.codePage) << r.font;
}

TEST(BinaryText, XBinRoundTripsWithPaletteFontAndCompression) {
    std::mt19937 rng(7);
    for (const bool compress : {true, false}) {
        for (const int alphabet : {1, 2, 5, 200}) {
            binary_text::Picture p = RandomPicture(rng, 1 + int(rng() % 150), 1 + int(rng() % 30), alphabet);
            p.iceColours = alphabet % 2 == 0;
            if (alphabet > 1) {
                std::array<std::uint8_t, 48> palette;
                for (std::size_t i = 0; i < 48; ++i)
                    palette[i] = std::uint8_t(rng() % 64);
                p.palette = palette;
                p.fontHeight = 8 + alphabet % 9;
                p.font.resize(std::size_t(p.fontHeight) * 256);
                for (auto& b : p.font)
                    b = std::uint8_t(rng());
            }
            const std::string file = binary_text::WriteXBin(p, compress);
            binary_text::Picture back;
            std::string error;
            ASSERT_TRUE(binary_text::ReadXBin(file, {}, &back, &error)) << error;
            ExpectSamePicture(back, p);
            if (compress && alphabet == 1)
                EXPECT_LT(file.size(), 11 + p.chars.size() / 10) << "a uniform picture packs";
        }
    }
}

TEST(BinaryText, XBinCompressedRunsOfEachKind) {
    // 3 x 2 cells: both bytes repeated, a char run, an attr run, plain pairs.
    std::string file = "XBIN\x1A";
    file += std::string("\x03\x00\x02\x00", 4);
    file += char(16);
    file += char(0x04); // compressed
    file += std::string("\xC1\xDB\x1F", 3);     // 2 x (DB, 1F)
    file += std::string("\x41\xB0\x01\x02", 4); // B0 with attrs 01 02
    file += std::string("\x80\x4E\x41", 3);     // attr 4E with chars 41
    file += std::string("\x00\x42\x07", 3);     // one plain pair
    binary_text::Picture p;
    std::string error;
    ASSERT_TRUE(binary_text::ReadXBin(file, {}, &p, &error)) << error;
    EXPECT_EQ(p.chars, (std::vector<std::uint8_t>{0xDB, 0xDB, 0xB0, 0xB0, 0x41, 0x42}));
    EXPECT_EQ(p.attrs, (std::vector<std::uint8_t>{0x1F, 0x1F, 0x01, 0x02, 0x4E, 0x07}));

    std::string tooLong = file.substr(0, 11) + std::string("\xC6\xDB\x1F", 3); // 7 cells
    EXPECT_FALSE(binary_text::ReadXBin(tooLong, {}, &p, &error));
    EXPECT_NE(error.find("past the picture"), std::string::npos) << error;
}

TEST(BinaryText, XBinHeadersThatCannotBeRead) {
    binary_text::Picture p;
    std::string error;
    struct Row {
        std::string file;
        const char* why;
    } rows[] = {
        {"XBIN", "no XBIN header"},
        {std::string("XBIM\x1A\x01\x00\x01\x00\x10\x00", 11), "no XBIN header"},
        {std::string("XBIN\x1A\x00\x00\x01\x00\x10\x00", 11), "0 x 1"},
        {std::string("XBIN\x1A\x01\x02\x01\x00\x10\x00", 11), "513 x 1"},
        {std::string("XBIN\x1A\x01\x00\x01\x00\x10\x01", 11) + "short", "palette cut short"},
        {std::string("XBIN\x1A\x01\x00\x01\x00\x10\x02", 11) + "short", "font cut short"},
        {std::string("XBIN\x1A\x01\x00\x01\x00\x00\x02", 11), "0 pixel rows"},
    };
    for (const Row& r : rows) {
        EXPECT_FALSE(binary_text::ReadXBin(r.file, {}, &p, &error)) << r.why;
        EXPECT_NE(error.find(r.why), std::string::npos) << error;
    }
    // Picture data cut short leaves blanks.
    const std::string cut = std::string("XBIN\x1A\x02\x00\x01\x00\x10\x00", 11) + "A\x1F";
    ASSERT_TRUE(binary_text::ReadXBin(cut, {}, &p, &error));
    EXPECT_EQ(p.chars, (std::vector<std::uint8_t>{'A', ' '}));
    EXPECT_EQ(p.attrs, (std::vector<std::uint8_t>{0x1F, 0x07}));
}

TEST(BinaryText, BinPairsAtAWidth) {
    binary_text::Picture p;
    std::string error;
    ASSERT_TRUE(binary_text::ReadBin("A\x1F" "B\x2E" "C\x3D" "x", 2, {}, &p, &error));
    EXPECT_EQ(p.width, 2);
    EXPECT_EQ(p.height, 2);
    EXPECT_EQ(p.chars, (std::vector<std::uint8_t>{'A', 'B', 'C', ' '}));
    EXPECT_EQ(p.attrs, (std::vector<std::uint8_t>{0x1F, 0x2E, 0x3D, 0x07}));
    EXPECT_EQ(binary_text::WriteBin(p), std::string("A\x1F" "B\x2E" "C\x3D" " \x07"));
    EXPECT_FALSE(binary_text::ReadBin("ab", 0, {}, &p, &error));
    EXPECT_FALSE(binary_text::ReadBin("ab", 600, {}, &p, &error));
    EXPECT_FALSE(binary_text::ReadBin(std::string(2 * 160 * 3, 'x'), 160, {160, 2}, &p, &error));
    EXPECT_NE(error.find("3 rows"), std::string::npos) << error;
}
