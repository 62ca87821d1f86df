// The options record and the export settings: defaults, loading, saving.
#include <gtest/gtest.h>

#include "document/CellscribeDoc.h"
#include "profile/Profile.h"
#include "settings/AppOptions.h"

TEST(AppOptions, DefaultsOfTheTable) {
    CAppOptions o;
    EXPECT_EQ(o.EscType, 2);
    EXPECT_EQ(o.PageWidth, 80);
    EXPECT_EQ(o.PageHeight, 24);
    EXPECT_EQ(o.FixGridSize, 6);
    EXPECT_EQ(o.DefaultFont, "\xcb\xce\xcc\xe5");
    EXPECT_EQ(o.SampleText, "\xca\xbe\xc0\xfd"
                            "ABC");
    EXPECT_EQ(o.DisplayMode, 3);
    EXPECT_EQ(o.MRUCount, 4);
    EXPECT_EQ(o.OutputLightEsc, 1);
    EXPECT_EQ(o.AutoSizeNotCe3Doc, 1);
    EXPECT_EQ(o.ScriptMemoryLimit, 1024); // MB beyond the editor's own
    EXPECT_EQ(o.DetectUtf8, 1);
    EXPECT_TRUE(o.Document().detectUtf8);
    EXPECT_EQ(o.PrevAniTimingBase, 200);
    EXPECT_EQ(o.wheelLines, 2);
    // Recovery copies are on, at most 30 s apart.
    EXPECT_EQ(o.SaveRecovery, 1);
    EXPECT_EQ(o.RecoveryInterval, 30);
    // Scene art keeps its SAUCE record in ANSI saves unless asked otherwise.
    EXPECT_EQ(o.SaveWithoutSauce, 0);
    // Deleting frames that hold content asks first.
    EXPECT_EQ(o.ConfirmFrameDelete, 1);
    // ResetOptions brings a changed record back to the same defaults.
    CAppOptions changed;
    for (const auto& k : CAppOptions::Keys()) {
        if (k.intField)
            changed.*k.intField = 12345;
        else
            changed.*k.stringField = "x";
    }
    changed.wheelLines = 9;
    changed.ResetOptions();
    for (const auto& k : CAppOptions::Keys()) {
        if (k.intField)
            EXPECT_EQ(changed.*k.intField, o.*k.intField) << k.key;
        else
            EXPECT_EQ(changed.*k.stringField, o.*k.stringField) << k.key;
    }
    EXPECT_EQ(changed.wheelLines, 2);
    EXPECT_EQ(CAppOptions::Keys().size(), 32u); // every field but wheelLines
}

TEST(AppOptions, LoadKeepsDefaultsForMissingKeysAndSaveWritesEveryKey) {
    profile::CProfile p;
    ASSERT_TRUE(p.Parse("[Options]\nPageWidth=132\nDefaultFont=Tahoma\nShowGrid=0\n"));
    CAppOptions o;
    o.LoadOptions(p);
    EXPECT_EQ(o.PageWidth, 132);
    EXPECT_EQ(o.DefaultFont, "Tahoma");
    EXPECT_EQ(o.ShowGrid, 0);
    EXPECT_EQ(o.PageHeight, 24);
    EXPECT_EQ(o.MRUCount, 4);

    profile::CProfile out;
    o.SaveOptions(out);
    for (const auto& k : CAppOptions::Keys())
        EXPECT_TRUE(out.HasKey("Options", k.key)) << k.key;
    EXPECT_FALSE(out.HasKey("Options", "wheelLines"));
    CAppOptions back;
    back.LoadOptions(out);
    EXPECT_EQ(back.PageWidth, 132);
    EXPECT_EQ(back.DefaultFont, "Tahoma");
    EXPECT_EQ(back.SampleText, o.SampleText);

    AnsiOutputOptions output = o.Output();
    EXPECT_EQ(output.escType, 2);
    EXPECT_TRUE(output.outputLightEsc);
    DocumentOptions d = o.Document();
    EXPECT_EQ(d.pageWidth, 132);
    EXPECT_TRUE(d.autoSizeNotCe3Doc);
}

// Every number is checked against its key's range as it is loaded: one
// outside it, one the profile would wrap round, or none at all leaves the
// default and is listed; a saved record then holds the default.
TEST(AppOptions, LoadReplacesValuesOutsideTheirRangeAndListsThem) {
    struct Row {
        const char* line;
        const char* key;
        int expected;
        bool replaced;
    } rows[] = {
        {"CanvasMode=99999999999999999999", "CanvasMode", 0, true},
        {"CanvasMode=4294967297", "CanvasMode", 0, true}, // wraps round to 1
        {"CanvasMode=3", "CanvasMode", 3, false},
        {"CanvasMode=-1", "CanvasMode", 0, true},
        {"PageWidth=513", "PageWidth", 80, true},
        {"PageWidth=512", "PageWidth", 512, false},
        {"PageWidth=0", "PageWidth", 80, true},
        {"PageWidth=garbage", "PageWidth", 80, true},
        {"PageWidth=", "PageWidth", 80, true},
        {"PageWidth=  100 ; wide", "PageWidth", 100, false}, // read as the profile reads it
        {"PageWidth=+90", "PageWidth", 90, false},
        {"MRUCount=17", "MRUCount", 4, true},
        {"MRUCount=16", "MRUCount", 16, false},
        {"PrevAniTimingBase=2001", "PrevAniTimingBase", 200, true},
    };
    for (const Row& r : rows) {
        profile::CProfile p;
        ASSERT_TRUE(p.Parse(std::string("[Options]\n") + r.line + "\n"));
        CAppOptions o;
        std::vector<std::string> replaced;
        o.LoadOptions(p, &replaced);
        int value = 0;
        for (const auto& k : CAppOptions::Keys())
            if (std::string(k.key) == r.key) value = o.*k.intField;
        EXPECT_EQ(value, r.expected) << r.line;
        if (r.replaced) {
            ASSERT_EQ(replaced.size(), 1u) << r.line;
            EXPECT_EQ(replaced[0].substr(0, std::string(r.key).size() + 1),
                      std::string(r.key) + "=")
                << r.line;
        } else {
            EXPECT_TRUE(replaced.empty()) << r.line;
        }
        // What a save writes back is the value in use, never the bad one.
        profile::CProfile out;
        o.SaveOptions(out);
        EXPECT_EQ(out.GetInt("Options", r.key, -12345), r.expected) << r.line;
    }
    // Several at once are all listed, in the table's order.
    profile::CProfile p;
    ASSERT_TRUE(p.Parse("[Options]\nEscType=7\nPageWidth=20\nCanvasMode=x\n"));
    CAppOptions o;
    std::vector<std::string> replaced;
    o.LoadOptions(p, &replaced);
    EXPECT_EQ(replaced, (std::vector<std::string>{"EscType=7", "CanvasMode=x"}));
    EXPECT_EQ(o.PageWidth, 20);

    AnimationExportSettings a;
    replaced.clear();
    ASSERT_TRUE(p.Parse("[Dialog]\nExportAnimate.MaxLineLen=49\n"));
    a.Load(p, &replaced);
    EXPECT_EQ(a.MaxLineLen, 250);
    EXPECT_EQ(replaced, (std::vector<std::string>{"ExportAnimate.MaxLineLen=49"}));
}

TEST(AppOptions, SetFromTextChecksKeysAndRanges) {
    struct Row {
        const char* key;
        const char* value;
        bool ok;
    } rows[] = {
        {"EscType", "0", true},          {"EscType", "3", false},     {"EscType", "1x", false},
        {"PageWidth", "512", true},      {"PageWidth", "513", false}, {"PageHeight", "0", false},
        {"PageHeight", "65535", true},   {"NoSuchKey", "1", false},   {"ConvertReverse", "", false},
        {"DefaultFont", "Tahoma", true},
    };
    for (const Row& r : rows) {
        CAppOptions o;
        EXPECT_EQ(SetOptionFromText(o, r.key, r.value), r.ok) << r.key << "=" << r.value;
    }
    AnimationExportSettings a;
    EXPECT_TRUE(SetOptionFromText(a, "ExportAnimate.MaxLineLen", "50"));
    EXPECT_EQ(a.MaxLineLen, 50);
    EXPECT_FALSE(SetOptionFromText(a, "ExportAnimate.MaxLineLen", "49"));
    EXPECT_FALSE(SetOptionFromText(a, "ExportAnimate.TimingBase", "501"));
    EXPECT_TRUE(SetOptionFromText(a, "ExportAnimate.FrameProlog", "hello"));
    EXPECT_EQ(a.FrameProlog, "hello");
}

TEST(AnimationExportSettings, DefaultsLoadAndSave) {
    AnimationExportSettings a;
    EXPECT_EQ(a.AnimateType, 0);
    EXPECT_EQ(a.TimingBase, 200);
    EXPECT_EQ(a.FrameLineCount, 21);
    EXPECT_EQ(a.MaxLineLen, 250);
    EXPECT_EQ(a.FrameProlog, "\xc7\xeb\xb0\xb4\xbf\xd5\xb8\xf1(SPACE)\xb9\xdb\xc9\xcd");
    profile::CProfile p;
    ASSERT_TRUE(p.Parse("[Dialog]\nExportAnimate.AnimateType=1\nExportAnimate.MaxLineLen=80\n"));
    a.Load(p);
    EXPECT_EQ(a.AnimateType, 1);
    EXPECT_EQ(a.MaxLineLen, 80);
    EXPECT_EQ(a.TimingBase, 200);
    profile::CProfile out;
    a.Save(out);
    EXPECT_EQ(out.GetInt("Dialog", "ExportAnimate.MaxLineLen", 0), 80);
    EXPECT_EQ(out.GetString("Dialog", "ExportAnimate.FrameProlog"), a.FrameProlog);

    InsertFrameSettings ins;
    EXPECT_EQ(ins.InsertDirection, 1);
    ins.PageCount = 7;
    ins.Save(out);
    InsertFrameSettings back;
    back.Load(out);
    EXPECT_EQ(back.PageCount, 7);
}
