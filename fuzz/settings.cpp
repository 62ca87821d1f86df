// A settings file from arbitrary bytes, read into the options record, the
// export, insert-frame and flip-table settings, then written back and read
// again: every number read lies in its key's range (a value outside it is
// the default, and listed), what was read survives the round trip, and the
// flip tables read from the file answer for any character.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "document/CellscribeDoc.h"
#include "edit/Flip.h"
#include "profile/Profile.h"
#include "settings/AppOptions.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

// Every number in range; each listed key one of the table's, holding its
// default; a key not listed holds what the file says, when it says a number.
template <typename R>
void CheckRanges(const R& record, const std::vector<std::string>& replaced,
                 const profile::CProfile& file, const char* section) {
    for (const auto& k : R::Keys()) {
        if (!k.intField) continue;
        const int v = record.*k.intField;
        Check(v >= k.minValue && v <= k.maxValue);
        bool listed = false;
        for (const std::string& r : replaced)
            listed = listed || r.compare(0, std::strlen(k.key) + 1, std::string(k.key) + "=") == 0;
        if (listed) Check(v == k.intDefault);
        if (!listed && file.HasKey(section, k.key))
            Check(v == file.GetInt(section, k.key, v));
    }
    for (const std::string& r : replaced) {
        bool known = false;
        for (const auto& k : R::Keys())
            known = known || (k.intField && r.compare(0, std::strlen(k.key) + 1,
                                                      std::string(k.key) + "=") == 0);
        Check(known);
    }
}

template <typename R> bool SameFields(const R& a, const R& b) {
    for (const auto& k : R::Keys()) {
        if (k.intField ? a.*k.intField != b.*k.intField : a.*k.stringField != b.*k.stringField)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Each profile write re-indexes the whole file; beyond a real settings
    // file's size that only slows the search down.
    if (size > 16384) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    profile::CProfile file;
    if (!file.Parse(bytes)) return 0;

    CAppOptions options;
    options.ResetOptions();
    std::vector<std::string> replaced;
    options.LoadOptions(file, &replaced);
    CheckRanges(options, replaced, file, CAppOptions::kSection);
    AnimationExportSettings animation;
    std::vector<std::string> replacedExport;
    animation.Load(file, &replacedExport);
    CheckRanges(animation, replacedExport, file, AnimationExportSettings::kSection);
    InsertFrameSettings insert;
    insert.Load(file);
    const FlipTableSettings flips = FlipTableSettings::Load(file);

    // Written into the same file and read back, every field is as read.
    options.SaveOptions(file);
    animation.Save(file);
    insert.Save(file);
    profile::CProfile again;
    Check(again.Parse(file.Serialise()));
    CAppOptions options2;
    options2.ResetOptions();
    std::vector<std::string> replacedAgain;
    options2.LoadOptions(again, &replacedAgain);
    Check(SameFields(options, options2));
    // What a save wrote back is never out of range.
    Check(replacedAgain.empty());
    AnimationExportSettings animation2;
    animation2.Load(again);
    Check(SameFields(animation, animation2));
    InsertFrameSettings insert2;
    insert2.Load(again);
    Check(insert2.PageCount == insert.PageCount && insert2.CopyContent == insert.CopyContent &&
          insert2.InsertDirection == insert.InsertDirection);

    // The derived records take whatever the file held.
    options.Output();
    options.Document();

    for (const std::string* table : {&flips.HorzTransChars, &flips.VertTransChars}) {
        CFlipTable t;
        if (!t.Parse(*table)) continue;
        // Every character of the file's text as a query: partners keep their width.
        for (std::size_t i = 0; i < bytes.size() && i < 512; ++i) {
            const std::size_t n =
                (static_cast<unsigned char>(bytes[i]) >= 0x81 && i + 1 < bytes.size()) ? 2 : 1;
            const std::string_view c = bytes.substr(i, n);
            Check(t.Partner(c).size() == c.size());
        }
    }
    return 0;
}
