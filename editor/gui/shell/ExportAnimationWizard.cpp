#include "shell/ExportAnimationWizard.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "gbk/Gbk.h"
#include "lang/StringIds.h"
#include "lang/StringTable.h"
#include "shell/ShellHooks.h"
#include "shell/UiText.h"

namespace {
QSpinBox* MakeSpin(QWidget* parent, int low, int high, int value) {
    auto* spin = new QSpinBox(parent);
    spin->setRange(low, high);
    spin->setValue(std::clamp(value, low, high));
    return spin;
}
} // namespace

CExportAnimationWizard::CExportAnimationWizard(const AnimationExportSettings& settings,
                                               QWidget* parent)
    : QDialog(parent), settings_(settings) {
    setObjectName(QStringLiteral("Dialog%1").arg(dlg::ExportWizard));
    ui::Tag(this, dlg::ExportWizard, CStringTable::kTitle);
    pages_ = new QStackedWidget(this);
    pages_->addWidget(MakeTypePage());
    pages_->addWidget(MakeDelayPage());
    pages_->addWidget(MakeFlipPage());
    pages_->addWidget(MakeFilePage());

    back_ = new QPushButton(this);
    back_->setObjectName(QStringLiteral("WizardBack"));
    ui::Tag(back_, dlg::ExportWizard, dlg::WizardBack);
    next_ = new QPushButton(this);
    next_->setObjectName(QStringLiteral("WizardNext"));
    next_->setDefault(true);
    auto* cancel = new QPushButton(this);
    cancel->setObjectName(QStringLiteral("WizardCancel"));
    ui::Tag(cancel, dlg::ExportWizard, dlg::WizardCancel);
    connect(back_, &QPushButton::clicked, this, &CExportAnimationWizard::Back);
    connect(next_, &QPushButton::clicked, this, &CExportAnimationWizard::Next);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(back_);
    buttons->addWidget(next_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addLayout(buttons);
    ShowPage(kTypePage);
}

QWidget* CExportAnimationWizard::MakeTypePage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("Dialog%1").arg(dlg::ExportTypePage));
    auto* prompt = new QLabel(page);
    ui::Tag(prompt, dlg::ExportTypePage, dlg::ExportTypePrompt);
    flip_ = new QRadioButton(page);
    flip_->setObjectName(QStringLiteral("TypeFlip"));
    ui::Tag(flip_, dlg::ExportTypePage, dlg::ExportTypeFlip);
    delay_ = new QRadioButton(page);
    delay_->setObjectName(QStringLiteral("TypeDelay"));
    ui::Tag(delay_, dlg::ExportTypePage, dlg::ExportTypeDelay);
    auto radio = [page](const char* name, int control) {
        auto* button = new QRadioButton(page);
        button->setObjectName(QString::fromLatin1(name));
        ui::Tag(button, dlg::ExportTypePage, control);
        return button;
    };
    asciicast_ = radio("TypeAsciicast", dlg::ExportTypeAsciicast);
    gif_ = radio("TypeGif", dlg::ExportTypeGif);
    apng_ = radio("TypeApng", dlg::ExportTypeApng);
    switch (settings_.FileType) {
    case AnimationExportSettings::kAsciicast:
        asciicast_->setChecked(true);
        break;
    case AnimationExportSettings::kGif:
        gif_->setChecked(true);
        break;
    case AnimationExportSettings::kApng:
        apng_->setChecked(true);
        break;
    default:
        (settings_.AnimateType == 1 ? delay_ : flip_)->setChecked(true);
    }
    utf8_ = new QCheckBox(page);
    utf8_->setObjectName(QStringLiteral("TypeUtf8"));
    ui::Tag(utf8_, dlg::ExportTypePage, dlg::ExportTypeUtf8);
    utf8_->setChecked(settings_.Utf8 != 0);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(prompt);
    layout->addWidget(flip_);
    layout->addWidget(delay_);
    layout->addWidget(asciicast_);
    layout->addWidget(gif_);
    layout->addWidget(apng_);
    layout->addWidget(utf8_);
    layout->addStretch();
    return page;
}

QWidget* CExportAnimationWizard::MakeDelayPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("Dialog%1").arg(dlg::ExportDelayPage));
    auto* baseLabel = new QLabel(page);
    ui::Tag(baseLabel, dlg::ExportDelayPage, dlg::ExportTimingBase);
    timingBase_ = MakeSpin(page, 1, 500, settings_.TimingBase);
    timingBase_->setObjectName(QStringLiteral("TimingBase"));
    baseLabel->setBuddy(timingBase_);
    auto* unit = new QLabel(page);
    ui::Tag(unit, dlg::ExportDelayPage, dlg::ExportTimingUnit);
    auto* lineLabel = new QLabel(page);
    ui::Tag(lineLabel, dlg::ExportDelayPage, dlg::ExportMaxLineLen);
    maxLineLen_ = MakeSpin(page, 50, 500, settings_.MaxLineLen);
    maxLineLen_->setObjectName(QStringLiteral("MaxLineLen"));
    lineLabel->setBuddy(maxLineLen_);
    auto* grid = new QGridLayout(page);
    grid->addWidget(baseLabel, 0, 0);
    grid->addWidget(timingBase_, 0, 1);
    grid->addWidget(unit, 0, 2);
    grid->addWidget(lineLabel, 1, 0);
    grid->addWidget(maxLineLen_, 1, 1);
    grid->setRowStretch(2, 1);
    return page;
}

QWidget* CExportAnimationWizard::MakeFlipPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("Dialog%1").arg(dlg::ExportFlipPage));
    autoInsert_ = new QCheckBox(page);
    autoInsert_->setObjectName(QStringLiteral("AutoInsert"));
    ui::Tag(autoInsert_, dlg::ExportFlipPage, dlg::ExportAutoInsert);
    autoInsert_->setChecked(settings_.AutoInsert != 0);
    prolog_ = new QCheckBox(page);
    prolog_->setObjectName(QStringLiteral("GenerateProlog"));
    ui::Tag(prolog_, dlg::ExportFlipPage, dlg::ExportProlog);
    prolog_->setChecked(settings_.GenerateProlog != 0);
    prologLabel_ = new QLabel(page);
    ui::Tag(prologLabel_, dlg::ExportFlipPage, dlg::ExportPrologText);
    prologText_ = new QLineEdit(page);
    prologText_->setObjectName(QStringLiteral("FrameProlog"));
    prologText_->setText(QString::fromStdString(gbk::ToUtf8(settings_.FrameProlog)));
    prologLabel_->setBuddy(prologText_);
    auto* lineLabel = new QLabel(page);
    ui::Tag(lineLabel, dlg::ExportFlipPage, dlg::ExportLineCount);
    lineCount_ = MakeSpin(page, 1, 100, settings_.FrameLineCount);
    lineCount_->setObjectName(QStringLiteral("FrameLineCount"));
    lineLabel->setBuddy(lineCount_);
    connect(prolog_, &QCheckBox::toggled, this, &CExportAnimationWizard::UpdatePrologEnabled);
    UpdatePrologEnabled();
    auto* grid = new QGridLayout(page);
    grid->addWidget(autoInsert_, 0, 0, 1, 2);
    grid->addWidget(prolog_, 1, 0, 1, 2);
    grid->addWidget(prologLabel_, 2, 0);
    grid->addWidget(prologText_, 2, 1);
    grid->addWidget(lineLabel, 3, 0);
    grid->addWidget(lineCount_, 3, 1);
    grid->setRowStretch(4, 1);
    return page;
}

QWidget* CExportAnimationWizard::MakeFilePage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("Dialog%1Files").arg(dlg::ExportWizard));
    auto label = [page](int control) {
        auto* l = new QLabel(page);
        ui::Tag(l, dlg::ExportWizard, control);
        return l;
    };
    QLabel* baseLabel = label(dlg::ExportFileTimingBase);
    fileTimingBase_ = MakeSpin(page, 1, 500, settings_.TimingBase);
    fileTimingBase_->setObjectName(QStringLiteral("FileTimingBase"));
    baseLabel->setBuddy(fileTimingBase_);
    QLabel* widthLabel = label(dlg::ExportFileCellWidth);
    cellWidth_ = MakeSpin(page, 1, 64, settings_.CellWidth);
    cellWidth_->setObjectName(QStringLiteral("CellWidth"));
    widthLabel->setBuddy(cellWidth_);
    blinkPhases_ = new QCheckBox(page);
    blinkPhases_->setObjectName(QStringLiteral("BlinkPhases"));
    ui::Tag(blinkPhases_, dlg::ExportWizard, dlg::ExportFileBlinkPhases);
    blinkPhases_->setChecked(settings_.BlinkPhases != 0);
    auto* grid = new QGridLayout(page);
    grid->addWidget(baseLabel, 0, 0);
    grid->addWidget(fileTimingBase_, 0, 1);
    grid->addWidget(label(dlg::ExportFileTimingUnit), 0, 2);
    grid->addWidget(widthLabel, 1, 0);
    grid->addWidget(cellWidth_, 1, 1);
    grid->addWidget(label(dlg::ExportFileCellUnit), 1, 2);
    grid->addWidget(blinkPhases_, 2, 0, 1, 3);
    grid->setRowStretch(3, 1);
    return page;
}

int CExportAnimationWizard::ChosenFileType() const {
    if (asciicast_->isChecked()) return AnimationExportSettings::kAsciicast;
    if (gif_->isChecked()) return AnimationExportSettings::kGif;
    if (apng_->isChecked()) return AnimationExportSettings::kApng;
    return AnimationExportSettings::kTextOnClipboard;
}

void CExportAnimationWizard::UpdatePrologEnabled() {
    prologLabel_->setEnabled(prolog_->isChecked());
    prologText_->setEnabled(prolog_->isChecked());
}

int CExportAnimationWizard::CurrentPage() const {
    return pages_->currentIndex();
}

void CExportAnimationWizard::ShowPage(int index) {
    pages_->setCurrentIndex(index);
    back_->setEnabled(index != kTypePage);
    ui::Tag(next_, dlg::ExportWizard, index == kTypePage ? dlg::WizardNext : dlg::WizardFinish);
}

void CExportAnimationWizard::Back() {
    if (CurrentPage() != kTypePage) ShowPage(kTypePage);
}

void CExportAnimationWizard::Next() {
    if (!ValidateShownPage()) return;
    if (CurrentPage() == kTypePage) {
        const int fileType = ChosenFileType();
        if (fileType != AnimationExportSettings::kTextOnClipboard) {
            // Pictures only: an asciicast has no pixels and its blink is the terminal's.
            const bool pictures = fileType != AnimationExportSettings::kAsciicast;
            cellWidth_->setEnabled(pictures);
            blinkPhases_->setEnabled(pictures);
            ShowPage(kFilePage);
            return;
        }
        ShowPage(delay_->isChecked() ? kDelayPage : kFlipPage);
        return;
    }
    accept();
}

bool CExportAnimationWizard::ValidateShownPage() {
    std::vector<QSpinBox*> fields;
    if (CurrentPage() == kDelayPage) fields = {timingBase_, maxLineLen_};
    if (CurrentPage() == kFlipPage) fields = {lineCount_};
    if (CurrentPage() == kFilePage) fields = {fileTimingBase_, cellWidth_};
    for (QSpinBox* field : fields) {
        // A spin box refuses out-of-range digits, but an emptied one is left holding
        // text that is no number at all.
        bool ok = false;
        const int value = field->cleanText().toInt(&ok);
        if (ok && value >= field->minimum() && value <= field->maximum()) continue;
        shell::MessageRequest request;
        request.parent = this;
        request.icon = QMessageBox::Warning;
        request.caption = shell::ErrorCaption();
        request.text = ui::Format(str::IntegerRange, QString::number(field->minimum()),
                                  QString::number(field->maximum()));
        shell::ShowMessage(request);
        field->setFocus();
        field->selectAll();
        return false;
    }
    return true;
}

AnimationExportSettings CExportAnimationWizard::Settings() const {
    AnimationExportSettings s = settings_;
    s.FileType = ChosenFileType();
    if (s.FileType == AnimationExportSettings::kTextOnClipboard) {
        s.AnimateType = delay_->isChecked() ? 1 : 0;
        s.TimingBase = timingBase_->value();
    } else {
        s.TimingBase = fileTimingBase_->value();
        s.CellWidth = cellWidth_->value();
        s.BlinkPhases = blinkPhases_->isChecked() ? 1 : 0;
    }
    s.Utf8 = utf8_->isChecked() ? 1 : 0;
    s.MaxLineLen = maxLineLen_->value();
    s.AutoInsert = autoInsert_->isChecked() ? 1 : 0;
    s.GenerateProlog = prolog_->isChecked() ? 1 : 0;
    s.FrameProlog = gbk::FromUtf8(prologText_->text().toStdString());
    s.FrameLineCount = lineCount_->value();
    return s;
}
