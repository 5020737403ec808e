// The main window and the controller links: the Vyk controllers behind a
// bridge at start-up and when a bridge arrives, and the presence count that
// comes back from its own thread.

#include "app/qvhalvorainbow.h"
#include "plus/halvodezucommandhelper.h"
#include "settings/globals.h"
#include "views/mainview.h"

#include "controllerworld.h"
#include "simplatform.h"
#include "simzora.h"
#include "testhome.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>


class TestControllerLinks : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHome> m_home;

private slots:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        resetControllerWorld();
    }

    // The bridge opened while the Zora service was built is found again
    // after the window clears the bridge slots: its box shows at start-up.
    void vykBoxFoundAtStartUp()
    {
        SimPlatform platform;
        auto chip = addAnsweringBridge("/dev/hidraw3", {4});
        QvHalvoRainbow window;
        QTRY_COMPARE_WITH_TIMEOUT(checkHalvoDezuV2.at(4), QLatin1Char('1'), 5000);
        QCOMPARE(window.dezuHelper->boxArray[4].boxType, int(BoxTypeVyk));
        QTRY_VERIFY(mainView->isBoxEnabled(4));
        QTRY_COMPARE(SelectBoxIndex.load(), 4);   // the only box
        QCOMPARE(mainView->boxType(), int(BoxTypeVyk));
    }

    // A bridge that arrives later is counted by the next presence check and
    // its controllers are detected.
    void arrivingBridgeIsDetected()
    {
        SimPlatform platform;
        simusb::addZora(1);
        QvHalvoRainbow window;
        QTRY_VERIFY(window.presenceSettled());
        QCOMPARE(checkHalvoDezuV2.at(6), QLatin1Char('0'));
        QVERIFY(!mainView->isBoxEnabled(6));

        auto chip = addAnsweringBridge("/dev/hidraw3", {6});
        window.checkUSBDevice();
        QTRY_COMPARE_WITH_TIMEOUT(checkHalvoDezuV2.at(6), QLatin1Char('1'), 5000);
        QTRY_VERIFY(mainView->isBoxEnabled(6));
        QVERIFY(zr_handleArray[0] > 0);
        const int probes = int(chip->commands().size());
        // Counted again, an open bridge is not detected again.
        window.checkUSBDevice();
        QTRY_VERIFY(window.presenceSettled());
        QTest::qWait(100);
        QCOMPARE(int(chip->commands().size()), probes);
    }

    // The count comes back from its own thread: the call only asks for it.
    void presenceCheckAnswersLater()
    {
        simusb::addZora(2);
        QvHalvoRainbow window;
        QTRY_VERIFY(window.presenceSettled());
        QSignalSpy checked(&window, &QvHalvoRainbow::presenceChecked);
        window.checkUSBDevice();
        window.checkUSBDevice();
        QCOMPARE(checked.count(), 0);
        QTRY_VERIFY(checked.count() >= 1);
        QVERIFY(mainView->isBoxEnabled(2));
    }
};

QTEST_MAIN(TestControllerLinks)
#include "tst_controllerlinks.moc"
