// The editor's top-level window: the main menu, the main toolbar, the docking
// bars, the status bar and the editing view as its client. Every command goes
// through one command table; menus and toolbars only show its actions.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <QMainWindow>

#include "document/CellscribeDoc.h"
#include "frame/CommandTable.h"

class CCellscribeApp;
class CAppOptions;
class CAnimationBarPlaceholder;
class QAction;
class QDockWidget;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;

class CMainFrame : public QMainWindow, public IDocumentObserver {
    Q_OBJECT
  public:
    // Show commands kept in the stored placement ("State").
    static constexpr int kShowNormal = 1, kShowMinimized = 2, kShowMaximized = 3;
    static constexpr int kBarStateVersion = 1;
    static constexpr const char* kToolbarLayoutName = "Standard ToolBar Settings";

    explicit CMainFrame(CCellscribeApp& app, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // --- commands -------------------------------------------------------------
    CCommandTable& Commands() { return commands_; }
    QAction* Action(int id) const;
    bool ExecuteCommand(int id);
    // Enabled and checked state of every action from the command table.
    void UpdateCommandStates();

    QWidget* View() const { return view_; }
    // Bars by identifier: QToolBar, QDockWidget or the status bar.
    QWidget* Bar(int id) const;
    QToolBar* MainToolBar() const { return mainToolBar_; }
    QMenu* CanvasMenu() const { return canvasMenu_; }
    QMenu* FontMenu() const { return fontMenu_; }
    // The Script submenu of the Tools menu; its first item is "运行脚本(&R)...".
    QMenu* ScriptMenu() const { return scriptMenu_; }
    QMenu* RecentFileMenuOwner() const { return fileMenu_; }
    // Menu 108; for the main toolbar it ends with "自定义(&C)...".
    QMenu* BarsContextMenu(bool forMainToolBar);
    // The colour box's font button (31034) asks for its drop-down here.
    void ShowFontMenu(const QPoint& globalTopLeft);
    // Hosts a bar's real contents once its own code provides them.
    void SetBarContents(int id, QWidget* contents);
    QLabel* StatusPane(int id) const;

    // --- first activation, close --------------------------------------------------
    // Restores placement, bar layout and toolbar layout the first time, then shows.
    void ActivateFrame();
    void SavePlacement();
    void SaveBarState();
    void SaveToolbarLayout();
    void RestoreToolbarLayout();

    // --- main toolbar -----------------------------------------------------------------
    // The 24-entry button template (0 = separator) and the 18 shown at first.
    static const std::vector<int>& ButtonTemplate();
    static std::vector<int> InitialToolbarLayout();
    std::vector<int> ToolbarLayout() const { return toolbarLayout_; }
    void ApplyToolbarLayout(const std::vector<int>& layout);
    // Stored form of a layout: 16-bit little-endian command ids, 0 for a separator.
    static std::string EncodeToolbarLayout(const std::vector<int>& layout);
    static bool DecodeToolbarLayout(const std::string& bytes, std::vector<int>* layout);
    void CustomizeToolbar();

    // --- document -----------------------------------------------------------------------
    // The save prompt; false when the user cancelled or saving failed.
    bool MaybeSave();
    bool DoFileSave();
    bool DoSaveAs();
    // Frames selected in the animation bar, ascending.
    std::vector<int> SelectedFrames() const;
    void UpdateTitle();
    void RebuildRecentFileMenu();

    // IDocumentObserver
    void OnDocumentStateChanged() override { UpdateTitle(); }
    void OnFrameShown(int) override { UpdateTitle(); }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QMenu* createPopupMenu() override;

  private:
    void createActions();
    void createMenus();
    void createToolBars();
    void createStatusBar();
    void createDockWindows();
    void registerCommands();
    void registerDocumentCommands();
    void registerBarToggle(int id, QWidget* bar);
    QAction* addCommand(QMenu* menu, int id);
    void updateMenu(QMenu* menu);
    void updateStatusPanes();
    QToolBar* createDialogBar(int id, const QString& title, const QSize& size);
    bool saveTo(const QString& path);

    void onInsertFrames();
    void onFrameProperties();
    void onDocProperties();
    void onShowCanvasMenu();

    CCellscribeApp& app_;
    CCellscribeDoc& document_;
    CAppOptions& options_;
    CCommandTable commands_;
    std::map<int, QAction*> actions_;
    QWidget* view_ = nullptr;

    QMenu* fileMenu_ = nullptr;
    QAction* recentAnchor_ = nullptr; // the menu's position of the recent file list
    std::vector<QAction*> recentActions_;
    QMenu* canvasMenu_ = nullptr;
    QMenu* fontMenu_ = nullptr;
    QMenu* scriptMenu_ = nullptr;
    QMenu* barsMenu_ = nullptr;

    QToolBar* mainToolBar_ = nullptr;
    QToolBar* toolbox_ = nullptr;
    QToolBar* colourBox_ = nullptr;
    QToolBar* recentChars_ = nullptr;
    QDockWidget* charBox_ = nullptr;
    QDockWidget* animationBar_ = nullptr;
    CAnimationBarPlaceholder* frameList_ = nullptr;
    std::map<int, QLabel*> panes_;
    std::vector<int> toolbarLayout_;
    QTimer* idleTimer_ = nullptr;
    bool activated_ = false;
};
