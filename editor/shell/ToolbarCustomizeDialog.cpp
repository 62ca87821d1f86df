#include "shell/ToolbarCustomizeDialog.h"

#include "shell/DialogButtons.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kCommandRole = Qt::UserRole + 1;
}

CToolbarCustomizeDialog::CToolbarCustomizeDialog(std::vector<ToolbarButtonInfo> buttons,
                                                 std::vector<int> layout, std::vector<int> initial,
                                                 QWidget* parent)
    : QDialog(parent), buttons_(std::move(buttons)), initial_(std::move(initial)) {
    setObjectName(QStringLiteral("Dialog30002"));
    setWindowTitle(QStringLiteral("自定义工具栏"));
    available_ = new QListWidget(this);
    current_ = new QListWidget(this);
    auto* add = new QPushButton(QStringLiteral("添加(&A) ->"), this);
    auto* remove = new QPushButton(QStringLiteral("<- 删除(&R)"), this);
    auto* up = new QPushButton(QStringLiteral("上移(&U)"), this);
    auto* down = new QPushButton(QStringLiteral("下移(&D)"), this);
    auto* reset = new QPushButton(QStringLiteral("重置(&E)"), this);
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
    grid->addWidget(new QLabel(QStringLiteral("可用工具栏按钮(&V)："), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("当前工具栏按钮(&T)："), this), 0, 2);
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
        auto* item =
            new QListWidgetItem(info.icon, info.command ? info.text : QStringLiteral("分隔符"));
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
