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

#include "app/CellscribeApp.h"
#include "frame/AnimationBarPlaceholder.h"
#include "frame/CommandCatalog.h"
#include "frame/CommandIds.h"
#include "frame/EditingView.h"
#include "frame/ToolbarImages.h"

namespace {
constexpr int kIdleMs = 250;
constexpr int kStatusMinHeight = 20;

QString BarName(int id) {
    return QStringLiteral("Bar%1").arg(id);
}

// A bar whose own contents are not written yet still shows its size.
QWidget* PlaceholderContents(const QString& text, const QSize& size) {
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    label->setEnabled(false);
    label->setMinimumSize(size);
    return label;
}
} // namespace

CMainFrame::CMainFrame(CCellscribeApp& app, QWidget* parent)
    : QMainWindow(parent), app_(app), document_(app.Document()), options_(app.options) {
    setObjectName(QStringLiteral("MainFrame"));
    setAcceptDrops(true);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);

    view_ = editing_view::Create(document_, options_, this);
    setCentralWidget(view_);

    createActions();
    createMenus();
    createToolBars();
    createDockWindows();
    createStatusBar();
    registerCommands();
    editing_view::Connect(
        view_, [this](int id) { ExecuteCommand(id); },
        [this](const QString& text) { app_.ShowError(text); });
    document_.AddObserver(this);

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
    document_.RemoveObserver(this);
}

// --- commands -------------------------------------------------------------------

void CMainFrame::createActions() {
    for (int id : {cmd::FileNew,          cmd::FileOpen,
                   cmd::FileSave,         cmd::FileSaveAs,
                   cmd::ExportClipboard,  cmd::ExportAnimation,
                   cmd::FilePrint,        cmd::FilePrintPreview,
                   cmd::FilePrintSetup,   cmd::DocProperties,
                   cmd::AppExit,          cmd::EditUndo,
                   cmd::EditRedo,         cmd::EditRepeat,
                   cmd::EditCut,          cmd::EditCopy,
                   cmd::EditPaste,        cmd::EditDelete,
                   cmd::EditSelectAll,    cmd::EditClearAll,
                   cmd::CopyPlainText,    cmd::CopyHtml,
                   cmd::PasteIgnoreFore,  cmd::PasteIgnoreBack,
                   cmd::PasteIgnoreAll,   cmd::EditReplace,
                   cmd::InsertFrames,     cmd::DeleteFrames,
                   cmd::DuplicateFrame,   cmd::CopyFromPrevious,
                   cmd::CopyFromNext,     cmd::FrameProperties,
                   cmd::FirstFrame,       cmd::PreviousFrame,
                   cmd::NextFrame,        cmd::LastFrame,
                   cmd::HistoryBack,      cmd::HistoryForward,
                   cmd::Preview,          cmd::ViewToolBar,
                   cmd::ViewStatusBar,    cmd::ViewAnimationBar,
                   cmd::ViewRecentChars,  cmd::ViewColourBox,
                   cmd::ViewToolbox,      cmd::ViewCharBox,
                   cmd::LayerText,        cmd::LayerBackground,
                   cmd::LayerPicture,     cmd::CanvasFitWindow,
                   cmd::CanvasFitWidth,   cmd::CanvasFixedColumns,
                   cmd::CanvasFixedCell,  cmd::ViewGrid,
                   cmd::ViewSeamless,     cmd::DisplayModeButton,
                   cmd::FontSong,         cmd::FontHei,
                   cmd::FontKai,          cmd::VerticalInput,
                   cmd::Options,          cmd::KeyboardSettings,
                   cmd::DefaultLanguage,  cmd::RunScript,
                   cmd::CustomizeToolbar, cmd::About}) {
        const CommandInfo* info = command_catalog::Find(id);
        auto* action = new QAction(QString::fromUtf8(info->text), this);
        action->setObjectName(QStringLiteral("Command%1").arg(id));
        action->setData(id);
        if (info->icon >= 0) action->setIcon(toolbar_images::Icon(info->icon));
        if (*info->shortcut) {
            action->setShortcut(QKeySequence(QString::fromLatin1(info->shortcut)));
            action->setShortcutContext(Qt::WindowShortcut);
        }
        action->setToolTip(command_catalog::PlainText(id));
        action->setStatusTip(command_catalog::PlainText(id));
        action->setIconVisibleInMenu(true);
        connect(action, &QAction::triggered, this, [this, id] { ExecuteCommand(id); });
        addAction(action); // shortcuts work while the menu bar is hidden too
        actions_[id] = action;
    }
    // The canvas modes are one radio group, the fonts another.
    auto* canvasGroup = new QActionGroup(this);
    for (int id = cmd::CanvasFitWindow; id <= cmd::CanvasFixedCell; ++id)
        canvasGroup->addAction(actions_[id]);
    auto* fontGroup = new QActionGroup(this);
    for (int id : {cmd::FontSong, cmd::FontHei, cmd::FontKai})
        fontGroup->addAction(actions_[id]);
    canvasGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    fontGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
}

QAction* CMainFrame::Action(int id) const {
    auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

bool CMainFrame::ExecuteCommand(int id) {
    const bool done = commands_.Execute(id);
    UpdateCommandStates();
    return done;
}

void CMainFrame::UpdateCommandStates() {
    for (auto& [id, action] : actions_) {
        const CommandState state = commands_.State(id);
        action->setEnabled(state.enabled);
        action->setCheckable(state.checkable);
        if (state.checkable) action->setChecked(state.checked);
    }
    for (QAction* action : recentActions_)
        action->setEnabled(true);
}

void CMainFrame::updateMenu(QMenu*) {
    UpdateCommandStates();
}

QAction* CMainFrame::addCommand(QMenu* menu, int id) {
    QAction* action = Action(id);
    menu->addAction(action);
    return action;
}

void CMainFrame::createMenus() {
    auto addMenu = [this](const QString& title) {
        QMenu* menu = menuBar()->addMenu(title);
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { updateMenu(menu); });
        return menu;
    };
    auto addSubMenu = [this](QMenu* parent, const QString& title) {
        QMenu* menu = parent->addMenu(title);
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { updateMenu(menu); });
        return menu;
    };

    fileMenu_ = addMenu(QStringLiteral("文件(&F)"));
    fileMenu_->setObjectName(QStringLiteral("FileMenu"));
    for (int id : {cmd::FileNew, cmd::FileOpen, cmd::FileSave, cmd::FileSaveAs})
        addCommand(fileMenu_, id);
    fileMenu_->addSeparator();
    addCommand(fileMenu_, cmd::ExportClipboard);
    addCommand(fileMenu_, cmd::ExportAnimation);
    fileMenu_->addSeparator();
    for (int id : {cmd::FilePrint, cmd::FilePrintPreview, cmd::FilePrintSetup})
        addCommand(fileMenu_, id);
    fileMenu_->addSeparator();
    addCommand(fileMenu_, cmd::DocProperties);
    fileMenu_->addSeparator();
    recentAnchor_ = new QAction(command_catalog::Text(cmd::FileMru1), this);
    recentAnchor_->setObjectName(QStringLiteral("Command%1").arg(cmd::FileMru1));
    recentAnchor_->setEnabled(false);
    fileMenu_->addAction(recentAnchor_);
    fileMenu_->addSeparator();
    addCommand(fileMenu_, cmd::AppExit);
    connect(fileMenu_, &QMenu::aboutToShow, this, &CMainFrame::RebuildRecentFileMenu);

    QMenu* edit = addMenu(QStringLiteral("编辑(&E)"));
    for (int id : {cmd::EditUndo, cmd::EditRedo, cmd::EditRepeat})
        addCommand(edit, id);
    edit->addSeparator();
    for (int id : {cmd::EditCut, cmd::EditCopy, cmd::EditPaste, cmd::EditDelete, cmd::EditSelectAll,
                   cmd::EditClearAll})
        addCommand(edit, id);
    QMenu* specialCopy = addSubMenu(edit, QStringLiteral("特殊拷贝(&S)"));
    addCommand(specialCopy, cmd::CopyPlainText);
    addCommand(specialCopy, cmd::CopyHtml);
    QMenu* specialPaste = addSubMenu(edit, QStringLiteral("特殊粘贴(&E)"));
    for (int id : {cmd::PasteIgnoreFore, cmd::PasteIgnoreBack, cmd::PasteIgnoreAll})
        addCommand(specialPaste, id);
    edit->addSeparator();
    addCommand(edit, cmd::EditReplace);

    QMenu* animation = addMenu(QStringLiteral("动画(&D)"));
    for (int id : {cmd::InsertFrames, cmd::DeleteFrames, cmd::DuplicateFrame})
        addCommand(animation, id);
    animation->addSeparator();
    addCommand(animation, cmd::CopyFromPrevious);
    addCommand(animation, cmd::CopyFromNext);
    animation->addSeparator();
    addCommand(animation, cmd::FrameProperties);
    QMenu* navigation = addSubMenu(animation, QStringLiteral("导航(&A)"));
    for (int id : {cmd::FirstFrame, cmd::PreviousFrame, cmd::NextFrame, cmd::LastFrame})
        addCommand(navigation, id);
    navigation->addSeparator();
    addCommand(navigation, cmd::HistoryBack);
    addCommand(navigation, cmd::HistoryForward);
    animation->addSeparator();
    addCommand(animation, cmd::Preview);

    QMenu* view = addMenu(QStringLiteral("查看(&V)"));
    for (int id : {cmd::ViewToolBar, cmd::ViewStatusBar, cmd::ViewAnimationBar,
                   cmd::ViewRecentChars, cmd::ViewColourBox, cmd::ViewToolbox, cmd::ViewCharBox})
        addCommand(view, id);
    view->addSeparator();
    QMenu* layers = addSubMenu(view, QStringLiteral("图层(&L)"));
    for (int id : {cmd::LayerText, cmd::LayerBackground, cmd::LayerPicture})
        addCommand(layers, id);
    canvasMenu_ = addSubMenu(view, QStringLiteral("画布(&V)"));
    canvasMenu_->setObjectName(QStringLiteral("CanvasMenu"));
    for (int id = cmd::CanvasFitWindow; id <= cmd::CanvasFixedCell; ++id)
        addCommand(canvasMenu_, id);
    addCommand(view, cmd::ViewGrid);
    addCommand(view, cmd::ViewSeamless);

    QMenu* format = addMenu(QStringLiteral("格式(&O)"));
    addCommand(format, cmd::VerticalInput);

    QMenu* tools = addMenu(QStringLiteral("工具(&T)"));
    addCommand(tools, cmd::Options);
    addCommand(tools, cmd::KeyboardSettings);
    QMenu* language = addSubMenu(tools, QStringLiteral("&Language"));
    addCommand(language, cmd::DefaultLanguage);
    scriptMenu_ = addSubMenu(tools, QStringLiteral("脚本(&S)"));
    scriptMenu_->setObjectName(QStringLiteral("ScriptMenu"));
    addCommand(scriptMenu_, cmd::RunScript);

    QMenu* help = addMenu(QStringLiteral("帮助(&H)"));
    addCommand(help, cmd::About);

    // Menu 109: the colour box's font button drops it down.
    fontMenu_ = new QMenu(this);
    fontMenu_->setObjectName(QStringLiteral("FontMenu"));
    for (int id : {cmd::FontSong, cmd::FontHei, cmd::FontKai})
        addCommand(fontMenu_, id);
    connect(fontMenu_, &QMenu::aboutToShow, this, [this] { updateMenu(fontMenu_); });

    menuBar()->installEventFilter(this);
}

void CMainFrame::ShowFontMenu(const QPoint& globalTopLeft) {
    fontMenu_->popup(globalTopLeft);
}

// --- bars -------------------------------------------------------------------------

const std::vector<int>& CMainFrame::ButtonTemplate() {
    static const std::vector<int> buttons = {
        cmd::FileNew, cmd::FileOpen, cmd::FileSave, cmd::ExportClipboard, 0, cmd::EditCut,
        cmd::EditCopy, cmd::EditPaste, cmd::EditDelete, 0, cmd::EditUndo, cmd::EditRedo, 0,
        cmd::DisplayModeButton, 0, cmd::VerticalInput, 0, cmd::About,
        // offered by the customisation dialog only
        cmd::FilePrint, cmd::Options, cmd::ViewColourBox, cmd::ViewCharBox, cmd::ViewToolbox,
        cmd::ViewGrid};
    return buttons;
}

std::vector<int> CMainFrame::InitialToolbarLayout() {
    const auto& all = ButtonTemplate();
    return std::vector<int>(all.begin(), all.begin() + 18);
}

void CMainFrame::ApplyToolbarLayout(const std::vector<int>& layout) {
    mainToolBar_->clear();
    toolbarLayout_.clear();
    const auto& all = ButtonTemplate();
    for (int id : layout) {
        if (id == 0) {
            mainToolBar_->addSeparator();
        } else if (std::find(all.begin(), all.end(), id) != all.end()) {
            mainToolBar_->addAction(Action(id));
        } else {
            continue; // not a button of the template: stored by a newer or damaged file
        }
        toolbarLayout_.push_back(id);
    }
    if (QAction* display = Action(cmd::DisplayModeButton)) {
        if (auto* button = qobject_cast<QToolButton*>(mainToolBar_->widgetForAction(display))) {
            // The whole button is the drop-down: the View menu's canvas submenu.
            button->setPopupMode(QToolButton::InstantPopup);
            button->setMenu(canvasMenu_);
        }
    }
}

QToolBar* CMainFrame::createDialogBar(int id, const QString& title, const QSize& size) {
    auto* bar = new QToolBar(title, this);
    bar->setObjectName(BarName(id));
    bar->setAllowedAreas(Qt::AllToolBarAreas);
    bar->addWidget(PlaceholderContents(title, size));
    return bar;
}

void CMainFrame::createToolBars() {
    mainToolBar_ = new QToolBar(QStringLiteral("常用"), this);
    mainToolBar_->setObjectName(BarName(bar::MainToolBar));
    mainToolBar_->setIconSize(QSize(toolbar_images::kImageSize, toolbar_images::kImageSize));
    mainToolBar_->setAllowedAreas(Qt::AllToolBarAreas);
    ApplyToolbarLayout(InitialToolbarLayout());
    addToolBar(Qt::TopToolBarArea, mainToolBar_);

    toolbox_ = createDialogBar(bar::Toolbox, QStringLiteral("工具箱"), QSize(58, 200));
    colourBox_ = createDialogBar(bar::ColourBox, QStringLiteral("颜色盒"), QSize(362, 40));

    recentChars_ = new QToolBar(QStringLiteral("最近使用字符栏"), this);
    recentChars_->setObjectName(BarName(bar::RecentChars));
    recentChars_->setAllowedAreas(Qt::AllToolBarAreas);
    recentChars_->setIconSize(QSize(toolbar_images::kImageSize, toolbar_images::kImageSize));
    // Until characters are used the buttons show empty cells.
    QPixmap emptyCell(toolbar_images::kImageSize, toolbar_images::kImageSize);
    emptyCell.fill(Qt::transparent);
    {
        QPainter painter(&emptyCell);
        painter.setPen(QColor(192, 192, 192));
        painter.drawRect(2, 1, 11, 13);
    }
    for (int i = 0; i < cmd::RecentCharLast - cmd::RecentCharFirst + 1; ++i) {
        auto* action = recentChars_->addAction(QIcon(emptyCell), QString());
        action->setObjectName(QStringLiteral("Command%1").arg(cmd::RecentCharFirst + i));
        action->setData(cmd::RecentCharFirst + i);
        action->setEnabled(false);
    }
    recentChars_->setMinimumHeight(31);

    addToolBar(Qt::RightToolBarArea, toolbox_);
    // Same row: the recently used characters left of the colour box.
    addToolBar(Qt::BottomToolBarArea, recentChars_);
    addToolBar(Qt::BottomToolBarArea, colourBox_);
}

void CMainFrame::createDockWindows() {
    charBox_ = new QDockWidget(QStringLiteral("ab"), this);
    charBox_->setObjectName(BarName(bar::CharBox));
    charBox_->setAllowedAreas(Qt::AllDockWidgetAreas);
    charBox_->setWidget(PlaceholderContents(QStringLiteral("字符框"), QSize(200, 300)));
    addDockWidget(Qt::RightDockWidgetArea, charBox_);
    charBox_->setFloating(true);
    charBox_->resize(200, 300);
    charBox_->hide();

    animationBar_ = new QDockWidget(QStringLiteral("动画栏"), this);
    animationBar_->setObjectName(BarName(bar::AnimationBar));
    animationBar_->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    frameList_ = new CAnimationBarPlaceholder(document_, animationBar_);
    animationBar_->setWidget(frameList_);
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
    // 801 and 802 are sized by eight blanks of the status font, like their strings.
    addPane(pane::Position, QStringLiteral("00000,00000"));
    addPane(pane::DragSize, QStringLiteral("000x000"));
    addPane(1, QStringLiteral("CAP")); // Caps Lock
    addPane(2, QStringLiteral("NUM")); // Num Lock
    addPane(pane::Insert, QStringLiteral("插入"));
    bar->showMessage(QStringLiteral("就绪"));
    connect(bar, &QStatusBar::messageChanged, this, [bar](const QString& text) {
        if (text.isEmpty()) bar->showMessage(QStringLiteral("就绪"));
    });
}

QLabel* CMainFrame::StatusPane(int id) const {
    auto it = panes_.find(id);
    return it == panes_.end() ? nullptr : it->second;
}

void CMainFrame::updateStatusPanes() {
    for (int id : {pane::Position, pane::DragSize, pane::Insert}) {
        const QString text = editing_view::StatusPane(view_, id);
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
        if (id == bar::AnimationBar) frameList_ = nullptr;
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

QMenu* CMainFrame::BarsContextMenu(bool forMainToolBar) {
    delete barsMenu_;
    barsMenu_ = new QMenu(this);
    barsMenu_->setObjectName(QStringLiteral("Menu108"));
    for (int id : {cmd::ViewToolBar, cmd::ViewToolbox, cmd::ViewCharBox, cmd::ViewColourBox,
                   cmd::ViewStatusBar})
        addCommand(barsMenu_, id);
    if (forMainToolBar) {
        barsMenu_->addSeparator();
        addCommand(barsMenu_, cmd::CustomizeToolbar);
    }
    UpdateCommandStates();
    return barsMenu_;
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
    app_.RegisterCommands(commands_);
    registerDocumentCommands();
    editing_view::RegisterCommands(view_, commands_);

    registerBarToggle(cmd::ViewToolBar, mainToolBar_);
    registerBarToggle(cmd::ViewStatusBar, statusBar());
    registerBarToggle(cmd::ViewAnimationBar, animationBar_);
    registerBarToggle(cmd::ViewRecentChars, recentChars_);
    registerBarToggle(cmd::ViewColourBox, colourBox_);
    registerBarToggle(cmd::ViewToolbox, toolbox_);
    registerBarToggle(cmd::ViewCharBox, charBox_);
    commands_.Register(cmd::DisplayModeButton, [this] { onShowCanvasMenu(); });
    commands_.Register(cmd::CustomizeToolbar, [this] { CustomizeToolbar(); });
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
            app_.OpenDocumentFile(url.toLocalFile());
            return;
        }
    }
}
