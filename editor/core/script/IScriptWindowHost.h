// What the Window object needs of the editor: the caret, the page size and a
// modal message box. The editor's frame implements it; tests use a fake.
#pragma once

#include <string>

namespace script {

class IScriptWindowHost {
  public:
    virtual ~IScriptWindowHost() = default;
    // The caret, counted from 0.
    virtual int CaretX() const = 0;
    virtual int CaretY() const = 0;
    // Puts the caret into a cell of the page and shows it there.
    virtual void SetCaret(int x, int y) = 0;
    virtual int PageWidth() const = 0;
    virtual int PageHeight() const = 0;
    // The code page of the document's bytes: 936 (GBK), 437 or 950.
    virtual int CodePage() const { return 936; }
    // A modal box with the platform's type flags (buttons + icon + default
    // button); answers the IDOK.. code of the button pressed. Texts are UTF-8.
    virtual int MessageBox(const std::string& text, const std::string& caption, int type) = 0;
    // Closes the script's message boxes that are open (the script is being
    // stopped); each MessageBox waiting on one returns.
    virtual void CloseMessageBoxes() {}
};

} // namespace script
