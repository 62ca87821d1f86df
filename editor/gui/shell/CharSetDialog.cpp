#include "shell/CharSetDialog.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QVBoxLayout>

#include "charset/ICharSetStore.h"
#include "command/CommandIds.h"
#include "gbk/Gbk.h"
#include "lang/StringIds.h"
#include "lang/StringTable.h"
#include "shell/ShellHooks.h"
#include "shell/UiText.h"

namespace {

// Each item's own copy of its set's text: GBK with "\r\n" between rows.
constexpr int kTextRole = Qt::UserRole;

QString FromGbk(const std::string& bytes) {
    const std::u16string wide = gbk::ToUtf16(bytes);
    return QString::fromUtf16(wide.data(), qsizetype(wide.size()));
}

std::string ToGbk(const QString& text) {
    return gbk::FromUtf16(
        std::u16string(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())));
}

// A name with "|" would split into two names when read back.
QString CleanName(QString name) {
    return name.remove(QLatin1Char('|'));
}

} // namespace

CCharSetDialog::CCharSetDialog(ICharSetStore& store, QWidget* parent)
    : QDialog(parent), store_(store) {
    setObjectName(QStringLiteral("Dialog1011"));
    ui::Tag(this, dlg::CharSets, CStringTable::kTitle);
    setMinimumSize(200, 200);
    setSizeGripEnabled(true);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1042"));
    list_->setDragDropMode(QAbstractItemView::InternalMove);
    list_->setDefaultDropAction(Qt::MoveAction);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("Text1043"));
    text_->setMinimumWidth(kTextMinWidth);

    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setHandleWidth(kSplitterWidth);
    splitter_->addWidget(list_);
    splitter_->addWidget(text_);
    splitter_->setCollapsible(1, false);
    splitter_->setStretchFactor(1, 1);

    menuBar_ = new QMenuBar(this);
    createMenus();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menuBar_);
    layout->addWidget(splitter_);
    resize(400, 300);
    splitter_->setSizes({kSplitterStart, 400 - kSplitterStart - kSplitterWidth});

    connect(list_, &QListWidget::currentItemChanged, this, [this] { showSelected(); });
    connect(list_, &QListWidget::itemDoubleClicked, this, &CCharSetDialog::RenameSet);
    connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const QString clean = CleanName(item->text());
        if (clean != item->text()) item->setText(clean);
    });
    connect(list_->model(), &QAbstractItemModel::rowsMoved, this, [this] {
        modified_ = true;
        if (QListWidgetItem* item = list_->currentItem()) list_->setCurrentItem(item);
    });
    connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        UpdateMenuState();
        editMenu_->exec(list_->viewport()->mapToGlobal(pos));
    });

    loadSets();
    list_->setFocus();
}

QAction* CCharSetDialog::addCommand(QMenu* menu, int id, const std::function<void()>& run) {
    QAction* action = menu->addAction(ui::Menu(id));
    action->setObjectName(QStringLiteral("Command%1").arg(id));
    action->setData(id);
    if (run) connect(action, &QAction::triggered, this, run);
    return action;
}

void CCharSetDialog::createMenus() {
    fileMenu_ = menuBar_->addMenu(ui::Popup(cmd::CharSetSave));
    addCommand(fileMenu_, cmd::CharSetSave, [this] { Save(); });
    addCommand(fileMenu_, cmd::CharSetClose, [this] { TryClose(); });
    editMenu_ = menuBar_->addMenu(ui::Popup(cmd::CharSetNew));
    addCommand(editMenu_, cmd::CharSetNew, [this] { NewSet(); });
    addCommand(editMenu_, cmd::CharSetDelete, [this] { DeleteSet(); });
    // Rename, up and down only show the state: renaming is a double-click
    // and reordering a drag.
    addCommand(editMenu_, cmd::CharSetRename, {});
    addCommand(editMenu_, cmd::CharSetUp, {});
    addCommand(editMenu_, cmd::CharSetDown, {});
    helpMenu_ = menuBar_->addMenu(ui::Popup(cmd::CharSetHelp));
    addCommand(helpMenu_, cmd::CharSetHelp, [this] {
        shell::ShowMessage({this, QMessageBox::Information, ui::DialogTitle(dlg::CharSets),
                            ui::String(str::NotImplemented), QMessageBox::Ok});
    });
    for (QMenu* menu : {fileMenu_, editMenu_, helpMenu_})
        connect(menu, &QMenu::aboutToShow, this, &CCharSetDialog::UpdateMenuState);
}

static QAction* ActionOf(QMenu* menu, int id) {
    for (QAction* a : menu->actions())
        if (a->data().toInt() == id) return a;
    return nullptr;
}

void CCharSetDialog::UpdateMenuState() {
    // A rename in progress has ended: the opening menu took the focus.
    commitText();
    const int row = list_->currentRow(), count = list_->count();
    const bool selected = list_->currentItem() != nullptr;
    ActionOf(editMenu_, cmd::CharSetDelete)->setEnabled(selected);
    ActionOf(editMenu_, cmd::CharSetRename)->setEnabled(selected);
    ActionOf(editMenu_, cmd::CharSetUp)->setEnabled(selected && row > 0);
    ActionOf(editMenu_, cmd::CharSetDown)->setEnabled(selected && row < count - 1);
    ActionOf(fileMenu_, cmd::CharSetSave)->setEnabled(modified_);
}

// --- the sets -------------------------------------------------------------------------

void CCharSetDialog::loadSets() {
    list_->clear();
    text_->clear();
    shown_ = nullptr;
    for (const charset::CharSet& set : charset::ReadSets(store_.ReadCharSets())) {
        auto* item = new QListWidgetItem(FromGbk(set.name), list_);
        item->setFlags(item->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled);
        item->setData(kTextRole, QByteArray::fromStdString(charset::RowsToLines(set.text)));
    }
    if (list_->count() > 0) list_->setCurrentRow(0);
}

void CCharSetDialog::commitText() {
    if (!shown_) return;
    QString text = text_->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const QByteArray bytes = QByteArray::fromStdString(ToGbk(text));
    if (bytes != shown_->data(kTextRole).toByteArray()) {
        shown_->setData(kTextRole, bytes);
        modified_ = true;
    }
}

void CCharSetDialog::showSelected() {
    commitText();
    shown_ = list_->currentItem();
    text_->setPlainText(shown_ ? FromGbk(shown_->data(kTextRole).toByteArray().toStdString())
                               : QString());
}

std::vector<charset::CharSet> CCharSetDialog::Sets() {
    commitText();
    std::vector<charset::CharSet> sets;
    for (int i = 0; i < list_->count(); ++i) {
        const QListWidgetItem* item = list_->item(i);
        sets.push_back({ToGbk(CleanName(item->text())),
                        charset::LinesToRows(item->data(kTextRole).toByteArray().toStdString())});
    }
    return sets;
}

void CCharSetDialog::NewSet() {
    auto* item =
        new QListWidgetItem(QStringLiteral("<%1>").arg(ui::String(str::NewCharSet)), list_);
    item->setFlags(item->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled);
    item->setData(kTextRole, QByteArray());
    list_->setCurrentItem(item);
    modified_ = true;
    RenameSet(item);
}

void CCharSetDialog::DeleteSet() {
    const int row = list_->currentRow();
    if (row < 0) return;
    if (shown_ == list_->item(row)) shown_ = nullptr;
    delete list_->takeItem(row);
    modified_ = true;
    if (list_->count() > 0) list_->setCurrentRow(std::min(row, list_->count() - 1));
    showSelected();
}

void CCharSetDialog::RenameSet(QListWidgetItem* item) {
    if (!item) return;
    modified_ = true;
    list_->editItem(item);
}

bool CCharSetDialog::Save() {
    const std::vector<charset::CharSet> sets = Sets();
    if (!store_.WriteCharSets([&](profile::CProfile& file) { charset::WriteSets(file, sets); })) {
        shell::ShowErrorMessage(ui::Format(str::SaveFailed, QString()));
        return false;
    }
    saved_ = true;
    modified_ = false;
    return true;
}

void CCharSetDialog::TryClose() {
    commitText();
    if (modified_) {
        const auto answer =
            shell::ShowMessage({this, QMessageBox::Question, ui::String(str::CharSetCaption),
                                ui::String(str::CharSetAskSave),
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel});
        if (answer == QMessageBox::Cancel) return;
        if (answer == QMessageBox::Yes && !Save()) return;
    }
    closing_ = true;
    done(saved_ ? QDialog::Accepted : QDialog::Rejected);
}

void CCharSetDialog::reject() {
    if (closing_) {
        QDialog::reject();
        return;
    }
    TryClose();
}

void CCharSetDialog::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    event->ignore();
    TryClose();
}
