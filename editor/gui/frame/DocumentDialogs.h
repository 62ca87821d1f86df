// The document's dialogs of the Animation and File menus: inserting frames
// (with its remembered values), the frames' timing and the document's
// properties (text fields, page size, SAUCE fields, code page).
#pragma once

#include <functional>
#include <vector>

class CCellscribeDoc;
class ISettingsStore;
class QWidget;

class CDocumentDialogs {
  public:
    // `selectedFrames` answers the frames a timing applies to; `changed`
    // runs after the properties were applied (the title follows).
    CDocumentDialogs(QWidget* parent, CCellscribeDoc& document, ISettingsStore& settings,
                     std::function<std::vector<int>()> selectedFrames,
                     std::function<void()> changed)
        : parent_(parent), document_(document), settings_(settings),
          selectedFrames_(std::move(selectedFrames)), changed_(std::move(changed)) {}

    // `view` and `animationBar`: the dialog keeps clear of a bar left of the view.
    void InsertFrames(QWidget* view, QWidget* animationBar);
    void FrameProperties();
    void DocumentProperties();

  private:
    QWidget* parent_;
    CCellscribeDoc& document_;
    ISettingsStore& settings_;
    std::function<std::vector<int>()> selectedFrames_;
    std::function<void()> changed_;
};
