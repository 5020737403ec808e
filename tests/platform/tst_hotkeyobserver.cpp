// The key observer on a virtual X server: keys typed through the XTEST
// extension reach it as names and flags, and nothing is grabbed.

#include "platform/hotkeyobserver.h"

#include <QSignalSpy>
#include <QtTest>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

class TestHotKeyObserver : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qunsetenv("WAYLAND_DISPLAY");
        qunsetenv("XDG_SESSION_TYPE");
    }

    void keyNames()
    {
        bool extended = true;
        QCOMPARE(HotKeyObserver::keyName(XK_7, &extended), QStringLiteral("7"));
        QVERIFY(!extended);
        QCOMPARE(HotKeyObserver::keyName(XK_Prior, &extended), QStringLiteral("Page Up"));
        QVERIFY(extended);
        QCOMPARE(HotKeyObserver::keyName(XK_Alt_R, &extended), QStringLiteral("Right Alt"));
        QVERIFY(extended);
        // The keypad's keys are not the main row's.
        QVERIFY(HotKeyObserver::keyName(XK_KP_7, &extended) != QLatin1String("7"));
        QVERIFY(HotKeyObserver::keyName(XK_KP_Home, &extended) != QLatin1String("Home"));
    }

    void observesTypedKeys()
    {
        HotKeyObserver observer;
        QVERIFY(observer.start());
        QSignalSpy keys(&observer, &HotKeyObserver::keyEvent);

        Display* display = XOpenDisplay(nullptr);
        QVERIFY(display);
        const auto type = [display](KeySym sym, bool press) {
            XTestFakeKeyEvent(display, XKeysymToKeycode(display, sym), press ? True : False, CurrentTime);
        };
        type(XK_Alt_L, true);
        type(XK_7, true);
        type(XK_7, false);
        type(XK_Alt_L, false);
        // The server hands recorded data on when it next flushes its output
        // to clients; a round trip makes sure there is output.
        XSync(display, False);
        QVERIFY(QTest::qWaitFor([&] { return keys.size() >= 4; }, 5000));
        XCloseDisplay(display);

        QStringList got;
        for (const QList<QVariant>& k : keys)
            got << QStringLiteral("%1/%2").arg(k.at(0).toString()).arg(k.at(1).toInt(), 0, 16);
        QCOMPARE(got, (QStringList{"Alt/20", "7/20", "7/a0", "Alt/80"}));
    }

    void waylandIsANoOp()
    {
        qputenv("WAYLAND_DISPLAY", "wayland-0");
        HotKeyObserver observer;
        QVERIFY(!observer.start());
        QVERIFY(!observer.isRunning());
        qunsetenv("WAYLAND_DISPLAY");
    }
};

QTEST_GUILESS_MAIN(TestHotKeyObserver)
#include "tst_hotkeyobserver.moc"
