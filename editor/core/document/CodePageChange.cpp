// A document taken into another code page. Every character keeps its cells:
// a two-cell character becomes a character of two bytes, or one byte and a
// blank, in the target; a one-cell character must stay one byte. What the
// target cannot hold in that room becomes "?" (one "?" and a blank for a
// two-cell character) and is counted.
#include "codepage/CodePage.h"
#include "document/CellscribeDoc.h"
#include "page/UndoLog.h"

namespace {

// The target bytes of one character, fitted into `cells` cells.
std::string Fitted(int from, int to, std::string_view source, int cells, std::size_t* replaced) {
    std::size_t lacking = 0;
    std::string bytes = codepage::FromUtf8(to, codepage::ToUtf8(from, source), &lacking);
    const bool pairs = bytes.size() == 2 && codepage::OpensTwoByte(to, std::uint8_t(bytes[0]));
    const bool fits = lacking == 0 && (bytes.size() == 1 || (pairs && cells == 2));
    if (!fits) {
        ++*replaced;
        bytes = "?";
    }
    if (static_cast<int>(bytes.size()) < cells) bytes.append(std::size_t(cells) - bytes.size(), ' ');
    return bytes;
}

} // namespace

bool CCellscribeDoc::ChangeCodePage(int codePage, std::size_t* replaced) {
    std::size_t count = 0;
    if (!codepage::IsKnown(codePage)) return false;
    const int from = scene_.codePage;
    if (from != codePage) {
        for (auto& page : pages_) {
            for (int y = 0; y < page->Height(); ++y) {
                std::uint8_t* row = page->TextRow(y);
                const int width = page->Width();
                std::string converted;
                converted.reserve(static_cast<std::size_t>(width));
                for (int x = 0; x < width;) {
                    const int cells = page->IsLeadCell(x, y) && x + 1 < width ? 2 : 1;
                    const std::string_view source(reinterpret_cast<const char*>(row + x),
                                                  static_cast<std::size_t>(cells));
                    // ASCII is the same in all three.
                    if (cells == 1 && row[x] < 0x80 && row[x] >= 0x20)
                        converted += static_cast<char>(row[x]);
                    else
                        converted += Fitted(from, codePage, source, cells, &count);
                    x += cells;
                }
                std::copy(converted.begin(), converted.end(), row);
            }
            page->UndoLog().Clear();
        }
        // Frames kept for undo are still in the old code page: they cannot come back.
        ClearFrameSteps();
        scene_.codePage = codePage;
        ApplyScenePages();
        SetModifiedFlag(true);
        NotifyContentChanged();
    }
    if (replaced) *replaced = count;
    return true;
}
