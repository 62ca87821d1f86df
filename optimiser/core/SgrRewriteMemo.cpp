#include "SgrRewriteMemo.h"

#include "SgrPacked.h"

#include <algorithm>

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
        std::uint64_t* table = Find(ids_.get(), k);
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
    CarrySlot& slot = withCarry_[CarrySlotIndex(k, following, nothingPainted, state, carry)];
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
    const std::uint32_t id = ReplacementId(r);
    return id == kNoId ? 0 : kKnown | step.word | id;
}

// The number of a replacement, new ones added; kNoId when the table is full.
// The bytes past a replacement's length are zero, so all sixteen compare.
std::uint32_t SgrRewriteMemo::ReplacementId(const Replacement& r) {
    if ((replacements_.size() + 1) * 2 > replacementSlots_.size()) {
        // Grown before it is half full, so probes stay short.
        std::vector<std::uint32_t> slots(std::max<std::size_t>(1024, replacementSlots_.size() * 2),
                                         kNoId);
        replacementSlots_.swap(slots);
        for (std::uint32_t id = 0; id < replacements_.size(); ++id)
            *ReplacementSlot(replacements_[id]) = id;
    }
    std::uint32_t* slot = ReplacementSlot(r);
    if (*slot == kNoId) {
        if (replacements_.size() >= kMaxReplacements) return kNoId;
        *slot = static_cast<std::uint32_t>(replacements_.size());
        replacements_.push_back(r);
    }
    return *slot;
}

// Where `r` is, or the empty slot it would take.
std::uint32_t* SgrRewriteMemo::ReplacementSlot(const Replacement& r) {
    std::uint64_t w[2];
    std::memcpy(w, r.bytes, sizeof w);
    const std::size_t mask = replacementSlots_.size() - 1;
    std::size_t i = static_cast<std::size_t>(
        ((w[0] * 0x9E3779B97F4A7C15ull) ^ (w[1] * 0xC2B2AE3D27D4EB4Full)) >> 40);
    for (;; i = (i + 1) & mask) {
        std::uint32_t& id = replacementSlots_[i & mask];
        if (id == kNoId || std::memcmp(replacements_[id].bytes, r.bytes, sizeof r.bytes) == 0)
            return &id;
    }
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
