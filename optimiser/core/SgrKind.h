// What kind of SGR sequence a parameter text makes, for the passes: one the
// rewrite handles, one kept as it stands (extended colours and the codes the
// rewrite's state has no room for, which terminals apply), or none at all
// (private sequences such as ESC "[>1m", or bytes no sequence holds, which
// the editor's reader ends the sequence at).
#pragma once

#include "SgrState.h"

#include "sgr/SgrWalk.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace slim {

enum class SgrKind { Rewritten, KeptAsIs, NotSgr };

// Codes a sequence is kept for as it stands: terminals apply them, and the
// rewrite, which only knows 0, 1, 4, 5, 30-37 and 40-47, would drop them.
inline bool KeepsSequence(unsigned code) {
    return code == 22 || code == 38 || code == 39 || code == 48 || code == 49 ||
           (code >= 90 && code <= 97) || (code >= 100 && code <= 107);
}

// Only digits and ";" in the common case: one short loop, no other work.
inline SgrKind KindOf(std::string_view params) {
    bool plain = true;
    for (char c : params) {
        if (c >= '0' && c <= '9') continue;
        if (c == ';') continue;
        plain = false;
        break;
    }
    const auto* p = reinterpret_cast<const std::uint8_t*>(params.data());
    if (!plain && !sgr::IsSgrText(p, 0, params.size())) return SgrKind::NotSgr;
    if (!plain) return SgrKind::KeptAsIs; // ":" sub-numbers
    // Digits and ";": kept as they stand only for a code listed above.
    unsigned code = 0;
    bool any = false;
    for (char c : params) {
        if (c == ';') {
            if (any && KeepsSequence(code)) return SgrKind::KeptAsIs;
            code = 0;
            any = false;
            continue;
        }
        code = code * 10 + unsigned(c - '0');
        if (code > 1000) code = 1000;
        any = true;
    }
    return any && KeepsSequence(code) ? SgrKind::KeptAsIs : SgrKind::Rewritten;
}

// The state after a sequence kept as it stands. What the rewrite's state
// has no value for is marked out of range, so the state cannot be packed
// until a later code makes it known again: an extended or bright colour
// (fg or bg 0), and the intensity beside a bright foreground (-1), which the
// editor shows as bold and a terminal as its own colour. 22 ends intensity,
// 39 and 49 are the default white and black.
inline void ApplyKeptSequence(std::string_view params, SgrState& s) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(params.data());
    sgr::Walk(
        p, 0, params.size(),
        [&](unsigned code) {
            if (code == 0) {
                s.intensity = 0;
                s.fg = 37;
                s.bg = 40;
                s.blink = s.underline = false;
            } else if (code == 1) {
                s.intensity = 1;
            } else if (code == 4) {
                s.underline = true;
            } else if (code == 5) {
                s.blink = true;
            } else if (code == 22) {
                s.intensity = 0;
            } else if (code >= 30 && code <= 37) {
                s.fg = int(code);
            } else if (code == 39) {
                s.fg = 37;
            } else if (code >= 40 && code <= 47) {
                s.bg = int(code);
            } else if (code == 49) {
                s.bg = 40;
            } else if (code >= 90 && code <= 97) {
                s.fg = 0;
                s.intensity = -1;
            } else if (code >= 100 && code <= 107) {
                s.bg = 0;
            }
        },
        [&](bool background, unsigned c) {
            if (background) {
                s.bg = 0;
            } else {
                s.fg = 0;
                if (c >= 8) s.intensity = -1;
            }
        });
}

} // namespace slim
