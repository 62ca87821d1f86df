// The editor's application object: an exception out of an event handler is
// a message, and the event loop goes on.
#include <QEvent>
#include <QTest>
#include <new>
#include <stdexcept>

#include "app/GuardedApplication.h"
#include "shell/ShellHooks.h"

namespace {

const QEvent::Type kThrowAlloc = QEvent::Type(QEvent::User + 1);
const QEvent::Type kThrowError = QEvent::Type(QEvent::User + 2);
const QEvent::Type kCount = QEvent::Type(QEvent::User + 3);

class Thrower : public QObject {
  public:
    int counted = 0;
    bool event(QEvent* e) override {
        if (e->type() == kThrowAlloc) throw std::bad_alloc();
        if (e->type() == kThrowError) throw std::runtime_error("the disk went away");
        if (e->type() == kCount) {
            ++counted;
            return true;
        }
        return QObject::event(e);
    }
};

} // namespace

class GuardedApplicationTest : public QObject {
    Q_OBJECT
  private slots:
    void exceptionsBecomeMessagesAndTheLoopGoesOn();
};

void GuardedApplicationTest::exceptionsBecomeMessagesAndTheLoopGoesOn() {
    QStringList messages;
    const auto old = shell::SetMessageHook([&](const shell::MessageRequest& r) {
        messages << r.caption + ": " + r.text;
        return QMessageBox::Ok;
    });
    Thrower target;
    QEvent alloc(kThrowAlloc), error(kThrowError), count(kCount);
    QVERIFY(!QCoreApplication::sendEvent(&target, &alloc));
    QVERIFY(!QCoreApplication::sendEvent(&target, &error));
    QVERIFY(QCoreApplication::sendEvent(&target, &count));
    // Posted events go through the same door from the loop itself.
    QCoreApplication::postEvent(&target, new QEvent(kThrowAlloc));
    QCoreApplication::postEvent(&target, new QEvent(kCount));
    QCoreApplication::processEvents();
    shell::SetMessageHook(old);

    QCOMPARE(target.counted, 2);
    QCOMPARE(messages, QStringList({QStringLiteral("Cellscribe 3: 内存不足，操作未完成。"),
                                    QStringLiteral("Cellscribe 3: 操作未完成：the disk went away"),
                                    QStringLiteral("Cellscribe 3: 内存不足，操作未完成。")}));
}

int main(int argc, char** argv) {
    CGuardedApplication app(argc, argv);
    GuardedApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "GuardedApplicationTest.moc"
