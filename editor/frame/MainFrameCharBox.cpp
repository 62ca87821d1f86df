// The character box and the recently used characters bar in the frame.
#include <QDockWidget>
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

void CMainFrame::SaveCharBoxState() {
    if (!charBoxContents_) return;
    host_.settings.WriteProfile([this](profile::CProfile& p) { charBoxContents_->SaveState(p); });
}
