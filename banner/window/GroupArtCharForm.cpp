#include "GroupArtCharForm.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>

#include "FlatButton.h"
#include "InfoBox.h"
#include "codepage/CodePage.h"
#include "core/BannerCodePage.h"
#include "core/BannerCompose.h"
#include "core/SpacingText.h"
#include "gbk/Gbk.h"

namespace {

QString FromGbk(const std::string& bytes) {
    return QString::fromStdString(gbk::ToUtf8(bytes));
}

std::string ToGbk(const QString& text) {
    return gbk::FromUtf8(text.toStdString());
}

// The block in another code page, line by line (CP437 would show its line
// ends as the pictures of their bytes).
QString InCodePage(const std::string& block, int codePage) {
    const std::string bytes = banner::BannerInCodePage(block, codePage);
    QStringList lines;
    for (std::size_t at = 0; at <= bytes.size();) {
        std::size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) end = bytes.size();
        lines << QString::fromStdString(codepage::ToUtf8(codePage, bytes.substr(at, end - at)));
        at = end + 2;
    }
    return lines.join(QStringLiteral("\r\n"));
}

// Inside the editor the application maps the face; standalone, map it here.
QFont SongFont(qreal points) {
    const QString song = QStringLiteral("宋体");
    if (QFont::substitutes(song).isEmpty())
        QFont::insertSubstitution(song, QStringLiteral("AR PL UMing CN"));
    QFont f(song);
    f.setPointSizeF(points);
    f.setStyleHint(QFont::TypeWriter);
    return f;
}

} // namespace

CGroupArtCharForm::CGroupArtCharForm(const QString& fontFolder, QWidget* parent)
    : QDialog(parent), folder_(fontFolder),
      openUrl_([](const QUrl& url) { return QDesktopServices::openUrl(url); }),
      showInfo_([this](const QString& info, const QString& title) {
          CInfoBox::ShowInfo(info, title, this);
      }) {
    setObjectName(QStringLiteral("frmGroupArtChar"));
    setWindowTitle(QStringLiteral("组合型艺术字编辑器"));
    createControls();
    resize(640, 420);
    loadFontList();
}

void CGroupArtCharForm::createControls() {
    label1_ = new QLabel(QStringLiteral("字体(&T)"), this);
    cbFonts_ = new QComboBox(this);
    cbFonts_->setObjectName(QStringLiteral("cbFonts"));
    label1_->setBuddy(cbFonts_);
    cmdAboutFont_ = new CFlatButton(QStringLiteral("关于此字体..."), this);
    cmdAboutFont_->setObjectName(QStringLiteral("cmdAboutFont"));
    cmdMoreFonts_ = new CFlatButton(QStringLiteral("更多字体..."), this);
    cmdMoreFonts_->setObjectName(QStringLiteral("cmdMoreFonts"));
    label2_ = new QLabel(QStringLiteral("字符间距(&S)"), this);
    txtSpace_ = new QLineEdit(QStringLiteral("1"), this);
    txtSpace_->setObjectName(QStringLiteral("txtSpace"));
    label2_->setBuddy(txtSpace_);
    cmdClose_ = new CFlatButton(QStringLiteral("关闭窗口"), this);
    cmdClose_->setObjectName(QStringLiteral("cmdClose"));

    txtIn_ = new QPlainTextEdit(this);
    txtIn_->setObjectName(QStringLiteral("txtIn"));
    txtIn_->setFont(SongFont(10.5));
    txtOut_ = new QPlainTextEdit(this);
    txtOut_->setObjectName(QStringLiteral("txtOut"));
    txtOut_->setFont(SongFont(10.5));
    txtOut_->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtOut_->installEventFilter(this);
    txtSpace_->installEventFilter(this);

    // Escape's button, out of sight like the original's.
    cmdCancel_ = new QPushButton(QStringLiteral("取消"), this);
    cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel_->setGeometry(-200, -200, 80, 24);
    cmdCancel_->setFocusPolicy(Qt::NoFocus);

    connect(cbFonts_, qOverload<int>(&QComboBox::activated), this, &CGroupArtCharForm::selectFont);
    connect(txtSpace_, &QLineEdit::textChanged, this, &CGroupArtCharForm::spacingEdited);
    connect(txtIn_, &QPlainTextEdit::textChanged, this, &CGroupArtCharForm::compose);
    connect(cmdAboutFont_, &QToolButton::clicked, this, &CGroupArtCharForm::aboutFont);
    connect(cmdMoreFonts_, &QToolButton::clicked, this, &CGroupArtCharForm::moreFonts);
    connect(cmdClose_, &QToolButton::clicked, this, &QDialog::reject);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void CGroupArtCharForm::loadFontList() {
    QDir dir(folder_);
    QFileInfoList files =
        dir.entryInfoList({QStringLiteral("*.fnt")}, QDir::Files | QDir::Readable, QDir::NoSort);
    std::stable_sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.fileName().chopped(4).compare(b.fileName().chopped(4), Qt::CaseInsensitive) < 0;
    });
    for (const QFileInfo& f : files) {
        // The file's own path is kept, so "X.FNT" opens as itself.
        names_ << f.fileName().chopped(4);
        paths_ << f.filePath();
    }
    if (names_.isEmpty()) {
        cbFonts_->addItem(QStringLiteral("没有字体"));
        cbFonts_->setEnabled(false);
        return;
    }
    cbFonts_->addItems(names_);
    spacing_ = 1;
    cbFonts_->setCurrentIndex(0);
    selectFont(0);
}

void CGroupArtCharForm::selectFont(int index) {
    if (!cbFonts_->isEnabled() || index < 0 || index >= paths_.size()) return;
    font_.Load(QDir::toNativeSeparators(paths_[index]).toStdString());
    font_.MinSpace(); // read as the original does; no rule uses it
    txtSpace_->setText(QString::number(spacing_));
    compose();
}

void CGroupArtCharForm::spacingEdited(const QString& text) {
    const banner::SpacingText s = banner::ReadSpacingText(text.toStdString());
    if (s.value != spacing_) {
        spacing_ = s.value;
        compose();
    }
    if (s.replace) txtSpace_->setText(QString::number(s.value));
}

void CGroupArtCharForm::compose() {
    if (!cbFonts_->isEnabled() || cbFonts_->count() == 0) return;
    const std::string block = banner::ComposeBanner(font_, ToGbk(txtIn_->toPlainText()), spacing_);
    QString shown = codePage_ == codepage::kGbk ? FromGbk(block) : InCodePage(block, codePage_);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    txtOut_->setPlainText(shown);
}

void CGroupArtCharForm::setCodePage(int codePage) {
    codePage_ = codepage::IsKnown(codePage) ? codePage : codepage::kGbk;
    // CP437's glyphs are one cell each: a fixed-pitch face gives its blocks
    // the width of its blanks, where the Song face draws them full-width.
    if (codePage_ == codepage::kCp437) {
        QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        fixed.setPointSizeF(10.5);
        txtOut_->setFont(fixed);
    } else {
        txtOut_->setFont(SongFont(10.5));
    }
    compose();
}

QString CGroupArtCharForm::composedText() const {
    return txtOut_->toPlainText();
}

void CGroupArtCharForm::aboutFont() {
    if (!cbFonts_->isEnabled()) return;
    const int index = cbFonts_->currentIndex();
    if (index < 0 || index >= paths_.size()) return;
    banner::CBannerFont font;
    // A font that cannot be read shows nothing, like the rest of the window.
    if (!font.Load(QDir::toNativeSeparators(paths_[index]).toStdString())) return;
    showInfo_(FromGbk(font.Description()), QStringLiteral("关于此字体"));
}

void CGroupArtCharForm::moreFonts() {
    // The folder may not exist yet; make it, so users see where fonts go.
    QDir().mkpath(folder_);
    openUrl_(QUrl::fromLocalFile(QDir(folder_).absolutePath()));
}

void CGroupArtCharForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    layoutControls();
}

void CGroupArtCharForm::layoutControls() {
    const int w = width(), h = height();
    label1_->setGeometry(3, 7, 56, 20);
    cbFonts_->setGeometry(60, 5, 150, 24);
    cmdAboutFont_->setGeometry(214, 5, 96, 24);
    cmdMoreFonts_->setGeometry(312, 5, 84, 24);
    label2_->setGeometry(404, 7, 84, 20);
    txtSpace_->setGeometry(488, 5, 44, 24);
    cmdClose_->setGeometry(std::max(536, w - 84), 5, 80, 24);
    txtIn_->setGeometry(3, 34, std::max(0, w - 6), 63);
    txtOut_->setGeometry(3, 101, std::max(0, w - 6), std::max(0, h - 105));
}

void CGroupArtCharForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    txtIn_->setFocus();
}

bool CGroupArtCharForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == txtSpace_) {
            QTimer::singleShot(0, txtSpace_, &QLineEdit::selectAll);
        } else if (watched == txtOut_) {
            // Everything after the leading empty line, ready to copy.
            QTextCursor c(txtOut_->document());
            c.setPosition(std::min(1, txtOut_->document()->characterCount() - 1));
            c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            txtOut_->setTextCursor(c);
        }
    }
    return QDialog::eventFilter(watched, event);
}
