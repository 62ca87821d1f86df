// Keys in, events out: each row presses keys on a small page through the
// session's one key entry and states, in order, what a window would hear:
// the cells to repaint, the caret's moves, the other state changes, the
// modified mark and what was left to the window.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "InputHelpers.h"
#include "command/CommandIds.h"
#include "document/CellscribeDoc.h"
#include "command/ShortcutKey.h"
#include "session/EditSession.h"
#include "tools/DrawingTools.h"
#include "tools/PointerTool.h"

using namespace inputtest;

namespace {

constexpr int kKeyTool = 32005;
constexpr int kPointer = CEditSession::kPointerTool;

// Takes Delete for itself (with the cell under the caret as its damage) and
// leaves every other key to the session.
class CDeleteKeyTool : public CPointerTool {
  public:
    bool Key(CEditSession& s, int virtualKey, unsigned) override {
        if (virtualKey != vk::Delete) return false;
        s.Damage(CellRect::Cell(s.CaretX(), s.CaretY()));
        return true;
    }
};

std::string Cells(const CellRect& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

class CTrace : public IEditSessionObserver, public IDocumentObserver {
  public:
    explicit CTrace(CEditSession& s) : session_(s) {
        session_.AddObserver(this);
        session_.Document().AddObserver(this);
    }
    ~CTrace() override {
        session_.RemoveObserver(this);
        session_.Document().RemoveObserver(this);
    }
    void OnCellsChanged(int, const CellRect& cells) override {
        events.push_back("damage " + Cells(cells));
    }
    void OnDocumentStateChanged() override {
        events.push_back(session_.Document().IsModified() ? "state modified" : "state unmodified");
    }
    void OnModifiedChanged() override {
        events.push_back(session_.Document().IsModified() ? "modified" : "unmodified");
    }
    void OnSessionChanged(unsigned changes, int oldX, int oldY) override {
        std::string e;
        if (changes & session_change::Caret)
            e = "caret " + std::to_string(oldX) + "," + std::to_string(oldY) + ">" +
                std::to_string(session_.CaretX()) + "," + std::to_string(session_.CaretY());
        const struct {
            unsigned bit;
            const char* name;
        } kinds[] = {{session_change::Attr, "attr"},
                     {session_change::Selection, "selection"},
                     {session_change::Tool, "tool"},
                     {session_change::InsertMode, "insert"}};
        for (const auto& k : kinds)
            if (changes & k.bit) e += (e.empty() ? "" : " +") + std::string(k.name);
        events.push_back(e);
    }
    std::vector<std::string> events;

  private:
    CEditSession& session_;
};

const char* OutcomeName(KeyOutcome o) {
    switch (o) {
    case KeyOutcome::Tool:
        return "=> tool";
    case KeyOutcome::Taken:
        return "=> taken";
    case KeyOutcome::Escape:
        return "=> escape";
    case KeyOutcome::Ignored:
        return "=> ignored";
    }
    return "=> ?";
}

// One thing the user does: a key press, its release, an input method's
// event or Undo.
struct Step {
    enum Kind { Press, Release, InputMethod, Undo } kind = Press;
    KeyStroke key;
    bool composing = false; // InputMethod: a composition is still shown
};

Step Press(std::uint16_t code, unsigned modifiers = 0, std::string text = {}) {
    return Step{Step::Press, KeyStroke{code, modifiers, std::move(text)}};
}
// A key that types `text` and has no virtual-key code of its own (a symbol,
// a character from the layout).
Step Type(std::string text) {
    return Press(0, 0, std::move(text));
}
Step Letter(char upper, char typed) {
    return Press(static_cast<std::uint16_t>(upper), 0, std::string(1, typed));
}
Step Release() {
    return Step{Step::Release};
}
Step Ime(std::string committed, bool composing) {
    return Step{Step::InputMethod, KeyStroke{0, 0, std::move(committed)}, composing};
}
Step Undo() {
    return Step{Step::Undo};
}

struct TraceCase {
    const char* name;
    int codePage;                  // 0: GBK
    std::vector<std::string> rows; // the page before (10 columns, 3 rows)
    int caretX;
    int tool; // current at the start
    std::vector<Step> steps;
    std::vector<std::string> trace;
    std::string row0; // row 0 afterwards
};

// Failures name the row, not its bytes.
void PrintTo(const TraceCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string kZhongAt1 = " " + kZhong; // 中 at columns 1-2

const TraceCase kCases[] = {
    {"a one-cell letter: the row, the caret one on, the mark",
     0,
     {},
     0,
     kPointer,
     {Letter('A', 'a')},
     {"damage 0,0-9,0", "modified", "caret 0,0>1,0", "=> taken"},
     "a         "},
    {"a two-cell character in GBK: the caret two on",
     0,
     {},
     0,
     kPointer,
     {Type(kZhong)},
     {"damage 0,0-9,0", "modified", "damage 0,0-9,0", "caret 0,0>2,0", "=> taken"},
     kZhong + "        "},
    {"a high byte in a CP437 page is one cell",
     437,
     {},
     0,
     kPointer,
     {Type("\xB0")},
     {"damage 0,0-9,0", "modified", "caret 0,0>1,0", "=> taken"},
     "\xB0         "},
    {"a letter over the lead half blanks the orphaned trail",
     0,
     {kZhongAt1},
     1,
     kPointer,
     {Letter('X', 'x')},
     {"damage 0,0-9,0", "modified", "caret 1,0>2,0", "=> taken"},
     " x        "},
    {"a two-cell character over a two-cell character's trail half",
     0,
     {"a" + kZhong},
     0,
     kPointer,
     {Type(kWen)},
     {"damage 0,0-9,0", "modified", "damage 0,0-9,0", "caret 0,0>2,0", "=> taken"},
     kWen + "        "},
    {"Backspace takes back a two-cell character whole and, unrecorded, marks the document",
     0,
     {kZhongAt1},
     3,
     kPointer,
     {Press(vk::Back)},
     {"state modified", "damage 0,0-9,0", "caret 3,0>1,0", "=> taken"},
     "          "},
    {"Delete is no editing key: only the caret is told",
     0,
     {"ab"},
     1,
     kPointer,
     {Press(vk::Delete)},
     {"caret 1,0>1,0", "=> taken"},
     "ab        "},
    {"Right steps over a two-cell character, Left lands on its lead",
     0,
     {kZhongAt1},
     1,
     kPointer,
     {Press(vk::Right), Press(vk::Left), Press(vk::Right, key_modifier::Ctrl)},
     {"caret 1,0>3,0", "=> taken", "caret 3,0>1,0", "=> taken", "caret 1,0>4,0", "=> taken"},
     kZhongAt1 + "       "},
    {"Enter goes to the next row's start, Ctrl+Enter keeps the column",
     0,
     {},
     4,
     kPointer,
     {Press(vk::Return), Press(vk::Right), Press(vk::Return, key_modifier::Ctrl)},
     {"caret 4,0>0,1", "=> taken", "caret 0,1>1,1", "=> taken", "caret 1,1>1,2", "=> taken"},
     "          "},
    {"Insert is told as the mode's change",
     0,
     {},
     0,
     kPointer,
     {Press(vk::Insert)},
     {"caret 0,0>0,0 +insert", "=> taken"},
     "          "},
    {"Ctrl+digit picks a colour and types nothing",
     0,
     {},
     2,
     kPointer,
     {Press('3', key_modifier::Ctrl, "3")},
     {"caret 2,0>2,0 +attr", "=> taken"},
     "          "},
    {"Alt keeps a key's text from being typed",
     0,
     {},
     0,
     kPointer,
     {Press('Q', key_modifier::Alt, "q")},
     {"caret 0,0>0,0", "=> taken"},
     "          "},
    {"Ctrl+K blanks to the row's end; its repeat types nothing until the key is up",
     0,
     {"abcdef"},
     2,
     kPointer,
     {Press('K', key_modifier::Ctrl, "\x0b"), Letter('Z', 'z'), Release(), Letter('Z', 'z')},
     {"state modified", "damage 0,0-9,0", "caret 2,0>2,0", "=> taken", "caret 2,0>2,0", "=> taken",
      "damage 0,0-9,0", "caret 2,0>3,0", "=> taken"},
     "abz       "},
    {"a key with the Windows key is the character box's: nothing typed until it is up",
     0,
     {},
     0,
     kPointer,
     {Press('X', key_modifier::Meta, "x"), Letter('Y', 'y'), Release(), Letter('Y', 'y')},
     {"=> ignored", "caret 0,0>0,0", "=> taken", "damage 0,0-9,0", "modified", "caret 0,0>1,0",
      "=> taken"},
     "y         "},
    {"Escape leaves a drawing tool for the pointer",
     0,
     {},
     0,
     cmd::ToolPen,
     {Press(vk::Escape), Press(vk::Escape)},
     {"tool", "=> taken", "=> escape"},
     "          "},
    {"a tool that takes a key: its damage, no caret, nothing typed",
     0,
     {"ab"},
     1,
     kKeyTool,
     {Press(vk::Delete, 0, "\x7f")},
     {"damage 1,0-1,0", "=> tool"},
     "ab        "},
    {"a double-byte key is an undo step of its own",
     0,
     {},
     0,
     kPointer,
     {Letter('A', 'a'), Letter('B', 'b'), Type(kZhong), Undo(), Undo(), Undo()},
     {"damage 0,0-9,0", "modified", "caret 0,0>1,0", "=> taken",       // a: a step
      "damage 0,0-9,0", "caret 1,0>2,0", "=> taken",                   // b: a step
      "damage 0,0-9,0", "damage 0,0-9,0", "caret 2,0>4,0", "=> taken", // 中: a step, not b's
      "caret 4,0>2,0", "damage 2,0-3,0",                               // undo 中 alone
      "caret 2,0>1,0", "damage 1,0-1,0",                               // undo b
      "caret 1,0>0,0", "damage 0,0-0,0", "unmodified"},                // undo a: as opened
     "          "},
    {"what one composition commits is one undo step",
     0,
     {},
     0,
     kPointer,
     {Letter('A', 'a'), Ime("", true), Ime(kZhong + kWen, false), Undo()},
     {"damage 0,0-9,0", "modified", "caret 0,0>1,0", "=> taken",
      // one report per byte of 中文, the caret once
      "damage 0,0-9,0", "damage 0,0-9,0", "damage 0,0-9,0", "damage 0,0-9,0", "caret 1,0>5,0",
      // one undo takes back the composition and leaves the letter typed before it
      "caret 5,0>1,0", "damage 1,0-4,0"},
     "a         "},
};

class KeyTrace : public testing::TestWithParam<TraceCase> {};

TEST_P(KeyTrace, EventsFollowTheKeysInOrder) {
    const TraceCase& c = GetParam();
    CCellscribeDoc doc;
    DocumentOptions options;
    options.pageWidth = 10;
    options.pageHeight = 3;
    options.codePage = c.codePage;
    doc.NewDocument(options);
    Fill(doc.CurrentPage(), c.rows);
    CEditSession session(doc);
    RegisterBuiltinTools(session.Tools());
    session.Tools().Register(kKeyTool, std::make_unique<CDeleteKeyTool>());
    session.SetCurrentTool(c.tool);
    session.MoveCaretTo(c.caretX, 0);

    CTrace trace(session);
    for (const Step& step : c.steps) {
        switch (step.kind) {
        case Step::Press:
            trace.events.push_back(OutcomeName(session.Key(step.key)));
            break;
        case Step::Release:
            session.KeyReleased();
            break;
        case Step::InputMethod:
            session.InputMethod(step.key.text, step.composing);
            break;
        case Step::Undo:
            session.Undo();
            break;
        }
    }
    EXPECT_EQ(trace.events, c.trace) << c.name;
    EXPECT_EQ(RowText(doc.CurrentPage(), 0), c.row0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyTrace, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TraceCase>& info) {
                             // The case's words, run together: "a one-cell letter" ->
                             // AOneCellLetter.
                             std::string name;
                             bool upper = true;
                             for (const char* p = info.param.name; *p && name.size() < 60; ++p) {
                                 const char ch = *p;
                                 if (std::isalnum(static_cast<unsigned char>(ch))) {
                                     name += upper ? static_cast<char>(std::toupper(
                                                         static_cast<unsigned char>(ch)))
                                                   : ch;
                                     upper = false;
                                 } else {
                                     upper = true;
                                 }
                             }
                             return name;
                         });

} // namespace
