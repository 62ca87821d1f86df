// What the main frame needs of the application, as narrow interfaces: the
// settings file, the recent file list and the opening of documents, and the
// objects the application owns that the frame shows: the command registry,
// the keymap and the main toolbar's buttons. The frame never sees the
// application class itself.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <QString>

class CCellscribeDoc;
class CCommandRegistry;
class CKeymap;
class CMainToolbar;
class ICharSetStore;
class CEditSession;
class COptionsModel;
class CRecentFileList;
namespace profile {
class CProfile;
}

// The names under which the frame keeps its state in the settings file.
namespace frame_names {
// The application title; the settings file is named after it.
constexpr const char* kAppName = "Cellscribe";
// The profile name of the bar layout, shortcuts and character box settings.
constexpr const char* kBarProfile = "Cellscribe3.0.0010";
} // namespace frame_names

class ISettingsStore {
  public:
    virtual ~ISettingsStore() = default;
    virtual profile::CProfile ReadProfile() const = 0;
    // Loads the file, applies `change`, saves atomically.
    virtual bool WriteProfile(const std::function<void(profile::CProfile&)>& change) = 0;
    virtual std::optional<std::string> GetProfileBinary(std::string_view section,
                                                        std::string_view key) const = 0;
    virtual bool WriteProfileBinary(std::string_view section, std::string_view key,
                                    std::string_view bytes) = 0;
    // The folder of the writable files beside the settings ("clipboard.tmp").
    virtual std::string WritableDirectory() const = 0;
};

class IRecentFiles {
  public:
    virtual ~IRecentFiles() = default;
    virtual CRecentFileList& RecentFiles() = 0;
    virtual void AddToRecentFileList(const QString& path) = 0;
    // A path as the file system has it (bytes, any name).
    virtual void AddToRecentFilePath(const std::string& path) = 0;
};

class IDocumentOpener {
  public:
    virtual ~IDocumentOpener() = default;
    // After the save prompt; false when the user cancelled or it failed.
    virtual bool OpenDocumentFile(const QString& path) = 0;
    // The same for a path as the file system has it: file names are bytes,
    // and one that is not valid UTF-8 has no QString that names it.
    virtual bool OpenDocumentPath(const std::string& path) = 0;
};

struct FrameHost {
    CCellscribeDoc& document;
    CEditSession& session;
    COptionsModel& options;
    ISettingsStore& settings;
    IRecentFiles& recentFiles;
    IDocumentOpener& opener;
    CCommandRegistry& commands;
    CKeymap& keymap;
    CMainToolbar& toolbar;
    // The character-set file; without one the sets live in memory for the run.
    ICharSetStore* charSets = nullptr;
};
