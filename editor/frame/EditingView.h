// The frame's client: the editing view. The frame reaches it only through
// these calls, so it builds and runs with the stand-in below until the real
// canvas view is part of the build.
#pragma once

#include <functional>

#include <QString>

class QWidget;
class CCellscribeDoc;
class CAppOptions;
class CCommandTable;

namespace editing_view {

QWidget* Create(CCellscribeDoc& document, CAppOptions& options, QWidget* parent);
// The view's own commands (undo, redo, layers, fonts, print ...).
void RegisterCommands(QWidget* view, CCommandTable& table);
// Forced relayout after the canvas mode changed.
void RecalcLayout(QWidget* view);
// Erase and repaint the whole view (grid toggled).
void Repaint(QWidget* view);
// Text of status pane 801, 802 or 803 ("" when the pane is blank).
QString StatusPane(QWidget* view, int paneId);
// The font faces the page names (宋体, 黑体, 楷体_GB2312) mapped to installed ones.
void InstallFontSubstitutions();
// Commands the view hands to the frame (show or hide the character box) and
// messages it wants shown.
void Connect(QWidget* view, std::function<void(int)> runCommand,
             std::function<void(const QString&)> showError);
// True when the real canvas view is built in, false for the stand-in.
bool IsCanvasView();

} // namespace editing_view
