#include "charbox/RecentCharsBar.h"

#include <QAction>
#include <QBitmap>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>

#include <QMainWindow>
#include <QStatusBar>

#include "charset/CharacterBytes.h"
#include "codepage/CodePage.h"
#include "command/CommandRegistry.h"
#include "command/RangeIds.h"
#include "lang/StringIds.h"
#include "render/VgaFont.h"
#include "session/EditSession.h"
#include "shell/UiText.h"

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

void CRecentCharsBar::SetCodePage(int codePage, const vga_font::Font* glyphs) {
    if (codePage != codepage::kCp437) glyphs = nullptr;
    const bool sameGlyphs = glyphs ? glyphs_ && glyphs_->id == glyphs->id : !glyphs_;
    if (codePage == codePage_ && sameGlyphs) return;
    codePage_ = codePage;
    if (glyphs)
        glyphs_ = *glyphs;
    else
        glyphs_.reset();
    redraw();
}

void CRecentCharsBar::PushRecentChar(char16_t ch) {
    chars_.PushRecentChar(ch);
    redraw();
}

bool CRecentCharsBar::Insert(int index) {
    if (index < 0 || index >= CRecentChars::kCount || !session_.HasPage()) return false;
    const char16_t ch = chars_.At(index);
    const int codePage = session_.Page().CodePage();
    if (!session_.InsertCharacter(charset::CharacterBytes(codePage, ch))) {
        // Kept from a document of another code page: never typed as "?".
        if (auto* frame = qobject_cast<QMainWindow*>(bar_->window()))
            frame->statusBar()->showMessage(
                ui::String(str::RecentCharMissing)
                    .arg(QString(QChar(ch)), QString::fromLatin1(codepage::DisplayName(codePage))));
        return false;
    }
    PushRecentChar(ch);
    return true;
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
    for (int i = 0; i < CRecentChars::kCount; ++i) {
        const char16_t ch = chars_.At(i);
        // What the document's code page lacks is greyed.
        const QColor ink =
            charset::CharacterBytes(codePage_, ch).empty() ? QColor(160, 160, 160) : Qt::black;
        const int b = glyphs_ ? codepage::UnicodeToCp437(ch) : -1;
        if (b >= 0) {
            // As the canvas draws it: the bitmap glyph, a pixel a pixel.
            const int left = kImageSize * i + (kImageSize - glyphs_->width) / 2;
            const int top = std::max(0, (kImageSize - glyphs_->height) / 2);
            for (int y = 0; y < glyphs_->height && top + y < kImageSize; ++y)
                for (int x = 0; x < glyphs_->width && x < kImageSize; ++x)
                    if (vga_font::Pixel(*glyphs_, static_cast<std::uint8_t>(b), x, y))
                        painter.fillRect(left + x, top + y, 1, 1, ink);
            continue;
        }
        painter.setPen(ink);
        painter.drawText(2 + kImageSize * i, 3 + metrics.ascent(), QString(QChar(ch)));
    }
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
