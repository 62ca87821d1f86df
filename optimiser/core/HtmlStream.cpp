#include "HtmlStream.h"

#include "HtmlTagScan.h"
#include "HtmlWriter.h"

#include <cstring>
#include <string>

namespace slim {
namespace {

using namespace html;

// The head defines the classes before the body is written, so they are found first.
int ScanClasses(std::string_view text, TerminalStart start, int (&order)[kClasses]) {
    PenChangeCache changes;
    TagTally tally;
    TallyTags(text.data(), 0, text.size(), text.data() + text.size(),
              Pen::Start(StartState(start).intensity), changes, tally);
    for (int k = 0; k < tally.classes.count; ++k)
        order[k] = tally.classes.order[k];
    return tally.classes.count;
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
