#include "page/SceneAnsi.h"

#include <algorithm>

#include "page/AnsiPage.h"
#include "page/CellAttr.h"

namespace {

constexpr char kEsc = 0x1B;
constexpr int kMaxParams = 16;

// The console's state, driven byte by byte. `Cells` is told every write and
// erase; the measuring pass gives it nothing to do.
template <typename Cells> class CSceneConsole {
  public:
    CSceneConsole(int width, int maxRows, Cells& cells)
        : width_(std::max(1, width)), maxRows_(maxRows), cells_(cells) {}

    int RowsReached() const { return reached_; }

    void Run(std::string_view text) {
        const std::size_t n = text.size();
        for (std::size_t i = 0; i < n; ++i) {
            const auto b = static_cast<unsigned char>(text[i]);
            if (b == 0x1A) return;
            if (b == static_cast<unsigned char>(kEsc)) {
                i = Escape(text, i);
                continue;
            }
            switch (b) {
            case '\r': x_ = 0; wrap_ = false; break;
            case '\n': NewLine(); break;
            case '\t': x_ = std::min(width_ - 1, (x_ / 8 + 1) * 8); wrap_ = false; break;
            case 0x08: x_ = std::max(0, x_ - 1); wrap_ = false; break;
            case 0x07: case 0x00: break;
            default: Print(b); break;
            }
            if (y_ >= maxRows_) return;
        }
    }

  private:
    void Reach(int row) { reached_ = std::max(reached_, std::min(row + 1, maxRows_)); }

    void NewLine() {
        ++y_;
        x_ = 0;
        wrap_ = false;
    }

    void Print(unsigned char b) {
        if (wrap_) NewLine();
        if (y_ >= maxRows_) return;
        cells_.Put(x_, y_, b, attr_);
        Reach(y_);
        if (x_ + 1 >= width_)
            wrap_ = true; // the next character starts the next line
        else
            ++x_;
    }

    // A control sequence at text[i] (the ESC); answers the index of its last byte.
    std::size_t Escape(std::string_view text, std::size_t i) {
        if (i + 1 >= text.size() || text[i + 1] != '[') return i;
        int params[kMaxParams] = {};
        int count = 0;
        bool any = false, privateMark = false;
        std::size_t j = i + 2;
        for (; j < text.size(); ++j) {
            const auto c = static_cast<unsigned char>(text[j]);
            if (c >= '0' && c <= '9') {
                if (count < kMaxParams) params[count] = std::min(params[count] * 10 + (c - '0'), 9999);
                any = true;
            } else if (c == ';' || c == ':') {
                if (count < kMaxParams) ++count;
                any = true;
            } else if (c >= 0x3C && c <= 0x3F) {
                privateMark = true;
            } else if (c >= 0x20 && c <= 0x2F) {
                // intermediates: part of the sequence
            } else {
                break;
            }
        }
        if (j >= text.size()) return text.size() - 1; // cut short: nothing of it shows
        const int total = any ? std::min(count + 1, kMaxParams) : 0;
        if (!privateMark) Act(static_cast<char>(text[j]), params, total);
        return j;
    }

    int Arg(const int* params, int total, int k, int fallback) const {
        return (k < total && params[k] > 0) ? params[k] : fallback;
    }

    void Act(char final, const int* params, int total) {
        const int n = Arg(params, total, 0, 1);
        switch (final) {
        case 'm': Sgr(params, total); return;
        case 'A': y_ = std::max(0, y_ - n); break;
        case 'B': y_ = std::min(maxRows_ - 1, y_ + n); break;
        case 'C': x_ = std::min(width_ - 1, x_ + n); break;
        case 'D': x_ = std::max(0, x_ - n); break;
        case 'H': case 'f':
            y_ = std::min(maxRows_ - 1, Arg(params, total, 0, 1) - 1);
            x_ = std::min(width_ - 1, Arg(params, total, 1, 1) - 1);
            break;
        case 's': savedX_ = x_; savedY_ = y_; break;
        case 'u': x_ = savedX_; y_ = savedY_; break;
        case 'J':
            if (total > 0 && params[0] == 2) {
                cells_.ClearAll(attr_);
                x_ = y_ = 0;
            }
            break;
        case 'K': cells_.ClearRowFrom(x_, y_, attr_); break;
        default: return; // other sequences are read and do nothing
        }
        wrap_ = false;
        Reach(y_);
    }

    void Sgr(const int* params, int total) {
        if (total == 0) {
            attr_ = CellAttr();
            return;
        }
        for (int k = 0; k < total; ++k) {
            const int c = params[k];
            if (c == 38 || c == 48) {
                // Extended colours name no cell colour here; their arguments are skipped.
                if (k + 1 < total) k += params[k + 1] == 5 ? 2 : params[k + 1] == 2 ? 4 : 1;
                continue;
            }
            if (c == 0) attr_ = CellAttr();
            else if (c == 1) attr_.bold = 1;
            else if (c == 2 || c == 22) attr_.bold = 0;
            else if (c == 4) attr_.underline = 1;
            else if (c == 24) attr_.underline = 0;
            else if (c == 5 || c == 6) attr_.blink = 1;
            else if (c == 25) attr_.blink = 0;
            else if (c == 7) attr_.reverse = 1;
            else if (c == 27) attr_.reverse = 0;
            else if (c >= 30 && c <= 37) attr_.foreground = c - 30;
            else if (c == 39) attr_.foreground = 7;
            else if (c >= 40 && c <= 47) attr_.background = c - 40;
            else if (c == 49) attr_.background = 0;
            else if (c >= 90 && c <= 97) { attr_.foreground = c - 90; attr_.bold = 1; }
            else if (c >= 100 && c <= 107) { attr_.background = c - 100; attr_.blink = 1; }
        }
    }

    int width_, maxRows_;
    Cells& cells_;
    int x_ = 0, y_ = 0, savedX_ = 0, savedY_ = 0, reached_ = 0;
    bool wrap_ = false;
    CellAttr attr_;
};

struct NoCells {
    void Put(int, int, unsigned char, const CellAttr&) {}
    void ClearAll(const CellAttr&) {}
    void ClearRowFrom(int, int, const CellAttr&) {}
};

struct PageCells {
    CAnsiPage& page;
    void Put(int x, int y, unsigned char b, const CellAttr& a) {
        if (page.Contains(x, y)) page.SetCell(x, y, b, a);
    }
    void ClearAll(const CellAttr& a) {
        for (int y = 0; y < page.Height(); ++y)
            ClearRowFrom(0, y, a);
    }
    void ClearRowFrom(int x, int y, const CellAttr& a) {
        if (y < 0 || y >= page.Height()) return;
        CellAttr blank = a;
        blank.blink = blank.underline = blank.reverse = 0;
        for (int c = x; c < page.Width(); ++c)
            page.SetCell(c, y, ' ', blank);
    }
};

} // namespace

int MeasureSceneAnsi(std::string_view text, int width, int maxRows) {
    NoCells none;
    CSceneConsole<NoCells> console(width, maxRows, none);
    console.Run(text);
    return console.RowsReached();
}

void ReadSceneAnsi(CAnsiPage& page, std::string_view text) {
    PageCells cells{page};
    CSceneConsole<PageCells> console(page.Width(), page.Height(), cells);
    console.Run(text);
}
