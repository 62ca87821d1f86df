#include "settings/AppOptions.h"

#include "clipboard/EscTypeRule.h"
#include "document/CellscribeDoc.h"
#include "number/StrictInt.h"
#include "profile/Profile.h"

namespace {

template <typename R>
SettingKey<R> IntKey(const char* key, int R::*field, int def, int lo, int hi) {
    return SettingKey<R>{key, field, nullptr, def, nullptr, lo, hi};
}

template <typename R>
SettingKey<R> StringKey(const char* key, std::string R::*field, const char* def) {
    return SettingKey<R>{key, nullptr, field, 0, def, 0, 0};
}

template <typename R> void ResetFrom(R& record, const std::vector<SettingKey<R>>& keys) {
    for (const auto& k : keys) {
        if (k.intField)
            record.*k.intField = k.intDefault;
        else
            record.*k.stringField = k.stringDefault;
    }
}

// Numbers are read as the profile reads them (leading blanks, a sign, the
// digits; what follows them is ignored), but checked whole against the range
// first: a value the profile would wrap round, or one outside the range, is
// not used, so it never reaches the program or goes back into the file.
bool InRange(const std::string& text, int lo, int hi) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    std::size_t end = i;
    if (end < text.size() && (text[end] == '+' || text[end] == '-')) ++end;
    const std::size_t digits = end;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    if (end == digits) return false;
    return number::ParseStrictInt(std::string_view(text).substr(i, end - i), lo, hi).has_value();
}

template <typename R>
void LoadFrom(R& record, const std::vector<SettingKey<R>>& keys, const char* section,
              const profile::CProfile& profile, std::vector<std::string>* replaced) {
    for (const auto& k : keys) {
        if (k.intField) {
            if (!profile.HasKey(section, k.key)) continue;
            const std::string text = profile.GetString(section, k.key);
            if (InRange(text, k.minValue, k.maxValue)) {
                record.*k.intField = profile.GetInt(section, k.key, record.*k.intField);
            } else {
                record.*k.intField = k.intDefault;
                if (replaced) replaced->push_back(std::string(k.key) + "=" + text);
            }
        } else {
            record.*k.stringField = profile.GetString(section, k.key, record.*k.stringField);
        }
    }
}

template <typename R>
void SaveTo(const R& record, const std::vector<SettingKey<R>>& keys, const char* section,
            profile::CProfile& profile) {
    for (const auto& k : keys) {
        if (k.intField)
            profile.SetInt(section, k.key, record.*k.intField);
        else
            profile.SetString(section, k.key, record.*k.stringField);
    }
}

template <typename R>
bool SetFromText(R& record, const std::vector<SettingKey<R>>& keys, std::string_view key,
                 std::string_view value) {
    for (const auto& k : keys) {
        if (key != k.key) continue;
        if (k.stringField) {
            record.*k.stringField = std::string(value);
            return true;
        }
        // Strict: a typo on the command line is reported, not read as a prefix.
        const std::optional<long long> v = number::ParseStrictInt(value, k.minValue, k.maxValue);
        if (!v) return false;
        record.*k.intField = static_cast<int>(*v);
        return true;
    }
    return false;
}

const char kHorzTable[] = "\x27\x2f\x28\x3e\x5d\x7d\xa8\x8d\xa8\x90\xa8\x71\xa8\x74\xa1\xb4\xa9\x76"
                          "\xa9\x78\xa9\x7a\xa3\xa8"
                          "\xa1\xb0\xa1\xae\xa8\x94\xa8\x40\xa9\x64\xa8\x4a\xa8\x4b\xa1\xfa\xa8\x76"
                          "\xa1\xdd\xa1\xb6\xa9\x82"
                          "\xa3\xbc\xa1\xda\xa1\xdc\xa3\xdb\xa6\xf4\xa3\xfb\xa1\xbc\xa1\xbe\xa1\xb2"
                          "\xa8\x51\xa9\xb0\xa9\xb8"
                          "\xa9\xb1\xa9\xb9\xa9\xb2\xa9\xba\xa9\xb3\xa9\xbb\xa9\xc0\xa9\xc1\xa9\xc2"
                          "\xa9\xc3\xa9\xc4\xa9\xc5"
                          "\xa9\xc6\xa9\xc7\xa9\xd5\xa9\xd1\xa9\xd9\xa9\xdd\xa9\xe1\xa9\xe7\xa9\xe9"
                          "\xa9\xed\xa8\x56\xa8\x57"
                          "\xa8\x58\xa8\x5c\xa8\x5d\xa8\x5e\xa8\x62\xa8\x63\xa8\x64\x60\x5c\x29\x3c"
                          "\x5b\x7b\xa8\x8e\xa8\x8f"
                          "\xa8\x72\xa8\x73\xa1\xb5\xa9\x77\xa9\x79\xa9\x7b\xa3\xa9\xa1\xb1\xa1\xaf"
                          "\xa8\x95\xa8\x41\xa9\x67"
                          "\xa8\x49\xa8\x4c\xa1\xfb\xa8\x75\xa1\xdc\xa1\xb7\xa9\x83\xa3\xbe\xa1\xdb"
                          "\xa1\xdd\xa3\xdd\xa8\x8a"
                          "\xa3\xfd\xa1\xbd\xa1\xbf\xa1\xb3\xa8\x52\xa9\xb4\xa9\xbc\xa9\xb5\xa9\xbd"
                          "\xa9\xb6\xa9\xbe\xa9\xb7"
                          "\xa9\xbf\xa9\xc8\xa9\xc9\xa9\xca\xa9\xcb\xa9\xcc\xa9\xcd\xa9\xce\xa9\xcf"
                          "\xa9\xd6\xa9\xd2\xa9\xda"
                          "\xa9\xde\xa9\xe2\xa9\xe8\xa9\xea\xa9\xee\xa8\x59\xa8\x5a\xa8\x5b\xa8\x5f"
                          "\xa8\x60\xa8\x61\xa8\x65"
                          "\xa8\x66\xa8\x67";

const char kVertTable[] =
    "\x2f\xa8\x89\xa3\xfe\xa8\x75\xa3\xaf\xa3\xde\xa1\xc4\xa8\x8d\xa8\x8e\xa9\xc2\xa9\xc5\xa9\xca"
    "\xa9"
    "\xcd\xa9\xd5\xa9\xd6\xa9\xd1\xa9\xd2\xa9\xde\xa9\xe4\xa9\xe7\xa9\xe8\xa9\xeb\xa8\x56\xa8\x57"
    "\xa8"
    "\x58\xa8\x59\xa8\x5a\xa8\x5b\xa8\x68\xa8\x69\xa8\x6a\xa6\xee\xa6\xe0\xa6\xe2\xa6\xe4\xa6\xe6"
    "\xa6"
    "\xf0\xa9\x6a\xa8\x71\xa8\x73\xa1\xd0\xa8\x94\xa8\x40\xa1\xc8\xa1\xdf\xa8\x4a\xa8\x49\xa1\xfc"
    "\x5c"
    "\xa3\xdf\xa3\xdf\xa8\x76\xa9\x85\xa1\xa6\xa1\xc5\xa8\x90\xa8\x8f\xa9\xc3\xa9\xc6\xa9\xcb\xa9"
    "\xce"
    "\xa9\xdd\xa9\xde\xa9\xd9\xa9\xda\xa9\xd6\xa9\xe5\xa9\xe9\xa9\xea\xa9\xec\xa8\x5c\xa8\x5d\xa8"
    "\x5e"
    "\xa8\x5f\xa8\x60\xa8\x61\xa8\x6b\xa8\x6c\xa8\x6d\xa6\xef\xa6\xe1\xa6\xe3\xa6\xe5\xa6\xe7\xa6"
    "\xf1"
    "\xa9\x6e\xa8\x74\xa8\x72\xa6\xe1\x22\xa8\x41\xa1\xc9\xa1\xe0\xa8\x4b\xa8\x4c\xa1\xfd";

} // namespace

// --- CAppOptions -------------------------------------------------------------

const std::vector<SettingKey<CAppOptions>>& CAppOptions::Keys() {
    using O = CAppOptions;
    static const std::vector<SettingKey<O>> keys = {
        IntKey<O>("EscType", &O::EscType, 2, 0, 2),
        IntKey<O>("ConvertReverse", &O::ConvertReverse, 0, 0, 1),
        IntKey<O>("PageWidth", &O::PageWidth, 80, 1, CCellscribeDoc::kMaxPageWidth),
        IntKey<O>("PageHeight", &O::PageHeight, 24, 1, CCellscribeDoc::kMaxPageHeight),
        IntKey<O>("FixGridSize", &O::FixGridSize, 6, 1, 36),
        IntKey<O>("FixColCount", &O::FixColCount, 80, 1, 255),
        StringKey<O>("DefaultFont", &O::DefaultFont, "\xcb\xce\xcc\xe5"),
        StringKey<O>("DisabledPlugins", &O::DisabledPlugins, ""),
        IntKey<O>("ShowGrid", &O::ShowGrid, 1, 0, 1),
        StringKey<O>("SampleText", &O::SampleText,
                     "\xca\xbe\xc0\xfd"
                     "ABC"),
        IntKey<O>("CanvasMode", &O::CanvasMode, 0, 0, 3),
        IntKey<O>("DisplayMode", &O::DisplayMode, 3, 0, 7),
        IntKey<O>("RunStartupScript", &O::RunStartupScript, 1, 0, 1),
        IntKey<O>("PromptDocScript", &O::PromptDocScript, 0, 0, 1),
        IntKey<O>("ScriptMemoryLimit", &O::ScriptMemoryLimit, 1024, 0, 1048576),
        IntKey<O>("MRUCount", &O::MRUCount, 4, 1, 16),
        IntKey<O>("VerticalInput", &O::VerticalInput, 0, 0, 1),
        IntKey<O>("DefaultHighlight", &O::DefaultHighlight, 0, 0, 1),
        IntKey<O>("OutputLightEsc", &O::OutputLightEsc, 1, 0, 1),
        IntKey<O>("CrossLineEsc", &O::CrossLineEsc, 1, 0, 1),
        IntKey<O>("AutoSizeNotCe3Doc", &O::AutoSizeNotCe3Doc, 1, 0, 1),
        IntKey<O>("DetectUtf8", &O::DetectUtf8, 1, 0, 1),
        IntKey<O>("PrevAniTimingBase", &O::PrevAniTimingBase, 200, 1, 2000),
        IntKey<O>("PrevFromCurFrame", &O::PrevFromCurFrame, 0, 0, 1),
        IntKey<O>("ConfirmFrameDelete", &O::ConfirmFrameDelete, 1, 0, 1),
        IntKey<O>("BackPicMode", &O::BackPicMode, 0, 0, 2),
        IntKey<O>("SaveWithoutSauce", &O::SaveWithoutSauce, 0, 0, 1),
        // Recovery copies of modified documents, and the longest time in
        // seconds that changes wait for one.
        IntKey<O>("SaveRecovery", &O::SaveRecovery, 1, 0, 1),
        IntKey<O>("RecoveryInterval", &O::RecoveryInterval, 30, 5, 3600),
        IntKey<O>("FitMinCellWidth", &O::FitMinCellWidth, 6, 1, 36),
        IntKey<O>("Zoom", &O::Zoom, 0, -63, 63),
        StringKey<O>("SingleEscClasses", &O::SingleEscClasses,
                     clipformat::kDefaultSingleEscClasses),
    };
    return keys;
}

void CAppOptions::ResetOptions() {
    ResetFrom(*this, Keys());
    wheelLines = 2;
}

void CAppOptions::LoadOptions(const profile::CProfile& profile,
                              std::vector<std::string>* replaced) {
    LoadFrom(*this, Keys(), kSection, profile, replaced);
}

void CAppOptions::SaveOptions(profile::CProfile& profile) const {
    SaveTo(*this, Keys(), kSection, profile);
}

AnsiOutputOptions CAppOptions::Output() const {
    AnsiOutputOptions o;
    o.escType = EscType;
    o.convertReverse = ConvertReverse != 0;
    o.outputLightEsc = OutputLightEsc != 0;
    o.crossLineEsc = CrossLineEsc != 0;
    o.defaultHighlight = DefaultHighlight ? 1 : 0;
    return o;
}

DocumentOptions CAppOptions::Document() const {
    DocumentOptions d;
    d.pageWidth = PageWidth;
    d.pageHeight = PageHeight;
    d.autoSizeNotCe3Doc = AutoSizeNotCe3Doc != 0;
    d.defaultHighlight = DefaultHighlight ? 1 : 0;
    d.detectUtf8 = DetectUtf8 != 0;
    return d;
}

bool SetOptionFromText(CAppOptions& options, std::string_view key, std::string_view value) {
    return SetFromText(options, CAppOptions::Keys(), key, value);
}

// --- AnimationExportSettings --------------------------------------------------

const std::vector<SettingKey<AnimationExportSettings>>& AnimationExportSettings::Keys() {
    using A = AnimationExportSettings;
    static const std::vector<SettingKey<A>> keys = {
        IntKey<A>("ExportAnimate.AnimateType", &A::AnimateType, 0, 0, 1),
        IntKey<A>("ExportAnimate.TimingBase", &A::TimingBase, 200, 1, 500),
        IntKey<A>("ExportAnimate.AutoInsert", &A::AutoInsert, 1, 0, 1),
        StringKey<A>("ExportAnimate.FrameProlog", &A::FrameProlog,
                     "\xc7\xeb\xb0\xb4\xbf\xd5\xb8\xf1(SPACE)\xb9\xdb\xc9\xcd"),
        IntKey<A>("ExportAnimate.GenerateProlog", &A::GenerateProlog, 1, 0, 1),
        IntKey<A>("ExportAnimate.FrameLineCount", &A::FrameLineCount, 21, 1, 100),
        IntKey<A>("ExportAnimate.MaxLineLen", &A::MaxLineLen, 250, 50, 500),
        IntKey<A>("ExportAnimate.Utf8", &A::Utf8, 0, 0, 1),
        IntKey<A>("ExportAnimate.FileType", &A::FileType, 0, 0, 3),
        IntKey<A>("ExportAnimate.BlinkPhases", &A::BlinkPhases, 1, 0, 1),
        IntKey<A>("ExportAnimate.CellWidth", &A::CellWidth, 8, 1, 64),
    };
    return keys;
}

void AnimationExportSettings::Reset() {
    ResetFrom(*this, Keys());
}

void AnimationExportSettings::Load(const profile::CProfile& profile,
                                   std::vector<std::string>* replaced) {
    LoadFrom(*this, Keys(), kSection, profile, replaced);
}

void AnimationExportSettings::Save(profile::CProfile& profile) const {
    SaveTo(*this, Keys(), kSection, profile);
}

bool SetOptionFromText(AnimationExportSettings& settings, std::string_view key,
                       std::string_view value) {
    return SetFromText(settings, AnimationExportSettings::Keys(), key, value);
}

// --- InsertFrameSettings ------------------------------------------------------

void InsertFrameSettings::Load(const profile::CProfile& profile) {
    InsertDirection = profile.GetInt(kSection, "InsertFrame.InsertDirection", InsertDirection);
    PageCount = profile.GetInt(kSection, "InsertFrame.PageCount", PageCount);
    CopyContent = profile.GetInt(kSection, "InsertFrame.CopyContent", CopyContent);
}

void InsertFrameSettings::Save(profile::CProfile& profile) const {
    profile.SetInt(kSection, "InsertFrame.InsertDirection", InsertDirection);
    profile.SetInt(kSection, "InsertFrame.PageCount", PageCount);
    profile.SetInt(kSection, "InsertFrame.CopyContent", CopyContent);
}

// --- FlipTableSettings --------------------------------------------------------

FlipTableSettings FlipTableSettings::Defaults() {
    FlipTableSettings t;
    t.HorzTransChars = kHorzTable;
    t.VertTransChars = kVertTable;
    return t;
}

FlipTableSettings FlipTableSettings::Load(const profile::CProfile& profile) {
    FlipTableSettings t = Defaults();
    // An empty value counts as missing: the built-in table applies.
    std::string h = profile.GetString(kSection, "HorzTransChars");
    std::string v = profile.GetString(kSection, "VertTransChars");
    if (!h.empty()) t.HorzTransChars = h;
    if (!v.empty()) t.VertTransChars = v;
    return t;
}
