#include "SgrRewriteMemo.h"

#include "SgrPacked.h"

#include <cstring>

namespace slim {
namespace {

// A remembered result: bit 63 set, bits 0-15 the replacement's number, 16-24
// the state after, 25-51 the carry after, 52-56 the replacement's length.
constexpr std::uint64_t kKnown = std::uint64_t(1) << 63;
constexpr std::size_t kStateEntries = std::size_t(1) << 11; // state, following, nothing painted

// Foreground lowest, so rewrites that differ only in it share a cache line.
std::size_t StateIndex(std::uint32_t state, bool following, bool nothingPainted) {
    return (std::size_t(nothingPainted) << 10) | (std::size_t(following) << 9) | state;
}

} // namespace

SgrRewriteMemo::SgrRewriteMemo()
    : ids_(new IdSlot[std::size_t(1) << kIdBits]),
      withCarry_(new CarrySlot[std::size_t(1) << kCarryBits]) {}

SgrRewriteMemo::~SgrRewriteMemo() = default;

int SgrRewriteMemo::ParamsId(const ShortKey& k) {
    IdSlot& slot = ids_[k.Slot(kIdBits)];
    if (slot.id >= 0 && slot.key == k) return slot.id;
    if (byState_.size() >= kMaxIds) return -1; // a clash or too many texts: read it slowly
    slot.key = k;
    slot.id = static_cast<int>(byState_.size());
    byState_.emplace_back(new std::uint64_t[kStateEntries]()); // zero: nothing known
    return slot.id;
}

std::size_t SgrRewriteMemo::Slow(std::string_view own, const char* limit, bool following,
                                 bool nothingPainted, std::uint32_t& state, std::uint32_t& carry,
                                 char* out) {
    SgrState s = UnpackState(state);
    SgrCarry c = UnpackCarry(carry);
    const std::size_t n =
        RewriteSequence(own, following, nothingPainted, s, c, out, limit, &codes_);
    // A rewrite from a packable state hands on only packable numbers.
    PackState(s, state);
    PackCarry(c, carry);
    return n;
}

// The packed result of a rewrite met for the first time; 0 when the table
// of replacements is full.
std::uint64_t SgrRewriteMemo::Learn(std::string_view own, const char* limit, bool following,
                                    bool nothingPainted, std::uint32_t state, std::uint32_t carry) {
    Replacement r;
    const std::size_t n = Slow(own, limit, following, nothingPainted, state, carry, r.bytes);
    const std::string text(r.bytes, n);
    auto it = replacementIds_.find(text);
    if (it == replacementIds_.end()) {
        if (replacements_.size() >= kMaxReplacements) return 0;
        it = replacementIds_.emplace(text, std::uint32_t(replacements_.size())).first;
        replacements_.push_back(r);
    }
    return kKnown | it->second | std::uint64_t(state) << 16 | std::uint64_t(carry) << 25 |
           std::uint64_t(n) << 52;
}

std::size_t SgrRewriteMemo::Rewrite(std::string_view own, const char* limit, bool following,
                                    bool nothingPainted, std::uint32_t& state, std::uint32_t& carry,
                                    char* out) {
    ShortKey k;
    if (!limit || !MakeShortKey(own, limit, k))
        return Slow(own, limit, following, nothingPainted, state, carry, out);
    std::uint64_t* entry;
    if (carry == 0) {
        const int id = ParamsId(k);
        if (id < 0) return Slow(own, limit, following, nothingPainted, state, carry, out);
        entry = &byState_[std::size_t(id)][StateIndex(state, following, nothingPainted)];
    } else {
        const std::uint64_t context =
            kKnown | k.length | std::uint64_t(state) << 5 | std::uint64_t(following) << 14 |
            std::uint64_t(nothingPainted) << 15 | std::uint64_t(carry) << 16;
        const std::uint64_t h = (k.lo * 0x9E3779B97F4A7C15ull) ^ (k.hi * 0xC2B2AE3D27D4EB4Full) ^
                                (context * 0x165667B19E3779F9ull);
        CarrySlot& slot = withCarry_[h >> (64 - kCarryBits)];
        if (slot.context != context || slot.lo != k.lo || slot.hi != k.hi) {
            slot.lo = k.lo;
            slot.hi = k.hi;
            slot.context = context;
            slot.result = 0;
        }
        entry = &slot.result;
    }
    if (*entry == 0) {
        *entry = Learn(own, limit, following, nothingPainted, state, carry);
        if (*entry == 0) return Slow(own, limit, following, nothingPainted, state, carry, out);
    }
    const std::uint64_t r = *entry;
    std::memcpy(out, replacements_[r & 0xFFFF].bytes, kMaxSgrReplacement);
    state = std::uint32_t(r >> 16) & 0x1FF;
    carry = std::uint32_t(r >> 25) & 0x7FFFFFF;
    return std::size_t(r >> 52) & 31;
}

} // namespace slim
