// The body and the end of a converted page, written through a Cursor: plain
// runs copied in bulk, entities, colour tags, the blink script. The same
// writer builds a whole page and streams one in pieces.
#pragma once

#include "ByteBuffer.h"
#include "BlinkIdCounter.h"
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
constexpr std::size_t kMaxTag = 96;    // "</font>" and a blink tag with a 20-digit id
constexpr std::size_t kClassLine = 50; // ".ft701 {color:...; background-color:...}\r\n"
constexpr std::size_t kClasses = 128;  // every foreground, background and intensity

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

// The tag of every pen without blink, indexed by whether a tag is open
// (then "</font>" comes first) and the pen's low seven bits, each in a
// 32-byte block so that it is written as one fixed-size move.
struct ClassTags {
    struct alignas(32) Tag {
        char text[32];
    } tags[2][128];
    std::uint8_t length[2] = {18, 25}; // "<font class=ftXYZ>", with "</font>" before it
    ClassTags();
};
extern const ClassTags kClassTags;

// The fixed parts of blink tags and script lines, each in a block written as
// one move. A look is a foreground index with the bright bit (8); a colour
// index is 0-7 dark, 8-15 bright.
struct BlinkPieces {
    struct alignas(32) Front {
        char text[32]; // "<font color=#rrggbb id=id", by look
    } front[16];
    struct alignas(16) Back {
        char text[48]; // " style=\"background-color: #rrggbb\">", by background index
    } back[8];
    struct alignas(32) Tail {
        char text[32]; // ".color = '#rrggbb';\r\n", by colour index
    } tail[16];
    static constexpr std::size_t kFront = 25, kBack = 35, kTail = 21;
    BlinkPieces();
};
extern const BlinkPieces kBlinkPieces;

// How many digits BlinkIdCounter writes for `k`.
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

    // False, with the body left unfinished, when the page would pass
    // `maxBytes` (a whole page) or the streamed page was given up. Colour
    // changes make tags many times their size, so this is found out before
    // the page grows past the room it has: a hostile text must not make the
    // page exhaust memory.
    // `limit` ends the readable bytes after `text` (one part of a larger
    // text may be read ahead into the next).
    bool Body(std::string_view text, std::size_t maxBytes, const char* limit = nullptr) {
        return Write<false>(text, maxBytes, limit, nullptr);
    }
    // The same with the pen after each SGR sequence of the text given, as
    // TallyTags stores them.
    bool BodyWithPens(std::string_view text, std::size_t maxBytes, const unsigned char* pens,
                      const char* limit = nullptr) {
        return Write<true>(text, maxBytes, limit, pens);
    }

    // The page so far with the bytes it is sure to get (closing tags, the
    // blink script): never more than the finished page.
    std::size_t PageSoFar() const { return c_.Used() - notPage_ + (countOwed_ ? owed_ : 0); }
    // A whole page whose head is put in front of the body at the end:
    // `reserved` bytes before the body wait for class lines, of which the
    // page gets one per class the body uses.
    void HeadWrittenLast(std::size_t reserved) {
        notPage_ = reserved;
        classesOwed_ = true;
    }
    // For one part of a text: the script is counted by whoever joins the parts.
    void LeaveScriptUncounted() { countOwed_ = false; }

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
        ids_.Set(blinksBefore);
    }
    // The blink tags of the earlier parts, for the script Finish writes.
    void AdoptBlinks(const ByteBuffer& looks) {
        if (looks.empty()) return;
        if (blinks_.empty())
            Owe(sizeof kScriptStart + sizeof kScriptMiddle + sizeof kScriptEnd - 3);
        for (std::size_t k = blinks_.size(); k < blinks_.size() + looks.size(); ++k)
            Owe(2 * (kScriptLineFrame + BlinkIdLength(k)));
        blinks_.Append(looks.data(), looks.size());
        ids_.Set(blinks_.size());
    }
    // Per blink tag written: foreground index, bright bit (8), background index << 4.
    const ByteBuffer& blinkLooks() const { return blinks_; }

    // The classes the tags used, in the order of first use.
    int classCount() const { return classCount_; }
    const int* classOrder() const { return classOrder_; }

  private:
    // Kept out of line: inlined into a caller, its loop loses registers.
    template <bool kGivenPens>
    __attribute__((noinline)) bool Write(std::string_view text, std::size_t maxBytes,
                                         const char* limit, const unsigned char* pens) {
        const char* const t = text.data();
        const std::size_t n = text.size();
        if (!limit) limit = t + n;
        // The state the loop changes lives in locals, handed back to the
        // members around the rare calls that need them.
        char* w = c_.at();
        char* cap = c_.roomEnd();
        std::uint32_t pen = pen_.bits, written = written_.bits;
        bool open = open_;
        const PenChangeCache::Lookup changes = changes_->Lookups();
        auto hand = [&] {
            c_.MoveTo(w);
            pen_.bits = pen;
            written_.bits = written;
            open_ = open;
        };
        auto take = [&] {
            w = c_.at();
            cap = c_.roomEnd();
            open = open_;
        };
        // The plain run t[from, to) before an event, with room made for the
        // event after it. Plain runs are most of any picture. The page only
        // grows, and past the room it has only here, so here is where its
        // bound is checked: false once the page is over it.
        auto copyRun = [&](std::size_t from, std::size_t to) {
            std::size_t length = to - from;
            if (static_cast<std::size_t>(cap - w) < length + kEventRoom) {
                hand();
                if (Over(maxBytes)) return false;
                if (length + kEventRoom > Cursor::kMaxRoom) {
                    c_.PutRun(t + from, length, limit);
                    length = 0;
                }
                c_.Room(length + kEventRoom);
                take();
            }
            const char* s = t + from;
            if (length <= 16 && limit - s >= 16)
                std::memcpy(w, s, 16);
            else if (length <= 32 && limit - s >= 32)
                std::memcpy(w, s, 32);
            else
                std::memcpy(w, s, length);
            w += length;
            return true;
        };

        // The text is scanned 64 bytes at a time; the runs, the escapes and
        // the letters that end them all come from the same masks.
        std::size_t run = 0; // where the run not yet copied starts
        for (std::size_t b = 0; b < n;) {
            const scan::BlockMasks m = scan::ScanBlockUpTo(t + b, n - b);
            for (std::uint64_t events = m.care; events;) {
                const std::size_t at = b + static_cast<std::size_t>(__builtin_ctzll(events));
                if (!copyRun(run, at)) return false;
                run = at + 1;
                events &= events - 1;
                if (!((m.esc >> (at - b)) & 1)) {
                    const Entity& e = kEntities[t[at] == '&' ? 0 : t[at] == '<' ? 1 : 2];
                    std::memcpy(w, e.text, sizeof e.text);
                    w += e.length;
                    continue;
                }
                if (at + 1 < n && t[at + 1] != '[') continue; // a lone ESC (or the first of two)
                const std::size_t letter = SequenceLetter(t, b, m.letter, at, n);
                if (letter < n && t[letter] == 'm') {
                    if (kGivenPens) {
                        pen = *pens++;
                    } else {
                        const PenChange change =
                            changes.Get(std::string_view(t + at + 2, letter - at - 2), limit);
                        pen = (pen & change.keep) | change.set;
                    }
                    if (pen != written) {
                        written = pen;
                        w = (pen & Pen::kBlink) ? BlinkTag(w, pen, open) : ClassTag(w, pen, open);
                        if (!open) {
                            open = true;
                            Owe(7); // its "</font>"
                        }
                    }
                }
                run = letter < n ? letter + 1 : n;
                if (run - b >= 64) break; // the sequence went past the block
                events &= ~std::uint64_t(0) << (run - b);
            }
            b = run > b + 64 ? run : b + 64;
        }
        if (!copyRun(run, n)) return false;
        hand();
        return !Over(maxBytes);
    }

    void Owe(std::size_t n) {
        owed_ += n;
        if (PieceOut* out = c_.pieces()) out->Owe(n);
    }
    bool Over(std::size_t maxBytes) const {
        return c_.pieces() ? c_.Halted() : PageSoFar() > maxBytes;
    }

    // Room made before each run: the run's 32-byte move, then an entity or a
    // tag, whose last move may reach 16 bytes past its end.
    static constexpr std::size_t kEventRoom = 32 + kMaxTag + 16;

    struct Entity {
        char text[8];
        std::size_t length;
    };
    static constexpr Entity kEntities[3] = {{"&amp;", 5}, {"&lt;", 4}, {"&gt;", 4}};

    // The first tag of a class: the head lists it.
    void Define(std::uint32_t pen) {
        defined_[pen] = true;
        classOrder_[classCount_++] = Pen{pen}.ClassKey();
        if (classesOwed_) owed_ += kClassLine;
    }

    // The tag of a pen without blink at `w`, room made: the commonest tag,
    // the close before it included, as one move.
    char* ClassTag(char* w, std::uint32_t pen, bool open) {
        std::memcpy(w, kClassTags.tags[open][pen].text, 32);
        if (!defined_[pen]) Define(pen);
        return w + kClassTags.length[open];
    }

    // A blink tag at `w`, room made: it names its colours itself and gets an
    // id for the script.
    char* BlinkTag(char* w, std::uint32_t bits, bool open) {
        const Pen pen{bits};
        const int look = pen.fg() | (pen.intensity() << 3);
        if (open) {
            std::memcpy(w, "</font>", 8);
            w += 7;
        }
        std::memcpy(w, kBlinkPieces.front[look].text, 32);
        w += BlinkPieces::kFront;
        w += ids_.Write(w);
        std::memcpy(w, kBlinkPieces.back[pen.bg()].text, 48);
        w += BlinkPieces::kBack;
        if (blinks_.empty())
            Owe(sizeof kScriptStart + sizeof kScriptMiddle + sizeof kScriptEnd - 3);
        Owe(2 * (kScriptLineFrame + ids_.length())); // its show and hide lines
        const char looks = static_cast<char>(look | (pen.bg() << 4));
        blinks_.Append(&looks, 1);
        ids_.Next();
        return w;
    }

    // One line per blink tag: its colour to show, or its background to hide
    // it. Room is made for a few lines at a time.
    void ScriptLines(bool show) {
        constexpr std::size_t kLineRoom = 3 + BlinkIdCounter::kBlock + 32;
        constexpr std::size_t kLinesPerRoom = Cursor::kMaxRoom / kLineRoom;
        BlinkIdCounter id;
        const unsigned char* looks = reinterpret_cast<const unsigned char*>(blinks_.data());
        for (std::size_t k = 0; k < blinks_.size();) {
            c_.Room(kLinesPerRoom * kLineRoom);
            if (c_.Halted()) return;
            char* w = c_.at();
            for (std::size_t end = k + kLinesPerRoom < blinks_.size() ? k + kLinesPerRoom
                                                                      : blinks_.size();
                 k < end; ++k) {
                std::memcpy(w, "\tid", 4);
                w += 3;
                w += id.Write(w);
                id.Next();
                const int colour = show ? looks[k] & 15 : looks[k] >> 4;
                std::memcpy(w, kBlinkPieces.tail[colour].text, 32);
                w += BlinkPieces::kTail;
            }
            c_.MoveTo(w);
        }
    }

    void Opened() {
        if (!open_) Owe(7); // its "</font>"
        open_ = true;
    }

    Cursor& c_;
    // Not side by side: the compiler would then move the two pens of Write's
    // loop as one vector, through memory, at every sequence.
    Pen pen_;
    bool open_ = false;
    Pen written_;
    bool defined_[kClasses] = {}; // by the pen's low seven bits
    int classOrder_[kClasses];
    int classCount_ = 0;
    std::unique_ptr<PenChangeCache> owned_;
    PenChangeCache* changes_;
    ByteBuffer blinks_;       // per blink tag: foreground index, bright bit, background index
    BlinkIdCounter ids_;      // the next blink tag's
    std::size_t owed_ = 0;    // bytes the page is sure to get after those written
    std::size_t notPage_ = 0; // bytes before the body that are not (yet) the page's
    bool countOwed_ = true, classesOwed_ = false;
};

} // namespace html
} // namespace slim
