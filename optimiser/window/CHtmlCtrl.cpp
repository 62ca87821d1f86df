#include "CHtmlCtrl.h"

#include <QChildEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QUrl>
#include <QWebEngineSettings>

namespace slim {

CHtmlCtrl::CHtmlCtrl(QWidget* parent) : QWebEngineView(parent) {
    setContextMenuPolicy(Qt::DefaultContextMenu);
    // The pages ask for 宋体, which Linux does not have; the page view then
    // falls back to these. A proportional Latin face would make the columns
    // of a picture drift, so they are all a Ming face with half-width Latin.
    QWebEngineSettings* s = settings();
    for (auto family : {QWebEngineSettings::StandardFont, QWebEngineSettings::FixedFont,
                        QWebEngineSettings::SerifFont, QWebEngineSettings::SansSerifFont})
        s->setFontFamily(family, QStringLiteral("AR PL UMing CN"));
}

void CHtmlCtrl::ShowFile(const QString& path) {
    const QUrl url = QUrl::fromLocalFile(path);
    if (this->url() == url)
        reload();
    else
        load(url);
}

void CHtmlCtrl::ShowPage(const QByteArray& gbkHtml) {
    setContent(gbkHtml, "text/html;charset=GBK");
}

void CHtmlCtrl::contextMenuEvent(QContextMenuEvent* event) {
    // The page reports the click without the keyboard state, so ask for it.
    if (WantsPageMenu(QGuiApplication::queryKeyboardModifiers())) {
        QMenu* menu = createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    } else {
        emit ownMenuRequested(event->globalPos());
    }
    event->accept();
}

bool CHtmlCtrl::event(QEvent* e) {
    // The render widget arrives as a child once the first page loads.
    if (e->type() == QEvent::ChildAdded || e->type() == QEvent::ChildPolished) {
        QObject* child = static_cast<QChildEvent*>(e)->child();
        if (child && child->isWidgetType()) {
            child->removeEventFilter(this);
            child->installEventFilter(this);
        }
    }
    return QWebEngineView::event(e);
}

bool CHtmlCtrl::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(e);
        const QKeySequence pressed(key->keyCombination());
        if (passThrough_.contains(pressed)) {
            // Not accepted: the shortcut map then triggers our action.
            key->ignore();
            return true;
        }
    }
    return QWebEngineView::eventFilter(watched, e);
}

QWebEngineView* CHtmlCtrl::createWindow(QWebEnginePage::WebWindowType) {
    auto* view = new QWebEngineView;
    view->setAttribute(Qt::WA_DeleteOnClose);
    view->resize(900, 700);
    view->show();
    return view;
}

} // namespace slim
