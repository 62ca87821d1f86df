#include "document/PageText.h"

#include "document/CellscribeDoc.h"
#include "page/AnsiWriter.h"
#include "page/EscFormFilter.h"

std::string PageAnsiText(const CCellscribeDoc& document, int frame, const AnsiOutputOptions& output,
                         int escForm) {
    std::string text = WriteAnsi(document.Page(frame), 0, 0, document.PageWidth() - 1,
                                 document.PageHeight() - 1, false, output);
    ApplyEscTypeInPlace(text, escForm);
    return text;
}

bool WritePageAnsiText(const CCellscribeDoc& document, int frame, const AnsiOutputOptions& output,
                       int escForm, const PieceSink& sink, std::size_t pieceBytes) {
    bool ok = true;
    CEscFormFilter filter(escForm, [&](std::string_view piece) { return ok = ok && sink(piece); });
    WriteAnsiPieces(document.Page(frame), 0, 0, document.PageWidth() - 1, document.PageHeight() - 1,
                    false, output, filter.AsSink(), pieceBytes);
    return ok;
}
