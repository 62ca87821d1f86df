// The Animation menu's frame deletion: frames that hold content go only
// after one question for the whole selection, which its own check box (or
// the options dialog) turns off. The deletion is an undo step either way.
#pragma once

#include <vector>

class CCellscribeDoc;
class COptionsModel;
class ISettingsStore;
class QWidget;

// Deletes `frames` (the animation bar's selection) when nothing in them
// would be lost, the question is turned off, or the user says yes. A tick
// in "do not ask again" with that yes is stored at once. False when nothing
// was deleted.
bool DeleteFramesAsking(QWidget* parent, CCellscribeDoc& document, const std::vector<int>& frames,
                        COptionsModel& options, ISettingsStore& settings);
