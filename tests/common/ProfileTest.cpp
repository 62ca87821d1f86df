#include "profile/Profile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using profile::CProfile;

#include "ScratchFiles.h"

namespace {

// GBK "中文" and "汉字", and a pair whose trail bytes differ only in ASCII case.
const std::string kZhongWen = "\xD6\xD0\xCE\xC4";
const std::string kHanZi = "\xBA\xBA\xD7\xD6";
const std::string kTrailUpper = "\xB0\x41";
const std::string kTrailLower = "\xB0\x61";

CProfile Parsed(const std::string& bytes) {
    CProfile p;
    EXPECT_TRUE(p.Parse(bytes));
    return p;
}

// --- Reading values -------------------------------------------------------

struct ReadCase {
    const char* name;
    std::string file;
    std::string section;
    std::string key;
    std::optional<std::string> expected;
};

TEST(ProfileRead, FindsValuesByTheProfileRules) {
    const ReadCase cases[] = {
        {"plain", "[a]\nk=v\n", "a", "k", "v"},
        {"section and key fold ASCII case", "[Data]\nStamp Char=x\n", "dATA", "STAMP char", "x"},
        {"first key wins", "[a]\nk=1\nK=2\n", "a", "k", "1"},
        {"first section wins", "[a]\nk=1\n[A]\nk=2\n", "A", "k", "1"},
        {"later section of same name is not searched", "[a]\nk=1\n[a]\nj=2\n", "a", "j",
         std::nullopt},
        {"blanks around names and value", "  [  a  ]  \n\t k \t=  v  w \t\n", "a", "k", "v  w"},
        {"blanks in the asked names", "[a]\nk=v\n", " a\t", "  k ", "v"},
        {"section [~ ] asked as \"~ \"", "[~ ]\nk=v\n", "~ ", "k", "v"},
        {"section [~ ] asked as \"~\"", "[~ ]\nk=v\n", "~", "k", "v"},
        {"section name up to the last ]", "[~]]\nk=v\n", "~]", "k", "v"},
        {"text after the closing ] ignored", "[a] ; note\nk=v\n", "a", "k", "v"},
        {"double quotes stripped", "[a]\nk=\"  v  \"\n", "a", "k", "  v  "},
        {"single quotes stripped", "[a]\nk='v'\n", "a", "k", "v"},
        {"only one pair stripped", "[a]\nk=\"\"v\"\"\n", "a", "k", "\"v\""},
        {"unmatched quotes kept", "[a]\nk=\"v'\n", "a", "k", "\"v'"},
        {"lone quote kept", "[a]\nk=\"\n", "a", "k", "\""},
        {"empty quotes", "[a]\nk=\"\"\n", "a", "k", ""},
        {"empty value is a value", "[a]\nk=\n", "a", "k", ""},
        {"value keeps later =", "[a]\nk=b=c\n", "a", "k", "b=c"},
        {"GBK names and value", "[" + kZhongWen + "]\n" + kHanZi + "=" + kZhongWen + kHanZi + "\n",
         kZhongWen, kHanZi, kZhongWen + kHanZi},
        {"GBK trail bytes keep their case (asked lower)",
         "[~" + kTrailUpper + "]\nk=1\n[~" + kTrailLower + "]\nk=2\n", "~" + kTrailLower, "k", "2"},
        {"GBK trail bytes keep their case (asked upper)",
         "[~" + kTrailLower + "]\nk=1\n[~" + kTrailUpper + "]\nk=2\n", "~" + kTrailUpper, "k", "2"},
        {"ESC bytes in a value", "[a]\nk=\x1B[1m\x1B\x1B[m\x1B\n", "a", "k",
         "\x1B[1m\x1B\x1B[m\x1B"},
        {"CR LF line ends", "[a]\r\nk=v\r\nj=w\r\n", "a", "j", "w"},
        {"last line without line end", "[a]\nk=v", "a", "k", "v"},
        {"UTF-8 mark before the first section", "\xEF\xBB\xBF[a]\nk=v\n", "a", "k", "v"},
        {"key-only line has no value", "[a]\nk\n", "a", "k", std::nullopt},
        {"key-only line shadows a later value", "[a]\nk\nk=v\n", "a", "k", std::nullopt},
        {"comment is not a key", "[a]\n;k=v\n", "a", ";k", std::nullopt},
        {"indented comment is not a key", "[a]\n  ; k=v\n", "a", "; k", std::nullopt},
        {"lines before any section belong to none", "k=v\n[a]\n", "a", "k", std::nullopt},
        {"missing section", "[a]\nk=v\n", "b", "k", std::nullopt},
        {"missing key", "[a]\nk=v\n", "a", "j", std::nullopt},
        {"key of the next section not found", "[a]\n[b]\nk=v\n", "a", "k", std::nullopt},
        {"empty file", "", "a", "k", std::nullopt},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CProfile p = Parsed(c.file);
        EXPECT_EQ(p.Find(c.section, c.key), c.expected);
        EXPECT_EQ(p.HasKey(c.section, c.key), c.expected.has_value());
        EXPECT_EQ(p.GetString(c.section, c.key, "<default>"), c.expected.value_or("<default>"));
    }
}

TEST(ProfileRead, ReadsIntegersLikeTheProfileCall) {
    const struct {
        const char* value; // nullptr: no key at all
        int expected;
    } cases[] = {
        {"42", 42},
        {"  -13", -13},
        {"+5", 5},
        {"12abc", 12},
        {"007", 7},
        {"\"17\"", 17},
        {"2147483647", 2147483647},
        {"4294967295", -1},
        {"-2147483648", -2147483647 - 1},
        {"abc", -7},
        {"", -7},
        {"-", -7},
        {"+ 3", -7},
        {"0x10", 0},
        {nullptr, -7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(missing)");
        const CProfile p = Parsed(c.value ? std::string("[a]\nk=") + c.value + "\n" : "[a]\n");
        EXPECT_EQ(p.GetInt("a", "k", -7), c.expected);
    }
}

// --- Key and section lists ------------------------------------------------

TEST(ProfileRead, ListsKeysInFileOrder) {
    const struct {
        const char* name;
        std::string file;
        std::string section;
        std::vector<std::string> expected;
    } cases[] = {
        {"keys with values", "[a]\nx=1\ny=2\n", "a", {"x", "y"}},
        {"glyph rows of a banner font, repeats kept",
         "[~A]\n|##|\n| #  |\n  |a |  \n|##|\n",
         "~A",
         {"|##|", "| #  |", "|a |", "|##|"}},
        {"key-only lines mixed with keys, repeats kept",
         "[a]\nx=1\nrow\nX=2\nrow\n",
         "a",
         {"x", "row", "X", "row"}},
        {"comments and blank lines left out", "[a]\n;c\n\n  \nx=1\n", "a", {"x"}},
        {"GBK and ESC in key-only lines",
         "[a]\n" + kZhongWen + "\x1B" + kHanZi + "\n",
         "a",
         {kZhongWen + "\x1B" + kHanZi}},
        {"first section of the name only", "[a]\nx=1\n[b]\ny=2\n[A]\nz=3\n", "a", {"x"}},
        {"section [~ ] asked as \"~\"", "[~ ]\n|  |\n", "~", {"|  |"}},
        {"empty section", "[a]\n[b]\nx=1\n", "a", {}},
        {"missing section", "[a]\nx=1\n", "b", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Parsed(c.file).Keys(c.section), c.expected);
    }
}

TEST(ProfileRead, ListsSectionsInFileOrder) {
    const struct {
        std::string file;
        std::vector<std::string> expected;
    } cases[] = {
        {"", {}},
        {"k=v\n", {}},
        {"[a]\n[B]\n[a]\n", {"a", "B", "a"}},
        {" [ x ] \n[]\n[ ]\n[~ ]\n", {"x", "~"}},
        {"[" + kZhongWen + "]\r\n;[c]\r\n[~]]\r\n", {kZhongWen, "~]"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const CProfile p = Parsed(c.file);
        EXPECT_EQ(p.Sections(), c.expected);
        for (const std::string& s : c.expected)
            EXPECT_TRUE(p.HasSection(s)) << s;
    }
    EXPECT_FALSE(Parsed("[a]\n").HasSection("b"));
    EXPECT_FALSE(Parsed("[]\n").HasSection(""));
}

TEST(ProfileRead, ManyKeysAllFound) {
    // A language file of a few thousand entries, checked key by key.
    std::string file = "[Info]\r\nlanguage=x\r\n[String]\r\n";
    for (int i = 0; i < 5000; ++i)
        file += std::to_string(30000 + i) + "=text " + std::to_string(i) + "\r\n";
    const CProfile p = Parsed(file);
    for (int i = 0; i < 5000; ++i)
        ASSERT_EQ(p.GetString("String", std::to_string(30000 + i)), "text " + std::to_string(i))
            << i;
    EXPECT_EQ(p.Keys("string").size(), 5000u);
}

// --- Writing ----------------------------------------------------------------

struct WriteCase {
    const char* name;
    std::string before;
    std::function<bool(CProfile&)> change;
    std::string after;
};

TEST(ProfileWrite, ChangesOnlyTheLinesConcerned) {
    auto set = [](std::string s, std::string k, std::string v) {
        return [=](CProfile& p) { return p.SetString(s, k, v); };
    };
    const WriteCase cases[] = {
        {"value changed in place, every other line kept",
         "; head\r\n[a]\r\nk = old \r\n  odd line\r\n\r\n[b]\r\nk=x\r\n", set("A", "K", "new"),
         "; head\r\n[a]\r\nk = new\r\n  odd line\r\n\r\n[b]\r\nk=x\r\n"},
        {"first of repeated keys changed", "[a]\nk=1\nk=2\n", set("a", "k", "3"),
         "[a]\nk=3\nk=2\n"},
        {"first of repeated sections changed", "[a]\nk=1\n[a]\nk=2\n", set("a", "k", "3"),
         "[a]\nk=3\n[a]\nk=2\n"},
        {"new key after the last non-blank line", "[a]\nx=1\n\n\n[b]\ny=2\n", set("a", "z", "3"),
         "[a]\nx=1\nz=3\n\n\n[b]\ny=2\n"},
        {"new key in a section with nothing in it", "[a]\n\n[b]\n", set("a", "k", "v"),
         "[a]\nk=v\n\n[b]\n"},
        {"new key after a comment that ends the section", "[a]\nx=1\n;c\n[b]\n", set("a", "k", "v"),
         "[a]\nx=1\n;c\nk=v\n[b]\n"},
        {"new section at the end", "[a]\nx=1\n", set("b", "k", "v"), "[a]\nx=1\n[b]\nk=v\n"},
        {"new section keeps the file's CR LF", "[a]\r\nx=1\r\n", set("b", "k", "v"),
         "[a]\r\nx=1\r\n[b]\r\nk=v\r\n"},
        {"last line without line end gets one", "[a]\r\nx=1", set("a", "y", "2"),
         "[a]\r\nx=1\r\ny=2\r\n"},
        {"last line without line end changed in place", "[a]\nx=1", set("a", "x", "2"), "[a]\nx=2"},
        {"empty file", "", set("s", "k", "v"), "[s]\r\nk=v\r\n"},
        {"names stored trimmed", "", set(" s ", " k ", "v"), "[s]\r\nk=v\r\n"},
        {"section asked as \"~ \" finds [~ ]", "[~ ]\n|#|\n", set("~ ", "k", "v"),
         "[~ ]\n|#|\nk=v\n"},
        {"key-only line gets the value", "[a]\n  k  \n", set("a", "K", "v"), "[a]\n  k=v\n"},
        {"blank-edged value quoted", "[a]\n", set("a", "k", " v "), "[a]\nk=\" v \"\n"},
        {"quoted value quoted again", "[a]\n", set("a", "k", "'q'"), "[a]\nk=\"'q'\"\n"},
        {"GBK and ESC bytes stored raw", "[a]\n", set("a", kZhongWen, kHanZi + "\x1B" + "x"),
         "[a]\n" + kZhongWen + "=" + kHanZi + "\x1B" + "x\n"},
        {"integer", "[a]\nk=1\n", [](CProfile& p) { return p.SetInt("a", "k", -5); },
         "[a]\nk=-5\n"},
        {"binary as hex", "[a]\n",
         [](CProfile& p) { return p.SetBinary("a", "k", std::string("\x00\x7F\xAB", 3)); },
         "[a]\nk=007FAB\n"},
        {"delete every line of the key in the first section", "[a]\nk=1\nj=2\nK=3\n k \n[b]\nk=4\n",
         [](CProfile& p) { return p.DeleteKey("A", "k"); }, "[a]\nj=2\n[b]\nk=4\n"},
        {"delete every section of the name", "x\n[a]\nk=1\n;c\n[b]\nj=2\n[ A ]\nm=3",
         [](CProfile& p) { return p.DeleteSection("a"); }, "x\n[b]\nj=2\n"},
        {"delete a missing key changes nothing", "[a]\nk=1\n",
         [](CProfile& p) { return !p.DeleteKey("a", "j"); }, "[a]\nk=1\n"},
        {"delete a missing section changes nothing", "[a]\nk=1\n",
         [](CProfile& p) { return !p.DeleteSection("b"); }, "[a]\nk=1\n"},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        CProfile p = Parsed(c.before);
        EXPECT_TRUE(c.change(p));
        EXPECT_EQ(p.Serialise(), c.after);
        // The index must follow the change: parsing the result anew gives the same answers.
        const CProfile fresh = Parsed(c.after);
        EXPECT_EQ(p.Sections(), fresh.Sections());
        for (const std::string& s : fresh.Sections()) {
            EXPECT_EQ(p.Keys(s), fresh.Keys(s)) << s;
            for (const std::string& k : fresh.Keys(s))
                EXPECT_EQ(p.Find(s, k), fresh.Find(s, k)) << k;
        }
    }
}

TEST(ProfileWrite, RefusesNamesAndValuesThatWouldBreakTheFile) {
    const struct {
        std::string section, key, value;
    } cases[] = {
        {"", "k", "v"},    {" \t", "k", "v"},  {"a\nb", "k", "v"},   {"a\rb", "k", "v"},
        {"a", "", "v"},    {"a", "  ", "v"},   {"a", "k=x", "v"},    {"a", ";k", "v"},
        {"a", "[k]", "v"}, {"a", "k\nj", "v"}, {"a", "k", "v\r\nw"}, {"a", "k", "v\n"},
    };
    const std::string before = "[a]\nk=1\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.section) + " " + testing::PrintToString(c.key) + " " +
                     testing::PrintToString(c.value));
        CProfile p = Parsed(before);
        EXPECT_FALSE(p.SetString(c.section, c.key, c.value));
        EXPECT_EQ(p.Serialise(), before);
    }
}

TEST(ProfileWrite, ValuesReadBackAsSet) {
    const std::string values[] = {
        "",
        "plain",
        " lead",
        "trail ",
        "\tboth\t",
        "\"q\"",
        "'q'",
        "\"",
        "'",
        "\"mixed'",
        "x=y",
        ";semi",
        "[br]",
        "a\x1B"
        "b\x1B",
        kZhongWen,
        kHanZi + " " + kZhongWen,
        std::string("nul\0inside", 10),
    };
    for (const std::string& v : values) {
        SCOPED_TRACE(testing::PrintToString(v));
        CProfile p = Parsed("[a]\nk=old\n");
        ASSERT_TRUE(p.SetString("a", "k", v));
        EXPECT_EQ(p.Find("a", "k"), v);
        ASSERT_TRUE(p.SetString("a", "new", v));
        EXPECT_EQ(p.Find("a", "new"), v);
        EXPECT_EQ(Parsed(p.Serialise()).Find("a", "new"), v);
    }
}

TEST(ProfileWrite, IntegersReadBackAsSet) {
    for (const int v : {0, 1, -1, 80, 65535, 2147483647, -2147483647 - 1}) {
        CProfile p;
        ASSERT_TRUE(p.SetInt("Options", "PageHeight", v));
        EXPECT_EQ(Parsed(p.Serialise()).GetInt("options", "pageheight", 12345), v);
    }
}

TEST(ProfileWrite, UnchangedProfileSavesByteForByte) {
    const std::string files[] = {
        "",
        "\n",
        "\r\n\r\n",
        "a\r",
        "no section\n",
        "[a]\nk=v",
        "; c\r\n[a]\nk = v \r\n\n  \t\n[b]\r\nrow\n",
        std::string("[a]\0\n\xFF\xFE=\x1B\x80\r\r\n", 14),
        "\xEF\xBB\xBF[a]\r\nk=v\r\n",
    };
    for (const std::string& f : files) {
        SCOPED_TRACE(testing::PrintToString(f));
        EXPECT_EQ(Parsed(f).Serialise(), f);
    }
}

// --- Binary values ----------------------------------------------------------

TEST(ProfileBinary, RoundTripsEveryByteValue) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    for (const std::string& bytes : {all, std::string(), std::string("\0", 1)}) {
        CProfile p;
        ASSERT_TRUE(p.SetBinary("Settings", "WindowPlacement", bytes));
        EXPECT_EQ(Parsed(p.Serialise()).GetBinary("settings", "windowplacement"), bytes);
    }
}

TEST(ProfileBinary, RejectsTextThatIsNotAnEncoding) {
    const struct {
        const char* value;
        std::optional<std::string> expected;
    } cases[] = {
        {"0aFf", std::string("\x0A\xFF", 2)}, // either case of digit is read
        {"ABC", std::nullopt},
        {"ZZ", std::nullopt},
        {"0G", std::nullopt},
        {"0 1", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Parsed(std::string("[a]\nk=") + c.value + "\n").GetBinary("a", "k"), c.expected);
    }
    EXPECT_EQ(Parsed("[a]\n").GetBinary("a", "k"), std::nullopt);
}

// --- Files ------------------------------------------------------------------

TEST(ProfileFile, MissingFileReadsAsEmptyAndFirstWriteCreatesIt) {
    TempDir dir;
    const std::string path = dir / "Cellscribe.ini";
    CProfile p;
    EXPECT_TRUE(p.Load(path));
    EXPECT_TRUE(p.Sections().empty());
    EXPECT_EQ(profile::ReadProfileString(path, "Options", "DefaultFont", "x"), "x");
    EXPECT_EQ(profile::ReadProfileInt(path, "Options", "PageWidth", 80), 80);
    EXPECT_EQ(profile::ReadProfileBinary(path, "Settings", "Placement"), std::nullopt);
    EXPECT_TRUE(profile::ReadProfileKeys(path, "Options").empty());
    EXPECT_TRUE(profile::ReadProfileSections(path).empty());
    EXPECT_TRUE(profile::DeleteProfileKey(path, "Options", "PageWidth"));
    EXPECT_TRUE(profile::DeleteProfileSection(path, "Options"));
    EXPECT_EQ(::access(path.c_str(), F_OK), -1) << "deleting nothing must not create the file";

    ASSERT_TRUE(profile::WriteProfileInt(path, "Options", "PageWidth", 132));
    EXPECT_EQ(ReadBytes(path), "[Options]\r\nPageWidth=132\r\n");
}

TEST(ProfileFile, OneShotCallsWorkOnTheFile) {
    TempDir dir;
    const std::string path = dir / "CharSet.ini";
    WriteBytes(path, "; sets\n[CharSet]\nCharSetNames=a|b\nCharSet0=x\nCharSet1=y\n");
    ASSERT_TRUE(
        profile::WriteProfileString(path, "charset", "CharSet1", kZhongWen + "\x1B" + kHanZi));
    ASSERT_TRUE(profile::WriteProfileBinary(path, "Data", "Blob", "\x01\xFE"));
    ASSERT_TRUE(profile::DeleteProfileKey(path, "CharSet", "CharSet0"));
    EXPECT_EQ(ReadBytes(path), "; sets\n[CharSet]\nCharSetNames=a|b\nCharSet1=" + kZhongWen +
                                   "\x1B" + kHanZi + "\n[Data]\nBlob=01FE\n");
    EXPECT_EQ(profile::ReadProfileString(path, "CHARSET", "charset1"), kZhongWen + "\x1B" + kHanZi);
    EXPECT_EQ(profile::ReadProfileBinary(path, "data", "blob"), std::string("\x01\xFE"));
    EXPECT_EQ(profile::ReadProfileKeys(path, "CharSet"),
              (std::vector<std::string>{"CharSetNames", "CharSet1"}));
    EXPECT_EQ(profile::ReadProfileSections(path), (std::vector<std::string>{"CharSet", "Data"}));
    ASSERT_TRUE(profile::DeleteProfileSection(path, "charset"));
    EXPECT_EQ(ReadBytes(path), "; sets\n[Data]\nBlob=01FE\n");
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"CharSet.ini"}) << "no temporary file left";
}

TEST(ProfileFile, SaveKeepsPermissionBits) {
    TempDir dir;
    const std::string path = dir / "a.ini";
    WriteBytes(path, "[a]\n");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(profile::WriteProfileString(path, "a", "k", "v"));
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(ProfileFile, FailedSaveReportsFailure) {
    TempDir dir;
    WriteBytes(dir / "plain-file", "x");
    const std::string paths[] = {
        dir / "no-such-folder/a.ini", dir / "plain-file/a.ini",
        dir.path(), // a folder, not a file
    };
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        CProfile p = Parsed("[a]\nk=v\n");
        EXPECT_FALSE(p.Save(path));
        EXPECT_FALSE(profile::WriteProfileString(path, "a", "k", "v"));
    }
    EXPECT_EQ(::access((dir / "no-such-folder").c_str(), F_OK), -1);
    EXPECT_EQ(ReadBytes(dir / "plain-file"), "x");
}

TEST(ProfileFile, FailedSaveIntoReadOnlyFolderLeavesOldFileWhole) {
    TempDir dir;
    const std::string folder = dir / "ro";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const std::string path = folder + "/a.ini";
    const std::string old = "[a]\r\nk=old\r\n";
    WriteBytes(path, old);
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    if (::access(folder.c_str(), W_OK) == 0) GTEST_SKIP() << "permissions do not bind this user";
    EXPECT_FALSE(profile::WriteProfileString(path, "a", "k", "new"));
    EXPECT_EQ(ReadBytes(path), old);
}

// A write that fails half way (here: the file size limit) must not touch the
// old file and must not leave the temporary file behind. Unlike a read-only
// folder this binds every user, the superuser too.
TEST(ProfileFile, FailedWriteHalfWayLeavesOldFileWhole) {
    TempDir dir;
    const std::string path = dir / "a.ini";
    const std::string old = "[a]\r\nk=old\r\n";
    WriteBytes(path, old);

    rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    void (*savedHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved_ok = profile::WriteProfileString(path, "a", "k", std::string(4096, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedHandler);

    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"a.ini"});
}

TEST(ProfileFile, UnreadableFileIsNeitherReadNorOverwritten) {
    TempDir dir;
    const std::string big = dir / "big.ini";
    std::string content = "[a]\nk=v\n";
    content.resize(profile::kMaxProfileBytes + 1, 'x');
    WriteBytes(big, content);
    const std::string folder = dir / "folder.ini";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);

    for (const std::string& path : {big, folder}) {
        SCOPED_TRACE(path);
        CProfile p;
        EXPECT_FALSE(p.Load(path));
        EXPECT_TRUE(p.Sections().empty());
        EXPECT_EQ(profile::ReadProfileString(path, "a", "k", "def"), "def");
        EXPECT_FALSE(profile::WriteProfileString(path, "a", "k", "w"));
        EXPECT_FALSE(profile::DeleteProfileSection(path, "a"));
    }
    EXPECT_EQ(ReadBytes(big), content);
    CProfile p;
    EXPECT_FALSE(p.Parse(content));
}

} // namespace
