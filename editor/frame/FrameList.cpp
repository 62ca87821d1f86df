#include "frame/FrameList.h"

#include <algorithm>

CFrameList::CFrameList(CCellscribeDoc& document, QWidget* parent)
    : QListWidget(parent), document_(document) {
    setObjectName(QStringLiteral("AnimateList"));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    document_.AddObserver(this);
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int index = row(item);
        if (index >= 0 && index < document_.FrameCount() && index != document_.CurrentFrame())
            document_.SwitchToFrame(index, true, true);
    });
}

CFrameList::~CFrameList() {
    document_.RemoveObserver(this);
}

void CFrameList::Reload() {
    if (reloading_) return;
    reloading_ = true;
    std::vector<int> keep = SelectedFrames();
    clear();
    for (int i = 0; i < document_.FrameCount(); ++i) {
        addItem(
            QStringLiteral("%1%2  (%3)")
                .arg(i == document_.CurrentFrame() ? QStringLiteral("▶ ") : QStringLiteral("   "))
                .arg(i + 1)
                .arg(document_.Page(i).timing));
    }
    for (int index : keep)
        if (index < count()) item(index)->setSelected(true);
    reloading_ = false;
}

std::vector<int> CFrameList::SelectedFrames() const {
    std::vector<int> selected;
    for (const QListWidgetItem* it : selectedItems())
        selected.push_back(row(it));
    std::sort(selected.begin(), selected.end());
    if (selected.empty() && document_.FrameCount() > 0)
        selected.push_back(document_.CurrentFrame());
    return selected;
}

void CFrameList::OnSelectOnly(int index) {
    Reload();
    clearSelection();
    if (index >= 0 && index < count()) item(index)->setSelected(true);
}

void CFrameList::OnEnsureVisible(int index) {
    if (index >= 0 && index < count()) scrollToItem(item(index));
}
