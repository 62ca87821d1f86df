// The animation as a file for players outside a board: an asciicast, an
// animated GIF or an APNG. The pictures are frames painted by the canvas
// painter as `render` paints a still (fixed cell width, text and background,
// no grid). Each export is measured before the file is touched and refused
// beyond the output limit.
#pragma once

#include <string>

#include "animation/BoundedExport.h"
#include "animation/ExportProgress.h"
#include "settings/AppOptions.h"

class CCellscribeDoc;
struct TextCodePage;

struct AnimationFileSettings {
    int fileType = AnimationExportSettings::kGif; // kAsciicast, kGif or kApng
    int tickMs = 200;          // a timing tick
    int cellWidth = 8;         // pictures only
    bool blinkPhases = true;   // pictures only
    int defaultHighlight = 0;  // asciicast: the blank terminal's look
    std::string title;         // asciicast, UTF-8
    const TextCodePage* codePage = nullptr; // asciicast; GBK when null

    // From the wizard's stored settings.
    static AnimationFileSettings From(const AnimationExportSettings& s);
};

// "asciicast", "gif", "apng" to a file type; false for anything else.
bool ParseAnimationFileType(const std::string& name, int* fileType);

// `progress` hears of every picture (asciicast: frame) made, in the measuring
// pass and in the writing pass. `reason` says why on kTooLarge and kFailed.
ExportOutcome ExportAnimationFile(const CCellscribeDoc& doc, const AnimationFileSettings& settings,
                                  const std::string& path, const ExportProgress& progress,
                                  std::string* reason);

// The same into a sink, for tests and a dry run; no size limit.
bool WriteAnimationFile(const CCellscribeDoc& doc, const AnimationFileSettings& settings,
                        const ByteSink& sink, const ExportProgress& progress, std::string* error);
