// The picture layer's picture: chosen in this run, read through the file
// layer (a FIFO or a device is refused, not waited on), as RGB32.
#pragma once

#include <QImage>
#include <QString>

class CBackgroundPicture {
  public:
    // False with the user's message in `error`; the picture shown so far stays.
    bool Load(const QString& path, QString* error);
    void Clear() { image_ = QImage(); }
    bool IsNull() const { return image_.isNull(); }
    // Null without a picture.
    const QImage* Image() const { return image_.isNull() ? nullptr : &image_; }

  private:
    QImage image_;
};
