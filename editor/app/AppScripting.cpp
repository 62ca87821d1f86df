#include "app/AppScripting.h"

#include <QAction>
#include <QFile>
#include <QMenu>

#include "app/CellscribeApp.h"
#include "app/ScriptMessageBox.h"
#include "frame/CommandTable.h"
#include "frame/MainFrame.h"
#include "page/UndoLog.h"
#include "script/ScriptTexts.h"
#include "script/jscript/CQtScriptTimers.h"
#include "script/jscript/EditorEngines.h"
#include "shell/ShellHooks.h"

namespace {

// The view is the caret's owner until the editing session takes it over.
ICaretHost* CaretOf(CMainFrame* frame) {
    return frame ? dynamic_cast<ICaretHost*>(frame->View()) : nullptr;
}

// "desc|patterns|...||" as a Qt filter: "desc (patterns)" per pair.
QString QtFilterOf(const QString& mfcFilter) {
    const QStringList parts = mfcFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) break;
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns.simplified());
    }
    return filters.join(QStringLiteral(";;"));
}

class CQMenuScriptMenu : public script::IScriptMenu {
  public:
    CQMenuScriptMenu(QMenu& menu, CMainFrame& frame) : menu_(menu), frame_(frame) {}
    void ClearAfterFirst() override {
        const QList<QAction*> actions = menu_.actions();
        for (int i = 1; i < actions.size(); ++i) {
            menu_.removeAction(actions[i]);
            if (actions[i]->parent() == &menu_) actions[i]->deleteLater();
        }
    }
    void AddItem(int command, const std::string& text) override {
        QAction* action = menu_.addAction(QString::fromStdString(text));
        action->setParent(&menu_);
        action->setObjectName(QStringLiteral("Command%1").arg(command));
        CMainFrame* frame = &frame_;
        QObject::connect(action, &QAction::triggered, &menu_,
                         [frame, command] { frame->ExecuteCommand(command); });
    }
    void AddSeparator() override { menu_.addSeparator()->setParent(&menu_); }

  private:
    QMenu& menu_;
    CMainFrame& frame_;
};

} // namespace

CAppScripting::CAppScripting(CCellscribeApp& app)
    : app_(app), timers_(std::make_unique<jscript::CQtScriptTimers>()) {
    script::CScriptHost::Config config;
    config.appDirectory = app_.AppDirectory();
    config.engines = jscript::MakeEditorEngine;
    config.ui = this;
    host_ = std::make_unique<script::CScriptHost>(config);
    host_->Window().SetHost(this);
    host_->Window().SetTimers(timers_.get());
}

CAppScripting::~CAppScripting() {
    // The final release stops the script before the timers go.
    host_.reset();
}

void CAppScripting::AttachFrame(CMainFrame* frame) {
    frame_ = frame;
    if (!frame_ || !frame_->ScriptMenu()) return;
    QMenu* menu = frame_->ScriptMenu();
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { FillMenu(menu); });
}

void CAppScripting::FillMenu(QMenu* menu) {
    if (!frame_) return;
    CQMenuScriptMenu adapter(*menu, *frame_);
    host_->FillScriptMenu(adapter);
}

void CAppScripting::RegisterCommands(CCommandTable& table) {
    table.Register(script::command::RunScript, [this] { OnRunScript(); });
    table.Register(script::command::StopScript, [this] { host_->StopScript(); });
    for (int i = 0; i < script::command::ScriptEntryCount; ++i) {
        const int id = script::command::FirstScriptEntry + i;
        table.Register(id, [this, id] { host_->RunMenuScript(id); });
    }
}

void CAppScripting::OnRunScript() {
    shell::FileRequest request;
    request.parent = frame_;
    request.caption = QString::fromStdString(
        LanguageString(script::text::kOpenTitle, script::text::BuiltIn(script::text::kOpenTitle)));
    request.filter = QtFilterOf(QString::fromStdString(LanguageString(
        script::text::kScriptFilter, script::text::BuiltIn(script::text::kScriptFilter))));
    const QString path = shell::AskFileName(request);
    if (!path.isEmpty()) host_->RunScriptFile(QFile::encodeName(path).toStdString());
}

void CAppScripting::ShowError(const std::string& text) {
    app_.ShowError(QString::fromStdString(text));
}

void CAppScripting::ShowScriptError(const std::string& text) {
    shell::MessageRequest request;
    request.parent = frame_ && frame_->isVisible() ? frame_ : nullptr;
    request.caption = QString::fromLatin1(CCellscribeApp::kAppName);
    request.text = QString::fromStdString(text);
    request.buttons = QMessageBox::Ok;
    shell::ShowMessage(request);
}

int CAppScripting::CaretX() const {
    ICaretHost* caret = CaretOf(frame_);
    return caret ? caret->CaretX() : 0;
}

int CAppScripting::CaretY() const {
    ICaretHost* caret = CaretOf(frame_);
    return caret ? caret->CaretY() : 0;
}

void CAppScripting::SetCaret(int x, int y) {
    if (ICaretHost* caret = CaretOf(frame_)) {
        caret->SetCaretPosition(x, y);
        caret->UpdateCaret();
    }
}

int CAppScripting::PageWidth() const {
    return app_.Document().PageWidth();
}

int CAppScripting::PageHeight() const {
    return app_.Document().PageHeight();
}

int CAppScripting::MessageBox(const std::string& text, const std::string& caption, int type) {
    // Owned by the main window while it is up; by none once it has closed,
    // as when a quit handler asks something.
    QWidget* owner = frame_ && frame_->isVisible() ? frame_ : nullptr;
    const shell::MessageRequest request = script_box::Request(
        QString::fromStdString(text), QString::fromStdString(caption), type, owner);
    return script_box::Answer(shell::ShowMessage(request), type);
}
