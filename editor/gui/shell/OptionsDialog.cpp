#include "shell/OptionsDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "lang/StringIds.h"
#include "lang/StringTable.h"
#include "settings/OptionsModel.h"
#include "shell/OptionsPage.h"
#include "shell/UiText.h"

COptionsDialog::COptionsDialog(COptionsModel& options, std::vector<OptionsPageEntry> pages,
                               int lastPage, QWidget* parent)
    : QDialog(parent), options_(options), entries_(std::move(pages)),
      pages_(entries_.size(), nullptr) {
    setObjectName(QStringLiteral("Dialog%1").arg(dlg::Options));
    ui::Tag(this, dlg::Options, CStringTable::kTitle);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("Control%1").arg(dlg::OptionsPageList));
    list_->setViewMode(QListView::IconMode);
    list_->setFlow(QListView::TopToBottom);
    list_->setMovement(QListView::Static);
    list_->setWrapping(false);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setGridSize(QSize(84, 62));
    list_->setIconSize(QSize(32, 32));
    list_->setFixedWidth(96);
    list_->setSpacing(4);
    for (const OptionsPageEntry& entry : entries_) {
        auto* item =
            new QListWidgetItem(style()->standardIcon(entry.icon), ui::String(entry.nameId), list_);
        item->setTextAlignment(Qt::AlignHCenter);
    }
    frame_ = new QGroupBox(this);
    frame_->setObjectName(QStringLiteral("Control%1").arg(dlg::OptionsPageFrame));
    frame_->setMinimumSize(380, 390);
    frameLayout_ = new QVBoxLayout(frame_);
    // The page sits inside the frame, 5 units in at the sides and below, 12 at the top.
    frameLayout_->setContentsMargins(5, 12, 5, 5);

    auto* buttons = new QDialogButtonBox(this);
    const struct {
        int id;
        QDialogButtonBox::ButtonRole role;
    } kButtons[] = {{dlg::IdOk, QDialogButtonBox::AcceptRole},
                    {dlg::IdCancel, QDialogButtonBox::RejectRole},
                    {dlg::IdHelp, QDialogButtonBox::HelpRole}};
    for (const auto& b : kButtons) {
        QPushButton* button = buttons->addButton(QString(), b.role);
        button->setObjectName(QStringLiteral("Control%1").arg(b.id));
        ui::Tag(button, dlg::Options, b.id);
        if (b.id == dlg::IdOk) button->setDefault(true);
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &COptionsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &COptionsDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(list_);
    top->addWidget(frame_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(buttons);

    connect(list_, &QListWidget::currentRowChanged, this, &COptionsDialog::showPage);
    SelectPage(lastPage >= 0 && lastPage < int(entries_.size()) ? lastPage : 0);
}

int COptionsDialog::CurrentIndex() const {
    return list_->currentRow();
}

void COptionsDialog::SelectPage(int index) {
    if (list_->currentRow() == index)
        showPage(index);
    else
        list_->setCurrentRow(index);
}

void COptionsDialog::showPage(int index) {
    if (index < 0 || index >= int(pages_.size())) return;
    if (shown_ >= 0 && shown_ != index && pages_[shown_]) pages_[shown_]->hide();
    if (!pages_[index]) {
        // A page nobody supplies (the plug-ins' without a host) stays blank.
        if (!entries_[index].create) return;
        pages_[index] = entries_[index].create(options_.Get(), frame_);
        frameLayout_->addWidget(pages_[index]);
    }
    frame_->setTitle(list_->item(index)->text());
    // Tab goes from the list into the page.
    QWidget::setTabOrder(list_, pages_[index]);
    pages_[index]->show();
    shown_ = index;
}

void COptionsDialog::accept() {
    for (std::size_t i = 0; i < pages_.size(); ++i) {
        if (!pages_[i]) continue;
        if (!pages_[i]->Apply(options_)) {
            // The page has put the focus on the field; selecting keeps it there.
            QWidget* focus = QApplication::focusWidget();
            SelectPage(int(i));
            if (focus) focus->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    QDialog::accept();
}

void COptionsDialog::reject() {
    for (COptionsPage* page : pages_)
        if (page) page->Cancelled();
    QDialog::reject();
}
