// The application object: starts the editor, owns the options record, the
// settings file and the recent file list, and shuts the editor down.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "charset/ICharSetStore.h"
#include "command/CommandRegistry.h"
#include "command/MainToolbar.h"
#include "folders/ProgramFolders.h"
#include "document/CellscribeDoc.h"
#include "frame/FrameHost.h"
#include "keys/Keymap.h"
#include "lang/Language.h"
#include "shell/OptionsPageList.h"
#include "session/EditSession.h"
#include "settings/OptionsModel.h"
#include "settings/RecentFileList.h"
#include "shell/ReplaceDialog.h"

namespace profile {
class CProfile;
}
class CMainFrame;
class CAppScripting;
class CAppPlugins;
class CAppRecovery;

class CCellscribeApp : public QObject,
                       public ISettingsStore,
                       public IRecentFiles,
                       public IDocumentOpener,
                       public ICharSetStore {
    Q_OBJECT
  public:
    static constexpr const char* kAppName = frame_names::kAppName;
    static constexpr const char* kBarProfile = frame_names::kBarProfile;

    explicit CCellscribeApp(QObject* parent = nullptr);
    ~CCellscribeApp() override;

    // The one application object of the process (null before it is created).
    static CCellscribeApp* Instance();

    // Start-up with the program's arguments (without the program name) and
    // the executable's folder. False ends the process.
    bool StartUp(const QStringList& arguments, const QString& executableDir);
    // The same with the arguments as the process got them: a file name is
    // opened as these bytes, whatever its encoding.
    bool StartUp(const std::vector<std::string>& arguments, const QString& executableDir);
    // Starts a program with arguments, detached; false when it could not start.
    using ProcessLauncher = std::function<bool(const QString&, const QStringList&)>;
    // How further files of the command line reach editors of their own
    // (tests watch the calls instead of starting processes).
    void SetProcessLauncher(ProcessLauncher launcher) { launcher_ = std::move(launcher); }
    // Writes what the run leaves behind; answers the exit code.
    int ExitInstance();

    // --- the program's folder and the user's -------------------------------
    // The value of "--home DIR" (or "--home=DIR"), empty when not given; the
    // other arguments are stored in `rest`.
    static QString TakeHomeOption(const QStringList& arguments, QStringList* rest);
    // Where shipped files are read and the user's files are read and saved.
    const folders::Folders& Folders() const { return folders_; }
    // The program's folder of shipped data (language files, character sets,
    // scripts): the executable's folder in a build tree.
    const std::string& AppDirectory() const { return appDirectory_; }
    // The user's folder: settings, the component list, the clipboard file and
    // the user's own character sets, scripts and plug-ins.
    const std::string& SettingsDirectory() const { return settingsDirectory_; }
    std::string ProfilePath() const { return profilePath_; }
    void UseProfile(const std::string& name);
    void RestoreProfile();

    // --- settings calls (each reads or rewrites the file at once) ---------
    profile::CProfile ReadProfile() const override;
    int GetProfileInt(std::string_view section, std::string_view key, int def) const;
    std::string GetProfileString(std::string_view section, std::string_view key,
                                 std::string_view def = {}) const;
    std::optional<std::string> GetProfileBinary(std::string_view section,
                                                std::string_view key) const override;
    bool WriteProfileInt(std::string_view section, std::string_view key, int value);
    bool WriteProfileString(std::string_view section, std::string_view key, std::string_view value);
    bool WriteProfileBinary(std::string_view section, std::string_view key,
                            std::string_view bytes) override;
    // Loads the file, applies `change`, saves atomically.
    bool WriteProfile(const std::function<void(profile::CProfile&)>& change) override;
    std::string WritableDirectory() const override { return settingsDirectory_; }

    // --- the character-set file ("CharSet.ini") ------------------------------
    // The user's copy in the settings folder, else the one shipped beside the program.
    std::string CharSetPath() const;
    profile::CProfile ReadCharSets() const override;
    // Always saved into the settings folder.
    bool WriteCharSets(const std::function<void(profile::CProfile&)>& change) override;

    // --- options -------------------------------------------------------------
    // Whoever changes an option goes through the model; the view and the
    // frame follow its reports.
    COptionsModel& Options() { return options_; }
    // Each stores one field and writes it at once; true when the value changed.
    bool SetShowGrid(int value);
    bool SetCanvasMode(int value);
    bool SetVerticalInput(int value);
    // The options dialog's OK.
    bool SaveOptions();
    // Command 31000: the options dialog on the page shown last; OK saves.
    void RunOptionsDialog();
    // The dialog's pages; the plug-in host replaces the plug-in page.
    std::vector<OptionsPageEntry>& OptionsPages() { return optionsPages_; }

    // --- language -------------------------------------------------------------
    CLanguage& Language() { return *language_; }
    // Loads the language of `codePage`, retranslates the window, Qt's own
    // texts follow, and the choice is stored as "CodePage".
    void ChangeLanguage(int codePage);
    // The Language menu's entries from the files of the language folder.
    void FillLanguageMenu();

    // --- recent files -------------------------------------------------------
    CRecentFileList& RecentFiles() override { return *recentFiles_; }
    void AddToRecentFileList(const QString& path) override;
    void AddToRecentFilePath(const std::string& path) override;
    // Applies a changed MRUCount: the old list is written and read back at
    // the new capacity.
    void RebuildRecentFileList();
    void WriteRecentFileList();

    // --- messages -------------------------------------------------------------
    void ShowError(const QString& text);
    void ReportStartupProblems(const std::vector<std::string>& problems);
    // printf-style; the format and string arguments are UTF-8.
    void ShowErrorF(const char* format, ...);

    // --- document and frame -------------------------------------------------
    CCellscribeDoc& Document() { return *document_; }
    CEditSession& Session() { return *session_; }
    CMainFrame* MainFrame() const { return frame_.get(); }
    // Every command, the shortcuts and the main toolbar's buttons: the frame
    // shows them; the plug-ins, the scripts and the language menu add to them.
    CCommandRegistry& Commands() { return commands_; }
    CKeymap& Keymap() { return keymap_; }
    CMainToolbar& MainToolbar() { return mainToolbar_; }
    // A new empty document after the save prompt; false when the user cancelled.
    bool NewDocument();
    // Opens a file after the save prompt. A file that cannot be read is
    // reported and leaves a new empty document; answers false then.
    bool OpenDocumentFile(const QString& path) override;
    bool OpenDocumentPath(const std::string& path) override;
    // The same with the text read in `codePage` (936, 437, 950); 0 lets the file decide.
    bool OpenDocumentPath(const std::string& path, int codePage);
    // Shows the open dialog ("打开") with its code-page choice, then opens the file.
    void OnFileOpen();

    void RegisterCommands(CCommandRegistry& table);
    // Command 57641: the one replace dialog, opened or given the focus.
    void ShowReplaceDialog();
    CReplaceDialog* ReplaceDialog() const { return replaceDialog_; }

    // --- scripts --------------------------------------------------------------
    // The script host (the Application object) and its seams into the editor.
    CAppScripting& Scripting() { return *scripting_; }
    // The plug-ins, loaded at the first activation of the frame.
    CAppPlugins& Plugins() { return *plugins_; }
    // Recovery copies of the modified document; null before start-up ends.
    CAppRecovery* Recovery() { return recovery_.get(); }

  private:
    void ComputeDirectories(const folders::Folders& found);
    // Every file but the first, each in a new editor process with the same
    // --home; a file whose editor cannot start is reported.
    void OpenInOtherEditors(const QStringList& files, const QString& homeOption);

    folders::Folders folders_;
    ProcessLauncher launcher_;
    std::string appDirectory_;
    std::string settingsDirectory_;
    std::string profilePath_;
    std::unique_ptr<CRecentFileList> recentFiles_;
    COptionsModel options_;
    std::unique_ptr<CLanguage> language_;
    std::vector<OptionsPageEntry> optionsPages_ = options_pages::Default();
    std::unique_ptr<CCellscribeDoc> document_;
    std::unique_ptr<CEditSession> session_;
    // Before the frame, which shows them, and everything that adds to them.
    CCommandRegistry commands_;
    CKeymap keymap_;
    CMainToolbar mainToolbar_;
    std::unique_ptr<CAppScripting> scripting_;
    // Released before the script host: a plug-in may hold the Application object.
    std::unique_ptr<CAppPlugins> plugins_;
    std::unique_ptr<CAppRecovery> recovery_;
    std::unique_ptr<CMainFrame> frame_;
    // Cleared by Qt when the dialog closes and deletes itself.
    QPointer<CReplaceDialog> replaceDialog_;
};
