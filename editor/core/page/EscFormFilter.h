// The clipboard form of writer output applied to a stream: in the single
// form every ESC ESC becomes one ESC, as ApplyEscType does to a whole text,
// whatever way the text is cut into pieces.
#pragma once

#include <string>
#include <string_view>

#include "page/PieceSink.h"

class CEscFormFilter {
  public:
    // `escForm` as ApplyEscType takes it: 0 single ESC, anything else double.
    CEscFormFilter(int escForm, PieceSink next);

    // Converts `piece` and hands it on; false when the next sink refused it.
    bool Put(std::string_view piece);
    // This filter as a sink (valid while the filter lives).
    PieceSink AsSink() {
        return [this](std::string_view piece) { return Put(piece); };
    }

  private:
    bool single_;
    PieceSink next_;
    std::string converted_;
    bool afterEsc_ = false; // the last piece ended with an ESC that was kept
};
