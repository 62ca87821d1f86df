// The banner window on its own: the font list, live composition, the spacing
// box, About this font, More fonts, the copy-ready selection, layout, close.
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <fstream>

#include "GroupArtCharForm.h"
#include "InfoBox.h"
#include "core/BannerCompose.h"
#include "gbk/Gbk.h"

namespace {

// fontheight 2; A is "/\" over "AA", B is "|)" over "|)".
const char kFontA[] = "; a\r\nFont a.\r\nSecond line.\r\n[##]\r\n[setting]\r\nfontheight=2\r\n"
                      "[~A]\r\n|/\\|\r\n|AA|\r\n[~B]\r\n||)|\r\n||)|\r\n[~ ]\r\n|#|\r\n|#|\r\n";
const char kFontB[] = "; b\r\nFont b: \xD6\xD0.\r\n[##]\r\n[setting]\r\nfontheight=1\r\n"
                      "[~A]\r\n|a|\r\n[~B]\r\n|b|\r\n";

void Write(const QString& path, const char* bytes) {
    std::ofstream(path.toStdString(), std::ios::binary) << bytes;
}

template <class T> T* Child(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    if (!c) qFatal("no child %s", name);
    return c;
}

} // namespace

class GroupArtCharFormTest : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void fontsAreListedWithoutCase();
    void noFontsDisablesTheList();
    void typingComposesLive();
    void composesInTheDocumentsCodePage();
    void spacingBox_data();
    void spacingBox();
    void spacingRecomposes();
    void spacingBoxSelectsAllOnFocus();
    void choosingAFontRecomposes();
    void aboutShowsTheDescription();
    void moreFontsOpensTheFontsFolder();
    void outputIsSelectedForCopying();
    void layoutFollowsTheWindowSize();
    void closeHidesTheWindow();
    void flatButtonReleasedOutsideDoesNotClick();
    void infoBoxSizesItselfFromItsText();
    void screenshot();

  private:
    QTemporaryDir dir_;
    QString folder_;
};

void GroupArtCharFormTest::init() {
    QVERIFY(dir_.isValid());
    folder_ = dir_.path() + QStringLiteral("/fonts");
    QDir(folder_).removeRecursively();
    QVERIFY(QDir().mkpath(folder_));
    Write(folder_ + "/b.fnt", kFontB);
    Write(folder_ + "/A.fnt", kFontA);
    Write(folder_ + "/notafont.txt", kFontA);
}

void GroupArtCharFormTest::fontsAreListedWithoutCase() {
    Write(folder_ + "/c.FNT", kFontB);
    Write(folder_ + "/a-b.fnt", kFontB); // by name "a" < "a-b", though "." > "-"
    CGroupArtCharForm form(folder_);
    QCOMPARE(form.fontNames(), QStringList({"A", "a-b", "b", "c"}));
    auto* list = Child<QComboBox>(form, "cbFonts");
    QVERIFY(list->isEnabled());
    QCOMPARE(list->count(), 4);
    QCOMPARE(list->currentText(), QStringLiteral("A"));
}

void GroupArtCharFormTest::noFontsDisablesTheList() {
    QTemporaryDir empty;
    CGroupArtCharForm form(empty.path());
    bool shown = false;
    form.setInfoShower([&](const QString&, const QString&) { shown = true; });
    auto* list = Child<QComboBox>(form, "cbFonts");
    QVERIFY(!list->isEnabled());
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->itemText(0), QStringLiteral("没有字体"));
    Child<QPlainTextEdit>(form, "txtIn")->setPlainText("AB");
    QCOMPARE(form.composedText(), QString());
    Child<QToolButton>(form, "cmdAboutFont")->click();
    QVERIFY(!shown);
}

void GroupArtCharFormTest::typingComposesLive() {
    CGroupArtCharForm form(folder_);
    auto* in = Child<QPlainTextEdit>(form, "txtIn");
    QCOMPARE(form.composedText(), QStringLiteral("\n\n")); // empty input: two empty rows
    QTest::keyClicks(in, "AB");
    QCOMPARE(form.composedText(), QStringLiteral("\n/\\|)\nAA|)"));
    QTest::keyClicks(in, " A");
    QCOMPARE(form.composedText(), QStringLiteral("\n/\\|) /\\\nAA|) AA"));
}

// Full-width blocks and blanks of a GBK font, shown for a CP437 document:
// each block fills its two cells with CP437's one-cell block, the blank is
// two blanks, so every row keeps the width it has in GBK.
void GroupArtCharFormTest::composesInTheDocumentsCodePage() {
    Write(folder_ + "/A.fnt", "; w\r\nWide.\r\n[##]\r\n[setting]\r\nfontheight=2\r\n"
                              "[~A]\r\n|\xA8\x80\xA1\xA1|\r\n|\xA1\xA1\xA8\x80|\r\n");
    CGroupArtCharForm form(folder_);
    Child<QPlainTextEdit>(form, "txtIn")->setPlainText("A");
    QCOMPARE(form.composedText(), QString::fromUtf8("\n█　\n　█"));
    form.setCodePage(437);
    QCOMPARE(form.codePage(), 437);
    QCOMPARE(form.composedText(), QString::fromUtf8("\n██  \n  ██"));
    form.setCodePage(950);
    QCOMPARE(form.composedText(), QString::fromUtf8("\n█　\n　█"));
    form.setCodePage(1252); // not a code page of documents: GBK
    QCOMPARE(form.codePage(), 936);
}

void GroupArtCharFormTest::spacingBox_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a number") << "3" << 3 << "3";
    QTest::newRow("trailing junk is cut") << "2x" << 2 << "2";
    QTest::newRow("a lone minus stays") << "-" << 0 << "-";
    QTest::newRow("nothing stays") << "" << 0 << "";
    QTest::newRow("letters become 0") << "ab" << 0 << "0";
    QTest::newRow("beyond the bound") << "5000" << banner::kMaxSpacing << "1000";
}

void GroupArtCharFormTest::spacingBox() {
    QFETCH(QString, typed);
    QFETCH(int, spacing);
    QFETCH(QString, shown);
    CGroupArtCharForm form(folder_);
    auto* box = Child<QLineEdit>(form, "txtSpace");
    QCOMPARE(box->text(), QStringLiteral("1"));
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, typed);
    QCOMPARE(form.spacing(), spacing);
    QCOMPARE(box->text(), shown);
}

void GroupArtCharFormTest::spacingRecomposes() {
    CGroupArtCharForm form(folder_);
    Child<QPlainTextEdit>(form, "txtIn")->setPlainText("AB");
    Child<QLineEdit>(form, "txtSpace")->setText("3");
    QCOMPARE(form.composedText(), QStringLiteral("\n/\\  |)\nAA  |)"));
}

void GroupArtCharFormTest::spacingBoxSelectsAllOnFocus() {
    CGroupArtCharForm form(folder_);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* box = Child<QLineEdit>(form, "txtSpace");
    box->setText("12");
    box->deselect();
    box->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(box->selectedText(), QStringLiteral("12"));
}

void GroupArtCharFormTest::choosingAFontRecomposes() {
    CGroupArtCharForm form(folder_);
    Child<QPlainTextEdit>(form, "txtIn")->setPlainText("AB");
    Child<QLineEdit>(form, "txtSpace")->setText("2");
    auto* list = Child<QComboBox>(form, "cbFonts");
    list->setCurrentIndex(1);
    emit list->activated(1);
    // The spacing carries over to the new font.
    QCOMPARE(Child<QLineEdit>(form, "txtSpace")->text(), QStringLiteral("2"));
    QCOMPARE(form.composedText(), QStringLiteral("\na b"));
}

void GroupArtCharFormTest::aboutShowsTheDescription() {
    CGroupArtCharForm form(folder_);
    QStringList calls;
    form.setInfoShower([&](const QString& info, const QString& title) { calls << info << title; });
    Child<QToolButton>(form, "cmdAboutFont")->click();
    QCOMPARE(calls, QStringList({"Font a.\r\nSecond line.", "关于此字体"}));

    auto* list = Child<QComboBox>(form, "cbFonts");
    list->setCurrentIndex(1);
    emit list->activated(1);
    calls.clear();
    Child<QToolButton>(form, "cmdAboutFont")->click();
    QCOMPARE(calls, QStringList({"Font b: 中.", "关于此字体"}));

    // A font that went away shows nothing.
    QFile::remove(folder_ + "/b.fnt");
    calls.clear();
    Child<QToolButton>(form, "cmdAboutFont")->click();
    QVERIFY(calls.isEmpty());
}

void GroupArtCharFormTest::moreFontsOpensTheFontsFolder() {
    const QString missing = dir_.path() + "/not-yet/fonts";
    CGroupArtCharForm form(missing);
    QList<QUrl> opened;
    form.setUrlOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    Child<QToolButton>(form, "cmdMoreFonts")->click();
    QCOMPARE(opened, QList<QUrl>({QUrl::fromLocalFile(QDir(missing).absolutePath())}));
    QVERIFY(QDir(missing).exists());
}

void GroupArtCharFormTest::outputIsSelectedForCopying() {
    CGroupArtCharForm form(folder_);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* in = Child<QPlainTextEdit>(form, "txtIn");
    QTRY_VERIFY(in->hasFocus());
    in->setPlainText("AB");
    auto* out = Child<QPlainTextEdit>(form, "txtOut");
    out->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(out->hasFocus());
    // The selection leaves out the leading empty line (Qt shows its breaks as U+2029).
    QCOMPARE(out->textCursor().selectedText(), QStringLiteral("/\\|)\u2029AA|)"));
}

void GroupArtCharFormTest::layoutFollowsTheWindowSize() {
    CGroupArtCharForm form(folder_);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.resize(500, 300);
    QTRY_COMPARE(form.size(), QSize(500, 300));
    QCOMPARE(Child<QPlainTextEdit>(form, "txtIn")->geometry(), QRect(3, 34, 494, 63));
    QCOMPARE(Child<QPlainTextEdit>(form, "txtOut")->geometry(), QRect(3, 101, 494, 195));
}

void GroupArtCharFormTest::closeHidesTheWindow() {
    for (const char* button : {"cmdClose", "cmdCancel"}) {
        CGroupArtCharForm form(folder_);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QAbstractButton* b = Child<QAbstractButton>(form, button);
        b->click();
        QVERIFY2(!form.isVisible(), button);
        QCOMPARE(form.result(), int(QDialog::Rejected));
    }
}

void GroupArtCharFormTest::flatButtonReleasedOutsideDoesNotClick() {
    CGroupArtCharForm form(folder_);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* close = Child<QToolButton>(form, "cmdClose");
    QVERIFY(close->autoRaise()); // flat until the pointer is over it
    QTest::mousePress(close, Qt::LeftButton, {}, close->rect().center());
    QVERIFY(close->isDown());
    QTest::mouseRelease(close, Qt::LeftButton, {}, QPoint(-10, -10));
    QVERIFY(form.isVisible());
    QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
    QVERIFY(!form.isVisible());
}

void GroupArtCharFormTest::infoBoxSizesItselfFromItsText() {
    const InfoBoxLayout empty = LayoutInfoBox(QString());
    QCOMPARE(empty.window, QSize(80, 80));
    // Centred for a button 86 wide: (80 - 86) / 2.
    QCOMPARE(empty.okButton.x(), -3);
    QCOMPARE(empty.okButton.width(), 86);
    QCOMPARE(empty.okButton.y(), 80 - 35);

    // Widths count GBK bytes: 中文字 is six.
    const InfoBoxLayout two = LayoutInfoBox(QStringLiteral("ab\r\n中文字"));
    QCOMPARE(two.label, QRect(38, 8, 42, 28));
    QCOMPARE(two.window, QSize(122, 108));
    QCOMPARE(two.okButton.x(), (122 - 86) / 2);

    // The box grows to what the label needs for the text, never shrinks.
    const InfoBoxLayout fitted = LayoutInfoBox(QStringLiteral("ab\r\n中文字"), QSize(60, 50));
    QCOMPARE(fitted.label, QRect(38, 8, 60, 50));
    QCOMPARE(LayoutInfoBox(QStringLiteral("ab\r\n中文字"), QSize(10, 10)).label, two.label);
    QCOMPARE(LayoutInfoBox(QString(), QSize(60, 50)).window, QSize(80, 80));
    CInfoBox box(QStringLiteral("a long line of text that needs room\r\n中文\r\nthird"), {},
                 nullptr);
    QVERIFY(box.label()->width() >= box.label()->sizeHint().width());
    QVERIFY(box.label()->height() >= box.label()->sizeHint().height());
    QCOMPARE(box.windowTitle(), QStringLiteral("Cellplug"));
    QCOMPARE(fitted.window, QSize(140, 130));
}

// Saved for a person to look at: build/screenshots/banner-<font>.png.
void GroupArtCharFormTest::screenshot() {
    QDir fonts(QStringLiteral(CELLSCRIBE_BINARY_DIR "/plugin/fonts"));
    if (!fonts.exists("blocks.fnt")) QSKIP("the shipped fonts are not built");
    QDir().mkpath(QStringLiteral(CELLSCRIBE_BINARY_DIR "/screenshots"));
    const struct {
        const char* font;
        QString text, ink;
    } shots[] = {{"blocks", QStringLiteral("中大 ABC"), QStringLiteral("█")},
                 {"standard", QStringLiteral("Hello!"), QStringLiteral("|_|")}};
    for (const auto& shot : shots) {
        CGroupArtCharForm form(fonts.path());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        auto* list = Child<QComboBox>(form, "cbFonts");
        const int index = form.fontNames().indexOf(QString::fromLatin1(shot.font));
        QVERIFY(index >= 0);
        list->setCurrentIndex(index);
        emit list->activated(index);
        Child<QPlainTextEdit>(form, "txtIn")->setPlainText(shot.text);
        QVERIFY2(form.composedText().contains(shot.ink), shot.font);
        QVERIFY(form.grab().save(QStringLiteral(CELLSCRIBE_BINARY_DIR "/screenshots/banner-") +
                                 shot.font + ".png"));

        QString about;
        form.setInfoShower([&](const QString& info, const QString&) { about = info; });
        Child<QToolButton>(form, "cmdAboutFont")->click();
        QVERIFY(!about.isEmpty());
        CInfoBox box(about, QStringLiteral("关于此字体"), &form);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QVERIFY(box.grab().save(QStringLiteral(CELLSCRIBE_BINARY_DIR "/screenshots/banner-about-") +
                                shot.font + ".png"));
    }
}

QTEST_MAIN(GroupArtCharFormTest)
#include "GroupArtCharFormTest.moc"
