#include "SgrRewriteMemo.h"

#include "SgrPacked.h"

namespace slim {
namespace {

// A remembered step is its SgrStep word with bit 63 set (0: nothing known)
// and the replacement's number in bits 0-15.
constexpr std::uint64_t kKnown = std::uint64_t(1) << 63;

std::uint64_t StepWord(std::uint32_t state, std::uint32_t carry, std::size_t length) {
    return std::uint64_t(state) << 16 | std::uint64_t(carry) << 25 | std::uint64_t(length) << 52;
}

} // namespace

SgrRewriteMemo::SgrRewriteMemo()
    : ids_(new IdSlot[std::size_t(1) << kIdBits]),
      withCarry_(new CarrySlot[std::size_t(1) << kCarryBits]) {}

SgrRewriteMemo::~SgrRewriteMemo() = default;

// The rewrite straight from the rules, into `out`.
SgrStep SgrRewriteMemo::Compute(std::string_view own, const char* limit, bool following,
                                bool nothingPainted, std::uint32_t state, std::uint32_t carry,
                                char* out) {
    SgrState s = UnpackState(state);
    SgrCarry c = UnpackCarry(carry);
    const std::size_t n =
        RewriteSequence(own, following, nothingPainted, s, c, out, limit, &codes_);
    // From a packable state a rewrite hands on only packable numbers.
    PackState(s, state);
    PackCarry(c, carry);
    return {StepWord(state, carry, n)};
}

// Where the step is remembered; null when it cannot be.
std::uint64_t* SgrRewriteMemo::Entry(const ShortKey& k, bool following, bool nothingPainted,
                                     std::uint32_t state, std::uint32_t carry) {
    if (carry == 0) {
        std::uint64_t* table = Find(k);
        if (!table) {
            if (tables_.size() >= kMaxIds) return nullptr;            // read the slow way
            tables_.emplace_back(new std::uint64_t[kStateEntries]()); // zero: nothing known
            table = tables_.back().get();
            constexpr std::size_t kMask = (std::size_t(1) << kIdBits) - 1;
            std::size_t i = k.Slot(kIdBits);
            while (ids_[i].table)
                i = (i + 1) & kMask;
            ids_[i].key = k;
            ids_[i].table = table;
        }
        return &table[StateIndex(state, following, nothingPainted)];
    }
    const std::uint64_t context = CarryContext(k, following, nothingPainted, state, carry);
    CarrySlot& slot = CarrySlotOf(k, following, nothingPainted, state, carry);
    if (slot.context != context || slot.lo != k.lo || slot.hi != k.hi) {
        slot.lo = k.lo;
        slot.hi = k.hi;
        slot.context = context;
        slot.result = 0;
    }
    return &slot.result;
}

// The remembered form of a step met for the first time; 0 when the table of
// replacements is full.
std::uint64_t SgrRewriteMemo::Learn(std::string_view own, const char* limit, bool following,
                                    bool nothingPainted, std::uint32_t state, std::uint32_t carry) {
    Replacement r;
    const SgrStep step = Compute(own, limit, following, nothingPainted, state, carry, r.bytes);
    const std::string text(r.bytes, step.Length());
    auto it = replacementIds_.find(text);
    if (it == replacementIds_.end()) {
        if (replacements_.size() >= kMaxReplacements) return 0;
        it = replacementIds_.emplace(text, std::uint32_t(replacements_.size())).first;
        replacements_.push_back(r);
    }
    return kKnown | step.word | it->second;
}

SgrStep SgrRewriteMemo::RewriteSlowly(std::string_view own, const char* limit, bool following,
                                      bool nothingPainted, std::uint32_t state, std::uint32_t carry,
                                      char* out) {
    ShortKey k;
    std::uint64_t* entry = nullptr;
    if (limit && MakeShortKey(own, limit, k))
        entry = Entry(k, following, nothingPainted, state, carry);
    if (!entry) return Compute(own, limit, following, nothingPainted, state, carry, out);
    if (*entry == 0) *entry = Learn(own, limit, following, nothingPainted, state, carry);
    if (*entry == 0) return Compute(own, limit, following, nothingPainted, state, carry, out);
    std::memcpy(out, replacements_[*entry & 0xFFFF].bytes, kMaxSgrReplacement);
    return {*entry};
}

} // namespace slim
