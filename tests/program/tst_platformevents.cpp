// Platform events through the main window on simulated controllers: device
// events from the udev seam, and private messages over the real
// single-instance socket.

#include "app/qvhalvorainbow.h"
#include "devices/zora/halvodezucommandhelper.h"
#include "peripherals/syncdeviceclass.h"
#include "peripherals/syncdevicecmd.h"
#include "platform/hotplugmonitor.h"
#include "platform/privatemessages.h"
#include "platform/singleinstance.h"
#include "settings/config.h"
#include "settings/globals.h"
#include "settings/inihelper.h"
#include "ui/mainview/mainview.h"
#include "ui/zora/rainbowfan.h"

#include "simperipherals.h"
#include "simternal.h"
#include "simworld.h"
#include "simzora.h"
#include "testhome.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QSettings>
#include <QSignalSpy>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(std::function<bool()>)

namespace {

// A udev event of a HID interface with the given ids.
UdevEvent hidEvent(const char* action, int productId, int node, int vendorId = 0x3A17)
{
    const QString folder = QStringLiteral("0003:%1:%2.%3")
                               .arg(vendorId, 4, 16, QLatin1Char('0'))
                               .arg(productId, 4, 16, QLatin1Char('0'))
                               .arg(node, 4, 16, QLatin1Char('0'))
                               .toUpper();
    const QString sysname = QStringLiteral("hidraw%1").arg(node);
    return {QString::fromLatin1(action), QStringLiteral("hidraw"), QString(),
            QStringLiteral("/devices/pci0000:00/usb1/1-1/1-1:1.0/") + folder + QStringLiteral("/hidraw/") + sysname,
            sysname, QString()};
}

bool isLedFrame(const simusb::WriteRecord& w)
{
    return w.data.size() > 4 && w.data[1] == 0x32 && w.data[2] == 0x52 && w.data[4] == 0x18;
}

} // namespace

class TestPlatformEvents : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestHome> m_home;
    QTemporaryDir m_runtime;

private slots:
    void initTestCase()
    {
        // The single-instance socket in a runtime folder of the test's own.
        QFile::setPermissions(m_runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime.path()));
    }

    void init()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("prismora.*.debug=false\nprismora.*.info=false"));
        m_home = std::make_unique<TestHome>();
        resetSimulatedWorld();
        MainSettings::resetToDefaults();
        isQ5Connect = false;
    }

    void cleanup() { m_home.reset(); }

    // A Zora controller plugged in after start is opened, counted, selected
    // and driven; unplugged, it is marked absent again.
    void zoraAppearsAfterStart()
    {
        QvHalvoRainbow window;
        QTRY_VERIFY(window.presenceSettled());
        QVERIFY(window.hotPlugMonitor);
        QCOMPARE(checkControllerStr.text(), QString(16, QLatin1Char('0')));
        QSignalSpy reset(&window, &QvHalvoRainbow::sendResetBoxRequestByOne);

        simusb::addZora(5);
        const std::string path = simusb::SimZora::pathFor(5);
        window.hotPlugMonitor->receiveEvent(hidEvent("add", 0x1FAA, 3));
        QTRY_VERIFY(window.presenceSettled());
        QCOMPARE(reset.size(), 1);
        QCOMPARE(reset.at(0).at(0).toInt(), 5);
        QCOMPARE(checkControllerStr.at(5), QLatin1Char('1'));
        QVERIFY(mainView->isBoxEnabled(5));
        QVERIFY(!mainView->isBoxWarningShown());
        QCOMPARE(SelectBoxIndex.load(), 5);
        // The effect pass drives the new controller.
        QVERIFY(QTest::qWaitFor(
            [&] {
                const auto writes = simusb::writesTo(path);
                return std::any_of(writes.begin(), writes.end(), isLedFrame);
            },
            3000));

        simusb::unplug(path);
        window.hotPlugMonitor->receiveEvent(hidEvent("remove", 0x1FAA, 3));
        QTRY_VERIFY(window.presenceSettled());
        QCOMPARE(checkControllerStr.at(5), QLatin1Char('0'));
        QVERIFY(!mainView->isBoxEnabled(5));
        QVERIFY(mainView->boxWarning().endsWith(QLatin1String("H_0x0001)")));
    }

    // Ternal 15 plugged in is opened; the selected Ternal box unplugged moves
    // the selection to the lowest marked number.
    void ternalArrivalAndRemoval()
    {
        simusb::addZora(2);
        QvHalvoRainbow window;
        QTRY_VERIFY(window.presenceSettled());
        QCOMPARE(SelectBoxIndex.load(), 2);
        simusb::addTernal(15);
        window.hotPlugMonitor->receiveEvent(hidEvent("add", 0x2144, 7));
        QTRY_VERIFY(window.presenceSettled());
        QCOMPARE(checkHalvoX.at(15), QLatin1Char('1'));
        QVERIFY(mainView->isBoxEnabled(15));
        window.changeBox(15);
        QCOMPARE(SelectBoxIndex.load(), 15);

        simusb::unplug(simusb::SimTernal::pathFor(15));
        window.hotPlugMonitor->receiveEvent(hidEvent("remove", 0x2144, 7));
        QTRY_VERIFY(window.presenceSettled());
        QCOMPARE(checkHalvoX.at(15), QLatin1Char('0'));
        QVERIFY(!mainView->isBoxEnabled(15));
        QCOMPARE(SelectBoxIndex.load(), 2);
    }

    // A peripheral is connected or marked absent and the sync status is asked
    // again, without a presence check; the bridge runs the check.
    void peripheralsAndBridge()
    {
        QvHalvoRainbow window;
        QTRY_VERIFY(window.presenceSettled());
        QSignalSpy status(window.syncDeviceClass, &SyncDeviceClass::getAllDeviceStatus);
        QSignalSpy checked(&window, &QvHalvoRainbow::presenceChecked);
        window.hotPlugMonitor->receiveEvent(hidEvent("add", 0x3013, 1));
        QCOMPARE(status.size(), 1);
        QVERIFY(window.presenceSettled());
        isQ5Connect = true;
        window.hotPlugMonitor->receiveEvent(hidEvent("remove", 0x3013, 1));
        QVERIFY(!isQ5Connect);
        QCOMPARE(status.size(), 2);
        QVERIFY(window.presenceSettled());
        QCOMPARE(checked.size(), 0);

        // The bridge chip runs the check.
        window.hotPlugMonitor->receiveEvent(
            {QStringLiteral("add"), QStringLiteral("usb"), QStringLiteral("usb_device"), QStringLiteral("/d/1-4"),
             QStringLiteral("1-4"), QStringLiteral("3a18/102/100")});
        QTRY_VERIFY(checked.size() >= 1);
        QCOMPARE(status.size(), 2);
    }

    // A peripheral's open ends after the status request of the start, or of
    // its arrival: once open, it is asked for again and joins the sync.
    void peripheralJoinsSyncWhenOpened()
    {
        MainSettings::isSyncVendra = MainSettings::isSyncTalvin = true;
        IniHelper::writeDeviceIni(QvHalvoRainbow::mainSettingsMap());
        isVendraConnect = isTalvinConnect = false;
        const auto devices = simusb::addPeripherals();
        QvHalvoRainbow window;
        const auto answered = [&] {
            QList<int> types;
            for (const auto& e : window.syncDeviceCmd->peripheralStatusList)
                types << e.deviceType;
            return types;
        };
        QTRY_COMPARE(answered(), QList<int>{1});
        QVERIFY(window.syncDeviceClass->hasOtherStatus());

        window.hotPlugMonitor->receiveEvent(hidEvent("add", Config::talvinHeadsetProductId, 5));
        QCOMPARE(answered(), QList<int>{1});
        QTRY_COMPARE(answered(), (QList<int>{1, 3}));
        isVendraConnect = isQ5Connect = isTalvinConnect = false;
    }

    // With a maker keyboard at start, Alt chords reach the Zora service; the
    // profile chord also sets the profile number.
    void hotKeys()
    {
        {
            QvHalvoRainbow window;
            QTRY_VERIFY(window.presenceSettled());
            QVERIFY(!window.hotKeyChords);
        }
        simusb::add<simusb::HidDevice>(0x3A17, 0x3013, 0, "sim/keyboard");
        QvHalvoRainbow window;
        QTRY_VERIFY(window.presenceSettled());
        QVERIFY(window.hotKeyChords);
        QSignalSpy commands(&window, &QvHalvoRainbow::sendHotKeyCommand);
        for (int i = 0; i < 2; ++i) {
            window.receiveKeyEvent(QStringLiteral("Alt"), 0x20);
            window.receiveKeyEvent(QStringLiteral("0"), 0x20);
            window.receiveKeyEvent(QStringLiteral("0"), 0xA0);
            window.receiveKeyEvent(QStringLiteral("Alt"), 0x80);
        }
        QCOMPARE(commands.size(), 2);
        QCOMPARE(commands.at(1), (QList<QVariant>{7, 2}));
        QCOMPARE(selectedProfileNumber.load(), 2);
    }

    // Private messages over the single-instance socket, each checked after
    // it has been handled.
    void privateMessages_data()
    {
        QTest::addColumn<int>("message");
        QTest::addColumn<qint64>("wParam");
        QTest::addColumn<qint64>("lParam");
        QTest::addColumn<std::function<bool()>>("check");
        const auto leds = [](int port, const char* mask) {
            return std::function<bool()>([port, mask] {
                for (int i = 0; i < 12; ++i)
                    if (mainView->rainbowFanView[port]->btn_Led[i]->isChecked() != (mask[i] == '1'))
                        return false;
                return true;
            });
        };
        const auto saved = [](const char* key) {
            QSettings file(IniHelper::deviceIniPath(), QSettings::IniFormat);
            return file.value(QStringLiteral("Main/") + QLatin1String(key)).toString();
        };
        QTest::newRow("every LED") << 0x8120 << qint64(0xFFF) << qint64(1) << leds(1, "111111111111");
        QTest::newRow("LED 11 only") << 0x8120 << qint64(1) << qint64(0) << leds(0, "000000000001");
        QTest::newRow("LED mask, no page 5") << 0x8120 << qint64(0xFFF) << qint64(5) << leds(4, "000000000000");
        QTest::newRow("three-digit PIN") << 0x8104 << qint64(123) << qint64(0) << std::function<bool()>([=] {
            return MainSettings::Password == QLatin1String("0123") && MainSettings::OpenPassword
                && mainView->password() == QLatin1String("0123") && saved("Password") == QLatin1String("0123");
        });
        QTest::newRow("PIN 0") << 0x8104 << qint64(0) << qint64(0) << std::function<bool()>([] {
            return MainSettings::Password == QLatin1String("00") && !MainSettings::OpenPassword;
        });
        QTest::newRow("five-digit PIN refused") << 0x8104 << qint64(12345) << qint64(0)
                                                << std::function<bool()>([] {
                                                       return MainSettings::Password == QLatin1String("4826");
                                                   });
        QTest::newRow("auto update off") << 0x8102 << qint64(0) << qint64(0) << std::function<bool()>([=] {
            return !MainSettings::AutoUpdate && !mainView->autoUpdate() && saved("AutoUpdate") == QLatin1String("0");
        });
        QTest::newRow("profile index 2") << 0x8107 << qint64(2) << qint64(0)
                                         << std::function<bool()>([] { return selectedProfileNumber == 3; });
        QTest::newRow("profile index 5 refused") << 0x8107 << qint64(5) << qint64(0)
                                                 << std::function<bool()>([] { return selectedProfileNumber == 1; });
        QTest::newRow("brightness") << 0x8117 << qint64(7) << qint64(2) << std::function<bool()>([] {
            return mainView->rainbowFanView[2]->slider_Light->value() == 7;
        });
        QTest::newRow("light mode") << 0x8122 << qint64(5) << qint64(3)
                                    << std::function<bool()>([] { return mainView->rainbowFanView[3]->lightMode == 5; });
        QTest::newRow("light mode 29 refused") << 0x8122 << qint64(29) << qint64(3) << std::function<bool()>([] {
            return mainView->rainbowFanView[3]->lightMode == 0;
        });
        QTest::newRow("light speed") << 0x8126 << qint64(2) << qint64(0)
                                     << std::function<bool()>([] { return mainView->rainbowFanView[0]->lightSpeed == 2; });
        QTest::newRow("hide the main view") << 0x8101 << qint64(0) << qint64(0)
                                            << std::function<bool()>([] { return mainView->isHidden(); });
        // A Ternal box is selected through changeBox (the box bar's refresh
        // that follows may check its button).
        QTest::newRow("Ternal box") << 0x8106 << qint64(3) << qint64(0)
                                    << std::function<bool()>([] { return SelectBoxIndex == 3; });
        QTest::newRow("absent box") << 0x8106 << qint64(9) << qint64(0)
                                    << std::function<bool()>([] { return SelectBoxIndex == 1; });
    }

    void privateMessages()
    {
        QFETCH(int, message);
        QFETCH(qint64, wParam);
        QFETCH(qint64, lParam);
        QFETCH(std::function<bool()>, check);
        simusb::addZora(1);
        simusb::addTernal(3);
        QvHalvoRainbow window;
        QTRY_VERIFY(window.presenceSettled());
        // The Ternal box counts once its controller has answered.
        QTRY_VERIFY(checkHalvoX.isPresent(3));
        // ...and the presence check its arrival started has ended: a check
        // asked now runs after it.
        window.checkUSBDevice();
        QTRY_VERIFY(window.presenceSettled());
        QCOMPARE(SelectBoxIndex.load(), 1);
        const QString name = QStringLiteral("PrismoraEvents%1").arg(QCoreApplication::applicationPid());
        SingleInstance running(name);
        QVERIFY(running.acquire());
        QSignalSpy received(&running, &SingleInstance::messageReceived);
        connect(&running, &SingleInstance::messageReceived, &window, &QvHalvoRainbow::receivePrivateMessage);

        // Pages in RGB colour mode and a light mode other than Copy Color,
        // where every LED can be picked; the Zora service's refreshes, which
        // a presence check may bring at any time, do not change them.
        QObject::disconnect(window.dezuHelper, &HalvoDezuCommandHelper::sendResetMainView_V2, mainView,
                            &MainView::receiveResetView_V2);
        mainView->applyPendingZoraRefreshes();
        for (RainbowFan* page : mainView->rainbowFanView) {
            page->lightMode = 0;
            page->colorMode = 0;
            for (int i = 0; i < RainbowFan::LedCount; ++i)
                page->setLedChecked(i, false);
        }
        SingleInstance sender(name);
        QVERIFY(sender.sendMessage(message, wParam, lParam));
        QVERIFY(received.wait(3000));
        // Some answers land after a step the message starts (a box change).
        const auto state = [] {
            return QStringLiteral("selected %1, checked button %2, Ternal map %3")
                .arg(int(SelectBoxIndex))
                .arg(mainView->checkedBox())
                .arg(checkHalvoX.text());
        };
        QTRY_VERIFY2_WITH_TIMEOUT(check(), qPrintable(state()), 3000);
    }

    // Over the socket only this user's processes reach, the page messages
    // work a page like the program's own calls.
    void otherProcessMessages()
    {
        simusb::addZora(1);
        QvHalvoRainbow window;
        QTRY_VERIFY(window.presenceSettled());
        const QString name = QStringLiteral("PrismoraOthers%1").arg(QCoreApplication::applicationPid());
        SingleInstance running(name);
        QVERIFY(running.acquire());
        QSignalSpy received(&running, &SingleInstance::messageReceived);
        connect(&running, &SingleInstance::messageReceived, &window, &QvHalvoRainbow::receiveOtherProcessMessage);
        QObject::disconnect(window.dezuHelper, &HalvoDezuCommandHelper::sendResetMainView_V2, mainView,
                            &MainView::receiveResetView_V2);
        mainView->applyPendingZoraRefreshes();
        // Port 3 through the socket, port 2 by the program's own calls.
        for (RainbowFan* page : {mainView->rainbowFanView[2], mainView->rainbowFanView[3]}) {
            page->lightMode = 0;
            page->colorMode = 0;
            page->btn_Led[10]->setChecked(false);
        }
        SingleInstance sender(name);
        for (int message : {0x8120, 0x8122, 0x8124, 0x8126}) {
            QVERIFY(sender.sendMessage(message, 2, 3));
            QVERIFY(window.receivePrivateMessage(message, 2, 2));
        }
        QVERIFY(sender.sendMessage(0x8101, 0, 0));
        QTRY_COMPARE(received.count(), 5);
        QTRY_VERIFY(mainView->isHidden());
        const auto state = [](const RainbowFan* page) {
            return QList<int>{page->lightMode, page->colorMode, page->lightSpeed, page->btn_Led[10]->isChecked()};
        };
        QCOMPARE(state(mainView->rainbowFanView[3]), state(mainView->rainbowFanView[2]));
        QCOMPARE(mainView->rainbowFanView[3]->lightMode, 2);
        QVERIFY(mainView->rainbowFanView[3]->btn_Led[10]->isChecked());
    }

    // Which messages are consumed: the gaps of the table are not.
    void consumed()
    {
        for (int m : {0x0010, 0x2333, 0x8101, 0x8108, 0x8115, 0x8117, 0x8128})
            QVERIFY2(PrivateMessages::read(m, 0, 0).action != PrivateMessages::Action::NotConsumed,
                     qPrintable(QString::number(m, 16)));
        for (int m : {0x0219, 0x810A, 0x810F, 0x8114, 0x8116, 0x811A, 0x811F, 0x8129, 0x8100})
            QVERIFY2(PrivateMessages::read(m, 0, 0).action == PrivateMessages::Action::NotConsumed,
                     qPrintable(QString::number(m, 16)));
        QCOMPARE(PrivateMessages::read(0x8101, qint64(1) << 40, 0).action, PrivateMessages::Action::Refused);
        QCOMPARE(PrivateMessages::pinText(5), QStringLiteral("05"));
        QCOMPARE(PrivateMessages::pinText(4826), QStringLiteral("4826"));
        // Past twelve digits the leading twelve are used: 0x1FFF -> 1111111111111.
        QCOMPARE(PrivateMessages::ledMask(0x1000)[0], true);
        QCOMPARE(PrivateMessages::ledMask(0x1000)[11], false);
    }
};

QTEST_MAIN(TestPlatformEvents)
#include "tst_platformevents.moc"
