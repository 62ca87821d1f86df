#include "document/PageText.h"

#include "document/CellscribeDoc.h"
#include "page/AnsiWriter.h"

std::string PageAnsiText(const CCellscribeDoc& document, int frame, const AnsiOutputOptions& output,
                         int escForm) {
    std::string text = WriteAnsi(document.Page(frame), 0, 0, document.PageWidth() - 1,
                                 document.PageHeight() - 1, false, output);
    ApplyEscTypeInPlace(text, escForm);
    return text;
}
