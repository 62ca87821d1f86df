// The main frame's drawing bars: the toolbox and the colour box, their images,
// and the pen character box's profile value.
#include <QAction>
#include <QToolBar>

#include "command/CommandIds.h"
#include "command/CommandTable.h"
#include "frame/ColorBoxBar.h"
#include "frame/MainFrame.h"
#include "frame/ToolImages.h"
#include "frame/ToolboxBar.h"
#include "gbk/Gbk.h"
#include "lang/StringIds.h"
#include "lang/StringTable.h"
#include "profile/Profile.h"
#include "shell/UiText.h"

namespace {
// Where the pen character box keeps its text.
constexpr const char* kStampSection = "Data";
constexpr const char* kStampKey = "Stamp Char";
} // namespace

QToolBar* CMainFrame::createBar(int id, int titleId) {
    auto* bar = new QToolBar(this);
    ui::TagString(bar, titleId);
    bar->setObjectName(QStringLiteral("Bar%1").arg(id));
    bar->setAllowedAreas(Qt::AllToolBarAreas);
    return bar;
}

void CMainFrame::setToolImages() {
    // Commands that the main toolbar already shows keep its image.
    for (int id : command_table::DrawnImages())
        if (QAction* a = Action(id); a && a->icon().isNull()) a->setIcon(tool_images::Icon(id));
}

void CMainFrame::createToolbox() {
    setToolImages();
    toolbox_ = createBar(bar::Toolbox, str::BarToolbox);
    const std::string stamp = host_.settings.ReadProfile().GetString(
        kStampSection, kStampKey, gbk::FromUtf8(lang::String(str::StampCharDefault)));
    toolboxBar_ = new CToolboxBar(
        host_.session, [this](int id) { return Action(id); }, stamp, toolbox_);
    toolbox_->addWidget(toolboxBar_);
    // Tall when floating or docked at a side, one row at the top or bottom.
    auto follow = [this] {
        toolboxBar_->SetTall(toolbox_->isFloating() || toolbox_->orientation() == Qt::Vertical);
    };
    connect(toolbox_, &QToolBar::orientationChanged, this, follow);
    connect(toolbox_, &QToolBar::topLevelChanged, this, follow);
}

void CMainFrame::createColourBox() {
    colourBox_ = createBar(bar::ColourBox, str::BarColourBox);
    colourBoxBar_ = new CColorBoxBar(
        host_.session, options_, [this](int id) { return Action(id); }, fontMenu_, colourBox_);
    colourBox_->addWidget(colourBoxBar_);
    connect(colourBox_, &QToolBar::orientationChanged, colourBoxBar_,
            &CColorBoxBar::SetOrientation);
}

void CMainFrame::SaveStampChar() {
    const std::string stamp = toolboxBar_->StampChar();
    host_.settings.WriteProfile(
        [&stamp](profile::CProfile& p) { p.SetString(kStampSection, kStampKey, stamp); });
}
