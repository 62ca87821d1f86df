#include "animation/AnimationLineSplitter.h"

#include <algorithm>
#include <cstdint>

#include "gbk/Gbk.h"

namespace {

constexpr char kEsc = '\x1b';

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Where a piece [from, end) of single-ESC text must end so that no character
// is cut: before a lead byte whose trail has not come yet. Attribute and font
// codes may stand between the two bytes of a character (so they move along);
// a cursor move or a delay ends any pending character.
std::size_t WholeCharacterEnd(const std::uint8_t* p, std::size_t from, std::size_t end) {
    bool pending = false;
    std::size_t lastText = 0;
    for (std::size_t i = from; i < end;) {
        if (p[i] == 0x1b) {
            std::size_t j = i + 1;
            while (j < end && !IsLetter(static_cast<char>(p[j])))
                ++j;
            if (j < end && p[j] != 'm' && p[j] != 'I') pending = false;
            i = j + 1;
            continue;
        }
        if (pending) {
            pending = false;
        } else if (gbk::IsLeadByte(p[i])) {
            pending = true;
            lastText = i;
        }
        ++i;
    }
    return pending && lastText > from ? lastText : end;
}

} // namespace

CAnimationLineSplitter::CAnimationLineSplitter(int maxLineLen, Sink sink)
    // The wizard keeps MaxLineLen at 50 or more; anything smaller still
    // leaves room for the longest code the export writes.
    : limit_(static_cast<std::size_t>(std::max(maxLineLen, 50) - 8)), sink_(std::move(sink)) {}

void CAnimationLineSplitter::Feed(std::string_view doubleEscText) {
    for (std::size_t i = 0; i < doubleEscText.size(); ++i) {
        pending_.push_back(doubleEscText[i]);
        if (doubleEscText[i] == kEsc && i + 1 < doubleEscText.size() &&
            doubleEscText[i + 1] == kEsc)
            ++i;
    }
    CutWhileLong();
}

void CAnimationLineSplitter::CutWhileLong() {
    const auto* p = reinterpret_cast<const std::uint8_t*>(pending_.data());
    std::size_t pos = 0;
    while (pending_.size() - pos > limit_) {
        std::size_t end = pos + limit_;
        const std::string_view piece(pending_.data() + pos, limit_);
        const std::size_t esc = piece.rfind(kEsc);
        if (esc != std::string_view::npos && esc > 0) {
            bool complete = false;
            for (std::size_t i = esc + 1; i < piece.size(); ++i)
                if (IsLetter(piece[i])) {
                    complete = true;
                    break;
                }
            if (!complete) end = pos + esc;
        }
        end = WholeCharacterEnd(p, pos, end);
        Emit(std::string_view(pending_.data() + pos, end - pos));
        Emit("\x1b[s\r\n\x1b[u");
        pos = end;
    }
    // What stays is at most one line, so dropping the front is cheap.
    pending_.erase(0, pos);
}

void CAnimationLineSplitter::Emit(std::string_view singleEscText) {
    doubled_.clear();
    for (char c : singleEscText) {
        doubled_.push_back(c);
        if (c == kEsc) doubled_.push_back(kEsc);
    }
    sink_(doubled_);
}

void CAnimationLineSplitter::Finish() {
    Emit(pending_);
    pending_.clear();
}
