#include "frame/EditingView.h"

#include <QFont>
#include <QWidget>

#include "frame/CommandTable.h"
#include "frame/PlaceholderView.h"
// The canvas view joins the build file by file; until its source is there
// too, the stand-in keeps the program linking.
#if __has_include("view/CellscribeView.h") && __has_include("view/CellscribeView.cpp")
#include "view/CellscribeView.h"
#define CELLSCRIBE_CANVAS_VIEW 1
#endif
#if __has_include("view/ViewFonts.h")
#include "view/ViewFonts.h"
#define CELLSCRIBE_HAS_VIEW_FONTS 1
#endif

namespace editing_view {

#ifdef CELLSCRIBE_CANVAS_VIEW
QWidget* Create(CCellscribeDoc& document, CAppOptions& options, QWidget* parent) {
    return new CCellscribeView(document, options, parent);
}

void RegisterCommands(QWidget* view, CCommandTable& table) {
    if (auto* v = qobject_cast<CCellscribeView*>(view)) v->RegisterCommands(table);
}

void RecalcLayout(QWidget* view) {
    if (auto* v = qobject_cast<CCellscribeView*>(view)) v->RecalcLayout(0, 0, true);
}

void Repaint(QWidget* view) {
    if (auto* v = qobject_cast<CCellscribeView*>(view)) v->viewport()->update();
}

QString StatusPane(QWidget* view, int paneId) {
    auto* v = qobject_cast<CCellscribeView*>(view);
    return v ? v->PaneText(paneId) : QString();
}

void Connect(QWidget* view, std::function<void(int)> runCommand,
             std::function<void(const QString&)> showError) {
    auto* v = qobject_cast<CCellscribeView*>(view);
    if (!v) return;
    QObject::connect(v, &CCellscribeView::commandRequested, v, runCommand);
    QObject::connect(v, &CCellscribeView::errorMessage, v, showError);
}

bool IsCanvasView() {
    return true;
}
#else
QWidget* Create(CCellscribeDoc& document, CAppOptions& options, QWidget* parent) {
    return new CPlaceholderView(document, options, parent);
}

void RegisterCommands(QWidget*, CCommandTable&) {}

void RecalcLayout(QWidget* view) {
    if (auto* v = qobject_cast<CPlaceholderView*>(view)) v->RecalcLayout();
}

void Repaint(QWidget* view) {
    if (auto* v = qobject_cast<CPlaceholderView*>(view)) v->viewport()->update();
}

QString StatusPane(QWidget*, int) {
    return {};
}

void Connect(QWidget*, std::function<void(int)>, std::function<void(const QString&)>) {}

bool IsCanvasView() {
    return false;
}
#endif

void InstallFontSubstitutions() {
#ifdef CELLSCRIBE_HAS_VIEW_FONTS
    ::InstallFontSubstitutions();
    return;
#endif
    QFont::insertSubstitution(QStringLiteral("宋体"), QStringLiteral("AR PL UMing CN"));
    QFont::insertSubstitution(QStringLiteral("黑体"), QStringLiteral("WenQuanYi Zen Hei"));
    QFont::insertSubstitution(QStringLiteral("楷体_GB2312"), QStringLiteral("AR PL UKai CN"));
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
}

} // namespace editing_view
