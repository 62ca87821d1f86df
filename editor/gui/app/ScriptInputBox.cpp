#include "app/ScriptInputBox.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

namespace {

constexpr double kTwipsPerInch = 1440.0;

// Script text breaks lines with CR, LF or both; a label with LF.
QString LabelText(const std::string& utf8) {
    QString text = QString::fromStdString(utf8);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

CScriptInputBox::CScriptInputBox(const script::InputBoxRequest& request, QWidget* owner,
                                 CScriptModal::Exits exits)
    : dialog_(owner), modal_(dialog_, std::move(exits), owner == nullptr) {
    dialog_.setObjectName(QStringLiteral("ScriptInputBox"));
    dialog_.setWindowTitle(QString::fromStdString(request.title));
    auto* layout = new QGridLayout(&dialog_);
    prompt_ = new QLabel(LabelText(request.prompt), &dialog_);
    // The script's text as it stands: no markup is read in it.
    prompt_->setTextFormat(Qt::PlainText);
    prompt_->setWordWrap(true);
    prompt_->setMinimumWidth(260);
    prompt_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, &dialog_);
    field_ = new QLineEdit(QString::fromStdString(request.defaultText), &dialog_);
    field_->selectAll();
    layout->addWidget(prompt_, 0, 0);
    layout->addWidget(buttons, 0, 1, Qt::AlignTop);
    layout->addWidget(field_, 1, 0, 1, 2);
    layout->setRowStretch(0, 1);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog_, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog_, &QDialog::reject);
    field_->setFocus();
    Place(request);
}

QPoint CScriptInputBox::Placement(const script::InputBoxRequest& request, const QSize& box,
                                  const QRect& available, double dotsPerInch) {
    const auto pixels = [dotsPerInch](int twips) {
        return static_cast<int>(twips * dotsPerInch / kTwipsPerInch);
    };
    const int x = request.x ? available.left() + pixels(*request.x)
                            : available.left() + (available.width() - box.width()) / 2;
    const int y = request.y ? available.top() + pixels(*request.y)
                            : available.top() + (available.height() - box.height()) / 3;
    return QPoint(x, y);
}

void CScriptInputBox::Place(const script::InputBoxRequest& request) {
    QScreen* screen = dialog_.parentWidget() ? dialog_.parentWidget()->screen() : dialog_.screen();
    if (!screen) return;
    dialog_.adjustSize();
    dialog_.move(Placement(request, dialog_.size(), screen->availableGeometry(),
                           screen->logicalDotsPerInch()));
}

std::optional<QString> CScriptInputBox::Run() {
    if (!modal_.Run() || dialog_.result() != QDialog::Accepted) return std::nullopt;
    return field_->text();
}
