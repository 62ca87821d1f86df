// The editor with the real banner plug-in in its plugin folder: the Tools
// menu entry and toolbar button, the window it opens, typed text composed
// there, copied, and pasted onto the canvas.
#include <QtTest>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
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
#include "codepage/CodePage.h"
#include "core/BannerCodePage.h"
#include "core/BannerCompose.h"
#include "core/BannerFont.h"
#include "document/CellscribeDoc.h"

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

    // A CP437 document: the window asks the editor's code page, shows the
    // block font's full-width blocks as two CP437 blocks each, and the
    // banner pastes with every row as wide as it is composed in GBK.
    void theWindowComposesInTheDocumentsCodePage() {
        testing_gui::Editor editor;
        QVERIFY(InstallBanner(editor.home.path()));
        QVERIFY(editor.Start());
        QVERIFY(editor.app->Document().ChangeCodePage(codepage::kCp437));
        CMainFrame* frame = editor.app->MainFrame();
        QAction* action = frame->Action(range::PluginFirst);
        QVERIFY(action);

        QString composed;
        QTimer::singleShot(0, [&] {
            QWidget* window = QApplication::activeModalWidget();
            if (!window || window->objectName() != QStringLiteral("frmGroupArtChar")) return;
            auto* fonts = window->findChild<QComboBox*>(QStringLiteral("cbFonts"));
            auto* in = window->findChild<QPlainTextEdit*>(QStringLiteral("txtIn"));
            auto* out = window->findChild<QPlainTextEdit*>(QStringLiteral("txtOut"));
            const int blocks = fonts ? fonts->findText(QStringLiteral("blocks")) : -1;
            if (in && out && blocks >= 0) {
                fonts->setCurrentIndex(blocks);
                emit fonts->activated(blocks);
                QTest::keyClicks(in, QStringLiteral("H"));
                composed = out->toPlainText();
                window->grab().save(ShotPath("banner-window-cp437.png"));
                out->setFocus();
                out->selectAll();
                QTest::keyClick(out, Qt::Key_C, Qt::ControlModifier);
            }
            window->close();
        });
        action->trigger();

        banner::CBannerFont font;
        QVERIFY(font.Load(editor.home.filePath(QStringLiteral("plugin/fonts/blocks.fnt")).toStdString()));
        const std::string gbk = banner::ComposeBanner(font, "H", 1);
        const std::string cp437 = banner::BannerInCodePage(gbk, codepage::kCp437);
        QStringList expected;
        std::vector<std::string> rows;
        for (std::size_t at = 0; at <= cp437.size();) {
            std::size_t end = cp437.find("\r\n", at);
            if (end == std::string::npos) end = cp437.size();
            rows.push_back(cp437.substr(at, end - at));
            expected << QString::fromStdString(codepage::ToUtf8(codepage::kCp437, rows.back()));
            at = end + 2;
        }
        QCOMPARE(composed, expected.join(QLatin1Char('\n')));
        QVERIFY(composed.contains(QString::fromUtf8("██")));

        QCOMPARE(QApplication::clipboard()->text(), composed);
        QVERIFY(frame->ExecuteCommand(cmd::EditPaste));
        const CAnsiPage& page = editor.app->Document().CurrentPage();
        QCOMPARE(page.CodePage(), codepage::kCp437);
        // Row 0 of the block is the empty line before the letters.
        for (std::size_t r = 0; r < rows.size() && int(r) < page.Height(); ++r) {
            const std::string& row = rows[r];
            const std::size_t n = std::min<std::size_t>(row.size(), std::size_t(page.Width()));
            const std::string cells(reinterpret_cast<const char*>(page.TextRow(int(r))), n);
            QCOMPARE(QByteArray::fromStdString(cells), QByteArray::fromStdString(row.substr(0, n)));
        }
        frame->grab().save(ShotPath("banner-pasted-cp437.png"));
        editor.Stop();
    }
};

QTEST_MAIN(BannerPluginTest)
#include "BannerPluginTest.moc"
