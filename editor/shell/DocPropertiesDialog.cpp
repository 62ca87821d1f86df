#include "shell/DocPropertiesDialog.h"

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
    setWindowTitle(QStringLiteral("文件属性"));

    auto* sizeGroup = new QGroupBox(QStringLiteral("画布大小(&S)"), this);
    width_ = new QSpinBox(sizeGroup);
    width_->setRange(1, CCellscribeDoc::kMaxPageWidth);
    height_ = new QSpinBox(sizeGroup);
    height_->setRange(1, CCellscribeDoc::kMaxPageHeight);
    auto* sizeLayout = new QHBoxLayout(sizeGroup);
    sizeLayout->addWidget(new QLabel(QStringLiteral("宽："), sizeGroup));
    sizeLayout->addWidget(width_);
    sizeLayout->addWidget(new QLabel(QStringLiteral("高："), sizeGroup));
    sizeLayout->addWidget(height_);

    author_ = new QLineEdit(this);
    auto* authorLabel = new QLabel(QStringLiteral("作者(&A)"), this);
    authorLabel->setBuddy(author_);
    auto* authorForm = new QFormLayout;
    authorForm->addRow(authorLabel, author_);

    extra_ = new QWidget(this);
    extra_->setFixedHeight(kMoreHeight);
    keywords_ = new QLineEdit(extra_);
    comment_ = new QPlainTextEdit(extra_);
    auto* keywordsLabel = new QLabel(QStringLiteral("关键词(&K)："), extra_);
    keywordsLabel->setBuddy(keywords_);
    auto* commentLabel = new QLabel(QStringLiteral("备注(&C)："), extra_);
    commentLabel->setBuddy(comment_);
    auto* extraForm = new QFormLayout(extra_);
    extraForm->setContentsMargins(0, 0, 0, 0);
    extraForm->addRow(keywordsLabel, keywords_);
    extraForm->addRow(commentLabel, comment_);

    more_ = new QPushButton(QStringLiteral("更多&>>"), this);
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
    more_->setText(expanded_ ? QStringLiteral("&<<更少") : QStringLiteral("更多&>>"));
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
