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
    EXPECT_EQ(o.DetectUtf8, 1);
    EXPECT_TRUE(o.Document().detectUtf8);
    EXPECT_EQ(o.PrevAniTimingBase, 200);
    EXPECT_EQ(o.wheelLines, 2);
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
    EXPECT_EQ(CAppOptions::Keys().size(), 27u); // every field but wheelLines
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
