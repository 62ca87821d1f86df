// How a long export reports how far it is: called after each frame with the
// frames done and the frames in all; answering false stops the export.
#pragma once

#include <functional>

using ExportProgress = std::function<bool(int framesDone, int frames)>;
