// The Zora music tick: which level each sound mode follows, the frames it
// hands out, the peripheral colours, the volume warnings and the order in
// which it stops the timers.

#include "devices/zora/halvodezucommandhelper.h"

#include "testhome.h"
#include "zoraservicetesting.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Box `box` taken as an open Zora controller whose ports are all black and
// in Flow mode, each LED in red 100, green 50, blue 200.
void openBox(HalvoDezuCommandHelper& s, int box)
{
    HalvoDezuBox& b = s.boxArray[box];
    b.connected = true;
    b.boxType = BoxTypeDezu;
    for (HalvoDezuFan& f : b.rainbowFan) {
        f.lightMode = LM_Flow;
        f.colorMode = CM_RGB;
        f.isTurnOffLed = false;
        for (int k = 0; k < 12; ++k) {
            f.rColor[k] = 100;
            f.gColor[k] = 50;
            f.bColor[k] = 200;
            f.bright[k] = 1.0f;
        }
    }
}

QList<int> framedPorts(const QSignalSpy& frames)
{
    QList<int> ports;
    for (const QList<QVariant>& f : frames)
        ports << f.at(0).toInt() * 10 + f.at(1).toInt();
    return ports;
}

} // namespace

class TestZoraSoundModes : public QObject
{
    Q_OBJECT

    TestHome m_home;

private slots:
    void init()
    {
        resetZoraWorld();
        computerVolumeValue = preComputerVolumeValue = 100;
        mobileVolumeValue = preMobileVolumeValue = 100;
        for (auto& band : volumeArr)
            band = 0;
    }

    // Mobile_1 follows the phone at once, Mobile_2 and Sound Control_1
    // halfway per tick; a port whose LEDs are off stays dark but keeps the
    // tick running; only open Zora boxes are drawn.
    void levelsAndFrames()
    {
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        openBox(s, 2);
        openBox(s, 5);
        s.boxArray[5].boxType = BoxTypeVyk;
        s.boxArray[5].rainbowFan[0].lightMode = LM_SoundControl_1;
        HalvoDezuFan* ports = s.boxArray[2].rainbowFan;
        ports[0].lightMode = LM_Mobile_1;
        ports[1].lightMode = LM_Mobile_2;
        ports[2].lightMode = LM_SoundControl_1;
        ports[3].lightMode = LM_SoundControl_3;
        ports[3].isTurnOffLed = true;
        ports[3].fillOutput(0, 0, 0);
        ports[4].lightMode = LM_CopyColor;   // follows port 0: Mobile_1
        mobileVolumeValue = 40;
        computerVolumeValue = 20;
        QSignalSpy frames(&s, &HalvoDezuCommandHelper::ThreadPulseThreadData);
        QSignalSpy closeMusic(&s, &HalvoDezuCommandHelper::sendCloseMusicModeTimer);

        s.runMusicModeTimer();
        QCOMPARE(preMobileVolumeValue.load(), 70);
        QCOMPARE(preComputerVolumeValue.load(), 60);
        QCOMPARE(framedPorts(frames), QList<int>({20, 21, 22, 24}));
        QCOMPARE(ports[0].outR[0], 40);    // 100 x 40 / 100, not smoothed
        QCOMPARE(ports[4].outR[0], 40);
        QCOMPARE(ports[2].outR[0], 60);
        QCOMPARE(ports[2].outB[11], 120);
        // Mobile_2 at 70: a bar of LEDs 0..9.
        QCOMPARE(ports[1].outR[9], 70);
        QCOMPARE(ports[1].outR[10], 0);
        QCOMPARE(ports[3].outR[0], 0);
        QCOMPARE(closeMusic.size(), 0);

        s.runMusicModeTimer();
        QCOMPARE(preMobileVolumeValue.load(), 55);
        QCOMPARE(ports[0].outR[0], 40);
        QCOMPARE(ports[2].outR[0], 40);
    }

    // The selected box's port 0 in a sound mode goes to the peripherals;
    // a failed capture warns every Sound Control port of the selected box,
    // once for the level and once more for the first band.
    void syncAndWarnings()
    {
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        openBox(s, 1);
        SelectBoxIndex = 1;
        HalvoDezuFan* ports = s.boxArray[1].rainbowFan;
        ports[0].lightMode = LM_SoundControl_2;
        ports[2].lightMode = LM_SoundControl_3;
        ports[3].lightMode = LM_Mobile_3;
        QSignalSpy sync(&s, &HalvoDezuCommandHelper::sendSyncRGB);
        QSignalSpy warnings(&s, &HalvoDezuCommandHelper::sendVolWarning);

        s.runMusicModeTimer();
        QCOMPARE(sync.size(), 1);
        QCOMPARE(sync.at(0).at(0).toInt(), int(LM_SoundControl_2));
        QCOMPARE(warnings.size(), 0);

        computerVolumeValue = -1;
        s.runMusicModeTimer();
        QCOMPARE(warnings.size(), 2);
        volumeArr[0] = -1;
        s.runMusicModeTimer();
        QCOMPARE(warnings.size(), 6);
        QCOMPARE(warnings.at(4), QVariantList({1, 0}));
        QCOMPARE(warnings.at(5), QVariantList({1, 2}));
    }

    // Without a sound port the tick resets the computer level and stops the
    // music timer before the capture timer.
    void stopsTimersInOrder()
    {
        HalvoDezuCommandHelper s;
        addVykBridge(s);
        openBox(s, 0);
        computerVolumeValue = 80;
        QStringList order;
        connect(&s, &HalvoDezuCommandHelper::sendCloseMusicModeTimer, [&] { order << "music"; });
        connect(&s, &HalvoDezuCommandHelper::sendCloseComputerMusicTimer, [&] { order << "capture"; });
        s.runMusicModeTimer();
        QCOMPARE(order, QStringList({"music", "capture"}));
        QCOMPARE(computerVolumeValue.load(), 0);
        QCOMPARE(preComputerVolumeValue.load(), 0);
    }
};

QTEST_MAIN(TestZoraSoundModes)
#include "tst_zorasoundmodes.moc"
