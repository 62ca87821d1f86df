// A pass over a large text shared out among worker threads. A rewrite
// depends on the state the sequences before it left, so a part cannot simply
// start anywhere: each part after the first starts right after a sequence
// whose state afterwards is the same whatever came before it (its parameters
// start with a 0, which resets everything, and no sequence follows it across
// white space, so it carries nothing on). Board pictures are full of those.
// The parts' results, joined in order, are the whole pass's result byte for
// byte.
#pragma once

#include "ByteBuffer.h"
#include "SgrState.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace slim {

class SgrRewriteMemo;

// Texts below this, per thread, are not worth a thread.
constexpr std::size_t kPassPartFrom = std::size_t(1) << 20;
// The least part: a few parts go to each thread.
constexpr std::size_t kLeastPassPart = std::size_t(256) << 10;

// Part [from, to) of a text, and the state (packed) a pass is in at `from`.
struct PassPart {
    std::size_t from, to;
    std::uint32_t state;
};

// At most `count` parts covering `text` in order, each after the first
// beginning right after a sequence that starts afresh, found near where an
// even share would begin. Fewer parts when the text has no such sequence
// near a share's start; one part for a short text.
// Shares are at least `minPart` bytes.
std::vector<PassPart> SplitForPass(std::string_view text, TerminalStart start, int count,
                                   std::size_t minPart);

// What a pass in parts keeps for the next pass: a memo for each thread and
// an output buffer for each part.
class PassPartsWork {
  public:
    PassPartsWork();
    ~PassPartsWork();
    PassPartsWork(const PassPartsWork&) = delete;
    PassPartsWork& operator=(const PassPartsWork&) = delete;

    // Makes room for so many threads and parts; on the calling thread,
    // before the workers start.
    void Have(std::size_t threads, std::size_t parts);
    SgrRewriteMemo& Memo(std::size_t thread);
    ByteBuffer& Output(std::size_t part);

  private:
    std::vector<std::unique_ptr<SgrRewriteMemo>> memos_;
    std::vector<ByteBuffer> outputs_;
};

// One pass over `text` on up to `threads` threads, each taking parts in turn
// (a few parts for each thread, as the text allows), the result in `out` (emptied first; `text`
// must not lie inside it), as RunPass gives it.
void RunPassInParts(std::string_view text, ByteBuffer& out, TerminalStart start, int threads,
                    PassPartsWork& work, std::size_t minPart = kLeastPassPart);
// The same on the text in `text`, each part's result written over the part
// where it can, as RunPassInPlace does on one thread: the result ends in
// `text` (true) or in `spare` (false), which is touched only when a part's
// result outgrows its part. With `shiftFirst` each part is first moved up a
// little, so its output has room behind the reading from the start.
bool RunPassInPartsInPlace(ByteBuffer& text, ByteBuffer& spare, TerminalStart start, int threads,
                           PassPartsWork& work, bool shiftFirst,
                           std::size_t minPart = kLeastPassPart);

} // namespace slim
