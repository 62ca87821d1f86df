// The system clipboard as the editor's commands see it, without a window
// system: the Qt side implements it over QClipboard, tests with a fake.
// Text is GBK on this side; the implementation converts at the boundary.
#pragma once

#include <optional>
#include <string>

class IClipboard {
  public:
    virtual ~IClipboard() = default;
    // A copy: the private block (PrivateFormat bytes) at once, and the
    // writer's double-ESC text to be rendered as plain text when asked for.
    // False when the clipboard cannot be taken.
    virtual bool PutCopy(const std::string& privateBlock, const std::string& ansiText) = 0;
    // Plain text put at once, without the private block.
    virtual bool PutPlainText(const std::string& gbkText) = 0;
    // An HTML page (UTF-8, "text/html") and its plain text, put at once.
    virtual bool PutHtml(const std::string& gbkText, const std::string& utf8Html) = 0;
    // The private block's bytes as found (not yet validated), or nothing.
    virtual std::optional<std::string> PrivateBlock() const = 0;
    // Plain text converted to GBK, or nothing.
    virtual std::optional<std::string> PlainText() const = 0;
    // Whether either is offered, without fetching it: menus ask this often.
    virtual bool OffersPaste() const = 0;
};
