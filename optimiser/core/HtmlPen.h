// The HTML converter's pen and what SGR parameter texts do to it, kept small
// so that applying a sequence, comparing with what was written and
// remembering it are single word operations.
#pragma once

#include "SgrKind.h"
#include "SgrParams.h"
#include "ShortKey.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace slim {
namespace html {

// Bits 0-2 the foreground index, 3-5 the background index, 6 intensity, 7 blink.
struct Pen {
    std::uint32_t bits;

    static constexpr std::uint32_t kFg = 7, kBg = 7 << 3, kIntensity = 1 << 6, kBlink = 1 << 7;
    static Pen Start(int intensity) { return Pen{7u | (intensity ? kIntensity : 0)}; }
    int fg() const { return static_cast<int>(bits & 7); }
    int bg() const { return static_cast<int>((bits >> 3) & 7); }
    int intensity() const { return (bits & kIntensity) ? 1 : 0; }
    bool blink() const { return (bits & kBlink) != 0; }
    // The head's key of a class: foreground, background, intensity.
    int ClassKey() const { return (fg() << 4) | (bg() << 1) | intensity(); }
};

// What one parameter text does to the pen: each field is either kept or set.
// The codes compose that way (0 sets all four), so the effect of a whole
// sequence is worked out once per distinct text and then only applied.
struct PenChange {
    std::uint32_t keep = ~0u, set = 0;

    void Field(std::uint32_t mask, std::uint32_t value) {
        keep &= ~mask;
        set = (set & ~mask) | value;
    }
    void Code(long v) {
        if (v == 0) {
            Field(Pen::kFg | Pen::kBg | Pen::kIntensity | Pen::kBlink, 7); // dark white on black
        } else if (v == 1) {
            Field(Pen::kIntensity, Pen::kIntensity);
        } else if (v == 5) {
            Field(Pen::kBlink, Pen::kBlink);
        } else if (v >= 30 && v <= 37) {
            Field(Pen::kFg, static_cast<std::uint32_t>(v - 30));
        } else if (v >= 40 && v <= 47) {
            Field(Pen::kBg, static_cast<std::uint32_t>(v - 40) << 3);
        }
    }
    void ApplyTo(Pen& p) const { p.bits = (p.bits & keep) | set; }
};

// Parameter texts of the common kind are read as the optimiser reads them.
// A private or malformed sequence changes nothing; one with extended or
// bright colours or 22, 39 and 49 is read as the editor reads it: the
// nearest of the sixteen colours, brightness as intensity, eight
// backgrounds.
inline PenChange ReadPenChange(std::string_view params) {
    PenChange c;
    const SgrKind kind = params.empty() ? SgrKind::Rewritten : KindOf(params);
    if (kind == SgrKind::NotSgr) return c;
    if (kind == SgrKind::KeptAsIs) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(params.data());
        sgr::Walk(
            p, 0, params.size(),
            [&](unsigned v) {
                if (v == 22)
                    c.Field(Pen::kIntensity, 0);
                else if (v == 39)
                    c.Field(Pen::kFg, 7);
                else if (v == 49)
                    c.Field(Pen::kBg, 0);
                else if (v >= 90 && v <= 97)
                    c.Field(Pen::kFg | Pen::kIntensity, (v - 90) | Pen::kIntensity);
                else if (v >= 100 && v <= 107)
                    c.Field(Pen::kBg, (v - 100) << 3);
                else
                    c.Code(static_cast<long>(v));
            },
            [&](bool background, unsigned colour) {
                if (background)
                    c.Field(Pen::kBg, (colour & 7u) << 3);
                else if (colour >= 8)
                    c.Field(Pen::kFg | Pen::kIntensity, (colour & 7u) | Pen::kIntensity);
                else
                    c.Field(Pen::kFg, colour & 7u);
            });
        return c;
    }
    if (params.empty()) {
        c.Code(0);
    } else {
        SgrParamReader reader;
        reader.Read(params, [&](long v) { c.Code(v); });
    }
    return c;
}

// Direct-mapped: a miss only costs a fresh reading.
class PenChangeCache {
    static constexpr unsigned kSlotBits = 12;
    static constexpr std::size_t kSlots = std::size_t(1) << kSlotBits;
    struct Slot {
        ShortKey key;
        PenChange change;
        bool used = false;
    };

  public:
    // The cache by pointers taken once: a loop that stores bytes keeps them
    // in registers, where the cache's own members would be reloaded after
    // every store (a char store may alias them).
    class Lookup {
      public:
        // `limit` is the end of the readable bytes after `params`.
        __attribute__((always_inline)) const PenChange& Get(std::string_view params,
                                                            const char* limit) const {
            ShortKey k;
            if (!MakeShortKey(params, limit, k)) {
                *spare_ = ReadPenChange(params);
                return *spare_;
            }
            Slot& slot = slots_[k.Slot(kSlotBits)];
            if (!(slot.used && slot.key == k)) {
                slot.key = k;
                slot.change = ReadPenChange(params);
                slot.used = true;
            }
            return slot.change;
        }

      private:
        friend class PenChangeCache;
        Lookup(Slot* slots, PenChange* spare) : slots_(slots), spare_(spare) {}
        Slot* slots_;
        PenChange* spare_;
    };
    Lookup Lookups() { return Lookup(slots_.get(), &spare_); }

  private:
    std::unique_ptr<Slot[]> slots_{new Slot[kSlots]};
    PenChange spare_;
};

} // namespace html
} // namespace slim
