#include "document/OpenProblem.h"

namespace {

const std::string& Value(const OpenProblem& p, std::size_t i) {
    static const std::string none;
    return i < p.values.size() ? p.values[i] : none;
}

} // namespace

std::string OpenProblemText(const OpenProblem& p) {
    auto v = [&p](std::size_t i) { return Value(p, i); };
    auto range = [&](const char* what) {
        return std::string("the document's ") + what + " " + v(0) + " is outside " + v(1) + ".." +
               v(2);
    };
    switch (p.kind) {
    case OpenProblem::Kind::None:
        break;
    case OpenProblem::Kind::HeaderCutShort:
        return "the document's header is cut short (no \"</Header>\" line)";
    case OpenProblem::Kind::PageCountOutOfRange:
        return range("page count");
    case OpenProblem::Kind::PageWidthOutOfRange:
        return range("page width");
    case OpenProblem::Kind::PageHeightOutOfRange:
        return range("page height");
    case OpenProblem::Kind::TooManyCells:
        return "the document's " + v(0) + " pages of " + v(1) + " x " + v(2) + " cells (" + v(3) +
               " cells) exceed the limit of " + v(4) + " cells";
    case OpenProblem::Kind::EndsInsideFrame:
        return "the document ends inside frame " + v(0) + " of " + v(1);
    case OpenProblem::Kind::SceneTextTooLarge:
        return "its picture is too large";
    default:
        return "it is no picture that can be read (" + PictureProblemText(p) + ")";
    }
    return std::string();
}

std::string PictureProblemText(const OpenProblem& p) {
    auto v = [&p](std::size_t i) { return Value(p, i); };
    switch (p.kind) {
    case OpenProblem::Kind::PictureTooLarge:
        return "too large";
    case OpenProblem::Kind::BinWidthOutOfRange:
        return "a width of " + v(0) + " columns";
    case OpenProblem::Kind::BinTooManyRows:
        return v(0) + " rows";
    case OpenProblem::Kind::XBinNoHeader:
        return "no XBIN header";
    case OpenProblem::Kind::XBinSizeOutOfRange:
        return "a picture of " + v(0) + " x " + v(1) + " cells";
    case OpenProblem::Kind::XBinPaletteCutShort:
        return "a palette cut short";
    case OpenProblem::Kind::XBinFontHeightOutOfRange:
        return "a font of " + v(0) + " pixel rows";
    case OpenProblem::Kind::XBinFontCutShort:
        return "a font cut short";
    case OpenProblem::Kind::XBinRowsPastPicture:
        return "compressed rows that run past the picture";
    default:
        return std::string();
    }
}
