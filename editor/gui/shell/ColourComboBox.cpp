#include "shell/ColourComboBox.h"

#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include "page/CellAttr.h"

namespace {

constexpr int kNumberColumn = 25;
constexpr int kNumberRole = Qt::UserRole;
constexpr int kColourRole = Qt::UserRole + 1;

// The number in its column, then the swatch with a border; nothing for blank.
void PaintItem(QPainter* p, const QRect& rect, const QPalette& pal, bool selected,
               const QVariant& number, const QVariant& colour) {
    p->fillRect(rect, selected ? pal.highlight() : pal.base());
    if (!number.isValid()) return;
    p->setPen(selected ? pal.highlightedText().color() : pal.text().color());
    const QRect numberRect(rect.left() + 2, rect.top(), kNumberColumn - 2, rect.height());
    p->drawText(numberRect, Qt::AlignVCenter | Qt::AlignLeft,
                QString::asprintf("%02d:", number.toInt()));
    const QRect swatch = rect.adjusted(kNumberColumn, 2, -2, -2);
    p->fillRect(swatch, QColor::fromRgb(colour.toUInt()));
    p->setPen(pal.text().color());
    p->drawRect(swatch.adjusted(0, 0, -1, -1));
}

class CColourItemDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        PaintItem(p, option.rect, option.palette, option.state & QStyle::State_Selected,
                  index.data(kNumberRole), index.data(kColourRole));
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(std::max(s.height(), 18));
        s.setWidth(std::max(s.width(), kNumberColumn + 40));
        return s;
    }
};

} // namespace

CColourComboBox::CColourComboBox(Kind kind, QWidget* parent) : QComboBox(parent) {
    setItemDelegate(new CColourItemDelegate(this));
    addItem(QString());
    const int count = kind == Foreground ? 16 : 8;
    const int base = kind == Foreground ? 30 : 40;
    for (int entry = 0; entry < count; ++entry) {
        addItem(QString());
        const int i = entry + 1;
        setItemData(i, base + entry % 8, kNumberRole);
        setItemData(i, static_cast<unsigned>(kPalette[entry] | 0xFF000000u), kColourRole);
    }
    setCurrentIndex(0);
}

void CColourComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const int i = currentIndex();
    PaintItem(&painter, field, palette(), false, itemData(i, kNumberRole),
              itemData(i, kColourRole));
}
