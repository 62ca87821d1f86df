#include "frame/CommandActions.h"

#include <algorithm>
#include <map>

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QImage>
#include <QPixmap>
#include <QMenu>
#include <QWidget>

#include "command/CommandIds.h"
#include "frame/ToolbarImages.h"
#include "keys/KeyNames.h"
#include "lang/StringTable.h"
#include "shell/UiText.h"
#include "view/QtKeys.h"

namespace {
QString CommandText(const CCommandRegistry& registry, int id) {
    const CommandInfo* info = registry.Info(id);
    if (info && info->stringId == 0) return QString::fromStdString(info->text);
    return ui::Menu(info ? info->stringId : id);
}
// The tooltip buffer held 79 characters and its terminator.
constexpr int kTipLength = 79;
constexpr int kPromptLength = 255;

// Keys of commands the stored shortcut table has no record for (its records
// are fixed in number and order): the zoom keys. Ctrl+0 on the main row stays
// the "no foreground colour" key, so the actual size is Ctrl+0 on the keypad.
// A key the table gives to a command stays that command's.
const std::map<int, QList<QKeySequence>>& FixedShortcuts() {
    static const std::map<int, QList<QKeySequence>> keys = {
        {cmd::ZoomIn,
         {QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus),
          QKeySequence(Qt::CTRL | Qt::KeypadModifier | Qt::Key_Plus)}},
        {cmd::ZoomOut,
         {QKeySequence(Qt::CTRL | Qt::Key_Minus),
          QKeySequence(Qt::CTRL | Qt::KeypadModifier | Qt::Key_Minus)}},
        {cmd::ZoomReset, {QKeySequence(Qt::CTRL | Qt::KeypadModifier | Qt::Key_0)}},
    };
    return keys;
}

QString LiveText(const std::function<std::string()>& text, int maxLength) {
    return QString::fromStdString(text()).left(maxLength);
}
} // namespace

CCommandActions::CCommandActions(CCommandRegistry& commands, CKeymap& keymap, QWidget* owner)
    : QObject(owner), commands_(commands), keymap_(keymap), owner_(owner) {
    for (int id : commands_.Ids())
        createAction(id);
    applyShortcuts();
    keymapListener_ = keymap_.AddListener([this] { applyShortcuts(); });
    commandsListener_ = commands_.AddListener([this] { refillRanges(); });
}

CCommandActions::~CCommandActions() {
    // The registry and the keymap belong to the application and outlive the window.
    keymap_.RemoveListener(keymapListener_);
    commands_.RemoveListener(commandsListener_);
}

QAction* CCommandActions::createAction(int id) {
    const CommandInfo* info = commands_.Info(id);
    if (!info) return nullptr;
    auto* action = new QAction(owner_);
    action->setObjectName(QStringLiteral("Command%1").arg(id));
    action->setData(id);
    if (info->icon >= 0) action->setIcon(toolbar_images::Icon(info->icon));
    if (!info->iconImage.empty()) {
        const QByteArray bytes(info->iconImage.data(), qsizetype(info->iconImage.size()));
        action->setIcon(QIcon(QPixmap::fromImage(QImage::fromData(bytes))));
    }
    action->setShortcutContext(Qt::WindowShortcut);
    action->setIconVisibleInMenu(true);
    applyTexts(id, action);
    connect(action, &QAction::triggered, this, [this, id] { emit triggered(id); });
    // Hovering comes before the menu shows the status tip and before the
    // toolbar asks for the tooltip, so live texts are fetched just in time.
    if (info->statusText || info->tipText)
        connect(action, &QAction::hovered, this, [this, id, action] { applyTexts(id, action); });
    owner_->addAction(action);
    actions_[id] = action;
    return action;
}

void CCommandActions::applyTexts(int id, QAction* action) {
    const QString text = CommandText(commands_, id);
    const QString plain = QString::fromStdString(lang::PlainText(text.toStdString()));
    // The menus show the keymap's own key names after a tab, in place of Qt's.
    const auto shortcut = shortcutTexts_.find(id);
    if (shortcut != shortcutTexts_.end() && !shortcut->second.empty())
        action->setText(text + QLatin1Char('	') + QString::fromStdString(shortcut->second));
    else
        action->setText(text);
    action->setIconText(plain);
    // The command's string holds the status prompt and, after a line break,
    // the tooltip; without one the menu text serves for both. Commands added
    // at run time (plug-ins) answer theirs afresh instead.
    const CommandInfo* info = commands_.Info(id);
    const std::string prompt =
        info && info->stringId ? lang::String(info->stringId) : std::string();
    const QString tip = QString::fromStdString(lang::TipPart(prompt));
    if (info && info->tipText)
        action->setToolTip(LiveText(info->tipText, kTipLength));
    else
        action->setToolTip(tip.isEmpty() ? plain : tip);
    if (info && info->statusText)
        action->setStatusTip(LiveText(info->statusText, kPromptLength));
    else
        action->setStatusTip(prompt.empty() ? plain
                                            : QString::fromStdString(lang::PromptPart(prompt)));
}

QAction* CCommandActions::Action(int id) {
    auto it = actions_.find(id);
    if (it != actions_.end()) return it->second;
    return commands_.Info(id) ? createAction(id) : nullptr;
}

void CCommandActions::applyShortcuts() {
    // A key runs the first command that has it, as the accelerator table does;
    // giving it to two actions would make Qt treat it as ambiguous.
    std::map<int, QKeySequence> owned;
    std::vector<ShortcutKey> taken;
    for (const AcceleratorEntry& entry : keymap_.Accelerators()) {
        if (entry.key.IsNone() || owned.count(entry.command)) continue;
        if (std::find(taken.begin(), taken.end(), entry.key) != taken.end()) continue;
        taken.push_back(entry.key);
        owned[entry.command] = qt_keys::ToSequence(entry.key);
    }
    shortcutTexts_ = keymap_.ShortcutTexts();
    // A command the keymap keeps no record of has its built-in key, unless a
    // record has taken that key.
    for (auto& [id, action] : actions_) {
        const CommandInfo* info = commands_.Info(id);
        if (!info || info->shortcut.IsNone() || owned.count(id)) continue;
        const auto& records = keymap_.Records();
        const bool recorded = std::any_of(records.begin(), records.end(),
                                          [id = id](const AcceleratorRecord& r) {
                                              return r.command == id;
                                          });
        if (recorded) continue;
        if (std::find(taken.begin(), taken.end(), info->shortcut) != taken.end()) continue;
        taken.push_back(info->shortcut);
        owned[id] = qt_keys::ToSequence(info->shortcut);
        shortcutTexts_[id] = key_names::Name(info->shortcut);
    }
    std::vector<QKeySequence> takenSequences;
    for (const auto& [id, sequence] : owned)
        takenSequences.push_back(sequence);
    for (auto& [id, action] : actions_) {
        const auto it = owned.find(id);
        const auto fixed = FixedShortcuts().find(id);
        if (it == owned.end() && fixed != FixedShortcuts().end()) {
            QList<QKeySequence> free;
            for (const QKeySequence& sequence : fixed->second)
                if (std::find(takenSequences.begin(), takenSequences.end(), sequence) ==
                    takenSequences.end())
                    free << sequence;
            action->setShortcuts(free);
            if (!free.isEmpty())
                shortcutTexts_[id] = free.first().toString(QKeySequence::NativeText).toStdString();
        } else {
            action->setShortcut(it != owned.end() ? it->second : QKeySequence());
        }
        applyTexts(id, action);
    }
}

void CCommandActions::UpdateStates() {
    for (auto& [id, action] : actions_) {
        const CommandState state = commands_.State(id);
        action->setEnabled(state.enabled);
        action->setCheckable(state.checkable);
        if (state.checkable) action->setChecked(state.checked);
    }
}

void CCommandActions::Build(QMenu* menu, const std::vector<MenuItem>& items,
                            const std::function<void(QMenu*)>& aboutToShow) {
    for (const MenuItem& item : items) {
        switch (item.kind) {
        case MenuItem::Kind::Command:
            if (QAction* action = Action(item.id)) menu->addAction(action);
            break;
        case MenuItem::Kind::Separator:
            menu->addSeparator();
            break;
        case MenuItem::Kind::Submenu: {
            QMenu* sub = menu->addMenu(ui::Popup(item.id));
            AddPopup(sub, item.id);
            if (!item.objectName.empty())
                sub->setObjectName(QString::fromStdString(item.objectName));
            connect(sub, &QMenu::aboutToShow, this, [aboutToShow, sub] { aboutToShow(sub); });
            Build(sub, item.children, aboutToShow);
            break;
        }
        case MenuItem::Kind::Range: {
            QAction* separator = menu->addSeparator();
            separator->setVisible(false);
            rangeSlots_.push_back({menu, item.id, item.last, separator, {}});
            fillRange(rangeSlots_.size() - 1);
            break;
        }
        case MenuItem::Kind::RecentFiles:
            recentAnchor_ = new QAction(ui::Menu(item.id), owner_);
            recentAnchor_->setObjectName(QStringLiteral("Command%1").arg(item.id));
            recentAnchor_->setEnabled(false);
            menu->addAction(recentAnchor_);
            break;
        }
    }
}

void CCommandActions::fillRange(std::size_t index) {
    RangeSlot& slot = rangeSlots_[index];
    for (QAction* action : slot.actions)
        slot.menu->removeAction(action);
    slot.actions.clear();
    // The commands go right after the separator, so items built later stay after them.
    const QList<QAction*> all = slot.menu->actions();
    const int at = all.indexOf(slot.separator);
    QAction* before = at + 1 < all.size() ? all[at + 1] : nullptr;
    for (int id : commands_.IdsIn(slot.first, slot.last)) {
        QAction* action = Action(id);
        applyTexts(id, action);
        slot.menu->insertAction(before, action);
        slot.actions.push_back(action);
    }
    slot.separator->setVisible(!slot.actions.empty());
}

void CCommandActions::refillRanges() {
    // A command no longer described loses its action.
    for (auto it = actions_.begin(); it != actions_.end();) {
        if (commands_.Info(it->first)) {
            ++it;
            continue;
        }
        for (RangeSlot& slot : rangeSlots_) {
            slot.menu->removeAction(it->second);
            slot.actions.erase(std::remove(slot.actions.begin(), slot.actions.end(), it->second),
                               slot.actions.end());
        }
        delete it->second;
        it = actions_.erase(it);
    }
    for (std::size_t i = 0; i < rangeSlots_.size(); ++i)
        fillRange(i);
    applyShortcuts();
}

void CCommandActions::Retranslate() {
    for (auto& [id, action] : actions_)
        applyTexts(id, action);
    for (auto& [menu, firstId] : popups_)
        menu->setTitle(ui::Popup(firstId));
    if (recentAnchor_) recentAnchor_->setText(ui::Menu(cmd::FileMru1));
}
