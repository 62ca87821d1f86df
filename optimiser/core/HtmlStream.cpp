#include "HtmlStream.h"

#include "HtmlWriter.h"

#include <cstring>
#include <string>

namespace slim {
namespace {

using namespace html;

// The classes the page's tags use, in the order of first use: the head
// defines them before the body, so they are found first. The escapes are
// walked as HtmlWriter::Body walks them, writing nothing.
int ScanClasses(std::string_view text, TerminalStart start, int (&order)[kClasses]) {
    const char* t = text.data();
    const std::size_t n = text.size();
    PenChangeCache changes;
    bool defined[kClasses] = {};
    int count = 0;
    Pen pen = Pen::Start(StartState(start).intensity), written = pen;
    std::size_t i = 0;
    while ((i = FindEsc(t, i, n)) < n) {
        if (i + 1 < n && t[i + 1] != '[') {
            ++i;
            continue;
        }
        const std::size_t letter = FindLetter(t, i + 2, n);
        if (letter < n && t[letter] == 'm') {
            changes.Get(text.substr(i + 2, letter - i - 2), t + n).ApplyTo(pen);
            if (pen.bits != written.bits) {
                written = pen;
                const int key = pen.ClassKey();
                if (!pen.blink() && !defined[key]) {
                    defined[key] = true;
                    order[count++] = key;
                }
            }
        }
        i = letter < n ? letter + 1 : n;
    }
    return count;
}

} // namespace

HtmlStreamStatus ConvertToHtmlStream(std::string_view text, int fontSize, TerminalStart start,
                                     std::size_t maxBytes, IResultSink& sink, ByteBuffer& piece,
                                     std::size_t pieceBytes) {
    int order[kClasses];
    const int classes = ScanClasses(text, start, order);

    PieceOut out(sink, pieceBytes, maxBytes);
    Cursor cursor(piece, out);
    HtmlWriter html(cursor, start);
    const std::string head = HeadText(fontSize);
    cursor.PutRun(head.data(), head.size(), head.data() + head.size());
    for (int k = 0; k < classes; ++k) {
        cursor.Room(kClassLine);
        char line[kClassLine];
        WriteClassLine(order[k], line);
        cursor.Put(line, kClassLine);
    }
    const char* bodyStart = BodyStart(start);
    cursor.Room(64);
    cursor.Put(bodyStart, std::strlen(bodyStart));
    if (html.Body(text, maxBytes)) html.Finish();
    return out.status();
}

} // namespace slim
