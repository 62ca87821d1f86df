// The editor with the real banner plug-in in its plugin folder: the Tools
// menu entry and toolbar button, the window it opens, typed text composed
// there, copied, and pasted onto the canvas.
#include <QtTest>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolBar>

#include "../gui/GuiTestHelpers.h"
#include "app/CellscribeApp.h"
#include "command/CommandIds.h"
#include "command/RangeIds.h"
#include "frame/MainFrame.h"
#include "plugin/PluginManager.h"
#include "app/AppPlugins.h"

namespace {

const QString kBuiltPlugins = QStringLiteral(CELLSCRIBE_BINARY_DIR "/plugin");

// The plug-in library and its fonts, as an installation has them.
bool InstallBanner(const QString& home) {
    QDir dir(home);
    if (!dir.mkpath(QStringLiteral("plugin/fonts"))) return false;
    if (!QFile::copy(kBuiltPlugins + QStringLiteral("/Cellplug.Banner.so"),
                     home + QStringLiteral("/plugin/Cellplug.Banner.so")))
        return false;
    const QDir fonts(kBuiltPlugins + QStringLiteral("/fonts"));
    for (const QString& name : fonts.entryList({QStringLiteral("*.fnt")}, QDir::Files))
        if (!QFile::copy(fonts.filePath(name), home + QStringLiteral("/plugin/fonts/") + name))
            return false;
    return !fonts.entryList({QStringLiteral("*.fnt")}, QDir::Files).isEmpty();
}

QString ShotPath(const char* name) {
    return QStringLiteral(CELLSCRIBE_BINARY_DIR "/") + QString::fromLatin1(name);
}

} // namespace

class BannerPluginTest : public QObject {
    Q_OBJECT
  private slots:
    void toolsEntryOpensTheWindowAndTheBannerPastesOntoTheCanvas() {
        testing_gui::Editor editor;
        QVERIFY(InstallBanner(editor.home.path()));
        QVERIFY(editor.Start());
        CMainFrame* frame = editor.app->MainFrame();
        QCOMPARE(editor.app->Plugins().Manager().Count(), 1);

        QAction* action = frame->Action(range::PluginFirst);
        QVERIFY(action);
        QCOMPARE(action->text(), QStringLiteral("艺术字编辑器"));
        QVERIFY(!action->icon().isNull());
        QVERIFY(action->isEnabled());
        QVERIFY(frame->MainToolBar()->actions().contains(action));
        bool inTools = false;
        for (QAction* top : frame->menuBar()->actions())
            if (top->menu() && top->menu()->actions().contains(action)) inTools = true;
        QVERIFY(inTools);

        QString composed;
        bool sawWindow = false;
        QTimer::singleShot(0, [&] {
            QWidget* window = QApplication::activeModalWidget();
            if (!window || window->objectName() != QStringLiteral("frmGroupArtChar")) return;
            sawWindow = true;
            window->grab().save(ShotPath("banner-window.png"));
            auto* in = window->findChild<QPlainTextEdit*>(QStringLiteral("txtIn"));
            auto* out = window->findChild<QPlainTextEdit*>(QStringLiteral("txtOut"));
            if (in && out) {
                QTest::keyClicks(in, QStringLiteral("Hi"));
                composed = out->toPlainText();
                window->grab().save(ShotPath("banner-window.png"));
                out->setFocus();
                out->selectAll();
                QTest::keyClick(out, Qt::Key_C, Qt::ControlModifier);
            }
            window->close();
        });
        action->trigger(); // returns when the modal window has closed
        QVERIFY(sawWindow);
        const QStringList lines = composed.split(QLatin1Char('\n'));
        QVERIFY2(lines.size() > 2, qPrintable(composed));
        QCOMPARE(QApplication::clipboard()->text(), composed);

        QVERIFY(frame->ExecuteCommand(cmd::EditPaste));
        const CAnsiPage& page = editor.app->Document().CurrentPage();
        int drawn = 0;
        for (int row = 0; row < lines.size() && row < page.Height(); ++row) {
            const QByteArray line = lines[row].toLatin1();
            const QByteArray cells(reinterpret_cast<const char*>(page.TextRow(row)),
                                   qMin<qsizetype>(line.size(), page.Width()));
            QCOMPARE(cells, line.left(page.Width()));
            if (!line.trimmed().isEmpty()) ++drawn;
        }
        QVERIFY(drawn >= 2);
        frame->grab().save(ShotPath("banner-pasted.png"));
        editor.Stop();
    }

    // The English language file names the plug-in and its command; the
    // built-in language gives the plug-in's own Chinese names back.
    void theLanguageFileNamesThePlugin() {
        testing_gui::Editor editor;
        QVERIFY(InstallBanner(editor.home.path()));
        QVERIFY(QDir(editor.home.path()).mkpath(QStringLiteral("language")));
        QVERIFY(QFile::copy(QStringLiteral(CELLSCRIBE_BINARY_DIR "/language/ceeng.ini"),
                            editor.home.filePath(QStringLiteral("language/ceeng.ini"))));
        QVERIFY(editor.Start());
        CMainFrame* frame = editor.app->MainFrame();
        QAction* action = frame->Action(range::PluginFirst);
        QVERIFY(action);
        QCOMPARE(action->text(), QStringLiteral("艺术字编辑器"));
        const CPluginItem* item = editor.app->Plugins().Manager().Item(0);
        QVERIFY(item);
        QCOMPARE(QString::fromStdString(item->GetName()), QStringLiteral("艺术字插件"));

        QAction* english = nullptr;
        for (QMenu* menu : frame->findChildren<QMenu*>()) {
            const QList<QAction*> actions = menu->actions();
            if (actions.isEmpty() || actions.first()->data().toInt() != cmd::DefaultLanguage)
                continue;
            emit menu->aboutToShow();
            english = frame->Action(range::LanguageFirst);
        }
        QVERIFY(english);
        english->trigger();
        action = frame->Action(range::PluginFirst);
        QVERIFY(action);
        QCOMPARE(action->text(), QStringLiteral("Banner Editor"));
        emit action->hovered(); // the tooltip and prompt are asked when shown
        QCOMPARE(action->toolTip(), QStringLiteral("Banner Editor"));
        QCOMPARE(action->statusTip(),
                 QStringLiteral("Banner Editor: typed text as large lettering"));
        QCOMPARE(QString::fromStdString(item->GetName()), QStringLiteral("Banner Plug-in"));
        QCOMPARE(QString::fromStdString(item->GetDescription()), QStringLiteral("Banner Editor"));

        frame->Action(cmd::DefaultLanguage)->trigger();
        QCOMPARE(frame->Action(range::PluginFirst)->text(), QStringLiteral("艺术字编辑器"));
        QCOMPARE(QString::fromStdString(item->GetName()), QStringLiteral("艺术字插件"));
        editor.Stop();
    }
};

QTEST_MAIN(BannerPluginTest)
#include "BannerPluginTest.moc"
