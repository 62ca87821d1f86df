// The options record and the remembered dialog values the core reads, with
// one key table per record so loading, saving and the command line's
// "--option KEY=VALUE" all go through the same list of names and defaults.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "page/AnsiOptions.h"

namespace profile {
class CProfile;
}

struct DocumentOptions;

// One entry of a key table: the settings key, the field it lands in and the
// field's default. Exactly one of intField/stringField is set.
template <typename Record> struct SettingKey {
    const char* key;
    int Record::*intField;
    std::string Record::*stringField;
    int intDefault;
    const char* stringDefault; // GBK bytes
    int minValue;              // accepted range for the command line (ints)
    int maxValue;
};

// Options record; fields are named like their keys in section "Options".
class CAppOptions {
  public:
    static constexpr const char* kSection = "Options";

    int EscType;
    int ConvertReverse;
    int PageWidth;
    int PageHeight;
    int FixGridSize;
    int FixColCount;
    std::string DefaultFont;
    std::string DisabledPlugins;
    int ShowGrid;
    std::string SampleText;
    int CanvasMode;
    int DisplayMode;
    int wheelLines; // not stored (default 2)
    int RunStartupScript;
    int PromptDocScript;
    // MB a running script may take beyond the editor's own memory; 0 for no bound.
    int ScriptMemoryLimit;
    int MRUCount;
    int VerticalInput;
    int DefaultHighlight;
    int OutputLightEsc;
    int CrossLineEsc;
    int AutoSizeNotCe3Doc;
    int DetectUtf8; // text files without a mark that are UTF-8 are read as such
    int PrevAniTimingBase;
    int PrevFromCurFrame;
    // Deleting frames that hold content asks first (the question's own box can turn it off).
    int ConfirmFrameDelete;
    int BackPicMode;
    int SaveWithoutSauce; // ANSI saves of scene art leave out its SAUCE record
    int SaveRecovery;
    int RecoveryInterval; // seconds
    int FitMinCellWidth; // fit window never draws narrower cells (pixels; 6 is 6 x 12)
    int Zoom;            // the last zoom steps of a view, where a new window starts
    // X11 window classes (";"-separated) that EscType 2 gives single ESC to.
    std::string SingleEscClasses;

    // Every field starts at its default from the key table.
    CAppOptions() { ResetOptions(); }

    void ResetOptions();
    // Each stored key read with the field's current value as default.
    // A value outside its key's range (or no number at all) leaves the
    // default in place; `replaced`, when given, gets "Key=value" for each.
    void LoadOptions(const profile::CProfile& profile,
                     std::vector<std::string>* replaced = nullptr);
    // Writes every stored field (not wheelLines).
    void SaveOptions(profile::CProfile& profile) const;

    AnsiOutputOptions Output() const;
    DocumentOptions Document() const;

    // The stored keys, in table order.
    static const std::vector<SettingKey<CAppOptions>>& Keys();
};

// The "Dialog" keys of the animation export wizard.
struct AnimationExportSettings {
    static constexpr const char* kSection = "Dialog";

    int AnimateType; // 0 flip-page, 1 delay animation
    int TimingBase;  // ExportAnimate.TimingBase
    int AutoInsert;
    std::string FrameProlog;
    int GenerateProlog;
    int FrameLineCount;
    int MaxLineLen;
    int Utf8; // ExportAnimate.Utf8: UTF-8 with single ESC, for modern terminals
    // The file types beside the two texts above, which go to the clipboard.
    enum FileTypes { kTextOnClipboard = 0, kAsciicast = 1, kGif = 2, kApng = 3 };
    int FileType;
    int BlinkPhases; // pictures show blinking cells in their two phases
    int CellWidth;   // pixels of a cell in pictures (cells twice as high)

    // Every field starts at its default from the key table.
    AnimationExportSettings() { Reset(); }
    void Reset();
    void Load(const profile::CProfile& profile, std::vector<std::string>* replaced = nullptr);
    void Save(profile::CProfile& profile) const;

    // Keys are the full names ("ExportAnimate.TimingBase").
    static const std::vector<SettingKey<AnimationExportSettings>>& Keys();
};

// The "Dialog" keys of the insert-frame dialog.
struct InsertFrameSettings {
    static constexpr const char* kSection = "Dialog";

    int InsertDirection = 1; // 1 after the current frame, 0 before
    int PageCount = 1;
    int CopyContent = 1;

    void Load(const profile::CProfile& profile);
    void Save(profile::CProfile& profile) const;
};

// Section "Data": the flip tables; read only, never written.
struct FlipTableSettings {
    static constexpr const char* kSection = "Data";
    std::string HorzTransChars; // GBK, pairs of characters
    std::string VertTransChars;

    // Built-in tables when the keys are missing.
    static FlipTableSettings Defaults();
    static FlipTableSettings Load(const profile::CProfile& profile);
};

// Sets one key of a table from text; false for an unknown key or a value
// that is not a number in range (ints). Used by the command line.
bool SetOptionFromText(CAppOptions& options, std::string_view key, std::string_view value);
bool SetOptionFromText(AnimationExportSettings& settings, std::string_view key,
                       std::string_view value);
