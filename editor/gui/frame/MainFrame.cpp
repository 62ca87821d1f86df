#include "frame/MainFrame.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "charbox/CharBox.h"
#include "charbox/RecentCharsBar.h"
#include "command/CommandIds.h"
#include "command/MainToolbar.h"
#include "frame/AnimateList.h"
#include "frame/AnimationCommands.h"
#include "frame/CharBoxDock.h"
#include "frame/CommandActions.h"
#include "frame/DocumentDialogs.h"
#include "frame/FramePlacement.h"
#include "frame/KeyboardSettings.h"
#include "frame/SaveFlow.h"
#include "frame/ToolbarCustomize.h"
#include "frame/ToolbarImages.h"
#include "lang/StringIds.h"
#include "lang/StringTable.h"
#include "settings/OptionsModel.h"
#include "shell/ShellHooks.h"
#include "shell/UiText.h"
#include "tools/ToolCommands.h"
#include "view/CellscribeView.h"

namespace {
constexpr int kIdleMs = 250;
constexpr int kStatusMinHeight = 20;

QString BarName(int id) {
    return QStringLiteral("Bar%1").arg(id);
}
} // namespace

CMainFrame::CMainFrame(const FrameHost& host, QWidget* parent)
    : QMainWindow(parent), host_(host), document_(host.document), options_(host.options),
      commands_(host.commands), keymap_(host.keymap), toolbar_(host.toolbar) {
    setObjectName(QStringLiteral("MainFrame"));
    setAcceptDrops(true);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);

    view_ = new CCellscribeView(host_.session, options_, this);
    setCentralWidget(view_);
    placement_ = std::make_unique<CFramePlacement>(*this, host_.settings);
    saveFlow_ = std::make_unique<CSaveFlow>(this, document_, options_, host_.recentFiles,
                                            [this] { UpdateTitle(); });
    dialogs_ = std::make_unique<CDocumentDialogs>(
        this, document_, host_.settings, [this] { return SelectedFrames(); },
        [this] { UpdateTitle(); });
    animation_ = std::make_unique<CAnimationCommands>(this, statusBar(), document_, options_,
                                                      host_.settings);
    // Every message box and dialog gives the keyboard back to the canvas.
    shell::SetFocusHome(view_);

    createActions();
    createMenus();
    createToolBars();
    createDockWindows();
    createStatusBar();
    registerCommands();
    connect(view_, &CCellscribeView::commandRequested, this,
            [this](int id) { ExecuteCommand(id); });
    // Tool buttons and attribute buttons show their state at once, not at the next idle tick.
    connect(view_, &CCellscribeView::currentToolChanged, this, [this] { UpdateCommandStates(); });
    connect(view_, &CCellscribeView::currentAttrChanged, this, [this] { UpdateCommandStates(); });
    connect(view_, &CCellscribeView::editMenuRequested, this, [this](const QPoint& at) {
        UpdateCommandStates();
        editMenu_->popup(at);
    });
    connect(view_, &CCellscribeView::errorMessage, this,
            [](const QString& text) { shell::ShowErrorMessage(text); });
    // A disabled command's shortcut still belongs to the command, not to typing.
    view_->SetShortcutFilter(
        [this](const ShortcutKey& key) { return keymap_.CommandFor(key) != 0; });
    document_.AddObserver(this);
    optionsListener_ = options_.AddListener(
        [this](const std::vector<std::string>& keys) { onOptionsChanged(keys); });
    languageListener_ = lang::AddListener([this] { Retranslate(); });

    idleTimer_ = new QTimer(this);
    connect(idleTimer_, &QTimer::timeout, this, [this] {
        UpdateCommandStates();
        updateStatusPanes();
    });
    idleTimer_->start(kIdleMs);
    resize(1000, 720);
    UpdateCommandStates();
    UpdateTitle();
}

CMainFrame::~CMainFrame() {
    // It watches the view and the box, which go before the frame's own teardown ends.
    charBoxDock_.reset();
    toolbar_.SetChangeListener({});
    lang::RemoveListener(languageListener_);
    options_.RemoveListener(optionsListener_);
    document_.RemoveObserver(this);
}

void CMainFrame::onOptionsChanged(const std::vector<std::string>&) {
    // Check marks follow the options (grid, canvas mode, vertical input).
    UpdateCommandStates();
}

// --- commands -------------------------------------------------------------------

bool CMainFrame::ExecuteCommand(int id) {
    const bool done = commands_.Execute(id);
    UpdateCommandStates();
    return done;
}

void CMainFrame::UpdateCommandStates() {
    actions_->UpdateStates();
    for (QAction* action : recentActions_)
        action->setEnabled(true);
}

void CMainFrame::ShowFontMenu(const QPoint& globalTopLeft) {
    fontMenu_->popup(globalTopLeft);
}

// --- bars -------------------------------------------------------------------------

std::vector<int> CMainFrame::ToolbarLayout() const {
    return toolbar_.Layout();
}

void CMainFrame::showToolbar() {
    mainToolBar_->clear();
    for (int id : toolbar_.Layout()) {
        if (id == 0)
            mainToolBar_->addSeparator();
        else
            mainToolBar_->addAction(Action(id));
    }
    if (!toolbar_.ExtraButtons().empty()) mainToolBar_->addSeparator();
    for (int id : toolbar_.ExtraButtons())
        if (QAction* action = Action(id)) mainToolBar_->addAction(action);
    if (QAction* display = Action(cmd::DisplayModeButton)) {
        if (auto* button = qobject_cast<QToolButton*>(mainToolBar_->widgetForAction(display))) {
            // The whole button is the drop-down: the View menu's canvas submenu.
            button->setPopupMode(QToolButton::InstantPopup);
            button->setMenu(canvasMenu_);
        }
    }
}

void CMainFrame::createToolBars() {
    mainToolBar_ = new QToolBar(this);
    ui::TagString(mainToolBar_, str::BarMain);
    mainToolBar_->setObjectName(BarName(bar::MainToolBar));
    mainToolBar_->setIconSize(QSize(toolbar_images::kImageSize, toolbar_images::kImageSize));
    mainToolBar_->setAllowedAreas(Qt::AllToolBarAreas);
    showToolbar();
    toolbar_.SetChangeListener([this] { showToolbar(); });
    addToolBar(Qt::TopToolBarArea, mainToolBar_);

    createToolbox();
    createColourBox();

    recentChars_ = new QToolBar(this);
    ui::TagString(recentChars_, str::BarRecentChars);
    recentChars_->setObjectName(BarName(bar::RecentChars));
    recentChars_->setAllowedAreas(Qt::AllToolBarAreas);
    recentCharsBar_ = new CRecentCharsBar(recentChars_, commands_, host_.session);
    recentChars_->setMinimumHeight(31);

    addToolBar(Qt::RightToolBarArea, toolbox_);
    // Same row: the recently used characters left of the colour box.
    addToolBar(Qt::BottomToolBarArea, recentChars_);
    addToolBar(Qt::BottomToolBarArea, colourBox_);
}

void CMainFrame::createDockWindows() {
    charBox_ = new QDockWidget(this);
    ui::TagString(charBox_, str::BarCharBoxTitle);
    charBox_->setObjectName(BarName(bar::CharBox));
    charBox_->setAllowedAreas(Qt::AllDockWidgetAreas);
    charBoxDock_ = std::make_unique<CCharBoxDock>(charBox_, view_, this, host_, recentCharsBar_);
    // Docked beside the canvas by default, so it covers none of the page; a
    // stored layout (or the user) may still float it.
    addDockWidget(Qt::RightDockWidgetArea, charBox_);
    charBox_->resize(200, 300);
    charBox_->hide();

    animationBar_ = new QDockWidget(this);
    ui::TagString(animationBar_, str::BarAnimation);
    animationBar_->setObjectName(BarName(bar::AnimationBar));
    animationBar_->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    animateList_ = new CAnimateList(document_, options_, animationBar_);
    animateList_->SetMenuHandler([this](const QPoint& at) { showAnimationMenu(at); });
    frameSelection_ = animateList_;
    animationBar_->setWidget(animateList_);
    addDockWidget(Qt::LeftDockWidgetArea, animationBar_);
    animationBar_->hide();
}

void CMainFrame::createStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(BarName(bar::StatusBar));
    bar->setMinimumHeight(kStatusMinHeight);
    const QFontMetrics metrics(bar->font());
    auto addPane = [&](int id, const QString& sizing) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("Pane%1").arg(id));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(metrics.horizontalAdvance(sizing) + 8);
        bar->addPermanentWidget(label);
        panes_[id] = label;
    };
    addPane(pane::Cell, QStringLiteral("中 GBK D6D0 U+4E2D  前景 7 背景 0 高亮 闪烁"));
    panes_[pane::Cell]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // 801 and 802 are sized by eight blanks of the status font, like their strings.
    addPane(pane::CodePage, QStringLiteral("Big5 (950)"));
    addPane(pane::Position, QStringLiteral("00000,00000"));
    addPane(pane::DragSize, QStringLiteral("000x000"));
    addPane(1, QStringLiteral("CAP")); // Caps Lock
    addPane(2, QStringLiteral("NUM")); // Num Lock
    addPane(pane::Insert, ui::String(str::PaneInsert));
    bar->showMessage(ui::String(str::StatusReady));
    connect(bar, &QStatusBar::messageChanged, this, [bar](const QString& text) {
        if (text.isEmpty()) bar->showMessage(ui::String(str::StatusReady));
    });
}

CCharBox* CMainFrame::CharBox() const {
    return charBoxDock_ ? charBoxDock_->Contents() : nullptr;
}

void CMainFrame::showCharSetMenu() {
    QWidget* button = toolbox_ ? toolbox_->widgetForAction(Action(cmd::ChooseCharSet)) : nullptr;
    charBoxDock_->ShowSetMenu(qobject_cast<QToolButton*>(button));
}

QLabel* CMainFrame::StatusPane(int id) const {
    auto it = panes_.find(id);
    return it == panes_.end() ? nullptr : it->second;
}

void CMainFrame::updateStatusPanes() {
    for (int id : {pane::Cell, pane::Position, pane::DragSize, pane::Insert}) {
        const QString text = view_->PaneText(id);
        if (panes_[id]->text() != text) panes_[id]->setText(text);
    }
}

QWidget* CMainFrame::Bar(int id) const {
    switch (id) {
    case bar::MainToolBar:
        return mainToolBar_;
    case bar::StatusBar:
        return statusBar();
    case bar::Toolbox:
        return toolbox_;
    case bar::ColourBox:
        return colourBox_;
    case bar::CharBox:
        return charBox_;
    case bar::RecentChars:
        return recentChars_;
    case bar::AnimationBar:
        return animationBar_;
    default:
        return nullptr;
    }
}

void CMainFrame::SetBarContents(int id, QWidget* contents) {
    if (auto* dock = qobject_cast<QDockWidget*>(Bar(id))) {
        delete dock->widget();
        dock->setWidget(contents);
        if (id == bar::AnimationBar) {
            animateList_ = nullptr;
            frameSelection_ = nullptr;
        }
    } else if (auto* toolBar = qobject_cast<QToolBar*>(Bar(id))) {
        toolBar->clear();
        toolBar->addWidget(contents);
    }
}

void CMainFrame::registerBarToggle(int id, QWidget* barWidget) {
    commands_.Register(
        id, [barWidget] { barWidget->setVisible(barWidget->isHidden()); },
        [barWidget] {
            return CommandState{true, true, !barWidget->isHidden()};
        });
}

QMenu* CMainFrame::createPopupMenu() {
    // QMainWindow deletes the menu it gets from here; hand it a copy.
    QMenu* source = BarsContextMenu(false);
    auto* menu = new QMenu(this);
    menu->addActions(source->actions());
    return menu;
}

void CMainFrame::contextMenuEvent(QContextMenuEvent* event) {
    QWidget* child = childAt(event->pos());
    bool onBar = false, onMainToolBar = false;
    for (QWidget* w = child; w && w != this; w = w->parentWidget()) {
        if (w == statusBar()) return;
        if (w == view_) break;
        if (qobject_cast<QToolBar*>(w) || qobject_cast<QDockWidget*>(w)) {
            onBar = true;
            onMainToolBar = (w == mainToolBar_);
            break;
        }
    }
    if (!onBar) {
        QMainWindow::contextMenuEvent(event);
        return;
    }
    BarsContextMenu(onMainToolBar)->popup(event->globalPos());
    event->accept();
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == menuBar() && event->type() == QEvent::ContextMenu) {
        auto* e = static_cast<QContextMenuEvent*>(event);
        BarsContextMenu(false)->popup(e->globalPos());
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::onShowCanvasMenu() {
    QWidget* button = mainToolBar_->widgetForAction(Action(cmd::DisplayModeButton));
    if (button && button->isVisible())
        canvasMenu_->popup(button->mapToGlobal(QPoint(0, button->height())));
    else
        canvasMenu_->popup(QCursor::pos());
}

void CMainFrame::registerCommands() {
    registerDocumentCommands();
    view_->RegisterCommands(commands_);
    RegisterToolCommands(commands_, host_.session);

    registerBarToggle(cmd::ViewToolBar, mainToolBar_);
    registerBarToggle(cmd::ViewStatusBar, statusBar());
    registerBarToggle(cmd::ViewAnimationBar, animationBar_);
    registerBarToggle(cmd::ViewRecentChars, recentChars_);
    registerBarToggle(cmd::ViewColourBox, colourBox_);
    registerBarToggle(cmd::ViewToolbox, toolbox_);
    registerBarToggle(cmd::ViewCharBox, charBox_);
    commands_.Register(cmd::DisplayModeButton, [this] { onShowCanvasMenu(); });
    commands_.Register(cmd::CustomizeToolbar, [this] {
        if (toolbar_customize::Run(this, commands_, toolbar_, host_.settings))
            UpdateCommandStates();
    });
    commands_.Register(cmd::KeyboardSettings,
                       [this] { keyboard_settings::Run(this, keymap_, host_.settings); });
    commands_.Register(cmd::ChooseCharSet, [this] { showCharSetMenu(); });
    commands_.Register(cmd::AppExit, [this] { close(); });
}

// --- drops --------------------------------------------------------------------------

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) {
        for (const QUrl& url : event->mimeData()->urls()) {
            if (url.isLocalFile()) {
                event->acceptProposedAction();
                return;
            }
        }
    }
}

void CMainFrame::dropEvent(QDropEvent* event) {
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile()) {
            event->acceptProposedAction();
            activateWindow();
            // One document at a time: the first file dropped is the one opened.
            host_.opener.OpenDocumentFile(url.toLocalFile());
            return;
        }
    }
}
