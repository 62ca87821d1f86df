#include "qtclipboard/DelayedTextMime.h"

#include "clipboard/EscTypeRule.h"
#include "clipboard/PrivateFormat.h"
#include "document/Utf8Text.h"
#include "gbk/Gbk.h"

namespace {
const QString kPlain = QStringLiteral("text/plain");
const QString kPlainUtf8 = QStringLiteral("text/plain;charset=utf-8");
} // namespace

CDelayedTextMime::CDelayedTextMime(CClipboardTempFile file, std::function<int()> escType,
                                   std::function<std::string()> title, int codePage)
    : file_(std::move(file)), escType_(std::move(escType)), title_(std::move(title)),
      codePage_(codePage) {}

bool CDelayedTextMime::hasFormat(const QString& mimeType) const {
    return formats().contains(mimeType);
}

QStringList CDelayedTextMime::formats() const {
    QStringList list;
    if (!private_.isEmpty()) list << QString::fromLatin1(clipformat::kPrivateMime);
    list << kPlain << kPlainUtf8;
    return list;
}

QString CDelayedTextMime::RenderText() const {
    if (!taken_) {
        doubleEscText_ = file_.TakeText();
        taken_ = true;
    }
    const int escType = escType_ ? escType_() : 1;
    // The title matters only to EscType 2: no window-system round trip otherwise.
    const std::string title = (escType == 2 && title_) ? title_() : std::string();
    const std::string windowClass =
        (escType == 2 && windowClass_) ? windowClass_() : std::string();
    const std::string classList = (escType == 2 && classList_) ? classList_() : std::string();
    const std::string text =
        clipformat::RenderForReceiver(doubleEscText_, escType, title, windowClass, classList);
    return QString::fromStdString(TextToUnicode(codePage_, text));
}

void CDelayedTextMime::RenderFinal() {
    const QString text = RenderText();
    QMimeData::setText(text);
    escType_ = nullptr;
}

QVariant CDelayedTextMime::retrieveData(const QString& mimeType, QMetaType type) const {
    if (mimeType == QLatin1String(clipformat::kPrivateMime)) return private_;
    if (mimeType == kPlain || mimeType == kPlainUtf8) {
        if (!escType_) return QMimeData::retrieveData(kPlain, type);
        const QString text = RenderText();
        if (type.id() == QMetaType::QByteArray) return text.toUtf8();
        return text;
    }
    return QMimeData::retrieveData(mimeType, type);
}
