// The main window and the controller links: the Vyk controllers behind a
// bridge at start-up and when a bridge arrives, the pages a Vyk box shows,
// and the presence count that comes back from its own thread.

#include "app/qvhalvorainbow.h"
#include "devices/vyk/vyklink.h"
#include "devices/zora/halvodezucommandhelper.h"
#include "inputs/gethwinfo.h"
#include "settings/globals.h"
#include "ui/mainview/mainview.h"

#include "controllerworld.h"
#include "simfirstgen.h"
#include "simplatform.h"
#include "simternal.h"
#include "simzora.h"
#include "testhome.h"
#include "ui/zora/rainbowfan.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// The mode frames the bridge received for port `port` of box `box`: byte 4
// is 0x20 and the port's bit.
QList<QByteArray> modeFrames(const simusb::BridgeChip& chip, int box, int port)
{
    QList<QByteArray> out;
    for (const auto& c : chip.commands())
        if (c.size() == 54 && c[3] == box + 9 && c[4] == (0x20 | (1 << port)))
            out << QByteArray(reinterpret_cast<const char*>(c.data()), int(c.size()));
    return out;
}

// The duty frames the bridge received after the first `from` commands.
QList<QByteArray> dutyFrames(const simusb::BridgeChip& chip, std::size_t from)
{
    QList<QByteArray> out;
    const auto commands = chip.commands();
    for (std::size_t k = from; k < commands.size(); ++k)
        if (commands[k].size() > 4 && commands[k][4] == 0x5B)
            out << QByteArray(reinterpret_cast<const char*>(commands[k].data()), int(commands[k].size()));
    return out;
}

} // namespace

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

    // A Vyk box alone is a controller found: no "could not find" warning,
    // and its ports take their stored light.
    void vykBoxAloneIsFound()
    {
        SimPlatform platform;
        auto chip = addAnsweringBridge("/dev/hidraw3", {0});
        QvHalvoRainbow window;
        QTRY_COMPARE_WITH_TIMEOUT(checkHalvoDezuV2.at(0), QLatin1Char('1'), 5000);
        HalvoDezuCommandHelper* service = window.dezuHelper;
        QTRY_VERIFY_WITH_TIMEOUT(window.presenceSettled() && service->vykCommandQueue.isEmpty()
                                     && service->vykLink()->pending() == 0,
                                 5000);
        QVERIFY2(!mainView->isBoxWarningShown(), qPrintable(mainView->boxWarning()));
        for (int port = 0; port < VykPortCount; ++port)
            QVERIFY(!modeFrames(*chip, 0, port).isEmpty());
    }

    // Beside the three other families, the Vyk box's page drives it: a
    // light mode and a colour chosen there reach the bridge.
    void vykBoxBesideOthersIsDrivenFromItsPage()
    {
        SimPlatform platform;
        simusb::addZora(0);
        simusb::addTernal(2);
        simusb::addFirstGen(3);
        auto chip = addAnsweringBridge("/dev/hidraw3", {4});
        QvHalvoRainbow window;
        QTRY_COMPARE_WITH_TIMEOUT(checkHalvoDezuV2.at(4), QLatin1Char('1'), 5000);
        QTRY_VERIFY(window.presenceSettled());
        QTRY_VERIFY(mainView->isBoxEnabled(4));
        window.changeBox(4);
        QCOMPARE(mainView->boxType(), int(BoxTypeVyk));
        HalvoDezuCommandHelper* service = window.dezuHelper;
        QTRY_VERIFY_WITH_TIMEOUT(service->vykCommandQueue.isEmpty() && service->vykLink()->pending() == 0, 5000);

        RainbowFan* page = mainView->rainbowFanView[1];
        page->changeLightMode(LM_Pulse);
        QTRY_VERIFY_WITH_TIMEOUT(!modeFrames(*chip, 4, 1).isEmpty()
                                     && (modeFrames(*chip, 4, 1).last()[5] & 0xF0) == 0x30,
                                 5000);

        page->changeColorMode(CM_Single);
        page->colorEditR->setText(QStringLiteral("10"));
        page->colorEditG->setText(QStringLiteral("20"));
        page->colorEditB->setText(QStringLiteral("30"));
        page->pushChangeColor();
        const auto singleColour = [&] {
            const QList<QByteArray> frames = modeFrames(*chip, 4, 1);
            if (frames.isEmpty())
                return false;
            const QByteArray& f = frames.last();
            for (int i = 0; i < 12; ++i)
                if (f.mid(6 + 4 * i, 3) != QByteArray("\x0a\x14\x1e", 3))
                    return false;
            return (f[5] & 0xF0) == 0x30;
        };
        QTRY_VERIFY_WITH_TIMEOUT(singleColour(), 5000);
    }

    // Under temperature control, as it starts, a Vyk box gets the duty of
    // a reading on its three ports and its pages show it; the Zora box
    // beside it gets its own.
    void vykBoxFollowsTemperature()
    {
        SimPlatform platform;
        auto zora = simusb::addZora(0);
        auto chip = addAnsweringBridge("/dev/hidraw3", {4});
        QvHalvoRainbow window;
        QTRY_COMPARE_WITH_TIMEOUT(checkHalvoDezuV2.at(4), QLatin1Char('1'), 5000);
        QTRY_VERIFY(window.presenceSettled());
        // Only the reading below reaches the services.
        window.hwInfoTimer->stop();
        window.hwInfo->wait();
        QCoreApplication::processEvents();
        window.changeBox(4);
        HalvoDezuCommandHelper* service = window.dezuHelper;
        QTRY_VERIFY_WITH_TIMEOUT(service->vykCommandQueue.isEmpty() && service->vykLink()->pending() == 0, 5000);
        for (int port = 0; port < VykPortCount; ++port)
            QTRY_VERIFY(mainView->rainbowFanView[port]->isPWM);
        zora->clearSettings();
        const std::size_t before = chip->commands().size();

        window.finishGetTemp(52);   // 70 %
        QTRY_COMPARE_WITH_TIMEOUT(dutyFrames(*chip, before),
                                  QList<QByteArray>({QByteArray::fromHex("264a200d5b0146"),
                                                     QByteArray::fromHex("264a200d5b0246"),
                                                     QByteArray::fromHex("264a200d5b0446")}),
                                  5000);
        for (int port = 0; port < VykPortCount; ++port)
            QTRY_COMPARE(mainView->rainbowFanView[port]->speedModeLabel->text(), QStringLiteral("Performance\n70 %"));
        using Setting = simusb::SimZora::Setting;
        QTRY_COMPARE(zora->duties(), std::vector<Setting>({{0, 70}, {1, 70}, {2, 70}, {3, 70}, {4, 70}}));
    }

    // A Vyk box shows the pages of its three ports, at the front places.
    // Nothing reads its fans' speed: their gauges say the speed is not known
    // and no stopped-fan warning covers them. Back on the Zora box, its five
    // pages show their readings again.
    void vykPagesShowThreePortsWithoutReadings()
    {
        SimPlatform platform;
        auto zora = simusb::addZora(0);
        for (auto& rpm : zora->rpm)
            rpm = 1200;
        auto chip = addAnsweringBridge("/dev/hidraw3", {4});
        QvHalvoRainbow window;
        QTRY_COMPARE_WITH_TIMEOUT(checkHalvoDezuV2.at(4), QLatin1Char('1'), 5000);
        QTRY_VERIFY(window.presenceSettled());
        QTRY_VERIFY(mainView->isBoxEnabled(4));
        QCOMPARE(SelectBoxIndex.load(), 0);
        QTRY_COMPARE(mainView->rainbowFanView[2]->rpmLabel->text(), QStringLiteral("1200"));
        mainView->clockwise();   // the carousel turned on the Zora box

        window.changeBox(4);
        QCOMPARE(mainView->boxType(), int(BoxTypeVyk));
        for (int port = 0; port < DezuPortCount; ++port) {
            const RainbowFan* page = mainView->rainbowFanView[port];
            QCOMPARE(page->isVisibleTo(mainView), port < VykPortCount);
            if (port >= VykPortCount)
                continue;
            QCOMPARE(page->fanLocation, port);
            QTRY_COMPARE(page->rpmLabel->text(), RainbowFan::tr("Unknown"));
            QVERIFY(page->warningIcon->isHidden());
            QVERIFY(page->fanCloseOverlay->isHidden());
        }

        window.changeBox(0);
        QCOMPARE(mainView->boxType(), int(BoxTypeDezu));
        for (int port = 0; port < DezuPortCount; ++port) {
            const RainbowFan* page = mainView->rainbowFanView[port];
            QVERIFY(page->isVisibleTo(mainView));
            QTRY_COMPARE(page->rpmLabel->text(), QStringLiteral("1200"));
        }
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
        HalvoDezuCommandHelper* service = window.dezuHelper;
        QTRY_VERIFY_WITH_TIMEOUT(service->vykCommandQueue.isEmpty() && service->vykLink()->pending() == 0, 5000);
        const int probes = int(chip->commands().size());
        // Counted again, an open bridge is not detected again.
        window.checkUSBDevice();
        QTRY_VERIFY(window.presenceSettled());
        QTRY_VERIFY_WITH_TIMEOUT(service->vykCommandQueue.isEmpty() && service->vykLink()->pending() == 0, 5000);
        QCOMPARE(int(chip->commands().size()), probes);
    }

    // A number that a Zora controller and first-generation controllers share
    // is the Zora controller's: the first generation detects only once the
    // Zora pass is applied, so neither a second mark nor H_0x0004 shows.
    void sharedNumberIsTheZoraControllers()
    {
        QvHalvoRainbow window;
        QTRY_VERIFY(window.presenceSettled());
        simusb::addZora(8);
        simusb::addFirstGen(8);
        simusb::addFirstGen(8);
        QSignalSpy checked(&window, &QvHalvoRainbow::presenceChecked);
        window.checkUSBDevice();
        QTRY_VERIFY(!checked.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(window.presenceSettled(), 5000);
        QCOMPARE(checkControllerStr.at(8), QLatin1Char('1'));
        QCOMPARE(checkHalvo.at(8), QLatin1Char('0'));
        QVERIFY2(!mainView->isBoxWarningShown(), qPrintable(mainView->boxWarning()));
        QVERIFY(mainView->isBoxEnabled(8));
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
