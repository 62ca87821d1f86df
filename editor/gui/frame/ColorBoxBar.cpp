#include "frame/ColorBoxBar.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "command/CommandIds.h"
#include "gbk/Gbk.h"
#include "frame/ColorBox.h"
#include "page/CellAttr.h"
#include "session/EditSession.h"
#include "settings/OptionsModel.h"

using namespace color_box;

namespace {

QRect ToQRect(const PixelRect& r) {
    return QRect(r.x, r.y, r.width, r.height);
}

} // namespace

CColorBoxBar::CColorBoxBar(CEditSession& session, COptionsModel& options,
                           const std::function<QAction*(int)>& action, QMenu* fontMenu,
                           QWidget* parent)
    : QWidget(parent), session_(session), options_(options) {
    setObjectName(QStringLiteral("ColorBoxBar"));
    palette_ = new CColorBox(session_, this);

    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("AttributeToolBar"));
    toolbar_->setIconSize(QSize(16, 16));
    toolbar_->setMovable(false);
    toolbar_->setStyleSheet(QStringLiteral("QToolBar { border: 0px; }"));
    for (int id : {cmd::AttrReverse, cmd::AttrUnderline, cmd::AttrBlink, cmd::FontButton})
        if (QAction* a = action(id)) toolbar_->addAction(a);
    fontButton_ = action(cmd::FontButton);
    if (fontButton_) fontButtonIcon_ = fontButton_->icon();
    for (int i = 0; i < 3; ++i)
        fontActions_[i] = action(cmd::FontSong + i);
    if (QAction* font = fontButton_) {
        if (auto* button = qobject_cast<QToolButton*>(toolbar_->widgetForAction(font))) {
            button->setMenu(fontMenu);
            button->setPopupMode(QToolButton::MenuButtonPopup);
        }
    }
    toolbar_->addSeparator();
    for (int id : {cmd::FontSong, cmd::FontKai, cmd::FontHei})
        if (QAction* a = action(id)) toolbar_->addAction(a);

    session_.AddObserver(this);
    optionsListener_ = options_.AddListener([this](const std::vector<std::string>& keys) {
        for (const std::string& key : keys)
            if (key == "SampleText" || key == "DefaultFont") Relayout();
    });
    Relayout();
}

CColorBoxBar::~CColorBoxBar() {
    options_.RemoveListener(optionsListener_);
    session_.RemoveObserver(this);
}

QString CColorBoxBar::SampleText() const {
    return QString::fromStdString(gbk::ToUtf8(options_->SampleText));
}

void CColorBoxBar::SetOrientation(Qt::Orientation orientation) {
    const BoxOrientation o =
        orientation == Qt::Vertical ? BoxOrientation::Vertical : BoxOrientation::Horizontal;
    if (o == orientation_) return;
    orientation_ = o;
    Relayout();
}

void CColorBoxBar::Relayout() {
    const QString sample = SampleText();
    const int bytes = static_cast<int>(options_->SampleText.size());
    const int chars =
        static_cast<int>(QString::fromStdString(VerticalSample(sample.toStdString())).size());
    const bool vertical = orientation_ == BoxOrientation::Vertical;
    toolbar_->setOrientation(vertical ? Qt::Vertical : Qt::Horizontal);
    const QSize natural = toolbar_->sizeHint();
    layout_ = LayoutBar(orientation_, bytes, sample.isEmpty() ? 0 : chars,
                        vertical ? natural.height() : natural.width());
    palette_->SetOrientation(orientation_);
    // At a side the control is cut to 179 pixels, below its last swatch.
    palette_->setGeometry(ToQRect(layout_.palette));
    toolbar_->setGeometry(ToQRect(layout_.toolbar));
    setFixedSize(layout_.width, layout_.height);
    updateGeometry();
    update();
}

QRect CColorBoxBar::SampleRect() const {
    return ToQRect(layout_.sample);
}

QSize CColorBoxBar::sizeHint() const {
    return QSize(layout_.width, layout_.height);
}

void CColorBoxBar::OnSessionChanged(unsigned changes, int, int) {
    if (!(changes & session_change::Attr)) return;
    update(SampleRect().adjusted(-1, -1, 1, 1));
    ShowFontOnButton();
}

void CColorBoxBar::ShowFontOnButton() {
    if (!fontButton_) return;
    // Fonts 2-4 are the commands 31031-31033; 0 and 1 (the view's font) keep the plain image.
    const int font = session_.CurrentAttr().font;
    QAction* chosen = font >= 2 && font <= 4 ? fontActions_[font - 2] : nullptr;
    const QIcon icon = chosen ? chosen->icon() : fontButtonIcon_;
    if (fontButton_->icon().cacheKey() != icon.cacheKey()) fontButton_->setIcon(icon);
}

void CColorBoxBar::paintEvent(QPaintEvent*) {
    // The whole bar is drawn off-screen and copied at once.
    QImage image(size(), QImage::Format_RGB32);
    const QColor face = QApplication::palette().color(QPalette::Button);
    image.fill(face);
    const QString sample = SampleText();
    if (!sample.isEmpty()) {
        QPainter p(&image);
        const CellAttr& a = session_.CurrentAttr();
        const std::uint32_t* palette = session_.HasPage() ? session_.Page().Palette() : kPalette;
        const QColor back =
            session_.IgnoreBackground() ? face : QColor::fromRgb(palette[a.background & 7]);
        const QColor text = session_.IgnoreForeground()
                                ? face
                                : QColor::fromRgb(palette[(a.foreground + 8 * a.bold) & 15]);
        const QRect r = SampleRect();
        p.fillRect(r, back);
        p.setPen(QApplication::palette().color(QPalette::Dark));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        QFont font(QString::fromStdString(gbk::ToUtf8(options_->DefaultFont)));
        font.setPointSize(9);
        p.setFont(font);
        p.setPen(text);
        if (orientation_ == BoxOrientation::Horizontal) {
            p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, sample);
        } else {
            // One character a line, downwards, as the spaced form breaks.
            const QStringList lines = QString::fromStdString(VerticalSample(sample.toStdString()))
                                          .split(QLatin1Char(' '), Qt::SkipEmptyParts);
            const int lineHeight = std::max(1, (r.height() - 4) / std::max(1, int(lines.size())));
            for (int i = 0; i < lines.size(); ++i)
                p.drawText(QRect(r.x(), r.y() + 2 + i * lineHeight, r.width(), lineHeight),
                           Qt::AlignCenter, lines[i]);
        }
    }
    QPainter out(this);
    out.drawImage(0, 0, image);
}
