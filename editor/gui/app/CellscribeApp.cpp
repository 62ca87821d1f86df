#include "app/CellscribeApp.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include <QDir>
#include <QScreen>
#include <QStatusBar>
#include <QFile>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include "app/AppPlugins.h"
#include "app/AppRecovery.h"
#include "app/AppScripting.h"
#include "app/StartupArguments.h"
#include "command/BuiltinCommands.h"
#include "command/CommandIds.h"
#include "command/RangeIds.h"
#include "frame/MainFrame.h"
#include "frame/SaveFlow.h"
#include "keys/Keymap.h"
#include "lang/StringIds.h"
#include "render/ViewFonts.h"
#include "profile/Profile.h"
#include "number/StrictInt.h"
#include "textfile/TextFile.h"
#include "tools/DrawingTools.h"
#include "shell/AboutDialog.h"
#include "shell/FileDialogs.h"
#include "shell/FileErrors.h"
#include "shell/OptionsDialog.h"
#include "shell/QtTranslation.h"
#include "shell/BesidePlacement.h"
#include "shell/ReplaceDialog.h"
#include "shell/ShellHooks.h"
#include "shell/UiText.h"
#include "view/CellscribeView.h"
#include "view/EditMenuCommands.h"
#include "view/ViewClipboard.h"

namespace {
CCellscribeApp* g_app = nullptr;
constexpr const char* kCodePageKey = "CodePage";

std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString DisplayPath(const std::string& path) {
    return QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(path)));
}

// A relative path from the current folder, as bytes.
std::string AbsolutePath(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    const QByteArray here = QFile::encodeName(QDir::currentPath());
    return here.toStdString() + (here.endsWith('/') ? "" : "/") + path;
}

} // namespace

CCellscribeApp::CCellscribeApp(QObject* parent)
    : QObject(parent), recentFiles_(std::make_unique<CRecentFileList>()),
      document_(std::make_unique<CCellscribeDoc>()),
      session_(std::make_unique<CEditSession>(*document_)) {
    RegisterBuiltinTools(session_->Tools());
    builtin_commands::DescribeAll(commands_);
    g_app = this;
}

CCellscribeApp::~CCellscribeApp() {
    // A write under way finishes; the copy stays, as after a crash.
    recovery_.reset();
    // Plug-ins first: they were given the script host's Application object.
    plugins_.reset();
    // The script host's final release stops a running script while the
    // session it moves the caret of still exists.
    scripting_.reset();
    // The frame (and its view) observe the session and the document: they go first.
    frame_.reset();
    session_.reset();
    if (g_app == this) g_app = nullptr;
}

CCellscribeApp* CCellscribeApp::Instance() {
    return g_app;
}

// --- files beside the program ----------------------------------------------

QString CCellscribeApp::TakeHomeOption(const QStringList& arguments, QStringList* rest) {
    QString home;
    QStringList left;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == QStringLiteral("--home") && i + 1 < arguments.size()) {
            home = arguments[++i];
        } else if (a.startsWith(QStringLiteral("--home="))) {
            home = a.mid(7);
        } else {
            left << a;
        }
    }
    if (rest) *rest = left;
    return home;
}

void CCellscribeApp::ComputeDirectories(const folders::Folders& found) {
    folders_ = found;
    QDir().mkpath(QFile::decodeName(folders_.user.c_str()));
    appDirectory_ = folders_.programData;
    settingsDirectory_ = folders_.user;
    RestoreProfile();
    language_ = std::make_unique<CLanguage>(appDirectory_, CLanguage::kBuiltinCodePage,
                                            settingsDirectory_);
}

void CCellscribeApp::UseProfile(const std::string& name) {
    profilePath_ = settingsDirectory_ + "/" + name + ".ini";
}

void CCellscribeApp::RestoreProfile() {
    UseProfile(kAppName);
}

// --- settings calls ------------------------------------------------------------

profile::CProfile CCellscribeApp::ReadProfile() const {
    profile::CProfile p;
    p.Load(profilePath_);
    return p;
}

int CCellscribeApp::GetProfileInt(std::string_view section, std::string_view key, int def) const {
    return profile::ReadProfileInt(profilePath_, section, key, def);
}

std::string CCellscribeApp::GetProfileString(std::string_view section, std::string_view key,
                                             std::string_view def) const {
    return profile::ReadProfileString(profilePath_, section, key, def);
}

std::optional<std::string> CCellscribeApp::GetProfileBinary(std::string_view section,
                                                            std::string_view key) const {
    return profile::ReadProfileBinary(profilePath_, section, key);
}

bool CCellscribeApp::WriteProfileInt(std::string_view section, std::string_view key, int value) {
    return profile::WriteProfileInt(profilePath_, section, key, value);
}

bool CCellscribeApp::WriteProfileString(std::string_view section, std::string_view key,
                                        std::string_view value) {
    return profile::WriteProfileString(profilePath_, section, key, value);
}

bool CCellscribeApp::WriteProfileBinary(std::string_view section, std::string_view key,
                                        std::string_view bytes) {
    return profile::WriteProfileBinary(profilePath_, section, key, bytes);
}

bool CCellscribeApp::WriteProfile(const std::function<void(profile::CProfile&)>& change) {
    profile::CProfile p;
    if (!p.Load(profilePath_)) return false;
    change(p);
    return p.Save(profilePath_);
}

// --- the character-set file ------------------------------------------------------

namespace {
constexpr const char* kCharSetFile = "CharSet.ini";
}

std::string CCellscribeApp::CharSetPath() const {
    return folders::Lookup(folders_, kCharSetFile, folders::Kind::Data, folders::SystemProbe());
}

profile::CProfile CCellscribeApp::ReadCharSets() const {
    profile::CProfile p;
    p.Load(CharSetPath());
    return p;
}

bool CCellscribeApp::WriteCharSets(const std::function<void(profile::CProfile&)>& change) {
    profile::CProfile p;
    if (!p.Load(CharSetPath())) return false;
    change(p);
    return p.Save(folders::SaveTarget(folders_, kCharSetFile));
}

// --- options ---------------------------------------------------------------------

bool CCellscribeApp::SetShowGrid(int value) {
    if (!options_.SetInt("ShowGrid", value)) return false;
    WriteProfileInt(CAppOptions::kSection, "ShowGrid", value);
    return true;
}

bool CCellscribeApp::SetCanvasMode(int value) {
    if (!options_.SetInt("CanvasMode", value)) return false;
    WriteProfileInt(CAppOptions::kSection, "CanvasMode", value);
    return true;
}

bool CCellscribeApp::SetVerticalInput(int value) {
    if (!options_.SetInt("VerticalInput", value)) return false;
    WriteProfileInt(CAppOptions::kSection, "VerticalInput", value);
    return true;
}

bool CCellscribeApp::SaveOptions() {
    return WriteProfile([this](profile::CProfile& p) { options_->SaveOptions(p); });
}

void CCellscribeApp::RunOptionsDialog() {
    constexpr const char* kDialogSection = "Dialog";
    constexpr const char* kLastPage = "Options.LastPage";
    COptionsDialog dialog(options_, optionsPages_, GetProfileInt(kDialogSection, kLastPage, 0),
                          frame_.get());
    if (shell::ExecDialog(dialog) != QDialog::Accepted) return;
    SaveOptions();
    WriteProfileInt(kDialogSection, kLastPage, dialog.CurrentIndex());
}

// --- recent files ----------------------------------------------------------------

void CCellscribeApp::AddToRecentFileList(const QString& path) {
    recentFiles_->Add(LocalPath(QFileInfo(path).absoluteFilePath()));
}

void CCellscribeApp::AddToRecentFilePath(const std::string& path) {
    recentFiles_->Add(AbsolutePath(path));
}

void CCellscribeApp::WriteRecentFileList() {
    WriteProfile([this](profile::CProfile& p) { recentFiles_->WriteList(p); });
}

void CCellscribeApp::RebuildRecentFileList() {
    WriteRecentFileList();
    recentFiles_ = std::make_unique<CRecentFileList>(options_->MRUCount);
    recentFiles_->ReadList(ReadProfile());
    if (frame_) frame_->RebuildRecentFileMenu();
}

// --- language ----------------------------------------------------------------------

void CCellscribeApp::ChangeLanguage(int codePage) {
    // The string table's listeners retranslate the menus, bars and open dialogs.
    language_->SetCodePage(codePage);
    qt_translation::Apply(language_->CodePage());
    WriteProfileInt(kBarProfile, kCodePageKey, language_->CodePage());
}

void CCellscribeApp::FillLanguageMenu() {
    if (!frame_) return;
    CCommandRegistry& commands = commands_;
    commands.ForgetIn(range::LanguageFirst, range::LanguageLast);
    const auto entries = language_->ListEntries();
    for (std::size_t k = 0; k < entries.size(); ++k) {
        CommandInfo info;
        info.id = range::LanguageFirst + static_cast<int>(k);
        info.text = entries[k].text;
        commands.Describe(info);
    }
    frame_->UpdateCommandStates();
}

// --- messages ----------------------------------------------------------------------

void CCellscribeApp::ShowError(const QString& text) {
    shell::ShowErrorMessage(text);
}

void CCellscribeApp::ShowErrorF(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::vector<char> buffer(length > 0 ? length + 1 : 1, '\0');
    if (length > 0) std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);
    ShowError(QString::fromUtf8(buffer.data()));
}

// --- start-up and shutdown -----------------------------------------------------------

namespace {

// Why a file the profile could not load was refused, for the start-up list.
std::string UnreadableReason(const std::string& path) {
    std::string bytes, reason;
    if (textfile::ReadFileBytes(path, bytes, profile::kMaxProfileBytes, &reason) ==
            textfile::ReadStatus::Failed &&
        !reason.empty())
        return " (" + reason + ")";
    return {};
}

} // namespace

// One message for everything start-up replaced or could not read, and the
// same lines on standard error.
void CCellscribeApp::ReportStartupProblems(const std::vector<std::string>& problems) {
    if (problems.empty()) return;
    QString text = ui::String(str::StartupProblems);
    std::fprintf(stderr, "Cellscribe: %s\n", text.toStdString().c_str());
    for (const std::string& p : problems) {
        std::fprintf(stderr, "  %s\n", p.c_str());
        text += QStringLiteral("\n") + QString::fromLocal8Bit(p.c_str());
    }
    ShowError(text);
}

bool CCellscribeApp::StartUp(const QStringList& arguments, const QString& executableDir) {
    std::vector<std::string> bytes;
    for (const QString& a : arguments)
        bytes.push_back(LocalPath(a));
    return StartUp(bytes, executableDir);
}

bool CCellscribeApp::StartUp(const std::vector<std::string>& byteArguments,
                             const QString& executableDir) {
    QStringList arguments;
    for (const std::string& a : byteArguments)
        arguments << QFile::decodeName(QByteArray::fromStdString(a));
    QStringList rest;
    const QString homeOption = TakeHomeOption(arguments, &rest);
    folders::Inputs inputs = folders::CurrentInputs(LocalPath(homeOption));
    inputs.executableDir = folders::Clean(LocalPath(QDir(executableDir).absolutePath()));
    ComputeDirectories(folders::Resolve(inputs, folders::SystemProbe()));

    InstallFontSubstitutions();
    // The keyboard dialog's reset reads the built-in shortcuts back from here.
    WriteProfileBinary(kBarProfile, "DefaultAccelerators", CKeymap().Encode());

    // What start-up had to replace or do without, told once below.
    std::vector<std::string> problems;
    profile::CProfile settings;
    if (!settings.Load(profilePath_))
        problems.push_back(ui::String(str::StartupSettingsUnreadable).toStdString() + " " +
                           profilePath_ + UnreadableReason(profilePath_));
    const std::string charSets = CharSetPath();
    profile::CProfile charSetFile;
    if (!charSetFile.Load(charSets))
        problems.push_back(ui::String(str::StartupCharSetsUnreadable).toStdString() + " " +
                           charSets + UnreadableReason(charSets));

    // The built-in language is the default: the program's own texts are Chinese.
    int codePage = CLanguage::kBuiltinCodePage;
    if (settings.HasKey(kBarProfile, kCodePageKey)) {
        const std::string text = settings.GetString(kBarProfile, kCodePageKey);
        const std::optional<long long> v = number::ParseStrictInt(text, 0, 65535);
        if (v && CLanguage::IsKnownCodePage(static_cast<int>(*v)))
            codePage = static_cast<int>(*v);
        else
            problems.push_back(std::string(kBarProfile) + "/" + kCodePageKey + "=" + text);
    }
    language_->SetCodePage(codePage);
    if (language_->FileUnreadable())
        problems.push_back(ui::String(str::StartupLanguageUnreadable).toStdString() + " " +
                           language_->LanguageFile());
    qt_translation::Apply(language_->CodePage());

    CAppOptions loaded;
    std::vector<std::string> replaced;
    loaded.LoadOptions(settings, &replaced);
    for (const std::string& r : replaced)
        problems.push_back(std::string(CAppOptions::kSection) + "/" + r);
    // The picture layer needs a picture chosen in this run.
    loaded.DisplayMode &= ~4;
    options_.Replace(loaded);
    options_.AddListener([this](const std::vector<std::string>& keys) {
        if (COptionsModel::Has(keys, "MRUCount")) RebuildRecentFileList();
    });

    recentFiles_ = std::make_unique<CRecentFileList>(options_->MRUCount);
    recentFiles_->ReadList(ReadProfile());

    scripting_ = std::make_unique<CAppScripting>(*this);
    frame_ = std::make_unique<CMainFrame>(FrameHost{*document_, *session_, options_, *this, *this,
                                                    *this, commands_, keymap_, mainToolbar_, this});
    if (CCellscribeView* view = frame_->View()) {
        view->Clipboard().SetFolder(settingsDirectory_);
        view->EditCommands().SetFlipTables(
            [this] { return FlipTableSettings::Load(ReadProfile()); });
    }
    RegisterCommands(commands_);
    scripting_->AttachFrame(frame_.get());
    frame_->SetPopupOpening([this](int firstCommand) {
        if (firstCommand == cmd::DefaultLanguage) FillLanguageMenu();
    });
    FillLanguageMenu();
    frame_->UpdateCommandStates();
    ReportStartupProblems(problems);

    const std::vector<std::string> fileArguments = FileArguments(byteArguments);
    QStringList files;
    for (const std::string& f : fileArguments)
        files << QFile::decodeName(QByteArray::fromStdString(f));
    // The others first: a first file that cannot be opened ends this start.
    OpenInOtherEditors(files, homeOption);
    // The first as its bytes: a name that is not valid UTF-8 opens as it is.
    const std::string path = fileArguments.empty() ? std::string() : fileArguments.front();
    if (path.empty()) {
        document_->NewDocument(options_->Document());
    } else if (!OpenDocumentPath(path) && !QFileInfo(QFile::decodeName(path.c_str())).isDir()) {
        // A folder is nothing to edit, yet the user asked for the editor: after
        // the message it stays, with the new document the failed open left.
        frame_.reset();
        return false;
    }
    plugins_ = std::make_unique<CAppPlugins>(*this);
    const QString pluginProblems = plugins_->Load();
    frame_->UpdateCommandStates();
    // Once, at start-up; the plug-in page keeps the details.
    if (!pluginProblems.isEmpty()) frame_->statusBar()->showMessage(pluginProblems);
    frame_->ActivateFrame();
    recovery_ = std::make_unique<CAppRecovery>(*this);
    recovery_->Start();
    if (options_->RunStartupScript == 1) scripting_->Host().RunAutoRunScript();
    return true;
}

int CCellscribeApp::ExitInstance() {
    // First of the exit sequence, while a script's engine is still connected.
    if (scripting_) scripting_->Host().FireQuit();
    // Plug-ins go after OnQuit, while the script host still stands.
    if (plugins_) plugins_->Shutdown();
    // A clean exit leaves nothing to recover.
    if (recovery_) recovery_->Shutdown();
    if (frame_ && frame_->View()) frame_->View()->Clipboard().RenderAtExit();
    WriteRecentFileList();
    return 0;
}

void CCellscribeApp::OpenInOtherEditors(const QStringList& files, const QString& homeOption) {
    if (files.size() < 2) return;
    const QString program = QCoreApplication::applicationFilePath();
    for (qsizetype i = 1; i < files.size(); ++i) {
        QStringList arguments;
        if (!homeOption.isEmpty())
            arguments << QStringLiteral("--home") << QDir(homeOption).absolutePath();
        // Absolute, as the new editor's working folder is not promised; "--"
        // would not do: a name that begins with "-" is given with its folder.
        arguments << QFileInfo(files[i]).absoluteFilePath();
        const bool started = launcher_ ? launcher_(program, arguments)
                                       : QProcess::startDetached(program, arguments);
        if (!started)
            ShowError(ui::Format(str::CannotStartEditorFor, QDir::toNativeSeparators(files[i])));
    }
}

// --- document ---------------------------------------------------------------------

bool CCellscribeApp::NewDocument() {
    if (frame_ && !frame_->SaveFlow().MaybeSave()) return false;
    document_->NewDocument(options_->Document());
    if (frame_) frame_->statusBar()->clearMessage(); // an old document's message goes too
    return true;
}

bool CCellscribeApp::OpenDocumentFile(const QString& path) {
    return OpenDocumentPath(LocalPath(path));
}

bool CCellscribeApp::OpenDocumentPath(const std::string& path) {
    return OpenDocumentPath(path, 0);
}

bool CCellscribeApp::OpenDocumentPath(const std::string& path, int codePage) {
    if (frame_ && frame_->isVisible() && !frame_->SaveFlow().MaybeSave()) return false;
    std::string error;
    file::FileFailure failure;
    const std::string absolute = AbsolutePath(path);
    DocumentOptions openOptions = options_->Document();
    if (codePage != 0) openOptions.codePage = codePage;
    if (!document_->Open(absolute, openOptions, &error, &failure)) {
        QString text;
        // Say why in the interface language: the file itself could not be
        // read, or what it holds is no document that opens.
        if (failure.kind != file::FileFailure::Kind::None) {
            text = ui::Format(str::CannotOpenFileBecause, DisplayPath(absolute),
                              shell::FileFailureReason(failure));
        } else if (document_->LastOpenProblem().kind != OpenProblem::Kind::None) {
            text = ui::Format(str::CannotOpenFileBecause, DisplayPath(absolute),
                              shell::OpenProblemReason(document_->LastOpenProblem()));
        } else {
            text = ui::Format(str::CannotOpenFile, DisplayPath(absolute));
            if (!error.empty()) text += QStringLiteral("\n") + QString::fromUtf8(error.c_str());
        }
        ShowError(text);
        // A failed read may have cleared the document half way.
        document_->NewDocument(options_->Document());
        if (frame_) frame_->statusBar()->clearMessage();
        return false;
    }
    AddToRecentFilePath(absolute);
    if (frame_) {
        frame_->RebuildRecentFileMenu();
        frame_->ShowOpenReport();
    }
    return true;
}

void CCellscribeApp::OnFileOpen() {
    int codePage = 0;
    const QString path = file_dialogs::AskOpenPath(frame_.get(), {}, &codePage);
    if (!path.isEmpty()) OpenDocumentPath(LocalPath(path), codePage);
}

void CCellscribeApp::ShowReplaceDialog() {
    if (replaceDialog_) {
        replaceDialog_->raise();
        replaceDialog_->activateWindow();
        return;
    }
    replaceDialog_ = new CReplaceDialog(*document_, *session_, frame_.get());
    // Closing it ("取消", Esc, the window's close box) ends it; the pointer clears itself.
    QObject::connect(replaceDialog_, &QDialog::finished, replaceDialog_, &QObject::deleteLater);
    // Beside the cells it edits, never over them; it has the keyboard, so Esc closes it.
    replaceDialog_->adjustSize();
    const QScreen* screen = frame_->screen();
    const QRect available = screen ? screen->availableGeometry() : frame_->frameGeometry();
    replaceDialog_->move(PlaceBeside(frame_->View()->SelectionOnScreen(),
                                     replaceDialog_->frameGeometry().size(), available));
    replaceDialog_->show();
    replaceDialog_->raise();
    replaceDialog_->activateWindow();
}

void CCellscribeApp::RegisterCommands(CCommandRegistry& table) {
    if (scripting_) scripting_->RegisterCommands(table);
    table.Register(cmd::EditReplace, [this] { ShowReplaceDialog(); });
    table.Register(cmd::FileNew, [this] { NewDocument(); });
    table.Register(cmd::FileOpen, [this] { OnFileOpen(); });
    table.Register(cmd::About, [this] {
        CAboutDialog dialog(frame_.get());
        shell::ExecDialog(dialog);
    });
    table.Register(cmd::Options, [this] { RunOptionsDialog(); });
    // Checked like the file entries while the built-in texts are the interface's.
    table.Register(
        cmd::DefaultLanguage, [this] { ChangeLanguage(CLanguage::kBuiltinCodePage); },
        [this] {
            return CommandState{true, true, language_->CodePage() == CLanguage::kBuiltinCodePage};
        });
    table.RegisterRange(
        range::LanguageFirst, range::LanguageLast,
        [this](int id) {
            if (const int codePage = language_->EntryCodePage(id)) ChangeLanguage(codePage);
        },
        [this](int id) {
            return CommandState{true, true, language_->EntryCodePage(id) == language_->CodePage()};
        });
    table.Register(
        cmd::ViewGrid, [this] { SetShowGrid(options_->ShowGrid ? 0 : 1); },
        [this] {
            return CommandState{true, true, options_->ShowGrid == 1};
        });
    for (int id = cmd::CanvasFitWindow; id <= cmd::CanvasFixedCell; ++id) {
        const int mode = id - cmd::CanvasFitWindow;
        table.Register(
            id, [this, mode] { SetCanvasMode(mode); },
            [this, mode] {
                return CommandState{true, true, options_->CanvasMode == mode};
            });
    }
    table.Register(
        cmd::VerticalInput, [this] { SetVerticalInput(options_->VerticalInput ? 0 : 1); },
        [this] {
            return CommandState{true, true, options_->VerticalInput == 1};
        });
}
