#include "COptimiserDlg.h"

#include "AnsiFile.h"
#include "BuiltinPages.h"
#include "CAboutDlg.h"
#include "CHtmlCtrl.h"
#include "Commands.h"
#include "EscapeOptimiser.h"
#include "FileNames.h"
#include "HtmlConverter.h"
#include "Icons.h"
#include "gbk/Gbk.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QRandomGenerator>
#include <QTemporaryFile>
#include <QToolBar>
#include <QVBoxLayout>

#include "file/FileLimits.h"

namespace slim {
namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Menu texts carry their key after a tab; the action gets the text before it
// and the key as a real shortcut.
QString MenuLabel(const char* menuText) {
    return U(menuText).section('\t', 0, 0);
}

std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QByteArray Bytes(const std::string& s) {
    return QByteArray(s.data(), static_cast<int>(s.size()));
}

} // namespace

QString QtFileFilter(const char* pipeFilter) {
    const QStringList parts = U(pipeFilter).split('|', Qt::SkipEmptyParts);
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString pattern = parts[i + 1];
        if (pattern == "*.*") pattern = "*"; // on Linux a file need not have a dot
        filters << QString("%1 (%2)").arg(parts[i], pattern);
    }
    return filters.join(";;");
}

COptimiserDlg::COptimiserDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(U(msg::kTitle));
    setWindowIcon(ProgramIcon());
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowMinimizeButtonHint);

    view_ = new CHtmlCtrl(this);
    CreateActions();
    CreateMenus();
    CreateToolBar();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar_);
    layout->addWidget(toolBar_);
    layout->addWidget(view_, 1);

    connect(view_, &CHtmlCtrl::ownMenuRequested, this, &COptimiserDlg::OnOwnMenu);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &COptimiserDlg::UpdatePaste);

    Action(kCmdPrevious)->setEnabled(false);
    Action(kCmdNext)->setEnabled(false);
    UpdateCommands();
    UpdatePaste();
    ShowStartPage();
    resize(1000, 700);
    setWindowState(windowState() | Qt::WindowMaximized);
}

COptimiserDlg::~COptimiserDlg() = default; // preview_ is a child: removed with us

void COptimiserDlg::CreateActions() {
    const QHash<int, void (COptimiserDlg::*)()> handlers = {
        {kCmdOpen, &COptimiserDlg::OnOpen},
        {kCmdBrowse, &COptimiserDlg::OnBrowse},
        {kCmdSave, &COptimiserDlg::OnSave},
        {kCmdSaveHtm, &COptimiserDlg::OnSaveHtm},
        {kCmdExit, &QDialog::accept},
        {kCmdCopy, &COptimiserDlg::OnCopy},
        {kCmdPaste, &COptimiserDlg::OnPaste},
        {kCmdOptimise, &COptimiserDlg::OnOptimise},
        {kCmdFontSize, &COptimiserDlg::OnFontSize},
        {kCmdAbout, &COptimiserDlg::OnAbout},
        {kCmdHelp, &COptimiserDlg::OnHelp},
        {kCmdPrevious, &COptimiserDlg::OnPrevious},
        {kCmdNext, &COptimiserDlg::OnNext},
    };
    QList<QKeySequence> keys;
    for (const CommandInfo& c : kCommands) {
        auto* a = new QAction(c.menuText ? MenuLabel(c.menuText) : U(c.toolbarLabel), this);
        a->setData(c.id);
        // Toolbar buttons show the icon text: the shorter toolbar label.
        if (c.toolbarLabel) a->setIconText(U(c.toolbarLabel));
        a->setIcon(CommandIcon(c.id));
        if (c.key) {
            a->setShortcut(QKeySequence(QString::fromLatin1(c.key)));
            keys << a->shortcut();
        }
        connect(a, &QAction::triggered, this, handlers.value(c.id));
        actions_.insert(c.id, a);
        addAction(a); // shortcuts work while the page has the focus
    }
    view_->SetPassThroughKeys(keys);
}

void COptimiserDlg::CreateMenus() {
    menuBar_ = new QMenuBar(this);
    for (const MenuPopup& popup : kMenuBar) {
        QMenu* menu = menuBar_->addMenu(U(popup.title));
        for (int id : popup.items) {
            if (id < 0) break;
            if (id == 0)
                menu->addSeparator();
            else
                menu->addAction(Action(id));
        }
    }
}

void COptimiserDlg::CreateToolBar() {
    toolBar_ = new QToolBar(this);
    toolBar_->setIconSize(QSize(16, 15));
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolBar_->setMovable(false);
    for (int id : kToolbarLayout) {
        if (id == 0) {
            toolBar_->addSeparator();
            continue;
        }
        toolBar_->addAction(Action(id));
    }
}

void COptimiserDlg::ShowStartPage() {
    const unsigned r = QRandomGenerator::global()->generate();
    view_->ShowPage(Bytes(BuiltinPage(StartPageFor(r))));
}

QString COptimiserDlg::PreviewPath() const {
    return preview_ ? preview_->fileName() : QString();
}

void COptimiserDlg::ShowHtml() {
    if (!preview_) {
        // In the temporary folder, never the current one: Browse changes it
        // and it may not be writable.
        preview_ = new QTemporaryFile(QDir::tempPath() + "/htmXXXXXX.htm", this);
        if (!preview_->open()) {
            delete preview_;
            preview_ = nullptr;
            ShowTextMessage(msg::kCannotSave);
            return;
        }
    }
    const bool written = preview_->resize(0) && preview_->seek(0) &&
                         preview_->write(Bytes(html_)) == qint64(html_.size()) && preview_->flush();
    if (!written) {
        ShowTextMessage(msg::kCannotSave);
        return;
    }
    view_->ShowFile(preview_->fileName());
}

void COptimiserDlg::UpdateCommands() {
    const bool hasText = !text_.empty();
    for (int id : {kCmdCopy, kCmdSave, kCmdSaveHtm, kCmdOptimise})
        Action(id)->setEnabled(hasText);
}

void COptimiserDlg::UpdatePaste() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    Action(kCmdPaste)->setEnabled(data && data->hasText() && !data->text().isEmpty());
}

void COptimiserDlg::LoadFile(const QString& path) {
    path_ = path;
    std::string text, reason;
    switch (LoadAnsiFile(LocalPath(path), text, &reason)) {
    case LoadStatus::Unreadable:
        ShowTextMessage(FileMessage(msg::kCannotRead, LocalPath(path), reason).c_str());
        return;
    case LoadStatus::Empty:
        return;
    case LoadStatus::Loaded:
        break;
    }
    std::string html;
    if (!ConvertToHtml(text, fontSize_, file::kMaxOutputBytes, html, start_)) {
        ShowTextMessage(
            FileMessage(msg::kCannotRead, LocalPath(path),
                        "its page would be " + file::OverLimitReason(file::kMaxOutputBytes))
                .c_str());
        return;
    }
    setWindowTitle(QString::fromStdString(TitleForPath(path.toStdString())));
    text_.swap(text);
    html_.swap(html);
    UpdateCommands();
    ShowHtml();
    optimised_ = false;
}

void COptimiserDlg::OnOpen() {
    const QString path = AskOpenPath(QtFileFilter(msg::kAnsFilter));
    if (!path.isEmpty()) LoadFile(path);
}

void COptimiserDlg::OnBrowse() {
    const QString folder = AskFolder(U(msg::kChooseFolder));
    if (folder.isEmpty()) return;
    QDir::setCurrent(folder);
    std::vector<std::string> found = FindAnsFiles(LocalPath(folder));
    const bool none = found.empty();
    browse_.Reset(std::move(found));
    Action(kCmdNext)->setEnabled(browse_.NextEnabled());
    Action(kCmdPrevious)->setEnabled(browse_.PreviousEnabled());
    if (none) {
        ShowMessage(U(msg::kNoAnsFound), U(msg::kNoAnsFoundCaption));
        return;
    }
    LoadFile(QFile::decodeName(QByteArray::fromStdString(browse_.Current())));
}

void COptimiserDlg::OnNext() {
    if (!browse_.Next()) return;
    LoadFile(QFile::decodeName(QByteArray::fromStdString(browse_.Current())));
    Action(kCmdNext)->setEnabled(browse_.NextEnabled());
    Action(kCmdPrevious)->setEnabled(browse_.PreviousEnabled());
}

void COptimiserDlg::OnPrevious() {
    if (!browse_.Previous()) return;
    LoadFile(QFile::decodeName(QByteArray::fromStdString(browse_.Current())));
    Action(kCmdNext)->setEnabled(browse_.NextEnabled());
    Action(kCmdPrevious)->setEnabled(browse_.PreviousEnabled());
}

bool COptimiserDlg::SaveBytes(const QString& path, const std::string& bytes) {
    std::string reason;
    if (!SaveFileAtomically(LocalPath(path), bytes, &reason)) {
        ShowTextMessage(FileMessage(msg::kCannotSave, LocalPath(path), reason).c_str());
        return false;
    }
    return true;
}

void COptimiserDlg::OnSave() {
    if (text_.empty()) {
        ShowTextMessage(msg::kNoData);
        return;
    }
    if (!optimised_ && !AskYesNo(U(msg::kAskSave))) return;
    const QString path = AskSavePath(path_, QtFileFilter(msg::kAnsFilter), "ans");
    if (!path.isEmpty()) SaveBytes(path, text_);
}

void COptimiserDlg::OnSaveHtm() {
    if (html_.empty()) {
        ShowTextMessage(msg::kNoData);
        return;
    }
    if (!optimised_ && !AskYesNo(U(msg::kAskSaveHtm))) return;
    const QString proposed =
        path_.isEmpty() ? QString() : QString::fromStdString(HtmPathFor(path_.toStdString()));
    const QString path = AskSavePath(proposed, QtFileFilter(msg::kHtmFilter), "htm");
    if (!path.isEmpty()) SaveBytes(path, html_);
}

void COptimiserDlg::OnCopy() {
    if (text_.empty()) return;
    const std::u16string unicode = gbk::ToUtf16(CutAtZero(text_));
    QApplication::clipboard()->setText(QString::fromStdU16String(unicode));
    UpdatePaste();
}

void COptimiserDlg::OnPaste() {
    const QString unicode = QApplication::clipboard()->text();
    std::string text = gbk::FromUtf16(unicode.toStdU16String());
    if (text.empty()) return;
    text_.swap(text);
    setWindowTitle(QString::fromStdString(TitleForPaste()));
    UpdateCommands();
    html_ = ConvertToHtml(text_, fontSize_, start_);
    ShowHtml();
    optimised_ = false;
}

void COptimiserDlg::OnOptimise() {
    if (text_.empty()) return;
    const OptimiseStats stats = OptimiseText(text_, start_);
    html_ = ConvertToHtml(CollapseEscapes(text_), fontSize_, start_);
    ShowHtml();
    optimised_ = true;
    ShowMessage(QString::fromStdString(LengthReport(stats.lengthBefore, stats.lengthAfter)),
                U(msg::kTitle));
}

void COptimiserDlg::OnFontSize() {
    int points = fontSize_;
    if (AskFontSize(points) && points > 0) fontSize_ = points;
}

void COptimiserDlg::OnAbout() {
    ShowAbout();
}

void COptimiserDlg::OnHelp() {
    view_->ShowPage(Bytes(BuiltinPage(kPageUsage)));
}

QMenu* COptimiserDlg::CreateContextMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    const bool clipboardText = clip && clip->hasText() && !clip->text().isEmpty();
    for (const ContextEntry& e : kContextMenu) {
        if (e.id == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* target = Action(e.id);
        QAction* a = menu->addAction(U(e.text), target, &QAction::trigger);
        a->setData(e.id);
        switch (e.id) {
        case kCmdOptimise:
        case kCmdCopy:
        case kCmdSave:
            a->setEnabled(!text_.empty());
            break;
        case kCmdSaveHtm:
            a->setEnabled(!html_.empty());
            break;
        case kCmdPaste:
            a->setEnabled(clipboardText);
            break;
        default:
            break;
        }
    }
    return menu;
}

void COptimiserDlg::OnOwnMenu(const QPoint& globalPos) {
    QMenu* menu = CreateContextMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPos);
}

void COptimiserDlg::ShowTextMessage(const char* utf8) {
    ShowMessage(U(utf8), U(msg::kTitle));
}

void COptimiserDlg::keyPressEvent(QKeyEvent* event) {
    // A dialog: Enter ends it like Esc does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- hooks: the real dialogs ----

QString COptimiserDlg::AskOpenPath(const QString& filter) {
    return QFileDialog::getOpenFileName(this, QString(), path_, filter);
}

QString COptimiserDlg::AskSavePath(const QString& proposed, const QString& filter,
                                   const QString& defaultSuffix) {
    QFileDialog dialog(this, QString(), proposed, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix); // a typed name without extension gets it
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (!proposed.isEmpty()) dialog.selectFile(proposed);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

QString COptimiserDlg::AskFolder(const QString& title) {
    return QFileDialog::getExistingDirectory(this, title, QDir::currentPath(),
                                             QFileDialog::ShowDirsOnly);
}

void COptimiserDlg::ShowMessage(const QString& text, const QString& caption) {
    QMessageBox::information(this, caption, text);
}

bool COptimiserDlg::AskYesNo(const QString& text) {
    return QMessageBox::question(this, U(msg::kTitle), text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

bool COptimiserDlg::AskFontSize(int& points) {
    bool ok = false;
    QFont initial(U("宋体"));
    initial.setPointSize(points);
    const QFont font = QFontDialog::getFont(&ok, initial, this);
    if (!ok) return false;
    points = font.pointSize() > 0 ? font.pointSize() : qRound(font.pointSizeF());
    return true;
}

void COptimiserDlg::ShowAbout() {
    CAboutDlg about(this);
    about.exec();
}

} // namespace slim
