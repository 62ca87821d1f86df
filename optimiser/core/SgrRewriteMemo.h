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
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace slim {

class SgrRewriteMemo {
  public:
    SgrRewriteMemo();
    ~SgrRewriteMemo();
    // Does what RewriteSequence does with the same arguments, on the state
    // and carry as SgrPacked.h packs them. `limit` ends the readable bytes
    // around `own`; `out` has room for kMaxSgrReplacement bytes.
    std::size_t Rewrite(std::string_view own, const char* limit, bool following,
                        bool nothingPainted, std::uint32_t& state, std::uint32_t& carry, char* out);

  private:
    struct IdSlot {
        ShortKey key;
        int id = -1;
    };
    struct CarrySlot {
        std::uint64_t lo = 0, hi = 0, context = 0; // context 0: unused
        std::uint64_t result = 0;
    };
    struct Replacement {
        char bytes[kMaxSgrReplacement] = {};
    };

    int ParamsId(const ShortKey& k);
    std::size_t Slow(std::string_view own, const char* limit, bool following, bool nothingPainted,
                     std::uint32_t& state, std::uint32_t& carry, char* out);
    std::uint64_t Learn(std::string_view own, const char* limit, bool following,
                        bool nothingPainted, std::uint32_t state, std::uint32_t carry);

    static constexpr unsigned kIdBits = 10, kCarryBits = 13;
    static constexpr std::size_t kMaxIds = 512, kMaxReplacements = std::size_t(1) << 16;

    std::unique_ptr<IdSlot[]> ids_;
    std::vector<std::unique_ptr<std::uint64_t[]>> byState_; // by parameter text's number
    std::unique_ptr<CarrySlot[]> withCarry_;
    std::vector<Replacement> replacements_;
    std::unordered_map<std::string, std::uint32_t> replacementIds_;
    SgrCodeCache codes_;
};

} // namespace slim
