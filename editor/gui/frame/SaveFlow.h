// Saving the document from the window: the save prompt, the first save of a
// file that was not a document (keep ANSI text or make it a document), the
// save dialog, and the message when writing failed.
#pragma once

#include <functional>
#include <string>

#include "document/FileKind.h"

class CCellscribeDoc;
class COptionsModel;
class IRecentFiles;
class QWidget;

class CSaveFlow {
  public:
    // `saved` runs after every save that wrote the file (the title follows).
    CSaveFlow(QWidget* parent, CCellscribeDoc& document, COptionsModel& options,
              IRecentFiles& recentFiles, std::function<void()> saved)
        : parent_(parent), document_(document), options_(options), recentFiles_(recentFiles),
          saved_(std::move(saved)) {}

    // The save prompt; false when the user cancelled or saving failed.
    bool MaybeSave();
    bool Save();
    bool SaveAs();

  private:
    // `absolute`: the target as the file system names it (bytes).
    bool saveTo(const std::string& absolute, FileKind kind);
    // False when the user cancelled.
    bool askSaveKind(FileKind* kind);

    QWidget* parent_;
    CCellscribeDoc& document_;
    COptionsModel& options_;
    IRecentFiles& recentFiles_;
    std::function<void()> saved_;
};
