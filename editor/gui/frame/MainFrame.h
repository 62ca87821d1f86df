// The editor's top-level window: the main menu, the main toolbar, the docking
// bars, the status bar and the editing view as its client. Every command goes
// through the command registry; menus, context menus and toolbars are built
// from it and from the menu layouts, with texts from the string table and
// shortcuts from the keymap. The application owns the registry, the keymap
// and the toolbar's buttons; the frame lays out and routes, and its
// collaborators do the work: placement, the save flow, the character box,
// the document's dialogs, preview and export.
#pragma once

#include <functional>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QMainWindow>

#include "command/CommandRegistry.h"
#include "document/CellscribeDoc.h"
#include "frame/FrameHost.h"
#include "keys/Keymap.h"

class CAnimationCommands;
class CCellscribeView;
class CCharBoxDock;
class CDocumentDialogs;
class CFramePlacement;
class CSaveFlow;
class CColorBoxBar;
class CToolboxBar;
class CCharBox;
class CRecentCharsBar;
class CCommandActions;
class CAnimateList;
class IFrameSelection;
class QAction;
class QDockWidget;
class QLabel;
class QMenu;
class QTimer;
class QToolBar;

class CMainFrame : public QMainWindow, public IDocumentObserver {
    Q_OBJECT
  public:
    explicit CMainFrame(const FrameHost& host, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // --- commands -------------------------------------------------------------
    CCommandRegistry& Commands() { return commands_; }
    // The action of a described command (null for others), made on first use.
    QAction* Action(int id);
    bool ExecuteCommand(int id);
    // Enabled and checked state of every action from the command registry.
    void UpdateCommandStates();
    // The shortcuts; a change applies to the actions at once.
    CKeymap& Keymap() { return keymap_; }
    // Menus, bars, actions and open dialogs take the current string table's texts.
    void Retranslate();
    // Told with the id of a popup's first command before the popup opens
    // (the Language menu is filled then).
    void SetPopupOpening(std::function<void(int firstCommand)> hook) {
        popupOpening_ = std::move(hook);
    }

    CCellscribeView* View() const { return view_; }
    CCharBox* CharBox() const;
    CRecentCharsBar* RecentCharsBar() const { return recentCharsBar_; }
    // Bars by identifier: QToolBar, QDockWidget or the status bar.
    QWidget* Bar(int id) const;
    QToolBar* MainToolBar() const { return mainToolBar_; }
    QMenu* CanvasMenu() const { return canvasMenu_; }
    QMenu* FontMenu() const { return fontMenu_; }
    QMenu* EditMenu() const { return editMenu_; }
    CToolboxBar* ToolboxContents() const { return toolboxBar_; }
    CColorBoxBar* ColourBoxContents() const { return colourBoxBar_; }
    // The animation bar's list; null once a bar's contents replaced it.
    CAnimateList* AnimateList() const { return animateList_; }
    QMenu* RecentFileMenuOwner() const { return fileMenu_; }
    // Menu 108; for the main toolbar it ends with "自定义(&C)...".
    QMenu* BarsContextMenu(bool forMainToolBar);
    // The colour box's font button (31034) asks for its drop-down here.
    void ShowFontMenu(const QPoint& globalTopLeft);
    // Hosts a bar's real contents once its own code provides them.
    void SetBarContents(int id, QWidget* contents);
    QLabel* StatusPane(int id) const;

    // --- first activation, close --------------------------------------------------
    // Restores placement, bar layout, shortcuts and toolbar layout the first
    // time, then shows.
    void ActivateFrame();

    // --- main toolbar -----------------------------------------------------------------
    // What the bar shows: the application's layout, then the extra buttons.
    std::vector<int> ToolbarLayout() const;

    // --- document -----------------------------------------------------------------------
    // The save prompt, File Save and Save As.
    CSaveFlow& SaveFlow() { return *saveFlow_; }
    // Frames selected in the animation bar, ascending.
    std::vector<int> SelectedFrames() const;
    // The title names the document and marks it "[*]" while it is modified.
    void UpdateTitle();
    void RebuildRecentFileMenu();
    // After an open: the status bar says what the page could not keep.
    void ShowOpenReport();

    // IDocumentObserver
    void OnDocumentStateChanged() override { UpdateTitle(); }
    void OnFrameShown(int) override { UpdateTitle(); }
    // Edits change the modified state without a state event of their own.
    void OnContentChanged() override { updateModifiedMark(); }
    void OnModifiedChanged() override { updateModifiedMark(); }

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
    void showCharSetMenu();
    void updateMenu(QMenu* menu);
    void onOptionsChanged(const std::vector<std::string>& keys);
    void updateStatusPanes();
    QToolBar* createBar(int id, int titleId);
    void createToolbox();
    void createColourBox();
    void setToolImages();
    // The pen character box's text back into the profile.
    void SaveStampChar();
    void updateModifiedMark();
    // The main toolbar drawn again from the application's buttons.
    void showToolbar();

    void onShowCanvasMenu();
    void showAnimationMenu(const QPoint& globalPos);

    FrameHost host_;
    CCellscribeDoc& document_;
    COptionsModel& options_;
    CCommandRegistry& commands_;
    CKeymap& keymap_;
    CMainToolbar& toolbar_;
    std::unique_ptr<CFramePlacement> placement_;
    std::unique_ptr<CSaveFlow> saveFlow_;
    std::unique_ptr<CDocumentDialogs> dialogs_;
    std::unique_ptr<CAnimationCommands> animation_;
    std::unique_ptr<CCharBoxDock> charBoxDock_;
    CCommandActions* actions_ = nullptr;
    CCellscribeView* view_ = nullptr;
    int optionsListener_ = 0;
    int languageListener_ = 0;

    QMenu* fileMenu_ = nullptr;
    QMenu* editMenu_ = nullptr; // also the view's context menu
    std::vector<QAction*> recentActions_;
    QMenu* canvasMenu_ = nullptr;
    QMenu* fontMenu_ = nullptr;
    QMenu* barsMenu_ = nullptr;

    QToolBar* mainToolBar_ = nullptr;
    QToolBar* toolbox_ = nullptr;
    QToolBar* colourBox_ = nullptr;
    CToolboxBar* toolboxBar_ = nullptr;
    CColorBoxBar* colourBoxBar_ = nullptr;
    QToolBar* recentChars_ = nullptr;
    QDockWidget* charBox_ = nullptr;
    CRecentCharsBar* recentCharsBar_ = nullptr;
    QDockWidget* animationBar_ = nullptr;
    CAnimateList* animateList_ = nullptr;
    // Whoever holds the frame selection; null without an animation bar.
    IFrameSelection* frameSelection_ = nullptr;
    std::map<int, QLabel*> panes_;
    QTimer* idleTimer_ = nullptr;
    bool activated_ = false;
    std::function<void(int)> popupOpening_;
};
