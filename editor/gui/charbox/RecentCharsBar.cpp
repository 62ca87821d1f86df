#include "charbox/RecentCharsBar.h"

#include <QAction>
#include <QBitmap>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>

#include "command/CommandRegistry.h"
#include "command/RangeIds.h"
#include "codepage/CodePage.h"
#include "gbk/Gbk.h"
#include "session/EditSession.h"

CRecentCharsBar::CRecentCharsBar(QToolBar* bar, CCommandRegistry& commands, CEditSession& session)
    : QObject(bar), bar_(bar), commands_(commands), session_(session) {
    bar_->clear();
    bar_->setIconSize(QSize(kImageSize, kImageSize));
    for (int i = 0; i < CRecentChars::kCount; ++i) {
        const int id = range::RecentCharFirst + i;
        QAction* action = bar_->addAction(QString());
        action->setObjectName(QStringLiteral("Command%1").arg(id));
        action->setData(id);
        connect(action, &QAction::triggered, this, [&commands, id] { commands.Execute(id); });
    }
    commands.RegisterRange(range::RecentCharFirst, range::RecentCharLast,
                           [this](int id) { Insert(id - range::RecentCharFirst); });
    redraw();
}

void CRecentCharsBar::SetFontFamily(const QString& family) {
    fontFamily_ = family;
    redraw();
}

void CRecentCharsBar::PushRecentChar(char16_t ch) {
    chars_.PushRecentChar(ch);
    redraw();
}

void CRecentCharsBar::Insert(int index) {
    if (index < 0 || index >= CRecentChars::kCount || !session_.HasPage()) return;
    const char16_t ch = chars_.At(index);
    // The character in the page's code page: GBK as always, else its own byte.
    const int codePage = session_.Page().CodePage();
    const std::string bytes =
        codePage == codepage::kGbk ? gbk::FromUtf16(std::u16string(1, ch))
                                   : codepage::FromUtf8(codePage, QString(QChar(ch)).toStdString());
    if (bytes.empty() || (codePage != codepage::kGbk && bytes == "?" && ch != u'?')) return;
    // A double-byte character is one undo step; a single byte begins its own.
    if (bytes.size() == 2) session_.BeginComposition();
    session_.TypeBytes(bytes);
    PushRecentChar(ch);
}

QImage CRecentCharsBar::Strip() const {
    QImage strip(kImageSize * CRecentChars::kCount, kImageSize, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    QFont font(fontFamily_);
    font.setPointSize(9);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(font);
    for (int i = 0; i < CRecentChars::kCount; ++i)
        painter.drawText(2 + kImageSize * i, 3 + metrics.ascent(), QString(QChar(chars_.At(i))));
    return strip;
}

void CRecentCharsBar::redraw() {
    const QImage strip = Strip();
    const QList<QAction*> actions = bar_->actions();
    for (int i = 0; i < CRecentChars::kCount && i < actions.size(); ++i) {
        QPixmap image = QPixmap::fromImage(strip.copy(kImageSize * i, 0, kImageSize, kImageSize));
        // White is the transparent colour of the images.
        image.setMask(image.createMaskFromColor(Qt::white));
        actions[i]->setIcon(QIcon(image));
        actions[i]->setText(QString(QChar(chars_.At(i))));
    }
    // The range serves the commands described in it; each is named by its character.
    for (int i = 0; i < CRecentChars::kCount; ++i) {
        CommandInfo info;
        info.id = range::RecentCharFirst + i;
        info.text = QString(QChar(chars_.At(i))).toStdString();
        commands_.Describe(info);
    }
    bar_->update();
}
