#include "animation/AsciicastExport.h"

#include <algorithm>
#include <vector>

#include "animation/CastCodePage.h"
#include "document/CellscribeDoc.h"
#include "gbk/Gbk.h"
#include "page/AnsiPage.h"
#include "page/CellAttr.h"

namespace {

// What the terminal is asked to show for a cell, by the editor's colour rules:
// the colours as palette indexes, so the player's theme gives the page's
// colours whatever it does with bold. With iCE colours blink makes the
// background bright instead of blinking.
int LookOf(const CellAttr& a, bool iceColours) {
    return TextColourIndex(a) | BackgroundColourIndex(a, iceColours) << 4 |
           (a.blink && !iceColours ? 1 << 8 : 0) | (a.underline ? 1 << 9 : 0);
}

std::string SgrOf(int look) {
    const int fg = look & 15, bg = (look >> 4) & 15;
    std::string s = "\x1b[0;";
    s += std::to_string(fg < 8 ? 30 + fg : 90 + fg - 8);
    s += ';';
    s += std::to_string(bg < 8 ? 40 + bg : 100 + bg - 8);
    if (look & (1 << 9)) s += ";4";
    if (look & (1 << 8)) s += ";5";
    s += 'm';
    return s;
}

std::string Cup(int row, int col) {
    return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
}

std::string Seconds(long long ms) {
    std::string frac = std::to_string(ms % 1000);
    return std::to_string(ms / 1000) + "." + std::string(3 - frac.size(), '0') + frac;
}

// The terminal's picture as the events so far leave it.
class CTerminalScreen {
  public:
    static constexpr int kUnknown = -1; // a cell whose content the terminal decides

    CTerminalScreen(int width, int height, int blankLook)
        : width_(width), byte_(std::size_t(width) * height, ' '),
          look_(byte_.size(), blankLook), len_(byte_.size(), 1), start_(byte_.size(), 1) {}

    // True when the character at (col, row), `len` cells of `byte`s and
    // `look`s, is already shown exactly so.
    bool Shows(int col, int row, int len, const int* bytes, const int* looks) const {
        const std::size_t i = Index(col, row);
        if (!start_[i] || len_[i] != len) return false;
        for (int k = 0; k < len; ++k)
            if (byte_[i + k] != bytes[k] || look_[i + k] != looks[k]) return false;
        return true;
    }

    // Records a character written at (col, row). A character it overlaps in
    // part is gone in part: what is left of it is unknown, so it is redrawn.
    void Write(int col, int row, int len, const int* bytes, const int* looks) {
        for (int k = col; k < col + len; ++k) {
            int s = k;
            while (!start_[Index(s, row)])
                --s;
            const int end = s + len_[Index(s, row)];
            for (int x = s; x < end; ++x)
                if (x < col || x >= col + len) Forget(x, row);
        }
        const std::size_t i = Index(col, row);
        for (int k = 0; k < len; ++k) {
            byte_[i + k] = bytes[k];
            look_[i + k] = looks[k];
            start_[i + k] = k == 0;
            len_[i + k] = k == 0 ? len : 1;
        }
    }

  private:
    std::size_t Index(int col, int row) const { return std::size_t(row) * width_ + col; }
    void Forget(int col, int row) {
        const std::size_t i = Index(col, row);
        byte_[i] = kUnknown;
        start_[i] = 1;
        len_[i] = 1;
    }

    int width_;
    std::vector<int> byte_;
    std::vector<int> look_;
    std::vector<int> len_;
    std::vector<char> start_;
};

class CCastFrameWriter {
  public:
    CCastFrameWriter(int width, int height, int blankLook, const TextCodePage& codePage)
        : width_(width), height_(height), screen_(width, height, blankLook),
          codePage_(codePage), terminalLook_(blankLook) {}

    std::string Frame(const CAnsiPage& page) {
        std::string out;
        const int width = std::min(width_, page.Width());
        const int height = std::min(height_, page.Height());
        int bytes[2], looks[2];
        for (int row = 0; row < height; ++row) {
            const std::uint8_t* text = page.TextRow(row);
            for (int col = 0; col < width;) {
                const int len = codePage_.IsLeadByte(text[col]) && col + 1 < width ? 2 : 1;
                for (int k = 0; k < len; ++k) {
                    bytes[k] = Printed(text[col + k]);
                    looks[k] = LookOf(page.Attr(col + k, row), page.IceColours());
                }
                if (!screen_.Shows(col, row, len, bytes, looks)) {
                    WriteCharacter(out, text + col, col, row, len, bytes, looks);
                    screen_.Write(col, row, len, bytes, looks);
                }
                col += len;
            }
        }
        return out;
    }

  private:
    // A control byte would act on the terminal: it is shown blank, unless the
    // code page draws it as a picture (CP437's ☺♥...), which goes out as text.
    int Printed(std::uint8_t b) const {
        if (b == 0) return ' ';
        if ((b < 0x20 || b == 0x7F) && !codePage_.ControlsArePictures()) return ' ';
        return b;
    }

    void SetLook(std::string& out, int look) {
        if (look == terminalLook_) return;
        out += SgrOf(look);
        terminalLook_ = look;
    }

    void MoveTo(std::string& out, int row, int col) {
        if (cursorKnown_ && cursorRow_ == row && cursorCol_ == col) return;
        out += Cup(row, col);
    }

    void WriteCharacter(std::string& out, const std::uint8_t* text, int col, int row, int len,
                        const int* bytes, const int* looks) {
        SetLook(out, looks[0]);
        if (len == 1) {
            MoveTo(out, row, col);
            if (bytes[0] >= 0x20 && bytes[0] < 0x7F)
                out += static_cast<char>(bytes[0]);
            else
                out += codePage_.ToUtf8(std::string_view(reinterpret_cast<const char*>(text), 1));
            cursorKnown_ = true;
            cursorRow_ = row;
            cursorCol_ = col + 1;
            return;
        }
        const std::string utf8 =
            codePage_.ToUtf8(std::string_view(reinterpret_cast<const char*>(text), 2));
        if (IsSurelyWide(FirstCodePoint(utf8))) {
            MoveTo(out, row, col);
            out += utf8;
            cursorKnown_ = true;
            cursorRow_ = row;
            cursorCol_ = col + 2;
            return;
        }
        // A terminal that gives the character one column leaves the second
        // one as it was: it is blanked first, then the character drawn.
        MoveTo(out, row, col + 1);
        out += ' ';
        out += Cup(row, col);
        out += utf8;
        cursorKnown_ = false;
    }

    int width_, height_;
    CTerminalScreen screen_;
    const TextCodePage& codePage_;
    int terminalLook_;
    bool cursorKnown_ = true;
    int cursorRow_ = 0, cursorCol_ = 0;
};

std::string Hex(std::uint32_t rgb) {
    static const char kHex[] = "0123456789abcdef";
    std::string s = "#";
    for (int shift = 20; shift >= 0; shift -= 4)
        s += kHex[(rgb >> shift) & 15];
    return s;
}

bool ValidUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80                   ? 0
                      : (c >= 0xC2 && c <= 0xDF) ? 1
                      : (c & 0xF0) == 0xE0       ? 2
                      : (c >= 0xF0 && c <= 0xF4) ? 3
                                                 : -1;
        if (n < 0 || s.size() - i <= std::size_t(n)) return false;
        for (int k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n + 1;
    }
    return true;
}

} // namespace

std::string JsonString(const std::string& utf8) {
    static const char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    for (unsigned char c : utf8) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
    return out;
}

std::string AsUtf8(const std::string& text) {
    return ValidUtf8(text) ? text : gbk::ToUtf8(text);
}

bool ExportAsciicast(const CCellscribeDoc& doc, const AsciicastSettings& settings,
                     const TextSink& sink, const ExportProgress& progress) {
    const TextCodePage codePage =
        settings.codePage ? *settings.codePage : TextCodePage{doc.CodePage()};
    const int blankLook = LookOf(CellAttr::Reset(settings.defaultHighlight), false);
    // The frames share the document's palette.
    const std::uint32_t* colours = doc.FrameCount() > 0 ? doc.Page(0).Palette() : kPalette;
    std::string palette;
    for (int i = 0; i < 16; ++i)
        palette += (i ? ":" : "") + Hex(colours[i]);
    sink("{\"version\": 2, \"width\": " + std::to_string(doc.PageWidth()) +
         ", \"height\": " + std::to_string(doc.PageHeight()) +
         ", \"title\": " + JsonString(AsUtf8(settings.title)) + ", \"theme\": {\"fg\": \"" +
         Hex(colours[blankLook & 15]) + "\", \"bg\": \"" + Hex(colours[(blankLook >> 4) & 15]) +
         "\", \"palette\": \"" + palette + "\"}}\n");

    CCastFrameWriter writer(doc.PageWidth(), doc.PageHeight(), blankLook, codePage);
    long long startMs = 0;
    const int frames = doc.FrameCount();
    for (int f = 0; f < frames; ++f) {
        const CAnsiPage& page = doc.Page(f);
        // The player's cursor would blink over the picture.
        std::string data = f == 0 ? "\x1b[?25l" : "";
        data += writer.Frame(page);
        sink("[" + Seconds(startMs) + ", \"o\", " + JsonString(data) + "]\n");
        startMs += static_cast<long long>(settings.tickMs) * std::max(0, page.timing);
        if (progress && !progress(f + 1, frames)) return false;
    }
    // The last frame stays for its own delay before the recording ends.
    sink("[" + Seconds(startMs) + ", \"o\", " + JsonString("\x1b[0m") + "]\n");
    return true;
}

std::string ExportAsciicast(const CCellscribeDoc& doc, const AsciicastSettings& settings) {
    std::string out;
    ExportAsciicast(doc, settings, [&out](std::string_view piece) { out.append(piece); });
    return out;
}

std::uint64_t AsciicastSize(const CCellscribeDoc& doc, const AsciicastSettings& settings) {
    std::uint64_t size = 0;
    ExportAsciicast(doc, settings, [&size](std::string_view piece) { size += piece.size(); });
    return size;
}
