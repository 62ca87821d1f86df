#include "frame/ToolboxBar.h"

#include <QAction>
#include <QFrame>
#include <QLineEdit>
#include <QToolButton>

#include "command/CommandIds.h"
#include "command/CommandTable.h"
#include "gbk/Gbk.h"
#include "session/EditSession.h"

namespace {
constexpr int kButton = 25; // a tool button's pitch in the layouts

QToolButton* MakeButton(QAction* action, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setDefaultAction(action);
    b->setAutoRaise(true);
    b->setIconSize(QSize(18, 18));
    b->setFixedSize(kButton, kButton);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}
} // namespace

CToolboxBar::CToolboxBar(CEditSession& session, const std::function<QAction*(int)>& action,
                         const std::string& stampChar, QWidget* parent)
    : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("ToolboxBar"));
    tools_ = new QWidget(this);
    for (int id : command_table::ToolboxButtons()) {
        QAction* a = action(id);
        if (!a) continue;
        QToolButton* b = MakeButton(a, tools_);
        b->setObjectName(QStringLiteral("Tool%1").arg(id));
        toolButtons_.push_back(b);
    }
    separator_ = new QFrame(this);
    separator_->setFrameShadow(QFrame::Sunken);
    charTools_ = new QWidget(this);
    int x = 0;
    for (int id : {cmd::ViewCharBox, cmd::ChooseCharSet}) {
        if (QAction* a = action(id)) {
            MakeButton(a, charTools_)->move(x, 2);
            x += kButton;
        }
    }
    penChar_ = new QLineEdit(this);
    penChar_->setObjectName(QStringLiteral("PenChar"));
    penChar_->setText(QString::fromStdString(gbk::ToUtf8(stampChar)));
    connect(penChar_, &QLineEdit::textChanged, this, [this] { session_.SetPenChar(StampChar()); });
    session_.SetPenChar(StampChar());
    session_.AddObserver(this);
    Relayout();
    ShowPenChar();
}

CToolboxBar::~CToolboxBar() {
    session_.RemoveObserver(this);
}

std::string CToolboxBar::StampChar() const {
    return gbk::FromUtf8(penChar_->text().toStdString());
}

QToolButton* CToolboxBar::ToolButton(int commandId) const {
    for (QToolButton* b : toolButtons_)
        if (b->defaultAction() && b->defaultAction()->data().toInt() == commandId) return b;
    return nullptr;
}

void CToolboxBar::SetTall(bool tall) {
    if (tall == tall_) return;
    tall_ = tall;
    Relayout();
}

void CToolboxBar::Relayout() {
    layout_ = LayoutToolbox(tall_, static_cast<int>(toolButtons_.size()));
    auto place = [](QWidget* w, const PixelRect& r) {
        w->setGeometry(r.x, r.y, r.width, r.height);
    };
    place(tools_, layout_.tools);
    for (std::size_t i = 0; i < toolButtons_.size(); ++i) {
        const int column = static_cast<int>(i) % layout_.toolColumns;
        const int row = static_cast<int>(i) / layout_.toolColumns;
        toolButtons_[i]->move(column * kButton, row * kButton);
    }
    separator_->setFrameShape(tall_ ? QFrame::HLine : QFrame::VLine);
    place(separator_, layout_.separator);
    place(charTools_, layout_.charTools);
    place(penChar_, layout_.penChar);
    setFixedSize(layout_.width, layout_.height);
    updateGeometry();
}

QSize CToolboxBar::sizeHint() const {
    return QSize(layout_.width, layout_.height);
}

void CToolboxBar::OnSessionChanged(unsigned changes, int, int) {
    if (changes & session_change::Tool) ShowPenChar();
}

void CToolboxBar::ShowPenChar() {
    const bool pen = session_.CurrentTool() == cmd::ToolPen;
    penChar_->setVisible(pen);
    if (pen && isVisible()) penChar_->setFocus(Qt::OtherFocusReason);
}
