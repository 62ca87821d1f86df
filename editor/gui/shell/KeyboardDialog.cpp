#include "shell/KeyboardDialog.h"

#include <algorithm>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>

#include "command/RangeIds.h"
#include "keys/KeyNames.h"
#include "lang/StringIds.h"
#include "lang/StringTable.h"
#include "shell/HotKeyEdit.h"
#include "shell/UiText.h"

namespace {

constexpr int kIndexRole = Qt::UserRole;
// The columns' widths at the least; longer texts (other languages) widen them.
constexpr int kColumnWidths[] = {60, 90, 150, 200};
constexpr int kIconSize = 16;

// A row without an icon keeps the room of one, so its text starts where
// the others' do and the row is as high as theirs.
QIcon NoIcon() {
    QPixmap blank(kIconSize, kIconSize);
    blank.fill(Qt::transparent);
    return QIcon(blank);
}

// Rows sort by their texts, ignoring case.
class CKeyRow : public QTreeWidgetItem {
  public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
    }
};

QStringList CategoryNames() {
    QString names = ui::String(str::ShortcutCategories);
    names.replace(QLatin1Char('\n'), QLatin1Char('|'));
    return names.split(QLatin1Char('|'));
}

} // namespace

CKeyboardDialog::CKeyboardDialog(CKeymap& keymap, std::optional<std::string> defaults,
                                 KeyboardDialogServices services, QWidget* parent)
    : QDialog(parent), keymap_(keymap), defaults_(std::move(defaults)),
      services_(std::move(services)), records_(keymap.Records()), pluginKeys_(keymap.PluginKeys()) {
    setObjectName(QStringLiteral("Dialog%1").arg(dlg::Keyboard));
    ui::Tag(this, dlg::Keyboard, CStringTable::kTitle);
    setSizeGripEnabled(true);

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("Control%1").arg(dlg::KeyList));
    list_->setRootIsDecorated(false);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setAllColumnsShowFocus(true);
    list_->header()->setSectionsMovable(true);
    list_->header()->setSectionsClickable(true);
    list_->setHeaderLabels({ui::String(str::KeyColumnCategory), ui::String(str::KeyColumnCommand),
                            ui::String(str::KeyColumnShortcut),
                            ui::String(str::KeyColumnDescription)});
    list_->setIconSize(QSize(kIconSize, kIconSize));
    for (int c = 0; c < 4; ++c)
        list_->setColumnWidth(c, kColumnWidths[c]);
    list_->installEventFilter(this);
    connect(list_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* row) { BeginEdit(row); });
    connect(list_->header(), &QHeaderView::sectionClicked, this, &CKeyboardDialog::SortBy);

    hotKey_ = new CHotKeyEdit(services_.keyOf, list_->viewport());
    hotKey_->setObjectName(QStringLiteral("Control%1").arg(dlg::KeyHotKey));
    hotKey_->setFrame(false);
    hotKey_->setStyleSheet(QStringLiteral("border: 1px solid palette(dark);"));
    hotKey_->hide();
    connect(hotKey_, &CHotKeyEdit::finished, this, &CKeyboardDialog::endEdit);

    const QFont tahoma(QStringLiteral("Tahoma"), 9);
    list_->setFont(tahoma);
    hotKey_->setFont(tahoma);

    reset_ = new QPushButton(this);
    ui::Tag(reset_, dlg::Keyboard, dlg::KeyReset);
    ok_ = new QPushButton(this);
    ui::Tag(ok_, dlg::Keyboard, dlg::IdOk);
    cancel_ = new QPushButton(this);
    ui::Tag(cancel_, dlg::Keyboard, dlg::IdCancel);
    for (QPushButton* b : {reset_, ok_, cancel_})
        b->setAutoDefault(false);
    connect(reset_, &QPushButton::clicked, this, &CKeyboardDialog::Reset);
    connect(ok_, &QPushButton::clicked, this, &CKeyboardDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &CKeyboardDialog::reject);

    fill();
    resize(FittingWidth(), 400);
}

void CKeyboardDialog::FitColumns() {
    // The widest of the header and the rows, as Qt measures them, and a
    // little air so that neighbouring columns do not touch.
    constexpr int kAir = 8;
    for (int c = 0; c < 4; ++c) {
        list_->resizeColumnToContents(c);
        list_->setColumnWidth(c, std::max(kColumnWidths[c], list_->columnWidth(c) + kAir));
    }
}

int CKeyboardDialog::FittingWidth() const {
    // The list's frame, its scroll bar and the dialog's margins beside the columns.
    const int chrome = 2 * list_->frameWidth() +
                       list_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list_) +
                       28 + 2;
    int width = std::max(560, list_->header()->length() + chrome);
    if (const QScreen* screen = this->screen())
        width = std::min(width, screen->availableGeometry().width() * 9 / 10);
    return width;
}

ShortcutKey CKeyboardDialog::keyOf(int index) const {
    const int tableSize = static_cast<int>(records_.size());
    return index < tableSize ? records_[index].key : pluginKeys_[index - tableSize];
}

void CKeyboardDialog::fill() {
    list_->clear();
    const QStringList categories = CategoryNames();
    auto addRow = [&](int index, int category, int icon, const QString& name,
                      const QString& description) {
        auto* row = new CKeyRow(list_);
        row->setText(kCategoryColumn, categories.value(category));
        QIcon image = icon >= 0 && services_.icon ? services_.icon(icon) : QIcon();
        row->setIcon(kCategoryColumn, image.isNull() ? NoIcon() : image);
        row->setText(kNameColumn, name);
        row->setText(kKeyColumn, QString::fromStdString(key_names::Name(keyOf(index))));
        row->setText(kDescriptionColumn, description);
        row->setData(0, kIndexRole, index);
    };
    for (std::size_t i = 0; i < records_.size(); ++i) {
        const AcceleratorRecord& r = records_[i];
        const std::string text = lang::String(r.command);
        const bool hasBreak = text.find('\n') != std::string::npos;
        QString name = QString::fromStdString(hasBreak ? lang::TipPart(text) : text);
        // A command without its own string is named by its menu text.
        if (name.isEmpty()) name = ui::PlainMenu(r.command);
        addRow(int(i), r.category, r.icon, name,
               hasBreak ? QString::fromStdString(lang::PromptPart(text)) : QString());
    }
    for (std::size_t i = 0; i < pluginKeys_.size(); ++i) {
        const int command = range::PluginFirst + int(i);
        addRow(int(records_.size() + i), 8, -1,
               services_.pluginName ? services_.pluginName(command) : QString(),
               services_.pluginDescription ? services_.pluginDescription(command) : QString());
    }
    if (sortColumn_ >= 0) list_->sortItems(sortColumn_, sortOrder_);
    FitColumns();
}

void CKeyboardDialog::BeginEdit(QTreeWidgetItem* row) {
    if (!row) return;
    editing_ = row->data(0, kIndexRole).toInt();
    list_->scrollToItem(row);
    hotKey_->setGeometry(
        list_->visualItemRect(row)
            .adjusted(0, 0, 0, 0)
            .intersected(QRect(list_->header()->sectionViewportPosition(kKeyColumn), 0,
                               list_->header()->sectionSize(kKeyColumn),
                               list_->viewport()->height())));
    hotKey_->Begin(keyOf(editing_));
    hotKey_->show();
    hotKey_->setFocus(Qt::OtherFocusReason);
}

void CKeyboardDialog::endEdit() {
    const int index = editing_;
    editing_ = -1;
    hotKey_->hide();
    if (index < 0) return;
    ShortcutKey key = hotKey_->Key();
    if (key.IsNone()) key = ShortcutKey{0, 0};
    const int tableSize = static_cast<int>(records_.size());
    if (index < tableSize)
        records_[index].key = key;
    else
        pluginKeys_[index - tableSize] = key;
    changed_ = true;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = list_->topLevelItem(i);
        if (row->data(0, kIndexRole).toInt() == index)
            row->setText(kKeyColumn, QString::fromStdString(key_names::Name(key)));
    }
    list_->setFocus(Qt::OtherFocusReason);
}

void CKeyboardDialog::Reset() {
    if (defaults_) CKeymap::DecodeOver(*defaults_, &records_);
    for (ShortcutKey& key : pluginKeys_)
        key = ShortcutKey{0, 0};
    fill();
    changed_ = true;
}

void CKeyboardDialog::SortBy(int column) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The first sort goes down; the same column again turns it round.
    if (sortColumn_ < 0)
        sortOrder_ = Qt::DescendingOrder;
    else if (sortColumn_ == column)
        sortOrder_ = sortOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    sortColumn_ = column;
    list_->sortItems(column, sortOrder_);
    list_->header()->setSortIndicatorShown(true);
    list_->header()->setSortIndicator(column, sortOrder_);
    QApplication::restoreOverrideCursor();
}

void CKeyboardDialog::accept() {
    if (hotKey_->isVisible()) endEdit();
    if (changed_) keymap_.ReplaceAll(records_, pluginKeys_);
    QDialog::accept();
}

void CKeyboardDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int w = width(), h = height();
    list_->setGeometry(14, 14, w - 28, h - 53);
    reset_->setGeometry(w - 240, h - 31, 70, 23);
    ok_->setGeometry(w - 162, h - 31, 70, 23);
    cancel_->setGeometry(w - 84, h - 31, 70, 23);
}

bool CKeyboardDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            BeginEdit(list_->currentItem());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
