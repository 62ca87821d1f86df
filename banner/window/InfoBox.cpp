#include "InfoBox.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

#include "gbk/Gbk.h"

namespace {

constexpr int kOkWidth = 86;
constexpr int kOkHeight = 26;

} // namespace

InfoBoxLayout LayoutInfoBox(const QString& info, QSize textSize) {
    const QStringList lines = info.isEmpty() ? QStringList() : info.split(QStringLiteral("\r\n"));
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, int(gbk::FromUtf8(line.toStdString()).size()));
    const int w = std::max(7 * widest, lines.isEmpty() ? 0 : textSize.width());
    const int h = std::max(14 * int(lines.size()), lines.isEmpty() ? 0 : textSize.height());
    InfoBoxLayout l;
    l.label = QRect(38, 8, w, h);
    l.window = QSize(w + 80, h + 80);
    l.okButton =
        QRect((l.window.width() - kOkWidth) / 2, l.window.height() - 35, kOkWidth, kOkHeight);
    return l;
}

CInfoBox::CInfoBox(const QString& info, const QString& title, QWidget* parent)
    : QDialog(parent), label_(new QLabel(this)),
      ok_(new QPushButton(QStringLiteral("确定"), this)) {
    setObjectName(QStringLiteral("myMsgBox"));
    QFont f = label_->font();
    f.setPointSizeF(10.5);
    label_->setFont(f);
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_->setText(QString(info).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    const InfoBoxLayout l = LayoutInfoBox(info, label_->sizeHint());
    label_->setGeometry(l.label);
    setFixedSize(l.window);
    ok_->setGeometry(l.okButton);
    ok_->setDefault(true);
    setWindowTitle(title.isEmpty() ? QStringLiteral("Cellplug") : title);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

void CInfoBox::ShowInfo(const QString& info, const QString& title, QWidget* parent) {
    CInfoBox box(info, title, parent);
    box.exec();
}
