#include "shell/DisplayPage.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QLabel>

#include "gbk/Gbk.h"
#include "lang/StringIds.h"
#include "settings/OptionsModel.h"
#include "shell/RangeSpinBox.h"
#include "shell/UiText.h"

CDisplayPage::CDisplayPage(const CAppOptions& options, QWidget* parent)
    : COptionsPage(dlg::DisplayPage, parent) {
    auto* form = new QFormLayout(this);
    gridSize_ =
        AddNumber(form, dlg::FixGridSizeLabel, dlg::FixGridSizeEdit, 1, 36, options.FixGridSize);
    colCount_ =
        AddNumber(form, dlg::FixColCountLabel, dlg::FixColCountEdit, 1, 255, options.FixColCount);
    fitMinCell_ = AddNumber(form, dlg::FitMinCellLabel, dlg::FitMinCellEdit, 1, 36,
                            options.FitMinCellWidth);

    font_ = new QComboBox(this);
    font_->setObjectName(QStringLiteral("Control%1").arg(dlg::FontCombo));
    font_->setEditable(true);
    font_->addItems(FontFaces());
    font_->setCurrentText(QString::fromStdString(gbk::ToUtf8(options.DefaultFont)));
    auto* fontLabel = new QLabel(this);
    Tag(fontLabel, dlg::FontLabel);
    fontLabel->setBuddy(font_);
    form->addRow(fontLabel, font_);

    backPic_ = new QComboBox(this);
    backPic_->setObjectName(QStringLiteral("Control%1").arg(dlg::BackPicCombo));
    backPic_->addItems(ui::String(str::BackPicModes).split(QLatin1Char('\n')));
    backPic_->setCurrentIndex(options.BackPicMode);
    auto* backLabel = new QLabel(this);
    Tag(backLabel, dlg::BackPicLabel);
    backLabel->setBuddy(backPic_);
    form->addRow(backLabel, backPic_);
}

QStringList CDisplayPage::FontFaces() {
    QStringList faces;
    for (const QString& family : QFontDatabase::families())
        if (!family.startsWith(QLatin1Char('@'))) faces << family;
    return faces;
}

bool CDisplayPage::Apply(COptionsModel& options) {
    int gridSize = 0, colCount = 0, fitMinCell = 0;
    if (!ReadNumber(gridSize_, &gridSize) || !ReadNumber(colCount_, &colCount) ||
        !ReadNumber(fitMinCell_, &fitMinCell))
        return false;
    // The view hears the changed keys: it recomputes its layout when the
    // value of the current canvas mode or the font changed, else repaints.
    options.SetInt("FixGridSize", gridSize);
    options.SetInt("FixColCount", colCount);
    options.SetInt("FitMinCellWidth", fitMinCell);
    options.SetString("DefaultFont", gbk::FromUtf8(font_->currentText().toStdString()));
    options.SetInt("BackPicMode", backPic_->currentIndex() < 0 ? 0 : backPic_->currentIndex());
    return true;
}
