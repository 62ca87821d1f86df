// What must happen before the QApplication exists for the page view to work.
#pragma once

namespace slim {

// Chromium refuses to start its sandbox as root, so only then is
// "--no-sandbox" added to QTWEBENGINE_CHROMIUM_FLAGS; also shares the OpenGL
// contexts that Qt WebEngine wants set up before the application object.
void PrepareWebEngine();

} // namespace slim
