#include "app/AppScripting.h"

#include <algorithm>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTimer>

#include "app/CellscribeApp.h"
#include "app/ScriptBox.h"
#include "app/ScriptInputBox.h"
#include "app/ScriptMessageBox.h"
#include "app/X11StopKey.h"
#include "command/CommandIds.h"
#include "command/CommandRegistry.h"
#include "command/RangeIds.h"
#include "frame/MainFrame.h"
#include "lang/StringTable.h"
#include "plugin/ComponentRegistry.h"
#include "script/ScriptTexts.h"
#include "jscript/CQtScriptTimers.h"
#include "jscript/EditorEngines.h"
#include "shell/ShellHooks.h"

namespace {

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

// The Script submenu as the host fills it: the entries are commands of the
// script range, which the frame shows after a separator of their own; the
// Stop item is a fixed command shown only while a script runs.
class CRegistryScriptMenu : public script::IScriptMenu {
  public:
    CRegistryScriptMenu(CCommandRegistry& registry, QAction* stop)
        : registry_(registry), stop_(stop) {}
    void ClearAfterFirst() override {
        registry_.ForgetIn(range::ScriptFirst, range::ScriptLast);
        if (stop_) stop_->setVisible(false);
    }
    void AddItem(int command, const std::string& text) override {
        if (command == cmd::StopScript) {
            if (stop_) stop_->setVisible(true);
            return;
        }
        CommandInfo info;
        info.id = command;
        info.text = text;
        registry_.Describe(info);
    }
    void AddSeparator() override {}

  private:
    CCommandRegistry& registry_;
    QAction* stop_;
};

} // namespace

CAppScripting::CAppScripting(CCellscribeApp& app)
    : app_(app), timers_(std::make_unique<jscript::CQtScriptTimers>()),
      stopKey_(std::make_shared<CX11StopKey>()),
      components_(std::make_unique<CComponentRegistry>(app_.SettingsDirectory() +
                                                       "/Components.ini")) {
    script::CScriptHost::Config config;
    config.components = [registry = components_.get()](const std::string& progId) {
        return registry->Create(progId);
    };
    config.appDirectory = app_.AppDirectory();
    config.userDirectory = app_.SettingsDirectory();
    config.engines = jscript::MakeEditorEngine;
    config.ui = this;
    // The options' bound, as it stands when a script starts.
    config.memoryLimit = [this]() -> std::uint64_t {
        return static_cast<std::uint64_t>(app_.Options()->ScriptMemoryLimit) << 20;
    };
    // Ctrl+Break stops a script whose code does not return.
    config.stopKey = [key = stopKey_] { return key->Held(); };
    host_ = std::make_unique<script::CScriptHost>(config);
    host_->Window().SetSession(&app_.Session());
    host_->Window().SetTimers(timers_.get());
}

CAppScripting::~CAppScripting() {
    // The final release stops the script before the timers go, and before
    // the libraries of the objects it made.
    host_.reset();
    components_.reset();
}

void CAppScripting::AttachFrame(CMainFrame* frame) {
    frame_ = frame;
    if (!frame_) return;
    if (QAction* stop = frame_->Action(cmd::StopScript)) stop->setVisible(false);
    if (auto* menu = frame_->findChild<QMenu*>(QStringLiteral("ScriptMenu")))
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { FillMenu(menu); });
}

void CAppScripting::FillMenu(QMenu*) {
    if (!frame_) return;
    CRegistryScriptMenu adapter(app_.Commands(), frame_->Action(cmd::StopScript));
    host_->FillScriptMenu(adapter);
}

void CAppScripting::RegisterCommands(CCommandRegistry& registry) {
    registry.Register(cmd::RunScript, [this] { OnRunScript(); });
    registry.Register(cmd::StopScript, [this] { host_->StopScript(); });
    registry.RegisterRange(range::ScriptFirst, range::ScriptLast,
                           [this](int id) { host_->RunMenuScript(id); });
}

void CAppScripting::OnRunScript() {
    using script::text::BuiltIn;
    shell::FileRequest request;
    request.parent = frame_;
    request.caption = QString::fromStdString(
        LanguageString(script::text::kOpenTitle, BuiltIn(script::text::kOpenTitle)));
    request.filter = QtFilterOf(QString::fromStdString(
        LanguageString(script::text::kScriptFilter, BuiltIn(script::text::kScriptFilter))));
    const QString path = shell::AskFileName(request);
    if (!path.isEmpty()) host_->RunScriptFile(QFile::encodeName(path).toStdString());
}

std::string CAppScripting::LanguageString(int id, const std::string& builtIn) {
    const std::string& text = lang::String(id);
    return text.empty() ? builtIn : text;
}

void CAppScripting::Later(std::function<void()> task) {
    QTimer::singleShot(0, this, std::move(task));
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

QWidget* CAppScripting::Owner() const {
    // Owned by the main window while it is up; by none once it has closed,
    // as when a quit handler asks something.
    return frame_ && frame_->isVisible() ? frame_ : nullptr;
}

CScriptModal::Exits CAppScripting::Exits() {
    // A box with the way out: Ctrl+Break in it, and the Script menu's stop.
    CScriptModal::Exits exits;
    if (frame_) {
        exits.scriptMenu = frame_->findChild<QMenu*>(QStringLiteral("ScriptMenu"));
        exits.stop = frame_->Action(cmd::StopScript);
    }
    exits.stopRequested = [this] { host_->StopScript(); };
    exits.stopKeyHeld = [key = stopKey_] { return key->Held(); };
    return exits;
}

int CAppScripting::MessageBox(const std::string& text, const std::string& caption, int type) {
    const shell::MessageRequest request = script_box::Request(
        QString::fromStdString(text), QString::fromStdString(caption), type, Owner());
    if (shell::HasMessageHook()) return script_box::Answer(shell::ShowMessage(request), type);
    CScriptBox box(request, Exits());
    boxes_.push_back(&box.Modal());
    const QMessageBox::StandardButton pressed = box.Run();
    boxes_.erase(std::remove(boxes_.begin(), boxes_.end(), &box.Modal()), boxes_.end());
    return script_box::Answer(pressed, type);
}

std::optional<std::string> CAppScripting::InputBox(const script::InputBoxRequest& request) {
    CScriptInputBox box(request, Owner(), Exits());
    boxes_.push_back(&box.Modal());
    const std::optional<QString> typed = box.Run();
    boxes_.erase(std::remove(boxes_.begin(), boxes_.end(), &box.Modal()), boxes_.end());
    if (!typed) return std::nullopt;
    return typed->toStdString();
}

void CAppScripting::CloseScriptBoxes() {
    for (CScriptModal* box : boxes_)
        box->Close();
}
