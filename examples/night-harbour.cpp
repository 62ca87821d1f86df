// Generates night-harbour.ced, the example animation the README opens:
//   build/make-night-harbour examples/night-harbour.ced (built with the rest; a test checks that it
//   still makes the committed file byte for byte)
#include <cstdio>
#include <cmath>
#include <string>
#include "document/CellscribeDoc.h"
#include "gbk/Gbk.h"

static void Put(CAnsiPage& p, int x, int y, const std::string& gbkText, CellAttr a) {
    for (size_t i = 0; i < gbkText.size() && x + (int)i < p.Width(); ++i)
        p.SetCell(x + (int)i, y, (std::uint8_t)gbkText[i], a);
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-night-harbour OUT.ced\n");
        return 2;
    }
    CCellscribeDoc doc;
    DocumentOptions o;
    doc.NewDocument(o);
    const int frames = 8;
    doc.InsertFrames(frames - 1, true, false);
    const std::string title = gbk::FromUtf8("彩字动画 Cellscribe");
    const std::string moon = gbk::FromUtf8("●");
    const std::string star = gbk::FromUtf8("★");
    const std::string block = gbk::FromUtf8("█");
    const std::string wave = gbk::FromUtf8("～");
    for (int f = 0; f < frames; ++f) {
        CAnsiPage& p = doc.Page(f);
        p.timing = 2;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 80; ++x) {
                CellAttr a;
                a.background = y < 16 ? 0 : 4;
                p.SetCell(x, y, ' ', a);
            }
        // stars twinkle frame by frame
        for (int s = 0; s < 14; ++s) {
            int x = (s * 23 + 5) % 76, y = (s * 7 + 1) % 12;
            CellAttr a;
            a.background = 0;
            a.foreground = 3;
            a.bold = ((s + f) % 3) != 0;
            x &= ~1;
            Put(p, x, y, ((s + f) % 4 == 0) ? std::string("  ") : star, a);
        }
        // the moon rises
        CellAttr m;
        m.background = 0;
        m.foreground = 3;
        m.bold = 1;
        Put(p, 66, 9 - f, moon, m);
        // the title slides in from the right, each letter its own colour
        int tx = 80 - (f + 1) * 8;
        for (size_t i = 0; i < title.size();) {
            size_t len = (unsigned char)title[i] >= 0x81 ? 2 : 1;
            CellAttr a;
            a.background = 0;
            a.foreground = 1 + (int)((i / 2 + f) % 7);
            a.bold = 1;
            int x = tx + (int)i;
            if (x >= 0 && x + (int)len <= 80) Put(p, x, 13, title.substr(i, len), a);
            i += len;
        }
        // the sea rolls
        for (int y = 16; y < 24; ++y)
            for (int x = ((y + f) % 2) * 2; x + 1 < 80; x += 4) {
                CellAttr a;
                a.background = 4;
                a.foreground = 6;
                a.bold = (y % 2);
                Put(p, x, y, wave, a);
            }
        // a boat sails along the horizon
        CellAttr b;
        b.background = 4;
        b.foreground = 7;
        b.bold = 1;
        int bx = 4 + f * 8;
        Put(p, bx + 2, 15, block, CellAttr{0, 0, 0, 1, 0, 7, 1, 0});
        Put(p, bx, 16, block + block + block, b);
        p.MarkSaved(true);
    }
    doc.author = gbk::FromUtf8("Cellscribe 示例");
    doc.comment = gbk::FromUtf8("八帧动画：月亮升起，小船航行。");
    std::string error;
    AnsiOutputOptions out;
    if (!doc.Save(argv[1], out, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
