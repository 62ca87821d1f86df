#include "shell/ReplaceDialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "codepage/CodePage.h"
#include "document/CellscribeDoc.h"
#include "edit/Replace.h"
#include "gbk/Gbk.h"
#include "lang/StringIds.h"
#include "lang/StringTable.h"
#include "page/AnsiWriter.h"
#include "session/EditSession.h"
#include "shell/ColourComboBox.h"
#include "shell/ShellHooks.h"
#include "shell/UiText.h"

namespace {

// Typed text in the document's code page. GBK converts as it always has; in
// another code page a character it lacks would stand as "?" and find every
// "?", so the text is refused (false) instead.
bool ToPageBytes(int codePage, const QString& text, std::string* bytes) {
    if (codePage == codepage::kGbk) {
        *bytes = gbk::FromUtf8(text.toStdString());
        return true;
    }
    std::size_t replaced = 0;
    *bytes = codepage::FromUtf8(codePage, text.toStdString(), &replaced);
    return replaced == 0;
}

QString FromPageBytes(int codePage, const std::string& bytes) {
    if (codePage == codepage::kGbk) return QString::fromStdString(gbk::ToUtf8(bytes));
    return QString::fromStdString(codepage::ToUtf8(codePage, bytes));
}

QLabel* TaggedLabel(QWidget* parent, int control, QWidget* buddy) {
    auto* label = new QLabel(parent);
    ui::Tag(label, dlg::Replace, control);
    label->setBuddy(buddy);
    return label;
}

QMessageBox::StandardButton Ask(QWidget* parent, int stringId,
                                QMessageBox::StandardButtons buttons) {
    shell::MessageRequest request;
    request.parent = parent;
    request.icon = QMessageBox::Question;
    request.caption = QStringLiteral("Cellscribe");
    request.text = ui::String(stringId);
    request.buttons = buttons;
    return shell::ShowMessage(request);
}

} // namespace

CReplaceDialog::CReplaceDialog(CCellscribeDoc& doc, CEditSession& session, QWidget* parent)
    : QDialog(parent), doc_(doc), session_(session) {
    setObjectName(QStringLiteral("Dialog1007"));
    setModal(false);
    ui::Tag(this, dlg::Replace, CStringTable::kTitle);

    find_ = new QLineEdit(this);
    replacement_ = new QLineEdit(this);
    fgFrom_ = new CColourComboBox(CColourComboBox::Foreground, this);
    fgTo_ = new CColourComboBox(CColourComboBox::Foreground, this);
    bgFrom_ = new CColourComboBox(CColourComboBox::Background, this);
    bgTo_ = new CColourComboBox(CColourComboBox::Background, this);

    auto* grid = new QGridLayout;
    const auto arrow = [this] {
        auto* label = new QLabel(QStringLiteral("->"), this);
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    grid->addWidget(TaggedLabel(this, dlg::ReplaceText, find_), 0, 0);
    grid->addWidget(find_, 0, 1);
    grid->addWidget(arrow(), 0, 2);
    grid->addWidget(replacement_, 0, 3);
    grid->addWidget(TaggedLabel(this, dlg::ReplaceFore, fgFrom_), 1, 0);
    grid->addWidget(fgFrom_, 1, 1);
    grid->addWidget(arrow(), 1, 2);
    grid->addWidget(fgTo_, 1, 3);
    grid->addWidget(TaggedLabel(this, dlg::ReplaceBack, bgFrom_), 2, 0);
    grid->addWidget(bgFrom_, 2, 1);
    grid->addWidget(arrow(), 2, 2);
    grid->addWidget(bgTo_, 2, 3);

    auto* options = new QGroupBox(this);
    ui::Tag(options, dlg::Replace, dlg::ReplaceOptions);
    auto* scopeRow = new QHBoxLayout(options);
    const int scopeControls[3] = {dlg::ReplaceScopeSelection, dlg::ReplaceScopePage,
                                  dlg::ReplaceScopeAll};
    for (int i = 0; i < 3; ++i) {
        scopes_[i] = new QRadioButton(options);
        ui::Tag(scopes_[i], dlg::Replace, scopeControls[i]);
        scopeRow->addWidget(scopes_[i]);
    }
    scopes_[1]->setChecked(true);

    auto* run = new QPushButton(this);
    ui::Tag(run, dlg::Replace, dlg::ReplaceRun);
    run->setDefault(true);
    auto* cancel = new QPushButton(this);
    ui::Tag(cancel, dlg::Replace, dlg::ReplaceCancel);
    connect(run, &QPushButton::clicked, this, &CReplaceDialog::RunReplace);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(run);
    buttons->addWidget(cancel);
    buttons->addStretch();

    auto* left = new QVBoxLayout;
    left->addLayout(grid);
    left->addWidget(options);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);

    // A one-row selection offers its text as the find text.
    if (session_.HasPage() && session_.HasSelection()) {
        const CellRect s = session_.Selection();
        const std::string text = WritePlainText(session_.Page(), s.left, s.top, s.right, s.bottom);
        if (text.find('\n') == std::string::npos)
            find_->setText(FromPageBytes(doc_.CodePage(), text));
    }
}

CColourComboBox* CReplaceDialog::ColourList(int controlId) const {
    switch (controlId) {
    case 1068:
        return fgFrom_;
    case 1069:
        return fgTo_;
    case 1071:
        return bgFrom_;
    case 1073:
        return bgTo_;
    default:
        return nullptr;
    }
}

int CReplaceDialog::Scope() const {
    for (int i = 0; i < 3; ++i)
        if (scopes_[i]->isChecked()) return i;
    return 1;
}

bool CReplaceDialog::RunReplace() {
    ReplaceRequest request;
    const int codePage = doc_.CodePage();
    std::string replacement;
    if (!ToPageBytes(codePage, find_->text(), &request.find) ||
        !ToPageBytes(codePage, replacement_->text(), &replacement)) {
        shell::MessageRequest message;
        message.parent = this;
        message.icon = QMessageBox::Warning;
        message.caption = QStringLiteral("Cellscribe");
        message.text =
            ui::String(str::ReplaceCharsMissing).arg(QString::fromUtf8(codepage::DisplayName(codePage)));
        shell::ShowMessage(message);
        return false;
    }
    const std::size_t f = request.find.size();
    const std::string before = replacement;
    if (replacement.size() < f) {
        const auto answer =
            Ask(this, str::ReplacePadAsk, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel) return false;
        if (answer == QMessageBox::Yes) replacement = PadReplacement(replacement, f);
    } else if (replacement.size() > f) {
        const auto answer = Ask(this, str::ReplaceCutAsk, QMessageBox::Ok | QMessageBox::Cancel);
        if (answer != QMessageBox::Ok) return false;
        replacement = CutReplacement(replacement, f, codePage);
    }
    if (replacement != before) {
        replacement_->setText(FromPageBytes(codePage, replacement));
        replacement_->end(false);
    }
    request.replacement = replacement;
    request.scope = static_cast<ReplaceScope>(Scope());
    request.fgFrom = fgFrom_->ColourValue();
    request.fgTo = fgTo_->ColourValue();
    request.bgFrom = bgFrom_->ColourValue();
    request.bgTo = bgTo_->ColourValue();
    const CellRect selection = session_.Selection();
    return ReplaceInRange(doc_, request, session_.HasSelection() ? &selection : nullptr);
}
