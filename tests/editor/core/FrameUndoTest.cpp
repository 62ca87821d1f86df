// Frames inserted, deleted and moved as undo steps of the document, in one
// order with the cell edits: what comes back, in which order, what a new
// edit drops, the modified mark, and the steps' own bookkeeping.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "EditScript.h"
#include "InputHelpers.h"
#include "document/FrameSteps.h"

namespace {

using editscript::Cells;
using editscript::CellsOf;
using inputtest::RowText;

// A document opened with `frames` frames marked 'a', 'b', ... in their first
// cell, timings 1, 2, ..., no history, and a session over it.
struct Editor {
    CCellscribeDoc doc;
    std::unique_ptr<CEditSession> session;

    explicit Editor(int frames, int width = 6, int height = 2) {
        DocumentOptions o;
        o.pageWidth = width;
        o.pageHeight = height;
        doc.NewDocument(o);
        if (frames > 1) doc.InsertFrames(frames - 1, true, false);
        for (int i = 0; i < frames; ++i) {
            doc.Page(i).SetByte(0, 0, static_cast<std::uint8_t>('a' + i));
            doc.Page(i).timing = i + 1;
        }
        const std::string bytes = doc.SaveToBytes(AnsiOutputOptions());
        doc.OpenFromBytes(bytes, o, nullptr);
        session = std::make_unique<CEditSession>(doc);
    }
    std::string Marks() const {
        std::string s;
        for (int i = 0; i < doc.FrameCount(); ++i)
            s.push_back(static_cast<char>(doc.Page(i).Byte(0, 0)));
        return s;
    }
    std::string Timings() const {
        std::string s;
        for (int i = 0; i < doc.FrameCount(); ++i)
            s += std::to_string(doc.Page(i).timing);
        return s;
    }
    void Type(int x, int y, const std::string& text) {
        session->MoveCaretTo(x, y);
        session->TypeBytes(text);
    }
};

TEST(FrameUndo, EachFrameOperationUndoesAndRedoesWithTheFramesCurrentBeforeAndAfter) {
    struct Row {
        const char* name;
        int current;                      // frame shown before the operation
        void (*act)(CCellscribeDoc& doc); // the operation
        const char* after;                // frame marks after it
        int currentAfter;
    } rows[] = {
        {"delete the current frame", 2, [](CCellscribeDoc& d) { d.DeleteFrames({2}); }, "abde", 2},
        {"delete frames around the current one", 2,
         [](CCellscribeDoc& d) {
             d.DeleteFrames({4, 0, 1});
         },
         "cd", 1},
        {"delete the last frame while it is shown", 4,
         [](CCellscribeDoc& d) { d.DeleteFrames({4}); }, "abcd", 3},
        {"insert two blank frames before", 1,
         [](CCellscribeDoc& d) { d.InsertFrames(2, false, false); }, "a  bcde", 3},
        {"insert a copy after", 1, [](CCellscribeDoc& d) { d.InsertFrames(1, true, true); },
         "abbcde", 1},
        {"duplicate", 3, [](CCellscribeDoc& d) { d.DuplicateFrame(); }, "abcdde", 3},
        {"move by drag and drop", 0,
         [](CCellscribeDoc& d) {
             d.MoveFrames({1, 3}, 5);
         },
         "acebd", 0},
        {"copy by drag and drop", 4,
         [](CCellscribeDoc& d) {
             d.CopyFrames({0, 1}, 2);
         },
         "ababcde", 2},
    };
    for (const Row& r : rows) {
        Editor e(5);
        e.doc.SwitchToFrame(r.current, true, true);
        CAnsiPage* shownBefore = &e.doc.CurrentPage();
        r.act(e.doc);
        ASSERT_EQ(e.Marks(), r.after) << r.name;
        ASSERT_EQ(e.doc.CurrentFrame(), r.currentAfter) << r.name;
        CAnsiPage* shownAfter = &e.doc.CurrentPage();
        EXPECT_TRUE(e.session->CanUndo()) << r.name;

        e.session->Undo();
        EXPECT_EQ(e.Marks(), "abcde") << r.name;
        EXPECT_EQ(e.Timings(), "12345") << r.name;
        EXPECT_EQ(e.doc.CurrentFrame(), r.current) << r.name;
        EXPECT_EQ(&e.doc.CurrentPage(), shownBefore) << r.name << ": the very page comes back";
        EXPECT_FALSE(e.session->CanUndo()) << r.name;
        EXPECT_TRUE(e.session->CanRedo()) << r.name;

        e.session->Redo();
        EXPECT_EQ(e.Marks(), r.after) << r.name;
        EXPECT_EQ(e.doc.CurrentFrame(), r.currentAfter) << r.name;
        EXPECT_EQ(&e.doc.CurrentPage(), shownAfter) << r.name;
        EXPECT_FALSE(e.session->CanRedo()) << r.name;
    }
}

TEST(FrameUndo, FrameStepsAndCellEditsUndoInTheOrderTheyWereMade) {
    Editor e(4);
    e.Type(2, 1, "x"); // frame 0
    e.doc.DeleteFrames({2});
    e.Type(3, 1, "y"); // frame 0 again
    e.doc.DuplicateFrame();
    e.Type(4, 1, "z"); // frame 0, its copy is frame 1
    ASSERT_EQ(e.Marks(), "aabd");
    ASSERT_EQ(RowText(e.doc.Page(0), 1), "  xyz ");
    ASSERT_EQ(RowText(e.doc.Page(1), 1), "  xy  ");

    const struct {
        const char* marks;
        const char* row; // frame 0's second row
    } back[] = {
        {"aabd", "  xy  "}, // z
        {"abd", "  xy  "},  // the duplicate
        {"abd", "  x   "},  // y
        {"abcd", "  x   "}, // the deletion
        {"abcd", "      "}, // x
    };
    for (const auto& step : back) {
        ASSERT_TRUE(e.session->CanUndo());
        e.session->Undo();
        EXPECT_EQ(e.Marks(), step.marks);
        EXPECT_EQ(RowText(e.doc.Page(0), 1), step.row);
    }
    EXPECT_FALSE(e.session->CanUndo());
    // And forward again, in the same order.
    for (int i = static_cast<int>(std::size(back)) - 2; i >= -1; --i) {
        ASSERT_TRUE(e.session->CanRedo());
        e.session->Redo();
        EXPECT_EQ(e.Marks(), i >= 0 ? back[i].marks : "aabd");
        EXPECT_EQ(RowText(e.doc.Page(0), 1), i >= 0 ? back[i].row : "  xyz ");
    }
    EXPECT_FALSE(e.session->CanRedo());
}

TEST(FrameUndo, ADeletedFrameComesBackWithItsCellsTimingCaretAndHistory) {
    Editor e(3);
    e.doc.SwitchToFrame(1, true, true);
    e.Type(1, 0, "pq");
    e.session->MoveCaretTo(4, 1);
    e.doc.DeleteFrames({1});
    ASSERT_EQ(e.Marks(), "ac");

    e.session->Undo();
    ASSERT_EQ(e.doc.CurrentFrame(), 1);
    EXPECT_EQ(RowText(e.doc.CurrentPage(), 0), "bpq   ");
    EXPECT_EQ(e.doc.CurrentPage().timing, 2);
    EXPECT_EQ(e.session->CaretX(), 4);
    EXPECT_EQ(e.session->CaretY(), 1);
    // Its own edits still undo, after the deletion.
    e.session->Undo();
    EXPECT_EQ(RowText(e.doc.CurrentPage(), 0), "bp    ");
    e.session->Undo();
    EXPECT_EQ(RowText(e.doc.CurrentPage(), 0), "b     ");
    EXPECT_FALSE(e.session->CanUndo());
}

TEST(FrameUndo, ANewEditDropsWhatCouldBeRedone) {
    // A cell edit after undoing a frame step: the frame step is gone.
    {
        Editor e(3);
        e.doc.DeleteFrames({2});
        e.session->Undo();
        ASSERT_TRUE(e.session->CanRedo());
        e.Type(1, 1, "k");
        EXPECT_FALSE(e.session->CanRedo());
        EXPECT_FALSE(e.doc.FrameSteps().CanRedo());
        e.session->Undo();
        e.session->Undo(); // nothing left: the deletion is not redone by undo either
        EXPECT_EQ(e.Marks(), "abc");
    }
    // A frame step after undoing cell edits, on this frame and another: both are gone.
    {
        Editor e(3);
        e.doc.SwitchToFrame(2, true, true);
        e.Type(1, 1, "m");
        e.session->Undo();
        e.doc.SwitchToFrame(0, true, true);
        e.Type(1, 1, "n");
        e.session->Undo();
        ASSERT_TRUE(e.session->CanRedo());
        e.doc.DuplicateFrame();
        EXPECT_FALSE(e.session->CanRedo());
        EXPECT_FALSE(e.doc.Page(3).UndoLog().CanRedo()) << "frame 2 now stands at 3";
    }
}

TEST(FrameUndo, ADoubleByteCharacterAfterAFrameStepIsAStepOfItsOwn) {
    // Outside a composition a double-byte character joins the current step;
    // a frame step in between closes that step.
    Editor e(3);
    e.Type(1, 0, "a");
    e.doc.DeleteFrames({2});
    e.Type(3, 0, inputtest::kZhong);
    e.session->Undo();
    EXPECT_EQ(RowText(e.doc.Page(0), 0), "aa    ");
    EXPECT_EQ(e.Marks(), "ab") << "the character went first, the deletion stays";
    e.session->Undo();
    EXPECT_EQ(e.Marks(), "abc");
    EXPECT_EQ(RowText(e.doc.Page(0), 0), "aa    ");
}

TEST(FrameUndo, UndoingAFrameStepBackToTheSavedOrderLeavesTheDocumentUnmodified) {
    Editor e(3);
    ASSERT_FALSE(e.doc.IsModified());
    e.doc.DeleteFrames({0});
    EXPECT_TRUE(e.doc.IsModified());
    e.session->Undo();
    EXPECT_FALSE(e.doc.IsModified());
    e.session->Redo();
    EXPECT_TRUE(e.doc.IsModified());

    // Saved with the frame deleted: going back is a change, redo is the file again.
    e.doc.SetModifiedFlag(false);
    EXPECT_FALSE(e.doc.IsModified());
    e.session->Undo();
    EXPECT_TRUE(e.doc.IsModified());
    e.session->Redo();
    EXPECT_FALSE(e.doc.IsModified());

    // A move onto itself is no step and no change.
    e.doc.MoveFrames({1}, 1);
    EXPECT_FALSE(e.doc.IsModified());
    EXPECT_EQ(e.doc.FrameSteps().StepCount(), 1);
}

TEST(FrameUndo, ResizingAndChangingTheCodePageForgetTheFrameSteps) {
    struct Row {
        const char* name;
        void (*act)(CCellscribeDoc& doc);
    } rows[] = {
        {"resize", [](CCellscribeDoc& d) { d.ResizeAll(8, 3); }},
        {"code page", [](CCellscribeDoc& d) { d.ChangeCodePage(437); }},
    };
    for (const Row& r : rows) {
        Editor e(3);
        e.doc.DeleteFrames({1});
        r.act(e.doc);
        EXPECT_FALSE(e.doc.FrameSteps().CanUndo()) << r.name;
        EXPECT_FALSE(e.session->CanUndo()) << r.name;
        EXPECT_TRUE(e.doc.IsModified()) << r.name;
    }
}

TEST(FrameUndo, FramesHoldContentUnlessEveryCellIsANewFramesBlank) {
    struct Row {
        const char* name;
        int defaultHighlight;
        void (*paint)(CAnsiPage& page);
        bool content;
    } rows[] = {
        {"blank", 0, [](CAnsiPage&) {}, false},
        {"blank of a bright document", 1, [](CAnsiPage&) {}, false},
        {"a letter", 0, [](CAnsiPage& p) { p.SetByte(5, 1, 'x'); }, true},
        {"a coloured space", 0,
         [](CAnsiPage& p) {
             CellAttr a = CellAttr::Reset(0);
             a.background = 4;
             p.SetAttr(0, 1, a);
         },
         true},
        {"an underlined space", 0,
         [](CAnsiPage& p) {
             CellAttr a = CellAttr::Reset(0);
             a.underline = 1;
             p.SetAttr(2, 0, a);
         },
         true},
    };
    for (const Row& r : rows) {
        CCellscribeDoc doc;
        DocumentOptions o;
        o.pageWidth = 6;
        o.pageHeight = 2;
        o.defaultHighlight = r.defaultHighlight;
        doc.NewDocument(o);
        doc.InsertFrames(2, true, false);
        r.paint(doc.Page(1));
        EXPECT_EQ(doc.FramesHoldContent({0, 1, 2}), r.content) << r.name;
        EXPECT_EQ(doc.FramesHoldContent({1}), r.content) << r.name;
        EXPECT_FALSE(doc.FramesHoldContent({0, 2, 7})) << r.name;
    }
}

// The steps on their own: pages aside, the bound and the saved position.
TEST(FrameSteps, TheOldestStepsGoWhenTooManyPagesWaitAside) {
    CFrameSteps::Pages pages;
    for (int i = 0; i < 5; ++i) {
        pages.push_back(std::make_unique<CAnsiPage>());
        pages.back()->Resize(2, 1);
        pages.back()->SetByte(0, 0, static_cast<std::uint8_t>('a' + i));
    }
    auto marks = [&pages] {
        std::string s;
        for (const auto& p : pages)
            s.push_back(static_cast<char>(p->Byte(0, 0)));
        return s;
    };
    CFrameSteps steps;
    // Three deletions of the first page, stamps 1, 2, 3.
    for (std::uint64_t stamp = 1; stamp <= 3; ++stamp) {
        CFrameSteps::Order before = CFrameSteps::OrderOf(pages);
        CFrameSteps::Pages removed;
        removed.push_back(std::move(pages.front()));
        pages.erase(pages.begin());
        steps.Record(stamp, before, CFrameSteps::OrderOf(pages), before[0], pages[0].get(),
                     std::move(removed));
    }
    ASSERT_EQ(marks(), "de");
    EXPECT_EQ(steps.PagesAside(), 3u);
    EXPECT_EQ(steps.OrderEntries(), 5u + 4 + 4 + 3 + 3 + 2);
    steps.KeepAtMost(3, 15);
    EXPECT_EQ(steps.StepCount(), 2) << "the orders of the oldest step went over";
    EXPECT_EQ(steps.Base(), 1u);
    steps.KeepAtMost(1, 1000);
    EXPECT_EQ(steps.StepCount(), 1) << "the newest step stays";
    EXPECT_EQ(steps.Base(), 2u);
    EXPECT_EQ(steps.Position(), 3u);
    EXPECT_EQ(steps.Undo(pages)->Byte(0, 0), 'c');
    EXPECT_EQ(marks(), "cde");
    EXPECT_FALSE(steps.CanUndo());
    EXPECT_EQ(steps.Position(), 2u) << "where the dropped steps left the order";
    EXPECT_EQ(steps.Redo(pages)->Byte(0, 0), 'd');
    EXPECT_EQ(marks(), "de");
    EXPECT_EQ(steps.Undo(pages)->Byte(0, 0), 'c');
    steps.DropRedo();
    EXPECT_FALSE(steps.CanRedo());
    EXPECT_EQ(steps.PagesAside(), 0u) << "the page undone back stays in the document";
    EXPECT_EQ(marks(), "cde");
}

// Random cell edits and frame operations on the shown frame, with undo and
// redo between them: with no switch of frames but the operations' own, the
// document walks back and forth through exactly the states it went through.
TEST(FrameUndo, RandomEditsAndFrameOperationsWalkBackAndForthThroughTheirStates) {
    struct State {
        std::vector<Cells> frames;
        std::vector<int> timings;
        int current = 0;
        bool operator==(const State& o) const {
            return frames == o.frames && timings == o.timings && current == o.current;
        }
    };
    auto stateOf = [](const CCellscribeDoc& doc) {
        State s;
        for (int i = 0; i < doc.FrameCount(); ++i) {
            s.frames.push_back(CellsOf(doc.Page(i)));
            s.timings.push_back(doc.Page(i).timing);
        }
        s.current = doc.CurrentFrame();
        return s;
    };
    for (unsigned seed = 1; seed <= 150; ++seed) {
        std::mt19937 random(seed);
        auto below = [&random](int n) { return static_cast<int>(random() % unsigned(n)); };
        Editor e(3, 4, 2);
        std::vector<State> states{stateOf(e.doc)};
        std::size_t at = 0;
        for (int action = 0; action < 60; ++action) {
            const int kind = below(10);
            const int frames = e.doc.FrameCount();
            auto someFrames = [&] {
                std::vector<int> picked;
                for (int i = 0; i < frames; ++i)
                    if (below(3) == 0) picked.push_back(i);
                if (picked.empty()) picked.push_back(below(frames));
                return picked;
            };
            bool changed = true;
            if (kind == 8) {
                if (!e.session->CanUndo()) continue;
                e.session->Undo();
                --at;
                changed = false;
            } else if (kind == 9) {
                if (!e.session->CanRedo()) continue;
                e.session->Redo();
                ++at;
                changed = false;
            } else if (kind <= 2) {
                e.Type(below(4), below(2), std::string(1, static_cast<char>('k' + below(10))));
            } else if (kind == 3) {
                changed = e.doc.InsertFrames(1 + below(2), below(2) == 1, below(2) == 1);
            } else if (kind == 4) {
                changed = e.doc.DuplicateFrame();
            } else if (kind == 5) {
                std::vector<int> picked = someFrames();
                if (static_cast<int>(picked.size()) >= frames) picked.pop_back();
                changed = e.doc.DeleteFrames(picked);
            } else if (kind == 6) {
                // A move that leaves every frame where it was is no step.
                const int stepsBefore = e.doc.FrameSteps().StepCount();
                const std::uint64_t before = e.doc.FrameSteps().Position();
                e.doc.MoveFrames(someFrames(), below(frames + 1));
                changed = e.doc.FrameSteps().Position() != before ||
                          e.doc.FrameSteps().StepCount() != stepsBefore;
            } else {
                changed = e.doc.CopyFrames(someFrames(), below(frames + 1));
            }
            if (changed) {
                states.resize(at + 1);
                states.push_back(stateOf(e.doc));
                ++at;
            }
            ASSERT_TRUE(stateOf(e.doc) == states[at])
                << "seed " << seed << " action " << action << " kind " << kind;
        }
        while (e.session->CanUndo()) {
            e.session->Undo();
            ASSERT_GT(at, 0u) << "seed " << seed;
            --at;
            ASSERT_TRUE(stateOf(e.doc) == states[at]) << "seed " << seed << " undo to " << at;
        }
        EXPECT_EQ(at, 0u) << "seed " << seed;
        while (e.session->CanRedo()) {
            e.session->Redo();
            ++at;
            ASSERT_LT(at, states.size()) << "seed " << seed;
            ASSERT_TRUE(stateOf(e.doc) == states[at]) << "seed " << seed << " redo to " << at;
        }
        EXPECT_EQ(at, states.size() - 1) << "seed " << seed;
    }
}

} // namespace
