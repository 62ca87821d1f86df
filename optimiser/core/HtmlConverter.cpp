#include "HtmlConverter.h"

#include "ByteScan.h"
#include "SgrParams.h"
#include "ShortKey.h"

#include <cstdint>
#include <cstring>
#include <memory>

namespace slim {
namespace {

const char* const kDark[8] = {"#000000", "#800000", "#008000", "#808000",
                              "#000080", "#800080", "#008080", "#c0c0c0"};
const char* const kBright[8] = {"#808080", "#ff0000", "#00ff00", "#ffff00",
                                "#0000ff", "#ff00ff", "#00ffff", "#ffffff"};
constexpr std::size_t kColourLength = 7; // "#rrggbb"

// "宋体" in GBK: the page is written in the text's own code page.
constexpr const char kSongTi[] = "\xcb\xce\xcc\xe5";

// Longest pieces, for making room before writing them unchecked.
constexpr std::size_t kMaxTag = 96;        // "</font>" and a blink tag with a 20-digit id
constexpr std::size_t kMaxScriptLine = 48; // "\tid" id ".color = '#rrggbb';\r\n"
constexpr std::size_t kClassLine = 50;     // ".ft701 {color:...; background-color:...}\r\n"
constexpr std::size_t kTypicalTag = 26;    // "</font><font class=ft701>"

// The pen in one word, so that applying a sequence, comparing with what was
// written and remembering it are single operations: bits 0-2 the foreground
// index, 3-5 the background index, 6 intensity, 7 blink.
struct Pen {
    std::uint32_t bits;

    static constexpr std::uint32_t kFg = 7, kBg = 7 << 3, kIntensity = 1 << 6, kBlink = 1 << 7;
    static Pen Start(int intensity) { return Pen{(7u) | (0u << 3) | (intensity ? kIntensity : 0)}; }
    int fg() const { return static_cast<int>(bits & 7); }
    int bg() const { return static_cast<int>((bits >> 3) & 7); }
    int intensity() const { return (bits & kIntensity) ? 1 : 0; }
    bool blink() const { return (bits & kBlink) != 0; }
};

// What one parameter text does to the pen: each field is either kept or set.
// The codes compose that way (0 sets all four), so the effect of a whole
// sequence is worked out once per distinct text and then only applied.
struct PenChange {
    std::uint32_t keep = ~0u, set = 0;

    void Field(std::uint32_t mask, std::uint32_t value) {
        keep &= ~mask;
        set = (set & ~mask) | value;
    }
    void Code(long v) {
        if (v == 0) {
            Field(Pen::kFg | Pen::kBg | Pen::kIntensity | Pen::kBlink, 7); // dark white on black
        } else if (v == 1) {
            Field(Pen::kIntensity, Pen::kIntensity);
        } else if (v == 5) {
            Field(Pen::kBlink, Pen::kBlink);
        } else if (v >= 30 && v <= 37) {
            Field(Pen::kFg, static_cast<std::uint32_t>(v - 30));
        } else if (v >= 40 && v <= 47) {
            Field(Pen::kBg, static_cast<std::uint32_t>(v - 40) << 3);
        }
    }
    void ApplyTo(Pen& p) const { p.bits = (p.bits & keep) | set; }
};

PenChange ReadPenChange(std::string_view params) {
    PenChange c;
    if (params.empty()) {
        c.Code(0);
    } else {
        SgrParamReader reader;
        reader.Read(params, [&](long v) { c.Code(v); });
    }
    return c;
}

// Direct-mapped: a miss only costs a fresh reading.
class PenChangeCache {
  public:
    const PenChange& Get(std::string_view params, const char* limit) {
        ShortKey k;
        if (!MakeShortKey(params, limit, k)) {
            spare_ = ReadPenChange(params);
            return spare_;
        }
        Slot& slot = slots_[k.Slot(kSlotBits)];
        if (!(slot.used && slot.key == k)) {
            slot.key = k;
            slot.change = ReadPenChange(params);
            slot.used = true;
        }
        return slot.change;
    }

  private:
    static constexpr unsigned kSlotBits = 12;
    static constexpr std::size_t kSlots = std::size_t(1) << kSlotBits;
    struct Slot {
        ShortKey key;
        PenChange change;
        bool used = false;
    };
    std::unique_ptr<Slot[]> slots_{new Slot[kSlots]};
    PenChange spare_;
};

// A write position in a ByteBuffer with the room checked in advance, so the
// byte loops below store without a test per byte.
class Cursor {
  public:
    explicit Cursor(ByteBuffer& b) : b_(b) { Sync(b.size()); }
    void Room(std::size_t n) {
        if (static_cast<std::size_t>(cap_ - w_) < n) {
            const std::size_t used = Used();
            b_.Resize(used);
            b_.ReserveMore(n);
            Sync(used);
        }
    }
    void Put(const char* s, std::size_t n) {
        std::memcpy(w_, s, n);
        w_ += n;
    }
    template <std::size_t N> void Put(const char (&s)[N]) { Put(s, N - 1); }
    void Put(char c) { *w_++ = c; }
    // A run of text; short ones are copied as one 16-byte move when the
    // source has that many bytes before `limit`.
    void PutRun(const char* s, std::size_t n, const char* limit) {
        Room(n + 16);
        if (n <= 16 && limit - s >= 16)
            std::memcpy(w_, s, 16);
        else
            std::memcpy(w_, s, n);
        w_ += n;
    }
    void Colour(const char* c) { Put(c, kColourLength); }
    // Copies a whole block of `block` bytes (room made by the caller) and
    // keeps the first `n`: a fixed-size move is cheaper than a varying one.
    void PutFixed(const char* s, std::size_t block, std::size_t n) {
        std::memcpy(w_, s, block);
        w_ += n;
    }
    void Done() { b_.Resize(Used()); }

    std::size_t Used() const { return static_cast<std::size_t>(w_ - b_.data()); }

  private:
    void Sync(std::size_t used) {
        w_ = b_.data() + used;
        cap_ = b_.data() + b_.capacity();
    }
    ByteBuffer& b_;
    char* w_ = nullptr;
    char* cap_ = nullptr;
};

// "</font><font class=ftXYZ>" for every pen without blink, indexed by the
// pen's low seven bits; without an open tag the text starts at "<font". Each
// entry has room for a 32-byte move from either start.
struct ClassTags {
    struct Tag {
        char text[40];
    } tags[128];
    ClassTags() : tags() {
        for (int bits = 0; bits < 128; ++bits) {
            const char lead[] = "</font><font class=ft";
            for (int i = 0; i < 21; ++i)
                tags[bits].text[i] = lead[i];
            tags[bits].text[21] = static_cast<char>('0' + (bits & 7));
            tags[bits].text[22] = static_cast<char>('0' + ((bits >> 3) & 7));
            tags[bits].text[23] = static_cast<char>('0' + ((bits >> 6) & 1));
            tags[bits].text[24] = '>';
        }
    }
};
const ClassTags kClassTags;

// The blink number as printf's "%.5d" writes it: at least five digits.
std::size_t BlinkId(std::uint64_t k, char* out) {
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

class HtmlWriter {
  public:
    HtmlWriter(ByteBuffer& out, TerminalStart start) : c_(out) {
        pen_ = Pen::Start(StartState(start).intensity);
        written_ = pen_;
    }

    // False, with the body left unfinished, once the page would pass
    // `maxBytes`: colour changes make tags many times their size, and a
    // hostile text must not make the page exhaust memory.
    bool Body(std::string_view text, std::size_t maxBytes) {
        const char* t = text.data();
        const std::size_t n = text.size();
        const char* limit = t + n;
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
            if (PageSoFar() > maxBytes) return false;
        }
        return PageSoFar() <= maxBytes;
    }

    // The body written so far with the blink script it already needs.
    std::size_t PageSoFar() const { return c_.Used() + 2 * blinks_.size() * kMaxScriptLine; }

    void Finish() {
        c_.Room(64);
        if (open_) c_.Put("</font>");
        c_.Put("</pre>\r\n");
        if (!blinks_.empty()) {
            c_.Room(256 + 2 * blinks_.size() * kMaxScriptLine);
            c_.Put("<SCRIPT>\r\nfunction show() {\r\n");
            ScriptLines(true);
            c_.Put("\tsetTimeout('hide()',800);\r\n}\r\nfunction hide() {\r\n");
            ScriptLines(false);
            c_.Put("\tsetTimeout('show()',800);\r\n}\r\n\r\nshow();\r\n</SCRIPT>\r\n");
        }
        c_.Room(16);
        c_.Put("</body></html>");
        c_.Done();
    }

    // The class definitions for the head, in the order of first use.
    std::size_t ClassLinesSize() const { return classCount_ * kClassLine; }
    void WriteClassLines(char* w) const {
        for (int k = 0; k < classCount_; ++k) {
            const int key = classOrder_[k];
            const int f = key >> 4, b = (key >> 1) & 7, bright = key & 1;
            std::memcpy(w, ".ft", 3);
            w[3] = static_cast<char>('0' + f);
            w[4] = static_cast<char>('0' + b);
            w[5] = static_cast<char>('0' + bright);
            std::memcpy(w + 6, " {color:", 8);
            std::memcpy(w + 14, PaletteColour(f, bright), kColourLength);
            std::memcpy(w + 21, "; background-color:", 19);
            std::memcpy(w + 40, PaletteColour(b, false), kColourLength);
            std::memcpy(w + 47, "}\r\n", 3);
            w += kClassLine;
        }
    }

    Cursor& cursor() { return c_; }

  private:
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
        changes_.Get(params, limit).ApplyTo(pen_);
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
            const int key = (f << 4) | (b << 1) | (bright ? 1 : 0);
            if (!defined_[key]) {
                defined_[key] = true;
                classOrder_[classCount_++] = key;
            }
        } else {
            if (open_) c_.Put("</font>");
            char id[24];
            const std::size_t idLength = BlinkId(blinks_.size(), id);
            c_.Put("<font color=");
            c_.Colour(PaletteColour(f, bright));
            c_.Put(" id=id");
            c_.Put(id, idLength);
            c_.Put(" style=\"background-color: ");
            c_.Colour(PaletteColour(b, false));
            c_.Put("\">");
            const char look = static_cast<char>(f | (bright ? 8 : 0) | (b << 4));
            blinks_.Append(&look, 1);
        }
        open_ = true;
    }

    // One line per blink tag: its colour to show, or its background to hide it.
    void ScriptLines(bool show) {
        char id[24];
        for (std::size_t k = 0; k < blinks_.size(); ++k) {
            const int look = static_cast<unsigned char>(blinks_.data()[k]);
            c_.Put("\tid");
            c_.Put(id, BlinkId(k, id));
            c_.Put(".color = '");
            c_.Colour(show ? PaletteColour(look & 7, (look & 8) != 0)
                           : PaletteColour(look >> 4, false));
            c_.Put("';\r\n");
        }
    }

    Cursor c_;
    Pen pen_, written_;
    bool open_ = false;
    bool defined_[128] = {};
    int classOrder_[128];
    int classCount_ = 0;
    PenChangeCache changes_;
    ByteBuffer blinks_; // per blink tag: foreground index, bright bit, background index
};

} // namespace

const char* PaletteColour(int index, bool bright) {
    if (index < 0 || index > 7) index = 7;
    return bright ? kBright[index] : kDark[index];
}

bool ConvertToHtmlInto(std::string_view text, int fontSize, TerminalStart start,
                       std::size_t maxBytes, ByteBuffer& out, std::string_view& page) {
    page = {};
    std::string head =
        "<html>\r\n<meta http-equiv='Content-Type' content='text/html; charset=gb2312'>\r\n"
        "<style>\r\nbody {background-color:#000000; font-size:";
    head += std::to_string(fontSize);
    head += "px; font-family:";
    head += kSongTi;
    head += "; line-height=";
    head += std::to_string(fontSize);
    head += "px}\r\n";
    // The head is finished last (its class list depends on the body), so the
    // body starts after room for the longest head and the head is put in
    // front of it at the end: the page is built once, in one buffer.
    const std::size_t gap = head.size() + 128 * kClassLine;
    std::size_t extra = 0;
    const std::size_t escapes = CountEscapes(text.data(), text.size(), extra);
    out.Clear();
    // Sized once from the counts; the tags' share is capped at twice the text,
    // since ESC bytes need not start sequences at all (the cursor grows the
    // buffer in the rare case a page outruns this).
    const std::size_t tags = escapes * kTypicalTag;
    out.Reserve(gap + text.size() + extra + (tags < 2 * text.size() ? tags : 2 * text.size()) +
                1024);
    out.Resize(gap);

    HtmlWriter html(out, start);
    html.cursor().Room(64);
    // The page's own text colour is what the start state shows, so text
    // before the first colour change needs no tag.
    if (start == TerminalStart::Plain)
        html.cursor().Put("</style>\r\n<body text=#c0c0c0><pre>\r\n");
    else
        html.cursor().Put("</style>\r\n<body text=white><pre>\r\n");
    if (!html.Body(text, maxBytes)) {
        out.Clear();
        return false;
    }
    html.Finish();

    const std::size_t headSize = head.size() + html.ClassLinesSize();
    char* begin = out.data() + gap - headSize;
    std::memcpy(begin, head.data(), head.size());
    html.WriteClassLines(begin + head.size());
    page = std::string_view(begin, out.size() - (gap - headSize));
    if (page.size() <= maxBytes) return true;
    page = {};
    out.Clear();
    return false;
}

std::string_view ConvertToHtmlInto(std::string_view text, int fontSize, TerminalStart start,
                                   ByteBuffer& out) {
    std::string_view page;
    ConvertToHtmlInto(text, fontSize, start, static_cast<std::size_t>(-1), out, page);
    return page;
}

std::string ConvertToHtml(std::string_view text, int fontSize, TerminalStart start) {
    ByteBuffer out;
    return std::string(ConvertToHtmlInto(text, fontSize, start, out));
}

bool ConvertToHtml(std::string_view text, int fontSize, std::size_t maxBytes, std::string& page,
                   TerminalStart start) {
    ByteBuffer out;
    std::string_view built;
    const bool ok = ConvertToHtmlInto(text, fontSize, start, maxBytes, out, built);
    page.assign(built);
    return ok;
}

} // namespace slim
