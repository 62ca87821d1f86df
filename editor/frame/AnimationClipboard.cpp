#include "frame/AnimationClipboard.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>

#include "gbk/Gbk.h"

namespace {
std::string SingleEsc(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == '\x1b' && i + 1 < text.size() && text[i + 1] == '\x1b') ++i;
    }
    return out;
}
} // namespace

bool PutAnimationOnClipboard(const std::string& directory, const std::string& doubleEscText,
                             std::function<int()> escType) {
    QFile file(QFile::decodeName(QByteArray::fromStdString(directory + "/clipboard.tmp")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray bytes = QByteArray::fromStdString(doubleEscText);
    if (file.write(bytes) != bytes.size()) return false;
    file.close();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    // EscType 2 asks for the receiving window, which is not known here: double ESC.
    const std::string text = escType() == 0 ? SingleEsc(doubleEscText) : doubleEscText;
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(gbk::ToUtf8(text)));
    clipboard->setMimeData(data);
    return true;
}
