// What a copy puts on the clipboard: the private block at once, and plain
// text rendered only when a program asks for it, from "clipboard.tmp", in the
// ESC form that EscType chooses for the window that has the focus then.
// Plain text leaves as Unicode; the page's GBK is converted on the way out.
#pragma once

#include <QMimeData>
#include <functional>
#include <string>

#include "clipboard/ClipboardTempFile.h"

class CDelayedTextMime : public QMimeData {
    Q_OBJECT
  public:
    // `escType` and `title` are asked at every request, so an option change
    // or another receiving window counts; `title` may be empty.
    CDelayedTextMime(CClipboardTempFile file, std::function<int()> escType,
                     std::function<std::string()> title, int codePage = 936);

    void SetPrivateBlock(const QByteArray& bytes) { private_ = bytes; }
    // EscType 2 also gives single ESC to a receiver whose window class is in
    // the list (SingleEscClasses); both are asked at every request.
    void SetClassRule(std::function<std::string()> windowClass,
                      std::function<std::string()> classList) {
        windowClass_ = std::move(windowClass);
        classList_ = std::move(classList);
    }

    bool hasFormat(const QString& mimeType) const override;
    QStringList formats() const override;

    // The text as a receiver would get it now (UTF-8 in a QString); the same
    // rule that retrieveData applies.
    QString RenderText() const;
    // Renders now and keeps the result as ordinary data: the editor is about
    // to leave and the file with it.
    void RenderFinal();

  protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

  private:
    CClipboardTempFile file_;
    std::function<int()> escType_;
    std::function<std::string()> title_;
    std::function<std::string()> windowClass_;
    std::function<std::string()> classList_;
    int codePage_;
    QByteArray private_;
    // The file is read once and removed; later requests render from here.
    mutable bool taken_ = false;
    mutable std::string doubleEscText_;
};
