// InputBox and LoadPicture: what InputBox asks the host and answers the
// script, and the picture objects LoadPicture makes from picture files (the
// fixtures were written by ImageMagick; their sizes as `identify` gives them).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "VbsHarness.h"
#include "vbscript/Picture.h"

namespace {

using vbstest::Harness;

std::string Fixture(const std::string& name) {
    return std::string(CELLSCRIBE_SOURCE_DIR) + "/tests/script/vbscript/pictures/" + name;
}

std::string U8(const std::u16string& s) {
    return vbs::Utf16ToUtf8(s);
}

// --- InputBox ----------------------------------------------------------------

TEST(InputBox, AsksWithPromptTitleAndDefaultAndAnswersTheTypedText) {
    Harness h;
    h.typedAnswers.push_back(u"黄色");
    ASSERT_TRUE(h.Run("c = InputBox(\"颜色?\", \"选择\", \"红色\")"));
    ASSERT_EQ(h.inputs.size(), 1u);
    EXPECT_EQ(U8(h.inputs[0].prompt), "颜色?");
    EXPECT_EQ(U8(h.inputs[0].title), "选择");
    EXPECT_EQ(U8(h.inputs[0].defaultText), "红色");
    EXPECT_FALSE(h.inputs[0].x.has_value());
    EXPECT_FALSE(h.inputs[0].y.has_value());
    EXPECT_EQ(h.Value("c"), "String 黄色");
}

TEST(InputBox, CancelAnswersTheEmptyString) {
    Harness h;
    h.typedAnswers.push_back(std::nullopt);
    ASSERT_TRUE(h.Run("c = InputBox(\"Name?\", , \"Bob\")\nn = Len(c)"));
    EXPECT_EQ(h.Value("c"), "String ");
    EXPECT_EQ(h.Value("n"), "Long 0");
    ASSERT_EQ(h.inputs.size(), 1u);
    EXPECT_EQ(U8(h.inputs[0].defaultText), "Bob");
}

struct AskRow {
    const char* call;
    const char* title;
    const char* defaultText;
    int x, y; // -1 when not given
};

class InputBoxArguments : public testing::TestWithParam<AskRow> {};

TEST_P(InputBoxArguments, ReachTheHostAsGiven) {
    const AskRow& row = GetParam();
    Harness h;
    ASSERT_TRUE(h.Run(std::string("c = ") + row.call)) << h.LastError();
    ASSERT_EQ(h.inputs.size(), 1u);
    const vbs::InputBoxAsk& ask = h.inputs[0];
    EXPECT_EQ(U8(ask.title), row.title);
    EXPECT_EQ(U8(ask.defaultText), row.defaultText);
    EXPECT_EQ(ask.x.value_or(-1), row.x);
    EXPECT_EQ(ask.y.value_or(-1), row.y);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, InputBoxArguments,
    testing::Values(AskRow{"InputBox(\"p\")", "VBScript", "", -1, -1},
                    AskRow{"InputBox(\"p\", \"t\")", "t", "", -1, -1},
                    AskRow{"InputBox(\"p\", , 42)", "VBScript", "42", -1, -1},
                    AskRow{"InputBox(\"p\", \"t\", \"d\", 1440, 720)", "t", "d", 1440, 720},
                    AskRow{"InputBox(\"p\", \"t\", \"d\", , 300)", "t", "d", -1, 300},
                    AskRow{"InputBox(\"p\", \"t\", \"d\", 15, 30, \"help.hlp\", 7)", "t", "d", 15,
                           30}));

TEST(InputBox, PromptKeepsItsLineBreaks) {
    Harness h;
    ASSERT_TRUE(h.Run("c = InputBox(\"one\" & vbCrLf & \"two\")"));
    ASSERT_EQ(h.inputs.size(), 1u);
    EXPECT_EQ(U8(h.inputs[0].prompt), "one\r\ntwo");
}

struct ErrorRow {
    const char* script;
    int number;
};

class HostBuiltinErrors : public testing::TestWithParam<ErrorRow> {};

TEST_P(HostBuiltinErrors, RaiseTheLanguagesRuntimeError) {
    Harness h;
    EXPECT_FALSE(h.Run(GetParam().script));
    ASSERT_FALSE(h.errors.empty());
    EXPECT_EQ(h.errors.back().number, GetParam().number);
    EXPECT_TRUE(h.inputs.empty()); // no box for a call that fails
}

INSTANTIATE_TEST_SUITE_P(
    Rows, HostBuiltinErrors,
    testing::Values(ErrorRow{"c = InputBox()", 450}, ErrorRow{"c = InputBox(Null)", 94},
                    ErrorRow{"c = InputBox(\"p\", Null)", 94},
                    ErrorRow{"c = InputBox(\"p\", , , , , \"help.hlp\")", 5},
                    ErrorRow{"c = InputBox(\"p\", , , , , , 7)", 5},
                    ErrorRow{"c = InputBox(\"p\", , , \"left\")", 13},
                    ErrorRow{"c = InputBox(\"1\", \"2\", \"3\", 4, 5, \"6\", 7, 8)", 450},
                    ErrorRow{"Set p = LoadPicture(Null)", 94},
                    ErrorRow{"Set p = LoadPicture(\"a\", \"b\")", 450}));

TEST(InputBox, WithoutAHostAnswersTheEmptyString) {
    vbs::CVbEngine engine; // nobody to ask
    ASSERT_TRUE(engine.Parse(u"c = InputBox(\"p\", \"t\", \"d\")"));
    engine.Run();
    vbs::CVariant c;
    ASSERT_TRUE(engine.Interpreter().GlobalValue(u"c", c));
    EXPECT_EQ(vbstest::Describe(c), "String ");
}

// --- LoadPicture ---------------------------------------------------------------

struct PictureRow {
    const char* file;
    int type;
    int width, height; // HIMETRIC: pixels * 2540 / 96, rounded
};

class LoadPictureFiles : public testing::TestWithParam<PictureRow> {};

TEST_P(LoadPictureFiles, AnswerTypeAndSizeOfTheFile) {
    const PictureRow& row = GetParam();
    Harness h;
    ASSERT_TRUE(h.Run("Set p = LoadPicture(\"" + Fixture(row.file) +
                      "\")\nt = p.Type\nw = p.Width\nh = p.Height\nhd = p.Handle\n"
                      "n = TypeName(p)\nd = p"))
        << h.LastError();
    EXPECT_EQ(h.Value("t"), "Integer " + std::to_string(row.type));
    EXPECT_EQ(h.Value("w"), "Long " + std::to_string(row.width));
    EXPECT_EQ(h.Value("h"), "Long " + std::to_string(row.height));
    EXPECT_EQ(h.Value("n"), "String Picture");
    EXPECT_NE(h.Value("hd"), "Long 0");
    EXPECT_EQ(h.Value("d"), h.Value("hd")); // Handle is the default member
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LoadPictureFiles,
                         testing::Values(PictureRow{"five-by-three.png", 1, 132, 79},
                                         PictureRow{"seven-by-four.bmp", 1, 185, 106},
                                         PictureRow{"nine-by-two.gif", 1, 238, 53},
                                         PictureRow{"six-by-five.jpg", 1, 159, 132},
                                         PictureRow{"sixteen.ico", 3, 423, 423}));

TEST(LoadPicture, EachPictureHasAHandleOfItsOwn) {
    Harness h;
    const std::string png = Fixture("five-by-three.png");
    ASSERT_TRUE(h.Run("Set a = LoadPicture(\"" + png + "\")\nSet b = LoadPicture(\"" + png +
                      "\")\nsame = (a.Handle = b.Handle)\nself = a Is a\nother = a Is b"));
    EXPECT_EQ(h.Value("same"), "Boolean False");
    EXPECT_EQ(h.Value("self"), "Boolean True");
    EXPECT_EQ(h.Value("other"), "Boolean False");
}

TEST(LoadPicture, NoNameIsTheEmptyPicture) {
    Harness h;
    ASSERT_TRUE(h.Run("Set a = LoadPicture()\nSet b = LoadPicture(\"\")\n"
                      "r = a.Handle & \",\" & a.Type & \",\" & a.Width & \",\" & b.Handle & \",\" & "
                      "b.Type"));
    EXPECT_EQ(h.Text("r"), "0,0,0,0,0");
}

TEST(LoadPicture, MembersAreReadOnly) {
    Harness h;
    const std::string png = Fixture("five-by-three.png");
    EXPECT_FALSE(h.Run("Set p = LoadPicture(\"" + png + "\")\np.Width = 5"));
    EXPECT_EQ(h.LastError(), "438 line 2");
}

class LoadPictureFailures : public testing::Test {
  protected:
    void SetUp() override {
        folder_ = testing::TempDir() + "/load-picture";
        std::filesystem::create_directories(folder_);
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = folder_ + "/" + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // The error number LoadPicture of `path` raises, with its description.
    std::string ErrorOf(const std::string& path) {
        Harness h;
        h.Run("On Error Resume Next\nSet p = LoadPicture(\"" + path +
              "\")\nr = Err.Number & \" \" & Err.Description");
        return h.Text("r");
    }
    std::string folder_;
};

TEST_F(LoadPictureFailures, EachGivesItsRuntimeError) {
    EXPECT_EQ(ErrorOf(folder_ + "/missing.png"), "53 File not found");
    EXPECT_EQ(ErrorOf(folder_ + "/no-folder/missing.png"), "53 File not found");
    EXPECT_EQ(ErrorOf(folder_), "75 Path/File access error"); // a folder
    EXPECT_EQ(ErrorOf(Write("notes.txt", "just some text\n")), "481 Invalid picture");
    EXPECT_EQ(ErrorOf(Write("empty.bmp", "")), "481 Invalid picture");
    // A header cut short, and one whose size is zero.
    EXPECT_EQ(ErrorOf(Write("cut.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIH", 15))),
              "481 Invalid picture");
    EXPECT_EQ(ErrorOf(Write("flat.gif", std::string("GIF89a\x05\0\0\0", 10))),
              "481 Invalid picture");
}

TEST_F(LoadPictureFailures, AFileTheUserMayNotReadIsPermissionDenied) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const std::string path = Write("locked.png", "\x89PNG\r\n\x1a\n");
    std::filesystem::permissions(path, std::filesystem::perms::none);
    EXPECT_EQ(ErrorOf(path), "70 Permission denied");
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

TEST_F(LoadPictureFailures, TheErrorStopsTheScriptWithItsLine) {
    Harness h;
    EXPECT_FALSE(h.Run("x = 1\nSet p = LoadPicture(\"" + folder_ + "/missing.bmp\")\nx = 2"));
    EXPECT_EQ(h.LastError(), "53 line 2");
    EXPECT_EQ(h.Value("x"), "Integer 1");
}

// --- the header reader on forms the fixtures do not show --------------------------

std::string Le16(int v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}
std::string Le32(int v) {
    return Le16(v & 0xFFFF) + Le16((v >> 16) & 0xFFFF);
}

TEST(PictureHeader, ReadsTheFormsOfEachKind) {
    struct Row {
        const char* what;
        std::string bytes;
        int type, width, height;
    };
    const std::string bmpTopDown = "BM" + std::string(12, '\0') + Le32(40) + Le32(96) + Le32(-48) +
                                   Le16(1) + Le16(24) + std::string(24, '\0');
    const std::string bmpCore = "BM" + std::string(12, '\0') + Le32(12) + Le16(192) + Le16(96) +
                                Le16(1) + Le16(24);
    // A JPEG whose APP1 segment comes before the frame (as cameras write it).
    const std::string jpeg = std::string("\xFF\xD8\xFF\xE1\x00\x06", 6) + "Exif" +
                             std::string("\xFF\xC2\x00\x0B\x08\x00\x30\x00\x60", 9) +
                             std::string(4, '\0');
    // Placeable metafile: a box of 1440 x 720 units of 1440 to the inch.
    const std::string wmf = "\xD7\xCD\xC6\x9A" + Le16(0) + Le16(0) + Le16(0) + Le16(1440) +
                            Le16(720) + Le16(1440) + std::string(8, '\0');
    // Enhanced metafile: frame (0, 0)-(1000, 500) in HIMETRIC.
    const std::string emf = Le32(1) + Le32(108) + std::string(16, '\0') + Le32(0) + Le32(0) +
                            Le32(1000) + Le32(500) + " EMF" + std::string(64, '\0');
    const std::string bigIcon = std::string("\0\0\1\0\1\0", 6) + std::string(16, '\0');
    const std::vector<Row> rows = {
        {"top-down BMP", bmpTopDown, 1, 2540, 1270},
        {"OS/2 BMP", bmpCore, 1, 5080, 2540},
        {"progressive JPEG after APP1", jpeg, 1, 2540, 1270},
        {"placeable WMF", wmf, 2, 2540, 1270},
        {"EMF", emf, 4, 1000, 500},
        {"icon of 256 (size byte 0)", bigIcon, 3, 6773, 6773},
    };
    for (const Row& row : rows) {
        const std::optional<vbs::PictureHeader> header = vbs::ReadPictureHeader(row.bytes);
        ASSERT_TRUE(header.has_value()) << row.what;
        EXPECT_EQ(header->type, row.type) << row.what;
        EXPECT_EQ(header->width, row.width) << row.what;
        EXPECT_EQ(header->height, row.height) << row.what;
    }
}

TEST(PictureHeader, RefusesWhatIsNoPicture) {
    const std::vector<std::string> rows = {
        "",
        "BM",
        std::string("\xFF\xD8\xFF\xDA\x00\x02", 6),           // scan data before any frame
        std::string("\xFF\xD8\xFF\xE0\x00\x01", 6),           // a length below its own size
        std::string("\0\0\1\0\0\0", 6) + std::string(16, 0),  // an icon file of no images
        "\xD7\xCD\xC6\x9A" + std::string(18, '\0'),            // a metafile box of no size
        std::string("GIF89a\x01\x00\x00\x00", 10),             // no height
    };
    for (const std::string& bytes : rows)
        EXPECT_FALSE(vbs::ReadPictureHeader(bytes).has_value()) << bytes.size() << " bytes";
}

} // namespace
