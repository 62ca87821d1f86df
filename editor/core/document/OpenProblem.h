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
    };
    Kind kind = Kind::None;
    std::vector<std::string> values; // what the text's "%s" stand for, in order
};

// The English text ("the document's page width 600 is outside 1..512").
std::string OpenProblemText(const OpenProblem& problem);
