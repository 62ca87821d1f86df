#include "charbox/CharBox.h"

#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "charbox/CharGrid.h"
#include "charset/CharSetFile.h"
#include "charset/CharacterBytes.h"
#include "charset/ICharSetStore.h"
#include "command/CommandIds.h"
#include "command/CommandRegistry.h"
#include "command/RangeIds.h"
#include "codepage/CodePage.h"
#include "gbk/Gbk.h"
#include "lang/StringIds.h"
#include "lang/StringTable.h"
#include "profile/Profile.h"
#include "session/EditSession.h"
#include "shell/CharSetDialog.h"
#include "shell/ShellHooks.h"
#include "shell/UiText.h"

namespace {
constexpr const char* kDataSection = "Data";
constexpr const char* kCurrentSetKey = "CurCharSet";
constexpr const char* kDialogSection = "Dialog";
constexpr const char* kGridSizeKey = "CharBox.GridSize";
} // namespace

CCharBox::CCharBox(ICharSetStore& store, CEditSession& session, CCommandRegistry& commands,
                   const profile::CProfile& settings, QWidget* parent)
    : QWidget(parent), store_(store), session_(session), commands_(commands) {
    setObjectName(QStringLiteral("CharBox"));
    setMouseTracking(true);
    grid_ = new CCharGrid(this);
    ui::TagString(grid_, str::CharGrid);
    grid_->setToolTip(ui::String(str::CharGrid));
    grid_->SetGridSize(
        settings.GetInt(kDialogSection, kGridSizeKey, CCharGridModel::kDefaultGridSize));
    connect(grid_, &CCharGrid::characterChosen, this, &CCharBox::InsertIntoPage);
    connect(grid_, &CCharGrid::contextMenuAt, this, [this] { ShowSetMenu(QRect()); });
    registerCommands();
    // LoadCharSets shows this set, or set 0 when there are fewer.
    currentSet_ = settings.GetInt(kDataSection, kCurrentSetKey, 0);
    LoadCharSets();
    resize(200, 300);
}

void CCharBox::registerCommands() {
    commands_.RegisterRange(
        range::CharSetFirst, range::CharSetLast,
        [this](int id) { SelectCharSet(id - range::CharSetFirst); },
        [this](int id) {
            const int index = id - range::CharSetFirst;
            return CommandState{index < int(setNames_.size()), true, index == currentSet_, true};
        });
    commands_.Register(
        cmd::CodePageCharTable, [this] { ShowCodePageTable(); },
        [this] { return CommandState{hasCodePageTable(), true, showingTable_}; });
    for (int id : {cmd::ChooseCharSet, cmd::ConfigureCharSets}) {
        CommandInfo info;
        info.id = id;
        info.stringId = id;
        commands_.Describe(info);
    }
    commands_.Register(cmd::ConfigureCharSets, [this] { ConfigureCharSets(); });
}

void CCharBox::describeSets() {
    commands_.ForgetIn(range::CharSetFirst, range::CharSetLast);
    const int count = std::min<int>(int(setNames_.size()), charset::kMaxSets);
    for (int i = 0; i < count; ++i) {
        CommandInfo info;
        info.id = range::CharSetFirst + i;
        info.text = setNames_[i];
        commands_.Describe(info);
    }
}

void CCharBox::LoadCharSets() {
    const profile::CProfile file = store_.ReadCharSets();
    setNames_.clear();
    for (const std::string& name : charset::ReadNames(file))
        setNames_.push_back(gbk::ToUtf8(name));
    if (setNames_.empty()) setNames_.push_back(lang::String(str::DefaultCharSet));
    describeSets();
    const int shown = currentSet_;
    const bool table = showingTable_;
    currentSet_ = -1;
    SelectCharSet(std::max(shown, 0));
    if (table) ShowCodePageTable();
}

void CCharBox::SelectCharSet(int index) {
    grid_->Model().SetHover(std::nullopt);
    // Leaving the code page's table shows the set even when it is the current one.
    if (index == currentSet_ && !showingTable_) {
        grid_->viewport()->update();
        return;
    }
    showingTable_ = false;
    if (index < 0 || index >= int(setNames_.size())) index = 0;
    grid_->SetText(charset::ReadText(store_.ReadCharSets(), index));
    currentSet_ = index;
}

bool CCharBox::hasCodePageTable() const {
    return !charset::CodePageTable(codePage_).empty();
}

void CCharBox::ShowCodePageTable() {
    if (!hasCodePageTable()) return;
    grid_->Model().SetHover(std::nullopt);
    if (showingTable_) return;
    showingTable_ = true;
    grid_->SetRows(charset::CodePageTable(codePage_));
}

void CCharBox::SetCodePage(int codePage, const vga_font::Font* glyphs) {
    grid_->SetGlyphFont(codePage == codepage::kCp437 ? glyphs : nullptr);
    if (codePage == codePage_) return;
    codePage_ = codePage;
    grid_->SetCodePage(codePage);
    if (hasCodePageTable()) {
        showingTable_ = false;
        ShowCodePageTable();
    } else if (showingTable_) {
        SelectCharSet(currentSet_);
    }
}

void CCharBox::BuildSetMenu(QMenu& menu) {
    if (hasCodePageTable()) {
        QAction* table = menu.addAction(ui::String(str::CodePageCharTableName)
                                            .arg(QString::fromLatin1(codepage::DisplayName(codePage_))));
        table->setData(cmd::CodePageCharTable);
        table->setCheckable(true);
        table->setChecked(showingTable_);
        if (showingTable_) menu.setDefaultAction(table);
        connect(table, &QAction::triggered, this,
                [this] { commands_.Execute(cmd::CodePageCharTable); });
        menu.addSeparator();
    }
    const int count = std::min<int>(int(setNames_.size()), charset::kMaxSets);
    for (int i = 0; i < count; ++i) {
        const int id = range::CharSetFirst + i;
        QAction* action = menu.addAction(QString::fromStdString(setNames_[i]));
        action->setData(id);
        action->setCheckable(true);
        action->setChecked(i == currentSet_ && !showingTable_);
        if (i == currentSet_ && !showingTable_) menu.setDefaultAction(action);
        connect(action, &QAction::triggered, this, [this, id] { commands_.Execute(id); });
    }
    menu.addSeparator();
    QAction* configure = menu.addAction(ui::Menu(cmd::ConfigureCharSets));
    configure->setData(cmd::ConfigureCharSets);
    connect(configure, &QAction::triggered, this,
            [this] { commands_.Execute(cmd::ConfigureCharSets); });
}

void CCharBox::ShowSetMenu(const QRect& anchor) {
    QMenu menu(this);
    BuildSetMenu(menu);
    if (anchor.isEmpty()) {
        menu.exec(QCursor::pos());
        return;
    }
    const QSize size = menu.sizeHint();
    menu.exec(QPoint(anchor.right() + 1 - size.width(), anchor.bottom() + 1));
}

void CCharBox::ConfigureCharSets() {
    CCharSetDialog dialog(store_, window());
    if (shell::ExecDialog(dialog) == QDialog::Accepted) LoadCharSets();
}

bool CCharBox::InsertIntoPage(char16_t ch) {
    if (!session_.HasPage()) return false;
    const std::string bytes = charset::CharacterBytes(session_.Page().CodePage(), ch);
    if (!session_.InsertCharacter(bytes)) return false;
    emit characterInserted(ch);
    return true;
}

void CCharBox::SaveState(profile::CProfile& settings) const {
    settings.SetInt(kDataSection, kCurrentSetKey, currentSet_);
    settings.SetInt(kDialogSection, kGridSizeKey, grid_->Model().GridSize());
}

void CCharBox::SetFontFamily(const QString& family) {
    grid_->SetFontFamily(family);
}

// --- the strip along the top ---------------------------------------------------------

void CCharBox::resizeEvent(QResizeEvent*) {
    grid_->setGeometry(3, kStripHeight + 2, std::max(0, width() - 6), std::max(0, height() - 12));
}

void CCharBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& pal = palette();
    painter.fillRect(QRect(0, 0, width(), kStripHeight),
                     stripHot_ ? pal.color(QPalette::Active, QPalette::Highlight)
                               : pal.color(QPalette::Inactive, QPalette::Mid));
}

void CCharBox::mouseMoveEvent(QMouseEvent* event) {
    const bool hot = event->position().y() < kStripHeight;
    if (hot != stripHot_) {
        stripHot_ = hot;
        update(0, 0, width(), kStripHeight);
    }
}

void CCharBox::leaveEvent(QEvent*) {
    if (!stripHot_) return;
    stripHot_ = false;
    update(0, 0, width(), kStripHeight);
}
