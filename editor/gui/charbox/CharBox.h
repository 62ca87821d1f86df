// The character box: the grid of the chosen character set, the menu that
// switches sets (commands 29000-29049, the set's index added) and the
// configuration dialog (30012). A character chosen in the grid is typed
// through the edit session as one undo step, in the document's code page:
// what that code page lacks shows disabled; a CP437 document is offered
// its 256 glyphs as a table of their own (33280), drawn in its bitmap font.
#pragma once

#include <string>
#include <vector>

#include <QWidget>

#include "charset/CharBoxAttach.h"

class CCharGrid;
class CCommandRegistry;
class CEditSession;
class ICharSetStore;
class QMenu;
namespace profile {
class CProfile;
}
namespace vga_font {
struct Font;
}

class CCharBox : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kStripHeight = 7;

    // Registers its commands; reads "CurCharSet" and "CharBox.GridSize" from
    // `settings`, then the sets.
    CCharBox(ICharSetStore& store, CEditSession& session, CCommandRegistry& commands,
             const profile::CProfile& settings, QWidget* parent = nullptr);

    CCharGrid* Grid() const { return grid_; }
    // The set names as UTF-8.
    const std::vector<std::string>& SetNames() const { return setNames_; }
    int CurrentSet() const { return currentSet_; }
    // The code page's own table is shown instead of a set.
    bool ShowsCodePageTable() const { return showingTable_; }

    // The document's code page and the bitmap font its CP437 cells are drawn
    // in (null for the others). A change shows CP437's table, or the set
    // again when the code page has none.
    void SetCodePage(int codePage, const vga_font::Font* glyphs);
    int CodePage() const { return codePage_; }
    void ShowCodePageTable();

    // Reads the names and shows the current set again, read afresh.
    void LoadCharSets();
    void SelectCharSet(int index);
    // One item a set, a separator and the configuration item.
    void BuildSetMenu(QMenu& menu);
    // Right-aligned below `anchor` (a global rectangle), or at the pointer
    // when it is empty.
    void ShowSetMenu(const QRect& anchor);
    // Opens the configuration dialog; reloads the sets when it saved.
    void ConfigureCharSets();
    // Types a character into the page as one undo step; false when the
    // document's code page lacks it (nothing is typed).
    bool InsertIntoPage(char16_t ch);
    // How the floating box keeps beside the view.
    CCharBoxAttach& Attach() { return attach_; }
    // "CurCharSet" and "CharBox.GridSize".
    void SaveState(profile::CProfile& settings) const;
    void SetFontFamily(const QString& family);
    // 200 x 300, docked or floating.
    QSize sizeHint() const override { return QSize(200, 300); }

  signals:
    // After a character from the grid was typed.
    void characterInserted(char16_t ch);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void registerCommands();
    void describeSets();
    bool hasCodePageTable() const;

    ICharSetStore& store_;
    CEditSession& session_;
    CCommandRegistry& commands_;
    CCharGrid* grid_ = nullptr;
    std::vector<std::string> setNames_;
    int currentSet_ = -1;
    int codePage_ = 936;
    bool showingTable_ = false;
    bool stripHot_ = false;
    CCharBoxAttach attach_;
};
