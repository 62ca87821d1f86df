#include "HtmlConverter.h"

#include "HtmlWriter.h"

#include <cstring>

namespace slim {
namespace html {

// "宋体" in GBK: the page is written in the text's own code page.
constexpr const char kSongTi[] = "\xcb\xce\xcc\xe5";

std::string HeadText(int fontSize) {
    std::string head =
        "<html>\r\n<meta http-equiv='Content-Type' content='text/html; charset=gb2312'>\r\n"
        "<style>\r\nbody {background-color:#000000; font-size:";
    head += std::to_string(fontSize);
    head += "px; font-family:";
    head += kSongTi;
    head += "; line-height=";
    head += std::to_string(fontSize);
    head += "px}\r\n";
    return head;
}

// The page's own text colour is what the start state shows, so text before
// the first colour change needs no tag.
const char* BodyStart(TerminalStart start) {
    return start == TerminalStart::Plain ? "</style>\r\n<body text=#c0c0c0><pre>\r\n"
                                         : "</style>\r\n<body text=white><pre>\r\n";
}

void WriteClassLine(int key, char* w) {
    const int f = key >> 4, b = (key >> 1) & 7, bright = key & 1;
    std::memcpy(w, ".ft", 3);
    w[3] = static_cast<char>('0' + f);
    w[4] = static_cast<char>('0' + b);
    w[5] = static_cast<char>('0' + bright);
    std::memcpy(w + 6, " {color:", 8);
    std::memcpy(w + 14, Colour(f, bright), kColourLength);
    std::memcpy(w + 21, "; background-color:", 19);
    std::memcpy(w + 40, Colour(b, false), kColourLength);
    std::memcpy(w + 47, "}\r\n", 3);
}

ClassTags::ClassTags() : tags() {
    for (int open = 0; open < 2; ++open)
        for (int bits = 0; bits < 128; ++bits) {
            const char* lead = open ? "</font><font class=ft" : "<font class=ft";
            char* text = tags[open][bits].text;
            const std::size_t n = std::strlen(lead);
            std::memcpy(text, lead, n);
            text[n] = static_cast<char>('0' + (bits & 7));
            text[n + 1] = static_cast<char>('0' + ((bits >> 3) & 7));
            text[n + 2] = static_cast<char>('0' + ((bits >> 6) & 1));
            text[n + 3] = '>';
        }
}
const ClassTags kClassTags;

BlinkPieces::BlinkPieces() : front(), back(), tail() {
    for (int look = 0; look < 16; ++look) {
        std::memcpy(front[look].text, "<font color=", 12);
        std::memcpy(front[look].text + 12, Colour(look & 7, look >= 8), kColourLength);
        std::memcpy(front[look].text + 19, " id=id", 6);
        std::memcpy(tail[look].text, ".color = '", 10);
        std::memcpy(tail[look].text + 10, Colour(look & 7, look >= 8), kColourLength);
        std::memcpy(tail[look].text + 17, "';\r\n", 4);
    }
    for (int b = 0; b < 8; ++b) {
        std::memcpy(back[b].text, " style=\"background-color: ", 26);
        std::memcpy(back[b].text + 26, Colour(b, false), kColourLength);
        std::memcpy(back[b].text + 33, "\">", 2);
    }
}
const BlinkPieces kBlinkPieces;

} // namespace html

const char* PaletteColour(int index, bool bright) {
    if (index < 0 || index > 7) index = 7;
    return html::Colour(index, bright);
}

bool ConvertToHtmlInto(std::string_view text, int fontSize, TerminalStart start,
                       std::size_t maxBytes, ByteBuffer& out, std::string_view& page) {
    using namespace html;
    page = {};
    const std::string head = HeadText(fontSize);
    // The head is finished last (its class list depends on the body), so the
    // body starts after room for the longest head and the head is put in
    // front of it at the end: the page is built once, in one buffer.
    const std::size_t gap = head.size() + kClasses * kClassLine;
    out.Clear();
    // Room for a board picture's page, whose tags make it about twice the
    // text; the cursor grows the buffer when a page outruns it. Memory
    // reserved but never written costs nothing, and a large buffer grows by
    // remapping, so neither way is a page zero-filled twice.
    const std::size_t bounded = maxBytes < text.size() * 3 ? maxBytes : text.size() * 3;
    out.Reserve(gap + bounded + 1024);
    out.Resize(gap);

    Cursor cursor(out);
    HtmlWriter html(cursor, start);
    html.HeadWrittenLast(kClasses * kClassLine);
    cursor.Room(64);
    const char* bodyStart = BodyStart(start);
    cursor.Put(bodyStart, std::strlen(bodyStart));
    if (!html.Body(text, maxBytes)) {
        out.Clear();
        return false;
    }
    html.Finish();

    const std::size_t headSize = head.size() + html.classCount() * kClassLine;
    char* begin = out.data() + gap - headSize;
    std::memcpy(begin, head.data(), head.size());
    for (int k = 0; k < html.classCount(); ++k)
        WriteClassLine(html.classOrder()[k], begin + head.size() + k * kClassLine);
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
