#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command/CommandIds.h"
#include "command/MainToolbar.h"
#include "command/ToolbarLayout.h"

namespace {

struct StoredCase {
    const char* name;
    std::string bytes;
    bool valid;
    std::vector<int> layout;
};

const std::vector<StoredCase>& StoredCases() {
    static const std::vector<StoredCase> cases = {
        {"new, separator, grid",
         std::string("\x00\xe1\x00\x00\x20\x79", 6),
         true,
         {cmd::FileNew, 0, cmd::ViewGrid}},
        {"empty bar", std::string(), true, {}},
        {"separators only", std::string("\x00\x00\x00\x00", 4), true, {0, 0}},
        {"odd length", std::string("\x00\xe1\x00", 3), false, {}},
        {"unknown command", std::string("\x01\x00", 2), false, {}},
        {"high byte makes another id", std::string("\x00\xe2", 2), false, {}},
        {"button twice", std::string("\x00\xe1\x00\xe1", 4), false, {}},
    };
    return cases;
}

TEST(ToolbarLayout, StoredFormDecodesOnlyWhatTheTemplateHolds) {
    for (const StoredCase& c : StoredCases()) {
        SCOPED_TRACE(c.name);
        std::vector<int> decoded{-7}; // must stay as it is when decoding fails
        ASSERT_EQ(toolbar_layout::Decode(c.bytes, &decoded), c.valid);
        if (!c.valid) {
            EXPECT_EQ(decoded, std::vector<int>{-7});
            continue;
        }
        EXPECT_EQ(decoded, c.layout);
        EXPECT_EQ(toolbar_layout::Encode(decoded), c.bytes);
    }
}

TEST(ToolbarLayout, EveryLayoutOfTheTemplateRoundTrips) {
    const std::vector<int> whole = toolbar_layout::MainButtons();
    std::vector<int> back;
    ASSERT_TRUE(toolbar_layout::Decode(toolbar_layout::Encode(whole), &back));
    EXPECT_EQ(back, whole);
    const std::vector<int> initial = toolbar_layout::InitialLayout();
    ASSERT_EQ(initial.size(), std::size_t(toolbar_layout::kInitiallyShown));
    ASSERT_TRUE(toolbar_layout::Decode(toolbar_layout::Encode(initial), &back));
    EXPECT_EQ(back, initial);
}

TEST(MainToolbar, StartsWithTheInitialLayoutAndRestoresAStoredOne) {
    CMainToolbar bar;
    EXPECT_EQ(bar.Layout(), toolbar_layout::InitialLayout());
    int changes = 0;
    bar.SetChangeListener([&changes] { ++changes; });
    const std::vector<int> chosen{cmd::FileOpen, 0, cmd::ViewGrid};
    ASSERT_TRUE(bar.Restore(toolbar_layout::Encode(chosen)));
    EXPECT_EQ(bar.Layout(), chosen);
    EXPECT_EQ(bar.Stored(), toolbar_layout::Encode(chosen));
    EXPECT_EQ(changes, 1);
}

TEST(MainToolbar, ABadStoredFormLeavesTheLayoutAndTellsNobody) {
    CMainToolbar bar;
    int changes = 0;
    bar.SetChangeListener([&changes] { ++changes; });
    for (const StoredCase& c : StoredCases()) {
        if (c.valid) continue;
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(bar.Restore(c.bytes));
        EXPECT_EQ(bar.Layout(), toolbar_layout::InitialLayout());
    }
    EXPECT_EQ(changes, 0);
}

TEST(MainToolbar, SetLayoutDropsWhatIsNoButtonAndKeepsTheExtraButtons) {
    CMainToolbar bar;
    bar.SetExtraButtons({29050, 29051});
    bar.SetLayout({cmd::FileNew, 12345, 0, cmd::FileSave, cmd::FileSave});
    // Duplicates are not the setter's business: only the stored form refuses them.
    EXPECT_EQ(bar.Layout(), (std::vector<int>{cmd::FileNew, 0, cmd::FileSave, cmd::FileSave}));
    EXPECT_EQ(bar.ExtraButtons(), (std::vector<int>{29050, 29051}));
}

} // namespace
