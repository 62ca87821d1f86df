#include "shell/ToolbarCustomizeDialog.h"

#include "shell/DialogButtons.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "lang/StringIds.h"
#include "lang/StringTable.h"
#include "shell/UiText.h"

namespace {
constexpr int kCommandRole = Qt::UserRole + 1;
}

CToolbarCustomizeDialog::CToolbarCustomizeDialog(std::vector<ToolbarButtonInfo> buttons,
                                                 std::vector<int> layout, std::vector<int> initial,
                                                 QWidget* parent)
    : QDialog(parent), buttons_(std::move(buttons)), initial_(std::move(initial)) {
    setObjectName(QStringLiteral("Dialog30002"));
    ui::Tag(this, dlg::CustomizeToolbar, CStringTable::kTitle);
    available_ = new QListWidget(this);
    current_ = new QListWidget(this);
    auto button = [this](int control) {
        auto* b = new QPushButton(this);
        ui::Tag(b, dlg::CustomizeToolbar, control);
        return b;
    };
    auto* add = button(dlg::CustomizeAdd);
    auto* remove = button(dlg::CustomizeRemove);
    auto* up = button(dlg::CustomizeUp);
    auto* down = button(dlg::CustomizeDown);
    auto* reset = button(dlg::CustomizeReset);
    connect(add, &QPushButton::clicked, this, [this] { AddAvailable(available_->currentRow()); });
    connect(remove, &QPushButton::clicked, this, [this] { RemoveCurrent(current_->currentRow()); });
    connect(up, &QPushButton::clicked, this, [this] { MoveCurrent(current_->currentRow(), -1); });
    connect(down, &QPushButton::clicked, this, [this] { MoveCurrent(current_->currentRow(), +1); });
    connect(reset, &QPushButton::clicked, this, &CToolbarCustomizeDialog::Reset);

    auto* buttonColumn = new QVBoxLayout;
    buttonColumn->addStretch();
    for (QPushButton* b : {add, remove, up, down, reset})
        buttonColumn->addWidget(b);
    buttonColumn->addStretch();

    auto* box = shell::MakeOkCancelButtons(this);

    auto* grid = new QGridLayout(this);
    auto label = [this](int control) {
        auto* l = new QLabel(this);
        ui::Tag(l, dlg::CustomizeToolbar, control);
        return l;
    };
    grid->addWidget(label(dlg::CustomizeAvailable), 0, 0);
    grid->addWidget(label(dlg::CustomizeCurrent), 0, 2);
    grid->addWidget(available_, 1, 0);
    grid->addLayout(buttonColumn, 1, 1);
    grid->addWidget(current_, 1, 2);
    grid->addWidget(box, 2, 0, 1, 3);
    Fill(layout);
}

const ToolbarButtonInfo* CToolbarCustomizeDialog::Find(int command) const {
    for (const auto& b : buttons_)
        if (b.command == command) return &b;
    return nullptr;
}

void CToolbarCustomizeDialog::Fill(const std::vector<int>& layout) {
    available_->clear();
    current_->clear();
    auto addItem = [](QListWidget* list, const ToolbarButtonInfo& info) {
        auto* item = new QListWidgetItem(
            info.icon, info.command ? info.text : ui::String(str::CustomizeSeparator));
        item->setData(kCommandRole, info.command);
        list->addItem(item);
    };
    ToolbarButtonInfo separator;
    // The separator is always available: a toolbar may hold any number of them.
    addItem(available_, separator);
    for (const auto& b : buttons_) {
        if (b.command == 0) continue;
        if (std::find(layout.begin(), layout.end(), b.command) == layout.end())
            addItem(available_, b);
    }
    for (int command : layout) {
        if (command == 0) {
            addItem(current_, separator);
        } else if (const ToolbarButtonInfo* info = Find(command)) {
            addItem(current_, *info);
        }
    }
}

std::vector<int> CToolbarCustomizeDialog::Layout() const {
    std::vector<int> layout;
    for (int i = 0; i < current_->count(); ++i)
        layout.push_back(current_->item(i)->data(kCommandRole).toInt());
    return layout;
}

void CToolbarCustomizeDialog::AddAvailable(int row) {
    if (row < 0 || row >= available_->count()) return;
    std::vector<int> layout = Layout();
    int at = current_->currentRow() >= 0 ? current_->currentRow() + 1 : int(layout.size());
    layout.insert(layout.begin() + at, available_->item(row)->data(kCommandRole).toInt());
    Fill(layout);
    current_->setCurrentRow(at);
}

void CToolbarCustomizeDialog::RemoveCurrent(int row) {
    std::vector<int> layout = Layout();
    if (row < 0 || row >= int(layout.size())) return;
    layout.erase(layout.begin() + row);
    Fill(layout);
    current_->setCurrentRow(std::min(row, int(layout.size()) - 1));
}

void CToolbarCustomizeDialog::MoveCurrent(int row, int delta) {
    std::vector<int> layout = Layout();
    int to = row + delta;
    if (row < 0 || row >= int(layout.size()) || to < 0 || to >= int(layout.size())) return;
    std::swap(layout[row], layout[to]);
    Fill(layout);
    current_->setCurrentRow(to);
}

void CToolbarCustomizeDialog::Reset() {
    Fill(initial_);
}
