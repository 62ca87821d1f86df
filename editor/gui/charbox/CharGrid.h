// The character box's grid window: paints the rows of the shown set in
// square cells, follows the pointer with the hover, and inserts the
// character clicked or chosen with the keys. The rules live in CCharGridModel.
#pragma once

#include <QAbstractScrollArea>

#include "charset/CharGridModel.h"

#include <optional>

#include "render/VgaFont.h"

class CCharGrid : public QAbstractScrollArea {
    Q_OBJECT
  public:
    static constexpr int kControlId = 1089;

    explicit CCharGrid(QWidget* parent = nullptr);
    // The virtual-key code of a key the grid knows, 0 for the others.
    static int VirtualKey(int qtKey, Qt::KeyboardModifiers modifiers);

    CCharGridModel& Model() { return model_; }
    const CCharGridModel& Model() const { return model_; }
    // GBK rows separated by ESC.
    void SetText(const std::string& gbk);
    // Rows given whole: a code page's own table.
    void SetRows(std::vector<std::u16string> rows);
    void SetCodePage(int codePage);
    void SetGridSize(int size);
    void SetFontFamily(const QString& family);
    // The bitmap font a CP437 document's cells are drawn in: the grid draws
    // its characters in it as the canvas does; null for the system font. The
    // grid keeps a copy: a picture's fonts may go when another's are made.
    void SetGlyphFont(const vga_font::Font* font);
    const vga_font::Font* GlyphFont() const { return glyphFont_ ? &*glyphFont_ : nullptr; }
    void SetWheelLines(int lines) { wheelLines_ = lines; }
    // A virtual key, from the grid's own key presses or the view's keys
    // held with the Windows key.
    void KeyDown(int virtualKey);
    void InsertCharacter(const GridCell& cell);
    // The pixel rectangle of a cell in the viewport, for tests and tooltips.
    QRect CellRect(const GridCell& cell) const;

  signals:
    // The character of a cell that was clicked or chosen with Enter.
    void characterChosen(char16_t ch);
    void contextMenuAt(const QPoint& globalPos);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    void updateGeometry();
    void syncScrollBars();
    void setHoverAt(const QPoint& pos);

    CCharGridModel model_;
    QString fontFamily_;
    std::optional<vga_font::Font> glyphFont_;
    int wheelLines_ = 2;
    QPoint lastPointer_{-1, -1};
    bool syncing_ = false;
};
