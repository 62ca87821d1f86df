// One frame of a picture: width x height cells, each one byte of the
// document's code page (GBK unless the document says otherwise) and one CellAttr.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "page/CellAttr.h"
#include "page/PackedAttr.h"
#include "page/CellArray.h"

class CUndoLog;
struct PageFont;

class CAnsiPage {
  public:
    CAnsiPage();
    ~CAnsiPage();
    CAnsiPage(const CAnsiPage&) = delete;
    CAnsiPage& operator=(const CAnsiPage&) = delete;

    // New rows of spaces with `fill` attributes, keeping the overlapping region
    // unchanged (no double-byte repair at the new right edge). Clears the undo log
    // and clamps the caret into the new size.
    bool Resize(int width, int height, const CellAttr& fill = CellAttr::Reset(0));
    void FreeLines();
    // Takes over the source's cells and caret; an empty page also takes its size and timing.
    void CopyFrom(const CAnsiPage& source);

    void MarkSaved(bool reset);
    bool IsModified() const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool HasRows() const { return width_ > 0 && height_ > 0; }
    bool Contains(int column, int row) const {
        return column >= 0 && row >= 0 && column < width_ && row < height_;
    }

    // True when the byte at (column, row) begins a double-byte character.
    bool IsLeadCell(int column, int row) const;

    // The code page of the page's bytes (codepage::kGbk, kCp437, kBig5): it
    // decides which bytes pair into two-cell characters. Set by the document.
    int CodePage() const { return codePage_; }
    void SetCodePage(int codePage) { codePage_ = codePage; }
    // iCE colours: blink shows as a bright background instead of blinking.
    bool IceColours() const { return iceColours_; }
    void SetIceColours(bool on) { iceColours_ = on; }
    // The 16 colours the page is drawn in (0xRRGGBB): the board's, the VGA's
    // for CP437, or a picture's own, which the document keeps alive.
    const std::uint32_t* Palette() const { return palette_; }
    void SetPalette(const std::uint32_t* palette) { palette_ = palette ? palette : kPalette; }
    // A picture's own glyphs for its CP437 cells (an XBIN font), or null for the VGA font.
    const std::shared_ptr<const PageFont>& GlyphFont() const { return glyphFont_; }
    void SetGlyphFont(std::shared_ptr<const PageFont> font) { glyphFont_ = std::move(font); }

    std::uint8_t Byte(int column, int row) const { return text_[Index(column, row)]; }
    CellAttr Attr(int column, int row) const { return Unpack(attrs_[Index(column, row)]); }
    void SetByte(int column, int row, std::uint8_t b) { text_[Index(column, row)] = b; }
    void SetAttr(int column, int row, const CellAttr& a) { attrs_[Index(column, row)] = Pack(a); }
    void SetCell(int column, int row, std::uint8_t b, const CellAttr& a) {
        std::size_t i = Index(column, row);
        text_[i] = b;
        attrs_[i] = Pack(a);
    }

    // Rows are stored flat; a row is `Width()` bytes with no terminator.
    const std::uint8_t* TextRow(int row) const { return text_.data() + Index(0, row); }
    std::uint8_t* TextRow(int row) { return text_.data() + Index(0, row); }

    // Attributes are kept packed in 16 bits (every field has a small range), so a
    // 512 x 65535 page costs 3 bytes a cell instead of 33.
    using PackedAttr = packed::Attr;
    static PackedAttr Pack(const CellAttr& a);
    // Pack for a record known to be in range (one that came out of Unpack).
    static PackedAttr PackValid(const CellAttr& a) {
        using namespace packed;
        return static_cast<PackedAttr>((a.blink ? kBlink : 0) | (a.underline ? kUnderline : 0) |
                                       (a.reverse ? kReverse : 0) | (a.bold ? kBold : 0) |
                                       (a.inverted ? kInverted : 0) |
                                       (static_cast<unsigned>(a.background) << kBackgroundShift) |
                                       (static_cast<unsigned>(a.foreground) << kForegroundShift) |
                                       (static_cast<unsigned>(a.font) << kFontShift));
    }
    static CellAttr Unpack(PackedAttr p) {
        using namespace packed;
        CellAttr a;
        a.blink = (p & kBlink) ? 1 : 0;
        a.underline = (p & kUnderline) ? 1 : 0;
        a.reverse = (p & kReverse) ? 1 : 0;
        a.bold = (p & kBold) ? 1 : 0;
        a.inverted = (p & kInverted) ? 1 : 0;
        a.background = (p >> kBackgroundShift) & 7;
        a.foreground = (p >> kForegroundShift) & 7;
        a.font = (p >> kFontShift) & 7;
        return a;
    }
    const PackedAttr* AttrRow(int row) const { return attrs_.data() + Index(0, row); }
    PackedAttr* AttrRow(int row) { return attrs_.data() + Index(0, row); }

    CUndoLog& UndoLog() { return *undoLog_; }
    const CUndoLog& UndoLog() const { return *undoLog_; }

    int timing = 1; // frame delay in ticks
    int caretX = 0; // caret remembered for this frame
    int caretY = 0;
    int savedUndoCount = 0; // undo position at the last save

  private:
    std::size_t Index(int column, int row) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) +
               static_cast<std::size_t>(column);
    }

    std::unique_ptr<CUndoLog> undoLog_;
    CCellArray<std::uint8_t> text_;
    CCellArray<PackedAttr> attrs_;
    int width_ = 0;
    int height_ = 0;
    int codePage_ = 936;
    bool iceColours_ = false;
    const std::uint32_t* palette_ = kPalette;
    std::shared_ptr<const PageFont> glyphFont_;
};
