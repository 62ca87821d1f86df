// The optimiser's window: a toolbar and a page view over the current text.
// It turns commands into slimcore calls; the dialogs and message boxes go
// through the virtual hooks at the bottom so a test can answer them.
#pragma once

#include "BrowseCursor.h"
#include "SgrState.h"

#include <QDialog>
#include <QHash>
#include <string>

class QAction;
class QMenu;
class QMenuBar;
class QTemporaryFile;
class QToolBar;

namespace slim {

class CHtmlCtrl;

class COptimiserDlg : public QDialog {
    Q_OBJECT
  public:
    explicit COptimiserDlg(QWidget* parent = nullptr);
    ~COptimiserDlg() override;

    // Open, Browse, Previous and Next end here.
    void LoadFile(const QString& path);

    const std::string& Text() const { return text_; }
    const std::string& Html() const { return html_; }
    bool IsOptimised() const { return optimised_; }
    int FontSize() const { return fontSize_; }
    // What the screen shows before a text's first sequence (--plain-start).
    void SetTerminalStart(TerminalStart start) { start_ = start; }
    TerminalStart Start() const { return start_; }
    QString CurrentPath() const { return path_; }
    QString PreviewPath() const; // empty until the first text is shown
    QAction* Action(int commandId) const { return actions_.value(commandId); }
    QToolBar* ToolBar() const { return toolBar_; }
    QMenuBar* MenuBar() const { return menuBar_; }
    CHtmlCtrl* View() const { return view_; }
    const BrowseCursor& Browse() const { return browse_; }

    // The program's context menu with its entries enabled as they are now.
    QMenu* CreateContextMenu(QWidget* parent);

  public slots:
    void OnOpen();
    void OnBrowse();
    void OnPrevious();
    void OnNext();
    void OnSave();
    void OnSaveHtm();
    void OnCopy();
    void OnPaste();
    void OnOptimise();
    void OnFontSize();
    void OnAbout();
    void OnHelp();

  protected:
    virtual QString AskOpenPath(const QString& filter);
    virtual QString AskSavePath(const QString& proposed, const QString& filter,
                                const QString& defaultSuffix);
    virtual QString AskFolder(const QString& title);
    virtual void ShowMessage(const QString& text, const QString& caption);
    virtual bool AskYesNo(const QString& text);
    virtual bool AskFontSize(int& points);
    virtual void ShowAbout();

    void keyPressEvent(QKeyEvent* event) override;

  private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void ShowStartPage();

    void ShowHtml();
    void UpdateCommands();
    void UpdatePaste();
    bool SaveBytes(const QString& path, const std::string& bytes);
    void OnOwnMenu(const QPoint& globalPos);
    void ShowTextMessage(const char* utf8);

    std::string text_, html_;
    QString path_;
    bool optimised_ = false;
    int fontSize_ = 18;
    TerminalStart start_ = TerminalStart::Board;
    BrowseCursor browse_;
    QTemporaryFile* preview_ = nullptr;

    QHash<int, QAction*> actions_;
    QMenuBar* menuBar_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    CHtmlCtrl* view_ = nullptr;
};

// "*.ans|*.ans|*.*|*.*||" in the form QFileDialog wants.
QString QtFileFilter(const char* pipeFilter);

} // namespace slim
