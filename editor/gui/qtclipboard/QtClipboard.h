// The system clipboard through Qt: a copy leaves the private block and a
// CDelayedTextMime whose plain text is rendered when a program asks; pasting
// reads the private block or the text, converted from Unicode to GBK.
#pragma once

#include <functional>
#include <string>

#include "clipboard/ClipboardTempFile.h"
#include "clipboard/IClipboard.h"

class CQtClipboard : public IClipboard {
  public:
    // "clipboard.tmp" goes into `folder`; `escType` is read at every request.
    CQtClipboard(std::string folder, std::function<int()> escType);

    bool PutCopy(const std::string& privateBlock, const std::string& ansiText) override;
    bool PutPlainText(const std::string& gbkText) override;
    bool PutHtml(const std::string& gbkText, const std::string& utf8Html) override;
    std::optional<std::string> PrivateBlock() const override;
    std::optional<std::string> PlainText() const override;
    bool OffersPaste() const override;

    // At exit: while the clipboard still holds this editor's delayed text,
    // render it now, so it outlives the program and its temporary file.
    void RenderAtExit();
    // The window classes EscType 2 gives single ESC to, read at every request.
    void SetSingleEscClasses(std::function<std::string()> classes) {
        singleEscClasses_ = std::move(classes);
    }

    // The code page of the document the text comes from and goes into (GBK
    // unless told): asked at every copy and paste.
    void SetCodePage(std::function<int()> codePage) { codePage_ = std::move(codePage); }
    // Characters of the last text read for a paste into a CP437 or Big5
    // document that the code page lacks (they became "?").
    std::size_t LastLacking() const { return lastLacking_; }

    int CodePage() const { return codePage_ ? codePage_() : 936; }

  private:

    CClipboardTempFile file_;
    std::function<int()> escType_;
    std::function<std::string()> singleEscClasses_;
    std::function<int()> codePage_;
    mutable std::size_t lastLacking_ = 0;
};
