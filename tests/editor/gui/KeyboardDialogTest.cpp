// The keyboard settings dialog as command 31026 runs it: the rows, editing a
// shortcut in place, reset, sorting, and what OK and Cancel leave behind,
// also across a restart.
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "GuiTestHelpers.h"
#include "app/CellscribeApp.h"
#include "command/CommandIds.h"
#include "command/RangeIds.h"
#include "frame/MainFrame.h"
#include "profile/Profile.h"
#include "shell/HotKeyEdit.h"
#include "shell/KeyboardDialog.h"
#include "view/CellscribeView.h"

using namespace testing_gui;

namespace {

QTreeWidgetItem* RowOf(QTreeWidget* list, const QString& name) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(CKeyboardDialog::kNameColumn) == name)
            return list->topLevelItem(i);
    return nullptr;
}

QMenu* LanguageMenu(QWidget* root) {
    for (QMenu* menu : root->findChildren<QMenu*>()) {
        const QList<QAction*> actions = menu->actions();
        if (!actions.isEmpty() && actions.first()->data().toInt() == cmd::DefaultLanguage)
            return menu;
    }
    return nullptr;
}

QString ShortcutOf(QTreeWidget* list, const QString& name) {
    QTreeWidgetItem* row = RowOf(list, name);
    return row ? row->text(CKeyboardDialog::kKeyColumn) : QStringLiteral("(no row)");
}

} // namespace

class KeyboardDialogTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void rowsShowTheTable();
    void columnsFitTheirTextAndRowsAlign_data();
    void columnsFitTheirTextAndRowsAlign();
    void changedShortcutWorksAtOnceAndAfterRestart();
    void escapeKeepsTheOldShortcut();
    void emptiedShortcutLeavesTheTable();
    void resetThenCancelChangesNothing();
    void resetThenOkRestoresTheBuiltinTable();
    void headerClicksSortAndTurn();
    void placementIsRemembered();

  private:
    // Runs command 31026 with `fill` in place of the user.
    void runDialog(const std::function<int(CKeyboardDialog&)>& fill);
    CMainFrame* frame() const { return editor_->app->MainFrame(); }
    std::unique_ptr<Editor> editor_;
};

void KeyboardDialogTest::init() {
    editor_ = std::make_unique<Editor>();
    QVERIFY(editor_->Start());
}

void KeyboardDialogTest::cleanup() {
    editor_->Stop();
    editor_.reset();
}

void KeyboardDialogTest::runDialog(const std::function<int(CKeyboardDialog&)>& fill) {
    bool ran = false;
    DialogAnswer answer([&](QDialog& d) {
        auto* dialog = qobject_cast<CKeyboardDialog*>(&d);
        if (!dialog) return int(QDialog::Rejected);
        ran = true;
        dialog->show();
        const int result = fill(*dialog);
        dialog->hide();
        return result;
    });
    QVERIFY(frame()->ExecuteCommand(cmd::KeyboardSettings));
    QVERIFY(ran);
}

void KeyboardDialogTest::rowsShowTheTable() {
    runDialog([](CKeyboardDialog& d) {
        [&] {
            QTreeWidget* list = d.List();
            QCOMPARE(list->topLevelItemCount(), 52);
            QTreeWidgetItem* first = list->topLevelItem(0);
            QCOMPARE(first->text(0), QStringLiteral("文件"));
            QCOMPARE(first->text(1), QStringLiteral("新建"));
            QCOMPARE(first->text(2), QStringLiteral("Ctrl+N"));
            QCOMPARE(first->text(3), QStringLiteral("建立新文档"));
            QCOMPARE(ShortcutOf(list, QStringLiteral("上一帧")), QStringLiteral("Alt+↑"));
            QCOMPARE(ShortcutOf(list, QStringLiteral("全部忽略")), QStringLiteral("Shift+Insert"));
            QCOMPARE(ShortcutOf(list, QStringLiteral("另存为")), QString());
            QCOMPARE(list->topLevelItem(51)->text(0), QStringLiteral("作图"));
            QCOMPARE(list->headerItem()->text(2), QStringLiteral("快捷键"));
            QVERIFY(!d.HotKey()->isVisible());
            QCOMPARE(d.windowTitle(), QStringLiteral("键盘设置"));
        }();
        return int(QDialog::Rejected);
    });
}

void KeyboardDialogTest::columnsFitTheirTextAndRowsAlign_data() {
    QTest::addColumn<bool>("english");
    QTest::newRow("Chinese") << false;
    QTest::newRow("English") << true;
}

void KeyboardDialogTest::columnsFitTheirTextAndRowsAlign() {
    QFETCH(bool, english);
    if (english) {
        QVERIFY(QDir(editor_->home.path()).mkpath(QStringLiteral("language")));
        QVERIFY(QFile::copy(QStringLiteral(CELLSCRIBE_BINARY_DIR "/language/ceeng.ini"),
                            editor_->home.filePath(QStringLiteral("language/ceeng.ini"))));
        QMenu* menu = LanguageMenu(frame());
        QVERIFY(menu);
        emit menu->aboutToShow();
        QAction* action = frame()->Action(range::LanguageFirst);
        QVERIFY(action);
        action->trigger();
    }
    runDialog([english](CKeyboardDialog& d) {
        [&] {
            // Looked at by hand: CELLSCRIBE_SHOTS names a folder for the pictures.
            const QString shots = qEnvironmentVariable("CELLSCRIBE_SHOTS");
            if (!shots.isEmpty())
                d.grab().save(QDir(shots).filePath(english ? QStringLiteral("keyboard-en.png")
                                                           : QStringLiteral("keyboard-zh.png")));
            QTreeWidget* list = d.List();
            QCOMPARE(list->headerItem()->text(1),
                     english ? QStringLiteral("Command") : QStringLiteral("命令"));
            const QFontMetrics metrics(list->font());
            const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
            int withIcon = 0, withoutIcon = 0;
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                QTreeWidgetItem* row = list->topLevelItem(i);
                // Every row keeps room for an icon, so the texts of rows
                // with and without one start at the same place.
                QVERIFY2(!row->icon(0).isNull(), qPrintable(row->text(1)));
                const bool drawn =
                    !row->icon(0).pixmap(list->iconSize()).toImage().isNull() &&
                    row->icon(0).pixmap(list->iconSize()).toImage().pixelColor(0, 0) !=
                        QColor(Qt::transparent);
                (drawn ? withIcon : withoutIcon) += 1;
                for (int c = 0; c < 4; ++c) {
                    const int needed = metrics.horizontalAdvance(row->text(c)) + margins +
                                       (c == 0 ? list->iconSize().width() : 0);
                    QVERIFY2(list->columnWidth(c) >= needed,
                             qPrintable(QStringLiteral("%1 in column %2: %3 < %4")
                                            .arg(row->text(c))
                                            .arg(c)
                                            .arg(list->columnWidth(c))
                                            .arg(needed)));
                }
            }
            QVERIFY(withoutIcon > 0);
            for (int c = 0; c < 4; ++c)
                QVERIFY(list->columnWidth(c) >= list->header()->sectionSizeHint(c));
            // The dialog opens wide enough to show every column whole, as
            // far as the screen allows (the offscreen one is 800 wide).
            const int screenWidth = d.screen()->availableGeometry().width();
            if (d.width() < screenWidth * 9 / 10) {
                QVERIFY2(list->header()->length() <= list->viewport()->width(),
                         qPrintable(QStringLiteral("%1 > %2")
                                        .arg(list->header()->length())
                                        .arg(list->viewport()->width())));
            } else {
                // Capped by the screen: the rest is a scroll away.
                QCOMPARE(list->horizontalScrollBar()->maximum() + list->viewport()->width(),
                         list->header()->length());
            }
        }();
        return int(QDialog::Rejected);
    });
}

void KeyboardDialogTest::changedShortcutWorksAtOnceAndAfterRestart() {
    runDialog([](CKeyboardDialog& d) {
        [&] {
            QTreeWidgetItem* row = RowOf(d.List(), QStringLiteral("新建"));
            QVERIFY(row);
            d.List()->setCurrentItem(row);
            d.List()->setFocus();
            QTest::keyClick(d.List(), Qt::Key_Return); // Enter starts the edit
            QVERIFY(d.HotKey()->isVisible());
            QCOMPARE(d.HotKey()->text(), QStringLiteral("Ctrl+N"));
            QTest::keyClick(d.HotKey(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
            QTest::keyClick(d.HotKey(), Qt::Key_Return);
            QVERIFY(!d.HotKey()->isVisible());
            QCOMPARE(row->text(2), QStringLiteral("Ctrl+Shift+N"));
        }();
        d.accept();
        return d.result();
    });
    auto check = [this] {
        QAction* action = frame()->Action(cmd::FileNew);
        QCOMPARE(action->text(), QStringLiteral("新建(&N)\tCtrl+Shift+N"));
        QCOMPARE(action->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
        QCOMPARE(frame()->Keymap().CommandFor(Ctrl('N')), 0);
        int runs = 0;
        frame()->Commands().Register(cmd::FileNew, [&runs] { ++runs; });
        frame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame()));
        QTest::keyClick(frame()->View(), Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(runs, 1);
        QTest::keyClick(frame()->View(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(runs, 1);
    };
    check();
    if (QTest::currentTestFailed()) return;
    // Ctrl+N is no shortcut now: it was typed, so the close asks to save.
    MessageRecorder messages(QMessageBox::No);
    QVERIFY(editor_->Close());
    editor_->Stop();
    QVERIFY(editor_->Start());
    check();
}

void KeyboardDialogTest::escapeKeepsTheOldShortcut() {
    runDialog([](CKeyboardDialog& d) {
        [&] {
            QTreeWidgetItem* row = RowOf(d.List(), QStringLiteral("保存"));
            d.BeginEdit(row);
            QTest::keyClick(d.HotKey(), Qt::Key_M, Qt::ControlModifier);
            QCOMPARE(d.HotKey()->text(), QStringLiteral("Ctrl+M"));
            QTest::keyClick(d.HotKey(), Qt::Key_Escape);
            QVERIFY(!d.HotKey()->isVisible());
            QCOMPARE(row->text(2), QStringLiteral("Ctrl+S"));
        }();
        d.accept();
        return d.result();
    });
    QCOMPARE(frame()->Keymap().Shortcut(cmd::FileSave), Ctrl('S'));
}

void KeyboardDialogTest::emptiedShortcutLeavesTheTable() {
    runDialog([](CKeyboardDialog& d) {
        QTreeWidgetItem* row = RowOf(d.List(), QStringLiteral("打开"));
        d.BeginEdit(row);
        QTest::keyClick(d.HotKey(), Qt::Key_Backspace);
        QTest::keyClick(d.HotKey(), Qt::Key_Return);
        [&] { QCOMPARE(row->text(2), QString()); }();
        d.accept();
        return d.result();
    });
    QVERIFY(frame()->Keymap().Shortcut(cmd::FileOpen).IsNone());
    QCOMPARE(frame()->Keymap().CommandFor(Ctrl('O')), 0);
    QCOMPARE(frame()->Action(cmd::FileOpen)->text(), QStringLiteral("打开(&O)..."));
    QVERIFY(frame()->Action(cmd::FileOpen)->shortcut().isEmpty());
}

void KeyboardDialogTest::resetThenCancelChangesNothing() {
    frame()->Keymap().Assign(cmd::FileNew, Ctrl('M'));
    runDialog([](CKeyboardDialog& d) {
        d.Reset();
        [&] {
            QCOMPARE(ShortcutOf(d.List(), QStringLiteral("新建")), QStringLiteral("Ctrl+N"));
            QVERIFY(d.Changed());
        }();
        d.reject();
        return d.result();
    });
    QCOMPARE(frame()->Keymap().Shortcut(cmd::FileNew), Ctrl('M'));
}

void KeyboardDialogTest::resetThenOkRestoresTheBuiltinTable() {
    frame()->Keymap().Assign(cmd::FileNew, Ctrl('M'));
    frame()->Keymap().Assign(cmd::AttrBlink, ShortcutKey{0, 0});
    runDialog([](CKeyboardDialog& d) {
        d.ResetButton()->click();
        d.accept();
        return d.result();
    });
    QCOMPARE(frame()->Keymap().Encode(), CKeymap().Encode());
}

void KeyboardDialogTest::headerClicksSortAndTurn() {
    runDialog([](CKeyboardDialog& d) {
        QTreeWidget* list = d.List();
        auto ordered = [list](int column, bool descending) {
            for (int i = 1; i < list->topLevelItemCount(); ++i) {
                const int c = list->topLevelItem(i - 1)->text(column).compare(
                    list->topLevelItem(i)->text(column), Qt::CaseInsensitive);
                if (descending ? c < 0 : c > 0) return false;
            }
            return true;
        };
        [&] {
            QTest::mouseClick(list->header()->viewport(), Qt::LeftButton, {},
                              QPoint(list->header()->sectionViewportPosition(2) + 5, 5));
            QVERIFY2(ordered(2, true), "the first sort goes down");
            QCOMPARE(list->header()->sortIndicatorSection(), 2);
            d.SortBy(2);
            QVERIFY2(ordered(2, false), "the same column again turns it round");
            d.SortBy(3);
            QVERIFY2(ordered(3, false), "another column keeps the direction");
            QCOMPARE(list->topLevelItemCount(), 52);
        }();
        return int(QDialog::Rejected);
    });
}

void KeyboardDialogTest::placementIsRemembered() {
    runDialog([](CKeyboardDialog& d) {
        d.resize(700, 480);
        [&] {
            // The list and buttons follow the size.
            QCOMPARE(d.List()->geometry(), QRect(14, 14, 700 - 28, 480 - 53));
            QCOMPARE(d.ResetButton()->geometry(), QRect(700 - 240, 480 - 31, 70, 23));
        }();
        return int(QDialog::Rejected);
    });
    QVERIFY(
        profile::ReadProfileBinary(editor_->IniPath().toStdString(), "DlgAccelerator", "State"));
    runDialog([](CKeyboardDialog& d) {
        [&] { QCOMPARE(d.size(), QSize(700, 480)); }();
        return int(QDialog::Rejected);
    });
}

QTEST_MAIN(KeyboardDialogTest)
#include "KeyboardDialogTest.moc"
