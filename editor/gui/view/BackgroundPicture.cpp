#include "view/BackgroundPicture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include "file/FileLimits.h"
#include "file/InputFile.h"
#include "lang/StringIds.h"
#include "shell/UiText.h"

bool CBackgroundPicture::Load(const QString& path, QString* error) {
    std::string bytes, reason;
    if (file::ReadRegularFile(QFile::encodeName(path).toStdString(), file::kMaxInputBytes, bytes,
                              &reason) != file::ReadStatus::Ok) {
        *error = ui::Format(str::CannotOpenPicture, path) + QStringLiteral("：") +
                 QString::fromLocal8Bit(reason.c_str());
        return false;
    }
    QByteArray data = QByteArray::fromStdString(bytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) {
        // Readable but not a picture: the layer must not come on without one.
        *error = ui::Format(str::CannotOpenPicture, path);
        return false;
    }
    image_ = image.convertToFormat(QImage::Format_RGB32);
    return true;
}
