// The character box and the recently used characters bar in the frame.
#include <QDockWidget>
#include <QEvent>
#include <QGuiApplication>
#include <QToolBar>
#include <QToolButton>

#include "charbox/CharBox.h"
#include "charbox/CharGrid.h"
#include "charbox/RecentCharsBar.h"
#include "charset/MemoryCharSetStore.h"
#include "command/CommandIds.h"
#include "frame/MainFrame.h"
#include "profile/Profile.h"
#include "settings/OptionsModel.h"
#include "view/CellscribeView.h"

namespace {
constexpr const char* kAttachedKey = "AttachCharBox";
constexpr const char* kAttachTypeKey = "AttachType";

BoxRect BoxOf(const QWidget* w) {
    const QRect r = w->frameGeometry();
    return {r.left(), r.top(), r.width(), r.height()};
}

// Keeps the floating box beside the view: snaps it while it is dragged and
// moves it when the view changes size or the main window moves.
class CCharBoxFollower : public QObject {
  public:
    CCharBoxFollower(QDockWidget* dock, QWidget* view, QWidget* frame, CCharBoxAttach& attach)
        : QObject(dock), dock_(dock), view_(view), frame_(frame), attach_(attach),
          frameLeft_(frame->x()) {
        dock->installEventFilter(this);
        view->installEventFilter(this);
        frame->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (moving_ || !dock_->isFloating() || !dock_->isVisible()) return false;
        const int viewRight = view_->mapToGlobal(QPoint(view_->width(), 0)).x();
        const int viewTop = view_->mapToGlobal(QPoint(0, 0)).y();
        if (watched == dock_ && event->type() == QEvent::Move &&
            (QGuiApplication::mouseButtons() & Qt::LeftButton)) {
            const int mainRight = frame_->frameGeometry().right() + 1;
            place(attach_.Drag(BoxOf(dock_), viewRight, viewTop, mainRight));
        } else if ((watched == view_ && event->type() == QEvent::Resize) ||
                   (watched == frame_ && event->type() == QEvent::Move)) {
            const int movedBy = frame_->x() - frameLeft_;
            frameLeft_ = frame_->x();
            if (frame_->isMinimized()) return false;
            if (auto box = attach_.Follow(BoxOf(dock_), viewRight, viewTop, movedBy)) place(*box);
        }
        return false;
    }

  private:
    void place(const BoxRect& box) {
        if (box == BoxOf(dock_)) return;
        moving_ = true;
        dock_->move(box.left, box.top);
        moving_ = false;
    }

    QDockWidget* dock_;
    QWidget* view_;
    QWidget* frame_;
    CCharBoxAttach& attach_;
    int frameLeft_;
    bool moving_ = false;
};
} // namespace

void CMainFrame::createCharBox() {
    ICharSetStore* store = host_.charSets;
    if (!store) {
        memoryCharSets_ = std::make_unique<CMemoryCharSetStore>();
        store = memoryCharSets_.get();
    }
    charBoxContents_ =
        new CCharBox(*store, host_.session, commands_, host_.settings.ReadProfile(), charBox_);
    charBox_->setWidget(charBoxContents_);

    const QString font = QString::fromStdString(options_->DefaultFont);
    charBoxContents_->SetFontFamily(font);
    charBoxContents_->Grid()->SetWheelLines(options_->wheelLines);
    recentCharsBar_->SetFontFamily(font);
    connect(charBoxContents_, &CCharBox::characterInserted, recentCharsBar_,
            &CRecentCharsBar::PushRecentChar);
    // Keys held with the Windows key in the view steer the grid.
    connect(view_, &CCellscribeView::characterBoxKey, this,
            [this](int key, Qt::KeyboardModifiers modifiers) {
                if (const int code = CCharGrid::VirtualKey(key, modifiers))
                    charBoxContents_->Grid()->KeyDown(code);
            });
    commands_.Register(cmd::ChooseCharSet, [this] { showCharSetMenu(); });

    const profile::CProfile settings = host_.settings.ReadProfile();
    CCharBoxAttach& attach = charBoxContents_->Attach();
    attach.attached = settings.GetInt(frame_names::kBarProfile, kAttachedKey, 1) != 0;
    attach.attachType = settings.GetInt(frame_names::kBarProfile, kAttachTypeKey, 0);
    charBoxFollower_ = new CCharBoxFollower(charBox_, view_, this, attach);
}

void CMainFrame::showCharSetMenu() {
    QWidget* button = toolbox_ ? toolbox_->widgetForAction(Action(cmd::ChooseCharSet)) : nullptr;
    auto* toolButton = qobject_cast<QToolButton*>(button);
    if (!toolButton || !toolButton->isVisible()) {
        charBoxContents_->ShowSetMenu(QRect());
        return;
    }
    toolButton->setDown(true);
    charBoxContents_->ShowSetMenu(QRect(toolButton->mapToGlobal(QPoint(0, 0)), toolButton->size()));
    toolButton->setDown(false);
}

void CMainFrame::recordCharBoxOffset() {
    if (!charBoxContents_ || !charBox_->isFloating()) return;
    charBoxContents_->Attach().RecordOffset(BoxOf(charBox_), view_->mapToGlobal(QPoint(0, 0)).y());
}

void CMainFrame::SaveCharBoxState() {
    if (!charBoxContents_) return;
    host_.settings.WriteProfile([this](profile::CProfile& p) {
        charBoxContents_->SaveState(p);
        const CCharBoxAttach& attach = charBoxContents_->Attach();
        p.SetInt(frame_names::kBarProfile, kAttachedKey, attach.attached ? 1 : 0);
        p.SetInt(frame_names::kBarProfile, kAttachTypeKey, attach.attachType);
    });
}
