#include "qtclipboard/QtClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "codepage/CodePage.h"
#include "clipboard/PrivateFormat.h"
#include "qtclipboard/DelayedTextMime.h"
#include "qtclipboard/ForegroundTitle.h"
#include "document/Utf8Text.h"
#include "gbk/Gbk.h"

namespace {
QClipboard* Clipboard() {
    return qGuiApp ? QGuiApplication::clipboard() : nullptr;
}
} // namespace

CQtClipboard::CQtClipboard(std::string folder, std::function<int()> escType)
    : file_(std::move(folder)), escType_(std::move(escType)) {}

bool CQtClipboard::PutCopy(const std::string& privateBlock, const std::string& ansiText) {
    QClipboard* clipboard = Clipboard();
    if (!clipboard) return false;
    // Unwritable file: the text is empty, the block still crosses.
    if (!file_.Write(ansiText)) file_.Write(std::string());
    auto* mime = new CDelayedTextMime(file_, escType_, ForegroundWindowTitle, CodePage());
    mime->SetPrivateBlock(QByteArray(privateBlock.data(), static_cast<int>(privateBlock.size())));
    mime->SetClassRule(ForegroundWindowClass, singleEscClasses_);
    clipboard->setMimeData(mime);
    return true;
}

bool CQtClipboard::PutPlainText(const std::string& gbkText) {
    QClipboard* clipboard = Clipboard();
    if (!clipboard) return false;
    clipboard->setText(QString::fromStdString(TextToUnicode(CodePage(), gbkText)));
    return true;
}

bool CQtClipboard::PutHtml(const std::string& gbkText, const std::string& utf8Html) {
    QClipboard* clipboard = Clipboard();
    if (!clipboard) return false;
    auto* mime = new QMimeData;
    mime->setHtml(QString::fromStdString(utf8Html));
    mime->setText(QString::fromStdString(gbk::ToUtf8(gbkText)));
    clipboard->setMimeData(mime);
    return true;
}

std::optional<std::string> CQtClipboard::PrivateBlock() const {
    QClipboard* clipboard = Clipboard();
    const QMimeData* mime = clipboard ? clipboard->mimeData() : nullptr;
    const QString type = QString::fromLatin1(clipformat::kPrivateMime);
    if (!mime || !mime->hasFormat(type)) return std::nullopt;
    const QByteArray bytes = mime->data(type);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::optional<std::string> CQtClipboard::PlainText() const {
    QClipboard* clipboard = Clipboard();
    const QMimeData* mime = clipboard ? clipboard->mimeData() : nullptr;
    lastLacking_ = 0;
    if (!mime || !mime->hasText()) return std::nullopt;
    const int codePage = CodePage();
    // GBK as it always was; the others count what they lack for the message.
    if (codePage != codepage::kGbk)
        return codepage::FromUtf8(codePage, mime->text().toStdString(), &lastLacking_);
    return TextFromUnicode(codePage, mime->text().toStdString());
}

bool CQtClipboard::OffersPaste() const {
    QClipboard* clipboard = Clipboard();
    const QMimeData* mime = clipboard ? clipboard->mimeData() : nullptr;
    return mime &&
           (mime->hasFormat(QString::fromLatin1(clipformat::kPrivateMime)) || mime->hasText());
}

void CQtClipboard::RenderAtExit() {
    QClipboard* clipboard = Clipboard();
    if (!clipboard || !clipboard->ownsClipboard()) return;
    auto* mime = qobject_cast<CDelayedTextMime*>(const_cast<QMimeData*>(clipboard->mimeData()));
    if (mime) mime->RenderFinal();
}
