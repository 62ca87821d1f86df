// Pages built from row strings, and a caret host over a CTextInput so undo
// exchanges the same caret that typing moves.
#pragma once

#include <string>
#include <vector>

#include "input/TextInput.h"
#include "page/AnsiPage.h"
#include "page/UndoLog.h"

namespace inputtest {

// GBK bytes of a few characters used throughout.
inline const std::string kZhong = "\xd6\xd0"; // 中
inline const std::string kWen = "\xce\xc4";   // 文

// Rows shorter than `width` are padded with spaces.
inline void Fill(CAnsiPage& page, const std::vector<std::string>& rows) {
    for (int r = 0; r < page.Height() && r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < page.Width() && c < static_cast<int>(rows[r].size()); ++c)
            page.SetByte(c, r, static_cast<std::uint8_t>(rows[r][c]));
}

inline std::string RowText(const CAnsiPage& page, int row) {
    return std::string(reinterpret_cast<const char*>(page.TextRow(row)), page.Width());
}

inline std::vector<std::string> AllRows(const CAnsiPage& page) {
    std::vector<std::string> rows;
    for (int r = 0; r < page.Height(); ++r)
        rows.push_back(RowText(page, r));
    return rows;
}

inline std::string Padded(std::string s, int width) {
    s.resize(width, ' ');
    return s;
}

class CInputCaretHost : public ICaretHost {
  public:
    explicit CInputCaretHost(CTextInput& input) : input_(input) {}
    int CaretX() const override { return input_.state.caretX; }
    int CaretY() const override { return input_.state.caretY; }
    void SetCaretPosition(int x, int y) override {
        input_.state.caretX = x;
        input_.state.caretY = y;
    }
    void UpdateCaret() override { ++updates; }
    int updates = 0;

  private:
    CTextInput& input_;
};

inline void TypeBytes(CTextInput& input, CAnsiPage& page, const std::string& bytes) {
    for (char ch : bytes)
        input.TypeByte(page, static_cast<std::uint8_t>(ch));
}

} // namespace inputtest
