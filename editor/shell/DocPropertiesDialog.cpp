#include "shell/DocPropertiesDialog.h"

#include "lang/StringIds.h"
#include "lang/StringTable.h"
#include "shell/UiText.h"

#include "shell/DialogButtons.h"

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

#include "document/CellscribeDoc.h"
#include "gbk/Gbk.h"

namespace {
QString FromGbk(const std::string& bytes) {
    QString text = QString::fromStdU16String(gbk::ToUtf16(bytes));
    // The document keeps Windows line ends; the edit shows plain ones.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}
std::string ToGbk(QString text, bool multiLine) {
    if (multiLine) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    }
    return gbk::FromUtf16(text.toStdU16String());
}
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
    authorForm->addRow(authorLabel, author_);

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

void CDocPropertiesDialog::SetValues(const std::string& author, const std::string& keywords,
                                     const std::string& comment, int width, int height) {
    author_->setText(FromGbk(author));
    keywords_->setText(FromGbk(keywords));
    comment_->setPlainText(FromGbk(comment));
    width_->setValue(width);
    height_->setValue(height);
}

std::string CDocPropertiesDialog::Author() const {
    return ToGbk(author_->text(), true);
}
std::string CDocPropertiesDialog::Keywords() const {
    return ToGbk(keywords_->text(), true);
}
std::string CDocPropertiesDialog::Comment() const {
    return ToGbk(comment_->toPlainText(), true);
}
int CDocPropertiesDialog::PageWidth() const {
    return width_->value();
}
int CDocPropertiesDialog::PageHeight() const {
    return height_->value();
}
