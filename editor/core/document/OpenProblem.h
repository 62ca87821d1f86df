// Why bytes that were read are no document that can be opened, as data: the
// command-line tool gives the English text, the editor words it from its
// string table in the interface language.
#pragma once

#include <string>
#include <vector>

struct OpenProblem {
    enum class Kind {
        None,
        HeaderCutShort,       // no "</Header>" line
        PageCountOutOfRange,  // values: as written, lowest, highest
        PageWidthOutOfRange,  // the same
        PageHeightOutOfRange, // the same
        TooManyCells,         // values: pages, width, height, cells, the limit
        EndsInsideFrame,      // values: the frame, the frames
        // A scene picture (BIN, XBIN or SAUCE-marked text) that cannot be read.
        PictureTooLarge,        // more cells than a document holds
        BinWidthOutOfRange,     // values: the width in columns
        BinTooManyRows,         // values: the rows
        XBinNoHeader,           // no "XBIN" id and header
        XBinSizeOutOfRange,     // values: width, height
        XBinPaletteCutShort,
        XBinFontHeightOutOfRange, // values: the glyph's pixel rows
        XBinFontCutShort,
        XBinRowsPastPicture,    // compressed rows that run past the picture
        SceneTextTooLarge,      // SAUCE-marked text whose page would be too large
    };
    Kind kind = Kind::None;
    std::vector<std::string> values; // what the text's "%s" stand for, in order
};

// The English text ("the document's page width 600 is outside 1..512").
std::string OpenProblemText(const OpenProblem& problem);
// For the picture kinds, what was wrong with the picture ("a font cut short"),
// the part OpenProblemText puts in brackets.
std::string PictureProblemText(const OpenProblem& problem);
