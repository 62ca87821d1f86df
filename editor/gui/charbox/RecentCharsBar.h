// The recently used characters bar: twenty buttons (commands 28000-28019),
// button i showing entry i of the recent characters. A button types its
// character into the page.
#pragma once

#include <QObject>
#include <QString>

#include "charset/RecentChars.h"

class CCommandRegistry;
class CEditSession;
class QImage;
class QToolBar;
#include <optional>

#include "render/VgaFont.h"

class CRecentCharsBar : public QObject {
    Q_OBJECT
  public:
    static constexpr int kImageSize = 16;

    // Fills `bar` with the buttons and registers their range.
    CRecentCharsBar(QToolBar* bar, CCommandRegistry& commands, CEditSession& session);

    const CRecentChars& Chars() const { return chars_; }
    void SetFontFamily(const QString& family);
    // The document's code page and, for CP437, the bitmap font its cells are
    // drawn in, which the buttons then draw their characters in too.
    void SetCodePage(int codePage, const vga_font::Font* glyphs);
    // Puts a character first unless it is listed, then redraws the buttons.
    void PushRecentChar(char16_t ch);
    // Types entry `index` into the page; false when it was refused.
    bool Insert(int index);
    // The 320 x 16 picture the button images are cut from.
    QImage Strip() const;

  private:
    void redraw();

    QToolBar* bar_;
    CCommandRegistry& commands_;
    CEditSession& session_;
    CRecentChars chars_;
    QString fontFamily_;
    int codePage_ = 936;
    // A copy: a picture's fonts may go when another's are made.
    std::optional<vga_font::Font> glyphs_;
};
