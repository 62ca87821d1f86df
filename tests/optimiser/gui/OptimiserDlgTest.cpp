// Drives the real window: dialogs and message boxes are answered through the
// window's hooks, so nothing blocks.
#include "CHtmlCtrl.h"
#include "COptimiserDlg.h"
#include "Commands.h"
#include "EscapeOptimiser.h"
#include "HtmlConverter.h"
#include "WebEngineSetup.h"
#include "gbk/Gbk.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWebEnginePage>

#include <memory>

namespace {

class ScriptedDlg : public slim::COptimiserDlg {
  public:
    QString openPath, savePath, folder;
    QStringList proposals, messages, captions, questions;
    bool answerYes = true;
    int fontPoints = 0;

  protected:
    QString AskOpenPath(const QString&) override { return openPath; }
    QString AskSavePath(const QString& proposed, const QString&, const QString&) override {
        proposals << proposed;
        return savePath;
    }
    QString AskFolder(const QString& title) override {
        captions << title;
        return folder;
    }
    void ShowMessage(const QString& text, const QString& caption) override {
        messages << text;
        captions << caption;
    }
    bool AskYesNo(const QString& text) override {
        questions << text;
        return answerYes;
    }
    bool AskFontSize(int& points) override {
        if (!fontPoints) return false;
        points = fontPoints;
        return true;
    }
    void ShowAbout() override { messages << "about"; }
};

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

std::string Std(const QByteArray& b) {
    return std::string(b.constData(), size_t(b.size()));
}

QString U(const char* s) {
    return QString::fromUtf8(s);
}

QString Example(const char* name) {
    return QString(CELLSCRIBE_SOURCE_DIR) + "/examples/" + name;
}

bool WaitForPage(QSignalSpy& spy) {
    return spy.count() > 0 || spy.wait(20000);
}

QVariant RunScript(QWebEnginePage* page, const QString& js) {
    QVariant result;
    bool done = false;
    page->runJavaScript(js, [&](const QVariant& v) {
        result = v;
        done = true;
    });
    QTest::qWaitFor([&done] { return done; }, 10000);
    return result;
}

} // namespace

class OptimiserDlgTest : public QObject {
    Q_OBJECT
  private slots:
    void startsEmptyWithTheStatedBars();
    void opensOptimisesAndSavesBothFiles();
    void blinkScriptRunsInThePage();
    void browsesAFolderBackAndForth();
    void messagesForNothingAndUnreadable();
    void pasteKeepsPathAndAsksAgain();
    void contextMenuEntriesAndGreying();
    void ctrlAloneAsksForThePageMenu();
    void previewFileIsTemporaryAndGoesWithTheWindow();
    void fontSizeAppliesToTheNextConversion();
    void plainStartReachesConverterAndOptimiser();
};

void OptimiserDlgTest::startsEmptyWithTheStatedBars() {
    ScriptedDlg dlg;
    QCOMPARE(dlg.windowTitle(), QString("Slimcode"));
    for (int id : {slim::kCmdCopy, slim::kCmdSave, slim::kCmdSaveHtm, slim::kCmdOptimise,
                   slim::kCmdPrevious, slim::kCmdNext})
        QVERIFY2(!dlg.Action(id)->isEnabled(), qPrintable(QString::number(id)));

    QStringList labels;
    for (QAction* a : dlg.ToolBar()->actions())
        labels << (a->isSeparator() ? "|" : a->iconText());
    QCOMPARE(labels,
             U("打开 保存 存为HTM | 优化 复制 粘贴 | 关于 | 浏览 上一个 下一个").split(' '));
    QCOMPARE(dlg.ToolBar()->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);

    QStringList menus;
    for (QAction* top : dlg.MenuBar()->actions()) {
        QStringList items;
        for (QAction* a : top->menu()->actions()) {
            QString t = a->isSeparator() ? "-" : a->text();
            if (!a->shortcut().isEmpty()) t += "\t" + a->shortcut().toString();
            items << t;
        }
        menus << top->text() + ": " + items.join(", ");
    }
    QCOMPARE(menus, QStringList({U("文件(&F): 打开(&O)\tCtrl+O, 浏览目录(&B)\tCtrl+B, -, "
                                   "保存(&S)\tCtrl+S, 存为htm(&H)\tCtrl+H, -, 退出(&X)"),
                                 U("编辑(&E): 复制(&C)\tCtrl+C, 粘贴(&V)\tCtrl+V, -, "
                                   "优化(&U)\tCtrl+U"),
                                 U("设置(&S): 字体大小(&Z)"), U("帮助(&H): 关于(&A), 帮助(&H)")}));
}

void OptimiserDlgTest::opensOptimisesAndSavesBothFiles() {
    QTemporaryDir dir;
    const QString art = dir.filePath("sunset.ans");
    QVERIFY(QFile::copy(Example("sunset.ans"), art));
    const std::string original = Std(ReadAll(art));

    ScriptedDlg dlg;
    dlg.show();
    QSignalSpy loaded(dlg.View(), &QWebEngineView::loadFinished);
    dlg.openPath = art;
    dlg.OnOpen();
    QCOMPARE(dlg.windowTitle(), "Slimcode - [" + art + "]");
    QCOMPARE(dlg.Text(), original);
    QCOMPARE(dlg.Html(), slim::ConvertToHtml(original, 18));
    for (int id : {slim::kCmdCopy, slim::kCmdSave, slim::kCmdSaveHtm, slim::kCmdOptimise})
        QVERIFY(dlg.Action(id)->isEnabled());
    QVERIFY(WaitForPage(loaded));
    QVERIFY(loaded.count() == 0 || loaded.last().at(0).toBool());

    // Not optimised yet: Save asks, and No leaves no file.
    dlg.answerYes = false;
    dlg.savePath = dir.filePath("out.ans");
    dlg.OnSave();
    QCOMPARE(dlg.questions, QStringList{U("还未优化数据，确定要保存吗？")});
    QVERIFY(!QFile::exists(dlg.savePath));

    dlg.OnOptimise();
    std::string expected = original;
    const slim::OptimiseStats stats = slim::OptimiseText(expected);
    QVERIFY(stats.lengthAfter < original.size());
    QCOMPARE(dlg.messages.last(),
             U("优化前总长度: %1\n优化后总长度: %2").arg(original.size()).arg(expected.size()));
    QCOMPARE(dlg.Text(), expected);
    QVERIFY(dlg.IsOptimised());

    dlg.questions.clear();
    dlg.OnSave();
    QVERIFY(dlg.questions.isEmpty());
    QCOMPARE(dlg.proposals.last(), art);
    QCOMPARE(Std(ReadAll(dlg.savePath)), expected);

    dlg.savePath = dir.filePath("out.htm");
    dlg.OnSaveHtm();
    QVERIFY(dlg.questions.isEmpty());
    QCOMPARE(dlg.proposals.last(), dir.filePath("sunset.htm"));
    QCOMPARE(Std(ReadAll(dlg.savePath)), dlg.Html());
    QCOMPARE(dlg.Html(), slim::ConvertToHtml(slim::CollapseEscapes(expected), 18));

    // Saving over a file that cannot be written reports it.
    dlg.savePath = dir.filePath("no/such/folder/x.ans");
    dlg.OnSave();
    QCOMPARE(dlg.messages.last(),
             U("不能保存文件 ") + dlg.savePath + U(": no such file or directory"));

    if (qEnvironmentVariableIsSet("SLIMCODE_SHOT")) {
        QTest::qWait(1500);
        dlg.grab().save(qEnvironmentVariable("SLIMCODE_SHOT"));
    }
}

void OptimiserDlgTest::blinkScriptRunsInThePage() {
    ScriptedDlg dlg;
    dlg.show();
    QSignalSpy loaded(dlg.View(), &QWebEngineView::loadFinished);
    dlg.LoadFile(Example("lantern.ans"));
    QVERIFY(WaitForPage(loaded));
    QTRY_VERIFY_WITH_TIMEOUT(RunScript(dlg.View()->page(), "typeof id00000").toString() == "object",
                             10000);
    QSet<QString> seen;
    QTest::qWaitFor(
        [&] {
            seen << RunScript(dlg.View()->page(), "id00000.color").toString();
            return seen.size() >= 2;
        },
        2400);
    // Bright yellow on red: the colour alternates with the background.
    QCOMPARE(seen, QSet<QString>({"#ffff00", "#800000"}));
}

void OptimiserDlgTest::browsesAFolderBackAndForth() {
    QTemporaryDir dir;
    for (const char* name : {"a.ans", "b.ans"}) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\x1b[1;31m") + name);
    }
    ScriptedDlg dlg;
    dlg.folder = dir.path();
    dlg.OnBrowse();
    QCOMPARE(dlg.captions.first(), U("选择要浏览的目录"));
    auto state = [&] {
        return QString("%1 next=%2 prev=%3")
            .arg(QFileInfo(dlg.CurrentPath()).fileName())
            .arg(dlg.Action(slim::kCmdNext)->isEnabled())
            .arg(dlg.Action(slim::kCmdPrevious)->isEnabled());
    };
    QCOMPARE(state(), QString("a.ans next=1 prev=0"));
    dlg.OnNext();
    QCOMPARE(state(), QString("b.ans next=0 prev=1"));
    QCOMPARE(QString::fromStdString(dlg.Text()), QString("\x1b[1;31mb.ans"));
    dlg.OnPrevious();
    QCOMPARE(state(), QString("a.ans next=1 prev=0")); // Next is usable again
    dlg.OnNext();
    QCOMPARE(state(), QString("b.ans next=0 prev=1"));

    QTemporaryDir empty;
    dlg.folder = empty.path();
    dlg.OnBrowse();
    QCOMPARE(dlg.messages.last(), U("没找到ANS文件"));
    QCOMPARE(dlg.captions.last(), U("没找到"));
    QVERIFY(!dlg.Action(slim::kCmdNext)->isEnabled());
    QVERIFY(!dlg.Action(slim::kCmdPrevious)->isEnabled());
}

void OptimiserDlgTest::messagesForNothingAndUnreadable() {
    QTemporaryDir dir;
    ScriptedDlg dlg;
    dlg.OnSave();
    dlg.OnSaveHtm();
    QCOMPARE(dlg.messages, QStringList(2, U("无数据!\n请打开一个ANS文件或者粘贴数据")));
    dlg.OnOptimise();
    dlg.OnCopy();
    QCOMPARE(dlg.messages.size(), 2); // both do nothing on an empty text

    dlg.LoadFile(dir.filePath("missing.ans"));
    QCOMPARE(dlg.messages.last(),
             U("不能读取文件 ") + dir.filePath("missing.ans") + U(": no such file or directory"));
    QCOMPARE(dlg.windowTitle(), QString("Slimcode"));

    QFile empty(dir.filePath("empty.ans"));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    const int before = dlg.messages.size();
    dlg.LoadFile(empty.fileName());
    QCOMPARE(dlg.messages.size(), before);
    QCOMPARE(dlg.windowTitle(), QString("Slimcode"));

    QFile zero(dir.filePath("zero.ans"));
    QVERIFY(zero.open(QIODevice::WriteOnly));
    zero.write(QByteArray("AB\0CD", 5));
    zero.close();
    dlg.LoadFile(zero.fileName());
    QCOMPARE(QString::fromStdString(dlg.Text()), QString("AB"));
}

void OptimiserDlgTest::pasteKeepsPathAndAsksAgain() {
    ScriptedDlg dlg;
    dlg.LoadFile(Example("bamboo.ans"));
    dlg.OnOptimise();
    dlg.OnCopy();
    QCOMPARE(QApplication::clipboard()->text(),
             QString::fromStdU16String(gbk::ToUtf16(dlg.Text())));
    QVERIFY(dlg.Action(slim::kCmdPaste)->isEnabled());

    QApplication::clipboard()->setText(U("\x1b[1;32m中文█"));
    dlg.OnPaste();
    QCOMPARE(dlg.windowTitle(), QString("Slimcode - [Noname]"));
    QCOMPARE(dlg.Text(), gbk::FromUtf8("\x1b[1;32m中文█"));
    QVERIFY(!dlg.IsOptimised());
    dlg.answerYes = false;
    dlg.OnSave();
    QCOMPARE(dlg.questions, QStringList{U("还未优化数据，确定要保存吗？")});
    dlg.OnSaveHtm();
    QCOMPARE(dlg.questions.last(), U("还未优化数据，确定要保存为HTML吗？"));
    dlg.answerYes = true;
    dlg.savePath.clear(); // cancel the file dialog
    dlg.OnSave();
    QCOMPARE(dlg.proposals.last(), Example("bamboo.ans"));
}

void OptimiserDlgTest::contextMenuEntriesAndGreying() {
    ScriptedDlg dlg;
    QApplication::clipboard()->clear();
    auto entries = [&] {
        std::unique_ptr<QMenu> menu(dlg.CreateContextMenu(&dlg));
        QStringList out;
        for (QAction* a : menu->actions())
            out << (a->isSeparator() ? "-" : (a->isEnabled() ? "+" : "~") + a->text());
        return out.join(", ");
    };
    QCOMPARE(entries(), U("~复制(&C)\tCtrl+C, ~粘贴(&V)\tCtrl+V, -, ~优化(&U)\tCtrl+U, -, "
                          "+打开(&O)\tCtrl+O, +浏览目录(&B)\tCtrl+B, -, ~保存(&S)\tCtrl+S, "
                          "~存为HTM(&H)\tCtrl+H, -, +关于……(&A)"));
    dlg.LoadFile(Example("sunset.ans"));
    QApplication::clipboard()->setText("x");
    QCOMPARE(entries(), U("+复制(&C)\tCtrl+C, +粘贴(&V)\tCtrl+V, -, +优化(&U)\tCtrl+U, -, "
                          "+打开(&O)\tCtrl+O, +浏览目录(&B)\tCtrl+B, -, +保存(&S)\tCtrl+S, "
                          "+存为HTM(&H)\tCtrl+H, -, +关于……(&A)"));
    // An entry runs its command.
    std::unique_ptr<QMenu> menu(dlg.CreateContextMenu(&dlg));
    menu->actions().last()->trigger();
    QCOMPARE(dlg.messages.last(), QString("about"));
}

void OptimiserDlgTest::ctrlAloneAsksForThePageMenu() {
    QVERIFY(slim::CHtmlCtrl::WantsPageMenu(Qt::ControlModifier));
    QVERIFY(!slim::CHtmlCtrl::WantsPageMenu(Qt::NoModifier));
    QVERIFY(!slim::CHtmlCtrl::WantsPageMenu(Qt::ControlModifier | Qt::ShiftModifier));
    QVERIFY(!slim::CHtmlCtrl::WantsPageMenu(Qt::AltModifier));
}

void OptimiserDlgTest::previewFileIsTemporaryAndGoesWithTheWindow() {
    const QString cwd = QDir::currentPath();
    QString preview;
    {
        ScriptedDlg dlg;
        QVERIFY(dlg.PreviewPath().isEmpty());
        dlg.LoadFile(Example("sunset.ans"));
        preview = dlg.PreviewPath();
        QCOMPARE(QFileInfo(preview).absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
        QVERIFY(QFileInfo(preview).fileName().startsWith("htm"));
        QCOMPARE(Std(ReadAll(preview)), dlg.Html());
        dlg.LoadFile(Example("lantern.ans")); // same file, new contents
        QCOMPARE(dlg.PreviewPath(), preview);
        QCOMPARE(Std(ReadAll(preview)), dlg.Html());
    }
    QVERIFY(!QFile::exists(preview));
    QCOMPARE(QDir::currentPath(), cwd);
}

void OptimiserDlgTest::fontSizeAppliesToTheNextConversion() {
    ScriptedDlg dlg;
    dlg.LoadFile(Example("sunset.ans"));
    const std::string before = dlg.Html();
    dlg.fontPoints = 24;
    dlg.OnFontSize();
    QCOMPARE(dlg.FontSize(), 24);
    QCOMPARE(dlg.Html(), before); // the page shown is not rebuilt
    dlg.LoadFile(Example("sunset.ans"));
    QVERIFY(dlg.Html().find("font-size:24px") != std::string::npos);
}

// With --plain-start the window converts and optimises for an ordinary
// terminal; the default stays the board terminal's bright start.
void OptimiserDlgTest::plainStartReachesConverterAndOptimiser() {
    QTemporaryDir dir;
    const QString art = dir.filePath("lantern.ans");
    QVERIFY(QFile::copy(Example("lantern.ans"), art));
    const std::string original = Std(ReadAll(art));

    ScriptedDlg dlg;
    QCOMPARE(dlg.Start(), slim::TerminalStart::Board);
    dlg.SetTerminalStart(slim::TerminalStart::Plain);
    dlg.LoadFile(art);
    QCOMPARE(dlg.Html(), slim::ConvertToHtml(original, 18, slim::TerminalStart::Plain));
    QVERIFY(dlg.Html() != slim::ConvertToHtml(original, 18));
    dlg.OnOptimise();
    std::string expected = original;
    slim::OptimiseText(expected, slim::TerminalStart::Plain);
    QCOMPARE(dlg.Text(), expected);
    QCOMPARE(dlg.Html(),
             slim::ConvertToHtml(slim::CollapseEscapes(expected), 18, slim::TerminalStart::Plain));
}

int main(int argc, char** argv) {
    slim::PrepareWebEngine();
    QApplication app(argc, argv);
    OptimiserDlgTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "OptimiserDlgTest.moc"
