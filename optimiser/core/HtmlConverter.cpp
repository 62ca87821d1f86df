#include "HtmlConverter.h"

#include "SgrParams.h"

#include <cstdio>
#include <cstring>

namespace slim {
namespace {

const char* const kDark[8] = {"#000000", "#800000", "#008000", "#808000",
                              "#000080", "#800080", "#008080", "#c0c0c0"};
const char* const kBright[8] = {"#808080", "#ff0000", "#00ff00", "#ffff00",
                                "#0000ff", "#ff00ff", "#00ffff", "#ffffff"};

// "宋体" in GBK: the page is written in the text's own code page.
constexpr const char kSongTi[] = "\xcb\xce\xcc\xe5";

struct Pen {
    int fg = 37, bg = 40, intensity = 1;
    bool blink = false;
    bool operator!=(const Pen& o) const {
        return fg != o.fg || bg != o.bg || intensity != o.intensity || blink != o.blink;
    }
};

class HtmlWriter {
  public:
    HtmlWriter(std::size_t textSize, int fontSize) {
        body_.reserve(textSize + textSize / 4 + 64);
        head_ = "<html>\r\n<meta http-equiv='Content-Type' content='text/html; charset=gb2312'>\r\n"
                "<style>\r\nbody {background-color:#000000; font-size:";
        head_ += std::to_string(fontSize);
        head_ += "px; font-family:";
        head_ += kSongTi;
        head_ += "; line-height=";
        head_ += std::to_string(fontSize);
        head_ += "px}\r\n";
        body_ = "</style>\r\n<body text=white><pre>\r\n";
    }

    void Text(char c) {
        switch (c) {
        case '&':
            body_ += "&amp;";
            break;
        case '<':
            body_ += "&lt;";
            break;
        case '>':
            body_ += "&gt;";
            break;
        default:
            body_ += c;
            break;
        }
    }
    void TextRun(const char* p, std::size_t n) { body_.append(p, n); }

    void Sgr(std::string_view params) {
        if (params.empty()) {
            Apply(0);
        } else {
            SgrParamReader reader;
            reader.Read(params, [&](long v) { Apply(v); });
        }
        if (pen_ != written_) {
            Tag();
            written_ = pen_;
        }
    }

    std::size_t Size() const { return head_.size() + body_.size() + show_.size() + hide_.size(); }

    std::string Finish() {
        if (open_) body_ += "</font>";
        std::string out;
        out.reserve(head_.size() + body_.size() + show_.size() + hide_.size() + 256);
        out += head_;
        out += body_;
        out += "</pre>\r\n";
        if (!show_.empty()) {
            out += "<SCRIPT>\r\nfunction show() {\r\n";
            out += show_;
            out += "\tsetTimeout('hide()',800);\r\n}\r\nfunction hide() {\r\n";
            out += hide_;
            out += "\tsetTimeout('show()',800);\r\n}\r\n\r\nshow();\r\n</SCRIPT>\r\n";
        }
        out += "</body></html>";
        return out;
    }

  private:
    void Apply(long v) {
        if (v == 0) {
            pen_ = Pen{};
            pen_.intensity = 0;
        } else if (v == 1) {
            pen_.intensity = 1;
        } else if (v == 5) {
            pen_.blink = true;
        } else if (v >= 30 && v <= 37) {
            pen_.fg = static_cast<int>(v);
        } else if (v >= 40 && v <= 47) {
            pen_.bg = static_cast<int>(v);
        }
    }

    void Tag() {
        if (open_) body_ += "</font>";
        const int f = pen_.fg - 30, b = pen_.bg - 40;
        const char* fore = PaletteColour(f, pen_.intensity == 1);
        const char* back = PaletteColour(b, false);
        if (!pen_.blink) {
            char name[4] = {char('0' + f), char('0' + b), char('0' + pen_.intensity), 0};
            body_ += "<font class=ft";
            body_ += name;
            body_ += '>';
            const int key = (f * 8 + b) * 2 + pen_.intensity;
            if (!defined_[key]) {
                defined_[key] = true;
                head_ += ".ft";
                head_ += name;
                head_ += " {color:";
                head_ += fore;
                head_ += "; background-color:";
                head_ += back;
                head_ += "}\r\n";
            }
        } else {
            char id[16];
            std::snprintf(id, sizeof id, "%.5d", blinkNumber_++);
            body_ += "<font color=";
            body_ += fore;
            body_ += " id=id";
            body_ += id;
            body_ += " style=\"background-color: ";
            body_ += back;
            body_ += "\">";
            show_ += "\tid";
            show_ += id;
            show_ += ".color = '";
            show_ += fore;
            show_ += "';\r\n";
            hide_ += "\tid";
            hide_ += id;
            hide_ += ".color = '";
            hide_ += back;
            hide_ += "';\r\n";
        }
        open_ = true;
    }

    std::string head_, body_, show_, hide_;
    Pen pen_, written_;
    bool defined_[128] = {};
    bool open_ = false;
    int blinkNumber_ = 0;
};

bool NeedsCare(unsigned char c) {
    return c == '&' || c == '<' || c == '>' || c == 27;
}

} // namespace

const char* PaletteColour(int index, bool bright) {
    if (index < 0 || index > 7) index = 7;
    return bright ? kBright[index] : kDark[index];
}

std::string ConvertToHtml(std::string_view text, int fontSize) {
    std::string page;
    ConvertToHtml(text, fontSize, static_cast<std::size_t>(-1), page);
    return page;
}

bool ConvertToHtml(std::string_view text, int fontSize, std::size_t maxBytes, std::string& page) {
    page.clear();
    HtmlWriter html(text.size(), fontSize);
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        // Colour changes make tags many times their size: stop at the bound
        // rather than build a page no one can use.
        if (html.Size() > maxBytes) return false;
        // Plain runs are copied in one go; they are most of any picture.
        std::size_t run = i;
        while (run < n && !NeedsCare(static_cast<unsigned char>(text[run])))
            ++run;
        if (run > i) html.TextRun(text.data() + i, run - i);
        i = run;
        if (i >= n) break;
        const char c = text[i];
        if (c != 27) {
            html.Text(c);
            ++i;
            continue;
        }
        if (i + 1 < n && text[i + 1] != '[') {
            ++i; // a lone ESC (or the first of ESC ESC) is dropped
            continue;
        }
        std::size_t letter = i + 2;
        while (letter < n && !IsAsciiLetter(text[letter]))
            ++letter;
        if (letter < n && text[letter] == 'm') html.Sgr(text.substr(i + 2, letter - i - 2));
        i = letter < n ? letter + 1 : n;
    }
    page = html.Finish();
    if (page.size() <= maxBytes) return true;
    page.clear();
    return false;
}

} // namespace slim
