#include "frame/CharBoxDock.h"

#include <QDockWidget>
#include <QToolButton>

#include "charbox/CharBox.h"
#include "charbox/CharGrid.h"
#include "charbox/RecentCharsBar.h"
#include "charset/MemoryCharSetStore.h"
#include "frame/CharBoxFollower.h"
#include "frame/FrameHost.h"
#include "profile/Profile.h"
#include "settings/OptionsModel.h"
#include "view/CellscribeView.h"

namespace {
constexpr const char* kAttachedKey = "AttachCharBox";
constexpr const char* kAttachTypeKey = "AttachType";
} // namespace

CCharBoxDock::CCharBoxDock(QDockWidget* dock, CCellscribeView* view, QWidget* frame,
                           const FrameHost& host, CRecentCharsBar* recent)
    : dock_(dock), view_(view), host_(host) {
    ICharSetStore* store = host_.charSets;
    if (!store) {
        memoryCharSets_ = std::make_unique<CMemoryCharSetStore>();
        store = memoryCharSets_.get();
    }
    contents_ =
        new CCharBox(*store, host_.session, host_.commands, host_.settings.ReadProfile(), dock_);
    dock_->setWidget(contents_);

    const QString font = QString::fromStdString(host_.options->DefaultFont);
    contents_->SetFontFamily(font);
    contents_->Grid()->SetWheelLines(host_.options->wheelLines);
    recent->SetFontFamily(font);
    QObject::connect(contents_, &CCharBox::characterInserted, recent,
                     &CRecentCharsBar::PushRecentChar);
    CCharBox* contents = contents_;
    QObject::connect(view_, &CCellscribeView::characterBoxKey, contents_,
                     [contents](int key, Qt::KeyboardModifiers modifiers) {
                         if (const int code = CCharGrid::VirtualKey(key, modifiers))
                             contents->Grid()->KeyDown(code);
                     });

    const profile::CProfile settings = host_.settings.ReadProfile();
    CCharBoxAttach& attach = contents_->Attach();
    attach.attached = settings.GetInt(frame_names::kBarProfile, kAttachedKey, 1) != 0;
    attach.attachType = settings.GetInt(frame_names::kBarProfile, kAttachTypeKey, 0);
    follower_ = new CCharBoxFollower(dock_, view_, frame, attach);
}

CCharBoxDock::~CCharBoxDock() {
    delete follower_;
}

void CCharBoxDock::ShowSetMenu(QToolButton* button) {
    if (!button || !button->isVisible()) {
        contents_->ShowSetMenu(QRect());
        return;
    }
    button->setDown(true);
    contents_->ShowSetMenu(QRect(button->mapToGlobal(QPoint(0, 0)), button->size()));
    button->setDown(false);
}

void CCharBoxDock::RecordOffset() {
    if (!dock_->isFloating()) return;
    contents_->Attach().RecordOffset(CCharBoxFollower::BoxOf(dock_),
                                     view_->mapToGlobal(QPoint(0, 0)).y());
}

void CCharBoxDock::SaveState() {
    CCharBox* contents = contents_;
    host_.settings.WriteProfile([contents](profile::CProfile& p) {
        contents->SaveState(p);
        const CCharBoxAttach& attach = contents->Attach();
        p.SetInt(frame_names::kBarProfile, kAttachedKey, attach.attached ? 1 : 0);
        p.SetInt(frame_names::kBarProfile, kAttachTypeKey, attach.attachType);
    });
}
