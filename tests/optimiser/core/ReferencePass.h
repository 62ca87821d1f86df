// The optimiser's pass written the plain way, one byte and one sequence at a
// time through RewriteSequence, with nothing remembered and nothing read
// ahead in windows: what the fast pass (memo, windows, writing in place)
// must give.
#pragma once

#include "EscapeOptimiser.h"
#include "SgrKind.h"
#include "SgrPacked.h"
#include "SgrRewrite.h"

#include <string>
#include <string_view>

namespace slimtest {

inline std::string ReferencePass(std::string_view w,
                                 slim::TerminalStart start = slim::TerminalStart::Board) {
    const char kEsc = 27;
    const std::size_t npos = std::string_view::npos;
    auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    std::string out;
    slim::SgrState state = slim::StartState(start);
    slim::SgrCarry carry;
    auto isWhite = [](char c) { return c == ' ' || (c >= 9 && c <= 13); };
    // With a black background the first blank run from p goes when a line break follows it.
    auto trim = [&](std::size_t p) {
        std::size_t q = p;
        while (q < w.size() && w[q] != ' ' && w[q] != kEsc)
            ++q;
        if (q >= w.size() || w[q] != ' ') return p;
        std::size_t r = q;
        while (r < w.size() && w[r] == ' ')
            ++r;
        out.append(w.substr(p, q - p));
        return (r < w.size() && (w[r] == '\r' || w[r] == '\n')) ? r : q;
    };
    std::size_t p = trim(0);
    while (p < w.size()) {
        std::size_t esc = w.find("\x1b[", p);
        if (esc == npos) break;
        std::size_t letter = esc + 2;
        while (letter < w.size() && !isLetter(w[letter]))
            ++letter;
        if (letter >= w.size()) break;
        if (w[letter] != 'm') {
            out.append(w.substr(p, esc + 1 - p));
            p = esc + 1;
            continue;
        }
        out.append(w.substr(p, esc - p));
        std::string params(w.substr(esc + 2, letter - esc - 2));
        // Not an SGR sequence as terminals read it (a private marker, an ESC
        // or any byte but digits, ";" and ":"): the ESC stays as text and the
        // search goes on after it; one with extended colours, ":" or a code
        // the rewrite lacks stays as it is. Numbers deferred into either are
        // written out before it.
        bool sgr = true, kept = false;
        {
            int code = -1;
            auto keeps = [](int c) {
                return c == 22 || c == 38 || c == 39 || c == 48 || c == 49 || (c >= 90 && c <= 97) ||
                       (c >= 100 && c <= 107);
            };
            for (char c : params) {
                if (c >= '0' && c <= '9') {
                    code = (code < 0 ? 0 : code) * 10 + (c - '0');
                    if (code > 1000) code = 1000;
                } else if (c == ';' || c == ':') {
                    kept = kept || c == ':' || keeps(code);
                    code = -1;
                } else {
                    sgr = false;
                }
            }
            kept = kept || keeps(code);
        }
        // After a kept sequence the state may hold what the rewrite cannot
        // (an extended colour): every sequence then stays until it is known.
        std::uint32_t packable;
        const bool loose = !slim::PackState(state, packable);
        if (!sgr || kept || loose) {
            char flushed[slim::kMaxSgrReplacement];
            out.append(flushed, slim::RewriteSequence({}, false, true, state, carry, flushed));
            carry.count = 0;
            if (!sgr) {
                out.push_back(kEsc);
                p = esc + 1;
                continue;
            }
            out.append(w.substr(esc, letter + 1 - esc));
            slim::ApplyKeptSequence(params.empty() ? std::string("0") : params, state);
            p = letter + 1;
            if (state.bg == 40) p = trim(p);
            continue;
        }
        // ESC[m reads as a full reset.
        if (params.empty() ||
            (params.size() >= 2 && params[params.size() - 2] == kEsc && params.back() == '['))
            params += "0;37;40";
        // Another SGR sequence after white space only; nothing painted when
        // that white space is only CR and LF.
        bool following = false, nothingPainted = true;
        std::size_t j = letter + 1;
        for (; j < w.size() && isWhite(w[j]); ++j)
            nothingPainted = nothingPainted && (w[j] == '\r' || w[j] == '\n');
        if (j + 2 < w.size() && w[j] == kEsc && w[j + 1] == '[') {
            std::size_t l = j + 2;
            while (l < w.size() && !isLetter(w[l]))
                ++l;
            following = l < w.size() && w[l] == 'm';
        }
        char replacement[slim::kMaxSgrReplacement];
        out.append(replacement, slim::RewriteSequence(params, following, nothingPainted, state,
                                                      carry, replacement));
        p = letter + 1;
        if (state.bg == 40) p = trim(p);
    }
    if (p < w.size()) out.append(w.substr(p));
    if (state.bg == 40)
        while (!out.empty() && (out.back() == ' ' || out.back() == '\r' || out.back() == '\n'))
            out.pop_back();
    return out;
}

// The Optimise command the same plain way.
inline std::string ReferenceOptimise(const std::string& text,
                                     slim::TerminalStart start = slim::TerminalStart::Board,
                                     int* passes = nullptr) {
    if (passes) *passes = 0;
    if (text.empty()) return text;
    std::string a = slim::CollapseEscapes(text);
    for (;;) {
        std::string b = ReferencePass(a, start);
        if (passes) ++*passes;
        const bool shorter = b.size() < a.size();
        a = std::move(b);
        if (!shorter) break;
    }
    return slim::DoubleEscapes(a);
}

} // namespace slimtest
