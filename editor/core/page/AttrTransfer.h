// What a stretch of escapes does to the current attribute, whatever it was
// before: attr -> (attr & keep) | set. Every code of the dialect has this
// form, so any number of them composes into one. A reader that starts in
// the middle of a text, before it knows the attribute the text before left
// behind, carries a transfer instead of an attribute; once a reset has
// passed, `keep` is empty and the attribute is known.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "page/PackedAttr.h"

struct AttrTransfer {
    packed::Attr keep = 0xFFFF;
    packed::Attr set = 0;

    // A known attribute.
    static AttrTransfer Known(packed::Attr a) { return {0, a}; }
    bool IsKnown() const { return keep == 0; }
    // This transfer followed by (k, s).
    void Then(unsigned k, unsigned s) {
        keep = static_cast<packed::Attr>(keep & k);
        set = static_cast<packed::Attr>((set & k) | s);
    }
    packed::Attr Apply(packed::Attr a) const { return static_cast<packed::Attr>((a & keep) | set); }
};

// Cells written while the attribute was not yet known: columns x0..x1-1 of
// `row` hold `set`, and must become transfer.Apply(start) once the start is known.
struct AttrFixup {
    int row;
    int x0, x1;
    AttrTransfer transfer;
};
// The stretches noted, up to a bound: a text that never resets would need
// one for nearly every run. Past the bound the reader gives up the stretch
// of text (`overflowed`), to be read again once its start is known.
struct AttrFixups {
    std::vector<AttrFixup> list;
    std::size_t limit = std::size_t(1) << 16;
    bool overflowed = false;
    void Add(int row, int x0, int x1, const AttrTransfer& t) {
        if (list.size() >= limit) {
            overflowed = true;
            return;
        }
        list.push_back({row, x0, x1, t});
    }
};
