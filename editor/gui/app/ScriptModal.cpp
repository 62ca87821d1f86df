#include "app/ScriptModal.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

std::vector<CScriptModal*> CScriptModal::open_;

namespace {

// How often the stop key is looked at while a box is up.
constexpr int kKeyPollMs = 50;

bool IsInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TabletPress:
    case QEvent::TouchBegin:
    case QEvent::Drop:
    case QEvent::DragEnter:
    case QEvent::DragMove:
        return true;
    default:
        return false;
    }
}

// The X keysyms of Break (what Ctrl+Pause gives) and of Pause.
constexpr quint32 kXkBreak = 0xff6b, kXkPause = 0xff13;

bool IsStopKey(const QKeyEvent& key) {
    if (!(key.modifiers() & Qt::ControlModifier)) return false;
    // Qt has no key of its own for Break: it reports key 0 with the keysym.
    const quint32 sym = key.nativeVirtualKey();
    return key.key() == Qt::Key_Pause || key.key() == Qt::Key_Cancel || sym == kXkBreak ||
           sym == kXkPause;
}

QPoint MousePos(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return static_cast<QMouseEvent*>(event)->position().toPoint();
    default:
        return QPoint(-1, -1);
    }
}

bool IsMouse(QEvent* event) {
    return MousePos(event) != QPoint(-1, -1);
}

} // namespace

CScriptModal::CScriptModal(QDialog& dialog, Exits exits, bool ownerless)
    : dialog_(dialog), exits_(std::move(exits)) {
    if (ownerless) dialog_.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Not modal to Qt, which would shut the menu bar too: the filter holds
    // back what a modal dialog would, and lets the way out through.
    dialog_.setWindowModality(Qt::NonModal);
    dialog_.setModal(false);
    connect(&dialog_, &QDialog::finished, &loop_, [this] { loop_.quit(); });
    for (QMenu* menu = exits_.scriptMenu; menu;) {
        path_.insert(path_.begin(), menu);
        QMenu* up = nullptr;
        for (QObject* o : menu->menuAction()->associatedObjects())
            if (auto* m = qobject_cast<QMenu*>(o); m && m != menu) up = m;
        menu = up;
    }
    connect(&keyPoll_, &QTimer::timeout, this, [this] {
        if (exits_.stopKeyHeld && exits_.stopKeyHeld()) RequestStop();
    });
}

CScriptModal::~CScriptModal() {
    Close();
}

bool CScriptModal::Run() {
    if (closed_) return false;
    open_.push_back(this);
    qApp->installEventFilter(this);
    if (exits_.stopKeyHeld) keyPoll_.start(kKeyPollMs);
    dialog_.show();
    dialog_.raise();
    dialog_.activateWindow();
    loop_.exec();
    keyPoll_.stop();
    qApp->removeEventFilter(this);
    open_.erase(std::remove(open_.begin(), open_.end(), this), open_.end());
    dialog_.hide();
    return !closed_;
}

void CScriptModal::Close() {
    if (closed_) return;
    closed_ = true;
    keyPoll_.stop();
    loop_.quit();
}

void CScriptModal::RequestStop() {
    // Once: the stop closes this dialog, and perhaps others below it.
    if (stopping_) return;
    stopping_ = true;
    if (exits_.stopRequested) exits_.stopRequested();
    Close();
}

bool CScriptModal::eventFilter(QObject* watched, QEvent* event) {
    if (open_.empty() || open_.back() != this || closed_) return false;
    if (!IsInput(event->type())) {
        // The editor's window cannot be closed under the script's box.
        if (event->type() == QEvent::Close && watched != &dialog_ && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow() &&
            !qobject_cast<QMenu*>(watched)) {
            event->ignore();
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress && IsStopKey(*static_cast<QKeyEvent*>(event))) {
        RequestStop();
        return true;
    }
    return !Allowed(watched, event);
}

bool CScriptModal::Allowed(QObject* watched, QEvent* event) const {
    if (event->type() == QEvent::Shortcut)
        return exits_.stop && watched == exits_.stop; // no other command runs
    if (!watched->isWidgetType()) return true; // windows pass input on to their widgets
    auto* widget = static_cast<QWidget*>(watched);
    if (widget == &dialog_ || dialog_.isAncestorOf(widget)) return true;
    if (auto* menu = qobject_cast<QMenu*>(widget)) return AllowedInMenu(menu, event);
    // Opening menus from the bar triggers nothing by itself.
    if (qobject_cast<QMenuBar*>(widget)) return IsMouse(event);
    return false;
}

// In a menu the user may move about freely; the only action that may be
// triggered is the one on the way to the stop command (the next menu of
// the path, or stop itself).
bool CScriptModal::AllowedInMenu(QMenu* menu, QEvent* event) const {
    const auto at = std::find(path_.begin(), path_.end(), QPointer<QMenu>(menu));
    QAction* onward = nullptr;
    if (at != path_.end()) onward = at + 1 != path_.end() && *(at + 1) ? (*(at + 1))->menuAction()
                                                                     : exits_.stop;
    if (IsMouse(event)) {
        if (event->type() == QEvent::MouseMove) return true;
        const QPoint pos = MousePos(event);
        if (!menu->rect().contains(pos)) return true; // a click outside closes the menu
        QAction* under = menu->actionAt(pos);
        return under == nullptr || under == onward || (under->menu() != nullptr);
    }
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // Onward, or into a submenu, which triggers nothing.
            return menu->activeAction() &&
                   (menu->activeAction() == onward || menu->activeAction()->menu());
        default:
            return false;
        }
    }
    return false;
}
