// The body and the end of a converted page, written through a Cursor: plain
// runs copied in bulk, entities, colour tags, the blink script. The same
// writer builds a whole page and streams one in pieces.
#pragma once

#include "ByteBuffer.h"
#include "ByteScan.h"
#include "HtmlCursor.h"
#include "HtmlPen.h"
#include "SgrState.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace slim {
namespace html {

constexpr const char* const kDark[8] = {"#000000", "#800000", "#008000", "#808000",
                                        "#000080", "#800080", "#008080", "#c0c0c0"};
constexpr const char* const kBright[8] = {"#808080", "#ff0000", "#00ff00", "#ffff00",
                                          "#0000ff", "#ff00ff", "#00ffff", "#ffffff"};
constexpr std::size_t kColourLength = 7; // "#rrggbb"
inline const char* Colour(int index, bool bright) {
    return bright ? kBright[index] : kDark[index];
}

// Longest pieces, for making room before writing them unchecked.
constexpr std::size_t kMaxTag = 96;        // "</font>" and a blink tag with a 20-digit id
constexpr std::size_t kMaxScriptLine = 48; // "\tid" id ".color = '#rrggbb';\r\n"
constexpr std::size_t kClassLine = 50;     // ".ft701 {color:...; background-color:...}\r\n"
constexpr std::size_t kClasses = 128;      // every foreground, background and intensity

constexpr char kScriptStart[] = "<SCRIPT>\r\nfunction show() {\r\n";
constexpr char kScriptMiddle[] = "\tsetTimeout('hide()',800);\r\n}\r\nfunction hide() {\r\n";
constexpr char kScriptEnd[] = "\tsetTimeout('show()',800);\r\n}\r\n\r\nshow();\r\n</SCRIPT>\r\n";
constexpr char kPageEnd[] = "</body></html>";
// "\tid" + id + ".color = '" + colour + "';\r\n" without the id.
constexpr std::size_t kScriptLineFrame = 3 + 10 + kColourLength + 4;

// The page up to its class definitions.
std::string HeadText(int fontSize);
// The start of the body, which names the start state's text colour.
const char* BodyStart(TerminalStart start);
// The class definition of `key` (Pen::ClassKey) into `w`, kClassLine bytes.
void WriteClassLine(int key, char* w);

// "</font><font class=ftXYZ>" for every pen without blink, indexed by the
// pen's low seven bits; without an open tag the text starts at "<font". Each
// entry has room for a 32-byte move from either start.
struct ClassTags {
    struct Tag {
        char text[40];
    } tags[128];
    ClassTags();
};
extern const ClassTags kClassTags;

// The blink number as printf's "%.5d" writes it: at least five digits.
inline std::size_t BlinkId(std::uint64_t k, char* out) {
    char digits[24];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + k % 10);
        k /= 10;
    } while (k);
    while (n < 5)
        digits[n++] = '0';
    for (int i = 0; i < n; ++i)
        out[i] = digits[n - 1 - i];
    return static_cast<std::size_t>(n);
}

inline std::size_t BlinkIdLength(std::uint64_t k) {
    std::size_t n = 5;
    for (std::uint64_t bound = 100000; k >= bound && n < 20; bound *= 10)
        ++n;
    return n;
}

class HtmlWriter {
  public:
    // `changes` may be shared by the writers of one thread, one after another.
    HtmlWriter(Cursor& c, TerminalStart start, PenChangeCache* changes = nullptr)
        : c_(c), changes_(changes ? changes : (owned_ = std::make_unique<PenChangeCache>()).get()) {
        pen_ = Pen::Start(StartState(start).intensity);
        written_ = pen_;
        Owe(8 + sizeof kPageEnd - 1); // "</pre>\r\n" and the end, whatever the text
    }

    // False, with the body left unfinished, once the page would pass
    // `maxBytes` (a whole page) or the streamed page was given up: colour
    // changes make tags many times their size, and a hostile text must not
    // make the page exhaust memory.
    // `limit` ends the readable bytes after `text` (one part of a larger
    // text may be read ahead into the next).
    bool Body(std::string_view text, std::size_t maxBytes, const char* limit = nullptr) {
        const char* t = text.data();
        const std::size_t n = text.size();
        if (!limit) limit = t + n;
        std::size_t i = 0;
        while (i < n) {
            // Plain runs are copied in one go; they are most of any picture.
            const std::size_t run = FindCare(t, i, n);
            if (run > i) c_.PutRun(t + i, run - i, limit);
            i = run;
            if (i >= n) break;
            const char ch = t[i];
            if (ch != kEsc) {
                Entity(ch);
                ++i;
                continue;
            }
            if (i + 1 < n && t[i + 1] != '[') {
                ++i; // a lone ESC (or the first of ESC ESC) is dropped
                continue;
            }
            const std::size_t letter = FindLetter(t, i + 2, n);
            if (letter < n && t[letter] == 'm') Sgr(text.substr(i + 2, letter - i - 2), limit);
            i = letter < n ? letter + 1 : n;
            if (Over(maxBytes)) return false;
        }
        return !Over(maxBytes);
    }

    // The body written so far with the blink script it already needs.
    std::size_t PageSoFar() const { return c_.Used() + 2 * blinks_.size() * scriptLine_; }
    // For one part of a text: the script is counted by whoever joins the parts.
    void LeaveScriptUncounted() { scriptLine_ = 0; }

    // Closes the body and writes the script; false when a streamed page
    // turned out too long or its sink failed.
    bool Finish() {
        if (PieceOut* out = c_.pieces()) {
            // The rest of the page is exactly known now: checked before any of it goes.
            if (!out->Fits(c_.Used())) return false;
            out->Settle();
        }
        c_.Room(64);
        if (open_) c_.Put("</font>");
        c_.Put("</pre>\r\n");
        if (!blinks_.empty()) {
            c_.Room(64);
            c_.Put(kScriptStart);
            ScriptLines(true);
            c_.Room(64);
            c_.Put(kScriptMiddle);
            ScriptLines(false);
            c_.Room(64);
            c_.Put(kScriptEnd);
        }
        c_.Room(16);
        c_.Put(kPageEnd);
        return c_.Done();
    }

    // Goes on from where an earlier part of the text left the page: its pen,
    // whether a tag is open, how many blink tags came before.
    void Resume(Pen pen, bool open, std::size_t blinksBefore) {
        pen_ = written_ = pen;
        if (open) Opened();
        blinkBase_ = blinksBefore;
    }
    // The blink tags of the earlier parts, for the script Finish writes.
    void AdoptBlinks(const ByteBuffer& looks) {
        if (looks.empty()) return;
        if (blinks_.empty())
            Owe(sizeof kScriptStart + sizeof kScriptMiddle + sizeof kScriptEnd - 3);
        for (std::size_t k = blinks_.size(); k < blinks_.size() + looks.size(); ++k)
            Owe(2 * (kScriptLineFrame + BlinkIdLength(k)));
        blinks_.Append(looks.data(), looks.size());
    }
    // Per blink tag written: foreground index, bright bit (8), background index << 4.
    const ByteBuffer& blinkLooks() const { return blinks_; }

    // The classes the tags used, in the order of first use.
    int classCount() const { return classCount_; }
    const int* classOrder() const { return classOrder_; }

  private:
    void Owe(std::size_t n) {
        if (PieceOut* out = c_.pieces()) out->Owe(n);
    }
    bool Over(std::size_t maxBytes) const {
        return c_.pieces() ? c_.Halted() : PageSoFar() > maxBytes;
    }

    void Entity(char ch) {
        c_.Room(5);
        if (ch == '&')
            c_.Put("&amp;");
        else if (ch == '<')
            c_.Put("&lt;");
        else
            c_.Put("&gt;");
    }

    void Sgr(std::string_view params, const char* limit) {
        changes_->Get(params, limit).ApplyTo(pen_);
        if (pen_.bits != written_.bits) {
            Tag();
            written_ = pen_;
        }
    }

    void Tag() {
        c_.Room(kMaxTag);
        const int f = pen_.fg(), b = pen_.bg();
        const bool bright = pen_.intensity() == 1;
        if (!pen_.blink()) {
            // The commonest tag, the close before it included, as one move.
            const ClassTags::Tag& tag = kClassTags.tags[pen_.bits & 127];
            c_.PutFixed(tag.text + (open_ ? 0 : 7), 32, open_ ? 25 : 18);
            const int key = pen_.ClassKey();
            if (!defined_[key]) {
                defined_[key] = true;
                classOrder_[classCount_++] = key;
            }
        } else {
            if (open_) c_.Put("</font>");
            char id[24];
            const std::size_t idLength = BlinkId(blinkBase_ + blinks_.size(), id);
            c_.Put("<font color=");
            c_.Put(Colour(f, bright), kColourLength);
            c_.Put(" id=id");
            c_.Put(id, idLength);
            c_.Put(" style=\"background-color: ");
            c_.Put(Colour(b, false), kColourLength);
            c_.Put("\">");
            const char look = static_cast<char>(f | (bright ? 8 : 0) | (b << 4));
            if (blinks_.empty())
                Owe(sizeof kScriptStart + sizeof kScriptMiddle + sizeof kScriptEnd - 3);
            blinks_.Append(&look, 1);
            Owe(2 * (kScriptLineFrame + idLength)); // its show and hide lines
        }
        Opened();
    }

    // One line per blink tag: its colour to show, or its background to hide it.
    void ScriptLines(bool show) {
        char id[24];
        for (std::size_t k = 0; k < blinks_.size(); ++k) {
            const int look = static_cast<unsigned char>(blinks_.data()[k]);
            c_.Room(kMaxScriptLine);
            c_.Put("\tid");
            c_.Put(id, BlinkId(k, id));
            c_.Put(".color = '");
            c_.Put(show ? Colour(look & 7, (look & 8) != 0) : Colour(look >> 4, false),
                   kColourLength);
            c_.Put("';\r\n");
            if (c_.Halted()) return;
        }
    }

    void Opened() {
        if (!open_) Owe(7); // its "</font>"
        open_ = true;
    }

    Cursor& c_;
    Pen pen_, written_;
    bool open_ = false;
    bool defined_[kClasses] = {};
    int classOrder_[kClasses];
    int classCount_ = 0;
    std::unique_ptr<PenChangeCache> owned_;
    PenChangeCache* changes_;
    ByteBuffer blinks_; // per blink tag: foreground index, bright bit, background index
    std::size_t blinkBase_ = 0;
    std::size_t scriptLine_ = kMaxScriptLine; // a script line's share of PageSoFar
};

} // namespace html
} // namespace slim
