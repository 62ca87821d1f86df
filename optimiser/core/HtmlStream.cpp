#include "HtmlStream.h"

#include "HtmlTagScan.h"
#include "HtmlWriter.h"

#include <cstring>
#include <string>

namespace slim {
namespace {

using namespace html;

// The head defines the classes before the body is written, so they are found
// first, and the pen after each sequence kept in `pens` for the writer.
int ScanClasses(std::string_view text, TerminalStart start, int (&order)[kClasses],
                ByteBuffer& pens) {
    PenChangeCache changes;
    TagTally tally;
    pens.Reserve(text.size() / 3 + 1);
    TallyTags(text.data(), 0, text.size(), text.data() + text.size(),
              Pen::Start(StartState(start).intensity), changes, tally,
              reinterpret_cast<unsigned char*>(pens.data()));
    for (int k = 0; k < tally.classes.count; ++k)
        order[k] = tally.classes.order[k];
    return tally.classes.count;
}

} // namespace

HtmlStreamStatus ConvertToHtmlStream(std::string_view text, int fontSize, TerminalStart start,
                                     std::size_t maxBytes, IResultSink& sink, ByteBuffer& piece,
                                     std::size_t pieceBytes) {
    int order[kClasses];
    ByteBuffer pens;
    const int classes = ScanClasses(text, start, order, pens);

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
    if (html.BodyWithPens(text, maxBytes, reinterpret_cast<const unsigned char*>(pens.data())))
        html.Finish();
    return out.status();
}

} // namespace slim
