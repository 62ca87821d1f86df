// Whole rewrites of SGR sequences, remembered. A rewrite depends only on the
// parameter text, the state before it, the numbers carried into it and what
// follows it; a board picture meets the same few thousand combinations over
// and over, and one table lookup beats reading the codes and taking the
// rewrite's many data-dependent branches again.
//
// The lookup of one sequence waits for the state the one before left, so the
// tables are laid out for the cache: a parameter text gets a small number,
// and its rewrites from every state without a carry lie side by side, those
// differing only in the foreground in one cache line. Rewrites that take a
// carry are rarer and go through a hashed table.
#pragma once

#include "ShortKey.h"
#include "SgrRewrite.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace slim {

// The answer of a step: the state after in bits 16-24, the carry after in
// 25-51 (both as SgrPacked.h packs them), the replacement's length in 52-56.
struct SgrStep {
    std::uint64_t word;
    std::uint32_t State() const { return std::uint32_t(word >> 16) & 0x1FF; }
    std::uint32_t Carry() const { return std::uint32_t(word >> 25) & 0x7FFFFFF; }
    std::size_t Length() const { return std::size_t(word >> 52) & 31; }
};

class SgrRewriteMemo {
  private:
    struct IdSlot {
        ShortKey key;
        std::uint64_t* table = nullptr; // the rewrites without a carry, by StateIndex
    };
    struct CarrySlot {
        std::uint64_t lo = 0, hi = 0, context = 0; // context 0: unused
        std::uint64_t result = 0;
    };
    struct Replacement {
        char bytes[kMaxSgrReplacement] = {};
    };

  public:
    SgrRewriteMemo();
    ~SgrRewriteMemo();
    // Does what RewriteSequence does with the same arguments, on the state
    // and carry as SgrPacked.h packs them. `limit` ends the readable bytes
    // around `own` (null when unknown); `out` has room for kMaxSgrReplacement
    // bytes, which may all be written.
    SgrStep Rewrite(std::string_view own, const char* limit, bool following, bool nothingPainted,
                    std::uint32_t state, std::uint32_t carry, char* out) {
        ShortKey k;
        if (limit && MakeShortKey(own, limit, k)) {
            if (const std::uint64_t e = Known(k, following, nothingPainted, state, carry)) {
                std::memcpy(out, replacements_[e & 0xFFFF].bytes, kMaxSgrReplacement);
                return {e};
            }
        }
        return RewriteSlowly(own, limit, following, nothingPainted, state, carry, out);
    }

    // The memo's lookups on pointers taken once. A pass's loop keeps one in
    // registers: the memo's own members would be reloaded after every byte
    // the loop stores, as a char store may alias them. Good until the memo
    // next learns something.
    class Lookup {
      public:
        // The remembered step for the parameter text of key `k`, 0 when
        // there is none yet: its SgrStep word, and the number of its
        // replacement in bits 0-15 (ReplacementOf).
        std::uint64_t Known(const ShortKey& k, bool following, bool nothingPainted,
                            std::uint32_t state, std::uint32_t carry) const {
            if (carry == 0) {
                const std::uint64_t* table = Find(ids_, k);
                return table ? table[StateIndex(state, following, nothingPainted)] : 0;
            }
            const CarrySlot& slot =
                withCarry_[CarrySlotIndex(k, following, nothingPainted, state, carry)];
            return slot.context == CarryContext(k, following, nothingPainted, state, carry) &&
                           slot.lo == k.lo && slot.hi == k.hi
                       ? slot.result
                       : 0;
        }
        // The replacement of a known entry, sixteen bytes to copy whole.
        const char* ReplacementOf(std::uint64_t known) const {
            return replacements_[known & 0xFFFF].bytes;
        }

      private:
        friend class SgrRewriteMemo;
        Lookup(const IdSlot* ids, const CarrySlot* withCarry, const Replacement* replacements)
            : ids_(ids), withCarry_(withCarry), replacements_(replacements) {}
        const IdSlot* ids_;
        const CarrySlot* withCarry_;
        const Replacement* replacements_;
    };
    Lookup Lookups() const { return Lookup(ids_.get(), withCarry_.get(), replacements_.data()); }

    std::uint64_t Known(const ShortKey& k, bool following, bool nothingPainted, std::uint32_t state,
                        std::uint32_t carry) const {
        return Lookups().Known(k, following, nothingPainted, state, carry);
    }
    const char* ReplacementOf(std::uint64_t known) const { return Lookups().ReplacementOf(known); }

  private:
    // The table of a parameter text, null when it has none yet. Open
    // addressing: the slots are never more than half full.
    static std::uint64_t* Find(const IdSlot* ids, const ShortKey& k) {
        constexpr std::size_t kMask = (std::size_t(1) << kIdBits) - 1;
        for (std::size_t i = k.Slot(kIdBits);; i = (i + 1) & kMask) {
            const IdSlot& slot = ids[i];
            if (!slot.table || slot.key == k) return slot.table;
        }
    }

    // Foreground lowest, so rewrites that differ only in it share a cache line.
    static std::size_t StateIndex(std::uint32_t state, bool following, bool nothingPainted) {
        return (std::size_t(nothingPainted) << 10) | (std::size_t(following) << 9) | state;
    }

    // What a rewrite with a carry is remembered by, besides the text.
    static std::uint64_t CarryContext(const ShortKey& k, bool following, bool nothingPainted,
                                      std::uint32_t state, std::uint32_t carry) {
        return std::uint64_t(1) << 63 | k.length | std::uint64_t(state) << 5 |
               std::uint64_t(following) << 14 | std::uint64_t(nothingPainted) << 15 |
               std::uint64_t(carry) << 16;
    }
    static std::size_t CarrySlotIndex(const ShortKey& k, bool following, bool nothingPainted,
                                      std::uint32_t state, std::uint32_t carry) {
        const std::uint64_t h =
            (k.lo * 0x9E3779B97F4A7C15ull) ^ (k.hi * 0xC2B2AE3D27D4EB4Full) ^
            (CarryContext(k, following, nothingPainted, state, carry) * 0x165667B19E3779F9ull);
        return static_cast<std::size_t>(h >> (64 - kCarryBits));
    }

    SgrStep RewriteSlowly(std::string_view own, const char* limit, bool following,
                          bool nothingPainted, std::uint32_t state, std::uint32_t carry, char* out);
    std::uint64_t* Entry(const ShortKey& k, bool following, bool nothingPainted,
                         std::uint32_t state, std::uint32_t carry);
    SgrStep Compute(std::string_view own, const char* limit, bool following, bool nothingPainted,
                    std::uint32_t state, std::uint32_t carry, char* out);
    std::uint32_t ReplacementId(const Replacement& r);
    std::uint32_t* ReplacementSlot(const Replacement& r);
    std::uint64_t Learn(std::string_view own, const char* limit, bool following,
                        bool nothingPainted, std::uint32_t state, std::uint32_t carry);

    static constexpr unsigned kIdBits = 10, kCarryBits = 15;
    static constexpr std::size_t kStateEntries = std::size_t(1) << 11;
    static constexpr std::size_t kMaxIds = 512, kMaxReplacements = std::size_t(1) << 16;

    std::unique_ptr<IdSlot[]> ids_;
    std::vector<std::unique_ptr<std::uint64_t[]>> tables_; // owns the slots' tables
    std::unique_ptr<CarrySlot[]> withCarry_;
    std::vector<Replacement> replacements_;
    static constexpr std::uint32_t kNoId = ~std::uint32_t(0);
    std::vector<std::uint32_t> replacementSlots_; // numbers of replacements, open addressing
    SgrCodeCache codes_;
};

} // namespace slim
