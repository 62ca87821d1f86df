#include "shell/DocPropertiesDialog.h"

#include "lang/StringIds.h"
#include "lang/StringTable.h"
#include "shell/UiText.h"

#include "shell/DialogButtons.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "codepage/CodePage.h"
#include "document/CellscribeDoc.h"
#include "gbk/Gbk.h"

namespace {
QString FromGbk(const std::string& bytes, int codePage = 936) {
    QString text = codePage == 936 ? QString::fromStdU16String(gbk::ToUtf16(bytes))
                                   : QString::fromStdString(codepage::ToUtf8(codePage, bytes));
    // The document keeps Windows line ends; the edit shows plain ones.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}
std::string ToGbk(QString text, bool multiLine, int codePage = 936) {
    if (multiLine) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    }
    if (codePage != 936) return codepage::FromUtf8(codePage, text.toStdString());
    return gbk::FromUtf16(text.toStdU16String());
}

constexpr int kCodePages[] = {936, 437, 950};
} // namespace

CDocPropertiesDialog::CDocPropertiesDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Dialog1016"));
    ui::Tag(this, dlg::DocProperties, CStringTable::kTitle);

    auto* sizeGroup = new QGroupBox(this);
    ui::Tag(sizeGroup, dlg::DocProperties, dlg::DocSize);
    width_ = new QSpinBox(sizeGroup);
    width_->setRange(1, CCellscribeDoc::kMaxPageWidth);
    height_ = new QSpinBox(sizeGroup);
    height_->setRange(1, CCellscribeDoc::kMaxPageHeight);
    auto* sizeLayout = new QHBoxLayout(sizeGroup);
    auto* widthLabel = new QLabel(sizeGroup);
    ui::Tag(widthLabel, dlg::DocProperties, dlg::DocWidth);
    auto* heightLabel = new QLabel(sizeGroup);
    ui::Tag(heightLabel, dlg::DocProperties, dlg::DocHeight);
    sizeLayout->addWidget(widthLabel);
    sizeLayout->addWidget(width_);
    sizeLayout->addWidget(heightLabel);
    sizeLayout->addWidget(height_);

    author_ = new QLineEdit(this);
    auto* authorLabel = new QLabel(this);
    ui::Tag(authorLabel, dlg::DocProperties, dlg::DocAuthor);
    authorLabel->setBuddy(author_);
    auto* authorForm = new QFormLayout;
    codePage_ = new QComboBox(this);
    codePage_->setObjectName(QStringLiteral("codePage"));
    for (int cp : kCodePages)
        codePage_->addItem(QString::fromLatin1(codepage::DisplayName(cp)), cp);
    auto* codePageLabel = new QLabel(this);
    ui::Tag(codePageLabel, dlg::DocProperties, dlg::DocCodePage);
    codePageLabel->setBuddy(codePage_);
    authorForm->addRow(codePageLabel, codePage_);
    authorForm->addRow(authorLabel, author_);
    // The scene's SAUCE record: what its ANSI save writes after the text.
    const auto addLine = [&](QLineEdit*& edit, int control, int maxLength) {
        edit = new QLineEdit(this);
        edit->setMaxLength(maxLength);
        auto* label = new QLabel(this);
        ui::Tag(label, dlg::DocProperties, control);
        label->setBuddy(edit);
        authorForm->addRow(label, edit);
    };
    addLine(sauceTitle_, dlg::DocSauceTitle, 35);
    addLine(sauceGroup_, dlg::DocSauceGroup, 20);
    addLine(sauceDate_, dlg::DocSauceDate, 8);
    sauceDate_->setInputMask(QStringLiteral("00000000;_"));
    sauceDate_->setPlaceholderText(QStringLiteral("CCYYMMDD"));

    extra_ = new QWidget(this);
    extra_->setFixedHeight(kMoreHeight);
    keywords_ = new QLineEdit(extra_);
    comment_ = new QPlainTextEdit(extra_);
    auto* keywordsLabel = new QLabel(extra_);
    ui::Tag(keywordsLabel, dlg::DocProperties, dlg::DocKeywords);
    keywordsLabel->setBuddy(keywords_);
    auto* commentLabel = new QLabel(extra_);
    ui::Tag(commentLabel, dlg::DocProperties, dlg::DocComment);
    commentLabel->setBuddy(comment_);
    auto* extraForm = new QFormLayout(extra_);
    extraForm->setContentsMargins(0, 0, 0, 0);
    extraForm->addRow(keywordsLabel, keywords_);
    extraForm->addRow(commentLabel, comment_);

    more_ = new QPushButton(this);
    ui::Tag(more_, dlg::DocProperties, dlg::DocMore);
    more_->setObjectName(QStringLiteral("moreButton"));
    connect(more_, &QPushButton::clicked, this, &CDocPropertiesDialog::ToggleMore);

    auto* buttons = shell::MakeOkCancelButtons(this);
    buttons->addButton(more_, QDialogButtonBox::ActionRole);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(sizeGroup);
    layout->addLayout(authorForm);
    layout->addWidget(extra_);
    layout->addWidget(buttons);

    extra_->hide();
    keywords_->setEnabled(false);
    comment_->setEnabled(false);
}

void CDocPropertiesDialog::ToggleMore() {
    expanded_ = !expanded_;
    extra_->setVisible(expanded_);
    keywords_->setEnabled(expanded_);
    comment_->setEnabled(expanded_);
    if (expanded_)
        ui::TagString(more_, str::DocPropsLess);
    else
        ui::Tag(more_, dlg::DocProperties, dlg::DocMore);
    adjustSize();
}

void CDocPropertiesDialog::SetCodePage(int codePage) {
    textCodePage_ = codepage::IsKnown(codePage) ? codePage : 936;
    codePage_->setCurrentIndex(codePage_->findData(textCodePage_));
}

int CDocPropertiesDialog::CodePage() const {
    return codePage_->currentData().toInt();
}

void CDocPropertiesDialog::SetSauceValues(const std::string& title, const std::string& group,
                                          const std::string& date) {
    // SAUCE fields are CP437 text whatever the document's code page.
    sauceTitle_->setText(FromGbk(title, 437));
    sauceGroup_->setText(FromGbk(group, 437));
    sauceDate_->setText(QString::fromLatin1(date.c_str()));
}

std::string CDocPropertiesDialog::SauceTitle() const {
    return ToGbk(sauceTitle_->text(), false, 437);
}
std::string CDocPropertiesDialog::SauceGroup() const {
    return ToGbk(sauceGroup_->text(), false, 437);
}
std::string CDocPropertiesDialog::SauceDate() const {
    return sauceDate_->text().trimmed().toStdString();
}

void CDocPropertiesDialog::SetValues(const std::string& author, const std::string& keywords,
                                     const std::string& comment, int width, int height) {
    author_->setText(FromGbk(author, textCodePage_));
    keywords_->setText(FromGbk(keywords, textCodePage_));
    comment_->setPlainText(FromGbk(comment, textCodePage_));
    width_->setValue(width);
    height_->setValue(height);
}

std::string CDocPropertiesDialog::Author() const {
    return ToGbk(author_->text(), true, textCodePage_);
}
std::string CDocPropertiesDialog::Keywords() const {
    return ToGbk(keywords_->text(), true, textCodePage_);
}
std::string CDocPropertiesDialog::Comment() const {
    return ToGbk(comment_->toPlainText(), true, textCodePage_);
}
int CDocPropertiesDialog::PageWidth() const {
    return width_->value();
}
int CDocPropertiesDialog::PageHeight() const {
    return height_->value();
}
