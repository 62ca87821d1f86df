// The page view: a QWebEngineView that shows the preview file or a built-in
// page, offers the program's own context menu, and lets the program's
// accelerators through even while the page has the keyboard.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QWebEngineView>

namespace slim {

class CHtmlCtrl : public QWebEngineView {
    Q_OBJECT
  public:
    explicit CHtmlCtrl(QWidget* parent = nullptr);

    // Loads the file again even when it is the page already shown, since the
    // preview file keeps its name while its contents change.
    void ShowFile(const QString& path);
    // A GBK page held in memory.
    void ShowPage(const QByteArray& gbkHtml);

    // Keys the page must not take for itself (Ctrl+C would copy its selection).
    void SetPassThroughKeys(const QList<QKeySequence>& keys) { passThrough_ = keys; }

    // Ctrl alone asks for the page's own menu; anything else gets the program's.
    static bool WantsPageMenu(Qt::KeyboardModifiers modifiers) {
        return modifiers == Qt::ControlModifier;
    }

  signals:
    void ownMenuRequested(const QPoint& globalPos);

  protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    // "View page source" opens a window of its own.
    QWebEngineView* createWindow(QWebEnginePage::WebWindowType type) override;

  private:
    QList<QKeySequence> passThrough_;
};

} // namespace slim
