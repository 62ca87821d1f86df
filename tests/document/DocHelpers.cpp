#include "DocHelpers.h"

#include <fstream>
#include <sstream>
#include <unistd.h>

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

void FillRandom(CAnsiPage& page, std::mt19937& rng, bool tidyBlanks) {
    // A few GBK characters (宋, 体, ◢, █) and printable ASCII.
    static const char* const kWide[] = {"\xcb\xce", "\xcc\xe5", "\xa8\x8d", "\xa8\x80"};
    std::uniform_int_distribution<int> pick(0, 9);
    for (int y = 0; y < page.Height(); ++y) {
        for (int x = 0; x < page.Width();) {
            CellAttr a;
            a.blink = rng() % 4 == 0;
            a.underline = rng() % 4 == 0;
            a.reverse = rng() % 5 == 0;
            a.bold = rng() % 2;
            a.background = rng() % 8;
            a.foreground = rng() % 8;
            a.font = rng() % 5;
            int kind = pick(rng);
            if (kind < 3 && x + 1 < page.Width()) {
                const char* w = kWide[rng() % 4];
                page.SetCell(x, y, static_cast<std::uint8_t>(w[0]), a);
                // The two halves may differ in look.
                if (rng() % 3 == 0) a.foreground = rng() % 8;
                page.SetCell(x + 1, y, static_cast<std::uint8_t>(w[1]), a);
                x += 2;
            } else if (kind < 6) {
                if (tidyBlanks && a.EffectiveBackground() == 0 && !a.underline) a = CellAttr();
                page.SetCell(x, y, ' ', a);
                ++x;
            } else {
                page.SetCell(x, y, static_cast<std::uint8_t>('!' + rng() % 94), a);
                ++x;
            }
        }
    }
}

void MakeRandomDocument(CCellscribeDoc& doc, int frames, int width, int height, unsigned seed,
                        bool tidyBlanks) {
    doc.NewDocument(SizedOptions(width, height));
    if (frames > 1) doc.InsertFrames(frames - 1, true, false);
    std::mt19937 rng(seed);
    for (int i = 0; i < doc.FrameCount(); ++i) {
        FillRandom(doc.Page(i), rng, tidyBlanks);
        doc.Page(i).timing = static_cast<int>(rng() % 51);
    }
}

::testing::AssertionResult SameCells(const CAnsiPage& a, const CAnsiPage& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return ::testing::AssertionFailure() << "sizes " << a.Width() << "x" << a.Height()
                                             << " and " << b.Width() << "x" << b.Height();
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            CellAttr p = a.Attr(x, y), q = b.Attr(x, y);
            p.inverted = q.inverted = 0;
            if (a.Byte(x, y) != b.Byte(x, y) || p != q)
                return ::testing::AssertionFailure()
                       << "cell (" << x << ", " << y << "): byte " << int(a.Byte(x, y)) << " vs "
                       << int(b.Byte(x, y)) << ", fg " << p.foreground << "/" << q.foreground
                       << " bg " << p.background << "/" << q.background << " bold " << p.bold << "/"
                       << q.bold << " font " << p.font << "/" << q.font;
        }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameVisibleCells(const CAnsiPage& a, const CAnsiPage& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return ::testing::AssertionFailure() << "sizes differ";
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            CellAttr p = a.Attr(x, y), q = b.Attr(x, y);
            p.inverted = q.inverted = 0;
            if (a.Byte(x, y) != b.Byte(x, y))
                return ::testing::AssertionFailure() << "byte at (" << x << ", " << y << ")";
            bool same = a.Byte(x, y) == ' ' ? (p.underline == q.underline &&
                                               BackgroundColour(p) == BackgroundColour(q))
                                            : p == q;
            if (!same) return ::testing::AssertionFailure() << "look at (" << x << ", " << y << ")";
        }
    return ::testing::AssertionSuccess();
}

namespace {
std::string Escaped(const std::string& s) {
    std::string out;
    char buf[8];
    for (unsigned char c : s) {
        if (c >= 0x20 && c < 0x7f) {
            out.push_back(static_cast<char>(c));
        } else {
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    return out;
}
} // namespace

::testing::AssertionResult SameBytes(const std::string& a, const std::string& b) {
    if (a == b) return ::testing::AssertionSuccess();
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    std::size_t from = i > 40 ? i - 40 : 0;
    return ::testing::AssertionFailure()
           << "sizes " << a.size() << " and " << b.size() << ", first difference at " << i
           << ":\n  " << Escaped(a.substr(from, 80)) << "\n  " << Escaped(b.substr(from, 80));
}

void MakeMarked(CCellscribeDoc& doc, int n) {
    doc.NewDocument(SizedOptions(4, 2));
    doc.InsertFrames(n - 1, true, false);
    for (int i = 0; i < n; ++i) {
        doc.Page(i).SetByte(0, 0, static_cast<std::uint8_t>('a' + i));
        doc.Page(i).timing = i + 1;
    }
}

std::string Marks(const CCellscribeDoc& doc) {
    std::string s;
    for (int i = 0; i < doc.FrameCount(); ++i)
        s.push_back(static_cast<char>(doc.Page(i).Byte(0, 0)));
    return s;
}
