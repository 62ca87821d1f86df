#include <gtest/gtest.h>

#include <vector>

#include "settings/AppOptions.h"
#include "settings/OptionsModel.h"

namespace {

TEST(OptionsModel, DefaultsComeFromTheKeyTable) {
    const CAppOptions options;
    for (const auto& key : CAppOptions::Keys()) {
        if (key.intField)
            EXPECT_EQ(options.*key.intField, key.intDefault) << key.key;
        else
            EXPECT_EQ(options.*key.stringField, key.stringDefault) << key.key;
    }
    EXPECT_EQ(options.wheelLines, 2);
    const AnimationExportSettings animation;
    for (const auto& key : AnimationExportSettings::Keys()) {
        if (key.intField)
            EXPECT_EQ(animation.*key.intField, key.intDefault) << key.key;
        else
            EXPECT_EQ(animation.*key.stringField, key.stringDefault) << key.key;
    }
}

TEST(OptionsModel, SettersReportTheChangedKey) {
    COptionsModel model;
    std::vector<std::vector<std::string>> heard;
    model.AddListener([&](const std::vector<std::string>& keys) { heard.push_back(keys); });
    EXPECT_TRUE(model.SetInt("ShowGrid", 0));
    EXPECT_FALSE(model.SetInt("ShowGrid", 0)) << "unchanged";
    EXPECT_FALSE(model.SetInt("NoSuchKey", 1));
    EXPECT_FALSE(model.SetInt("DefaultFont", 1)) << "a string key";
    EXPECT_TRUE(model.SetString("DefaultFont", "x"));
    EXPECT_FALSE(model.SetString("ShowGrid", "1")) << "an int key";
    EXPECT_TRUE(model.SetInt("wheelLines", 5));
    const std::vector<std::vector<std::string>> expected = {
        {"ShowGrid"}, {"DefaultFont"}, {"wheelLines"}};
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(model->ShowGrid, 0);
    EXPECT_EQ(model->DefaultFont, "x");
    EXPECT_EQ(model->wheelLines, 5);
}

TEST(OptionsModel, ReplaceReportsEveryDifferingKey) {
    COptionsModel model;
    std::vector<std::string> heard;
    int calls = 0;
    model.AddListener([&](const std::vector<std::string>& keys) {
        heard = keys;
        ++calls;
    });
    CAppOptions next = model.Get();
    next.CanvasMode = 2;
    next.SampleText = "abc";
    EXPECT_EQ(model.Replace(next), (std::vector<std::string>{"SampleText", "CanvasMode"}));
    EXPECT_EQ(heard, (std::vector<std::string>{"SampleText", "CanvasMode"}));
    EXPECT_EQ(model.Replace(next).size(), 0u);
    EXPECT_EQ(calls, 1) << "nothing differs the second time: nobody is told";
}

TEST(OptionsModel, RemovedListenersHearNothing) {
    COptionsModel model;
    int calls = 0;
    const int handle = model.AddListener([&](const auto&) { ++calls; });
    model.SetInt("EscType", 0);
    model.RemoveListener(handle);
    model.SetInt("EscType", 1);
    EXPECT_EQ(calls, 1);
}

} // namespace
