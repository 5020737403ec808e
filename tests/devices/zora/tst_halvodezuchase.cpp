// The Zora service's chase, demonstration set-up and Copy Color on
// simulated controllers.

#include "devices/zora/halvodezucommandhelper.h"

#include "testhome.h"
#include "zoraservicetesting.h"
#include "effects/demoeffects.h"

#include <QSignalSpy>
#include <QtTest>

#include <cstring>

namespace {

// Compares the lists frame by frame as raw bytes, so order counts and two frames match only when
// their memory is identical.
bool sameFrames(const QList<LedFrame>& a, const QList<LedFrame>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (std::memcmp(&a[i], &b[i], sizeof(LedFrame)) != 0)
            return false;
    return true;
}

} // namespace

class TestHalvoDezuChase : public QObject
{
    Q_OBJECT

    TestHome m_home;

private slots:
    void init() { resetZoraWorld(); }

    // A Shooting Star port's frames on the controller move one LED per tick.
    void shootingStarFramesMoveOneLedPerTick()
    {
        auto zora = simusb::addZora(0);
        HalvoDezuCommandHelper s;
        stopSpeedPoll(s);
        QSignalSpy meteor(&s, &HalvoDezuCommandHelper::sendStartMeteorTimer);
        s.changeLightMode(0, 1, LM_ShootingStar, CM_RGB, LS_Normal, false);
        QCOMPARE(meteor.size(), 1);
        QCOMPARE(int(s.chase.chaseList().size()), 12);  // the mode change rebuilt the list
        QVERIFY(settle(s));

        const HalvoDezuFan& f = s.boxArray[0].rainbowFan[1];
        // Fourteen ticks run past the end of the twelve LEDs: tick 12 has its head at LED 11, tick
        // 13 at LED 0 again. The first two ticks are run but not compared.
        for (int tick = 1; tick <= 14; ++tick) {
            simusb::clearWrites();
            s.sendMeteor();
            QVERIFY(settle(s));
            if (tick < 3)
                continue;
            // Adding 11 and 10 before the remainder steps back one and two LEDs without going
            // negative. At tick 3 the lit LEDs are 2, 1 and 0; at tick 13 they are 0, 11 and 10.
            const int head = (tick - 1) % 12;
            int red[12] = {}, green[12] = {}, blue[12] = {};
            for (int led : {head, (head + 11) % 12, (head + 10) % 12}) {
                red[led] = f.rColor[led];
                green[led] = f.gColor[led];
                blue[led] = f.bColor[led];
            }
            const QList<QByteArray> frames = writtenTo(zora->path);
            QVERIFY(!frames.isEmpty());
            QCOMPARE(frames.last(), ledFrame(1, red, green, blue));
        }
    }

    void demonstrationSetUpReplacesTheFrames()
    {
        HalvoDezuCommandHelper s;
        for (int box : {0, 2})
            s.boxArray[box].connected = true;
        s.boxArray[1].rainbowFan[4].lightMode = LM_Flow;
        s.boxArray[2].rainbowFan[3].lightMode = LM_ShootingStar;
        // Puts the Shooting Star port of box 2 in the chase list first, so that the empty list
        // expected below shows a removal.
        s.resetShootingStart();
        SelectBoxIndex = 2;
        QSignalSpy pages(&s, &HalvoDezuCommandHelper::sendResetMainView_V2);

        s.setupEffectMode(DE_QVNumberOne);
        QVERIFY(sameFrames(s.demoFrameList, demoEffectFrames(DE_QVNumberOne)));
        for (int box : {0, 2})
            for (const HalvoDezuFan& f : s.boxArray[box].rainbowFan)
                QCOMPARE(f.lightMode, int(LM_QV));
        QCOMPARE(s.boxArray[1].rainbowFan[4].lightMode, int(LM_Flow));    // not connected
        QVERIFY(s.chase.chaseList().empty());           // the port left the chase
        // Two boxes are connected, but five signals are expected and not ten; the first carries 2,
        // the selected box.
        QCOMPARE(pages.size(), 5);
        QCOMPARE(pages.at(0).at(0).toInt(), 2);

        s.receiveEffect();
        s.receiveEffect();
        QCOMPARE(s.demoPlayIndex, 2);
        s.setupEffectMode(DE_HelloQV);                  // replaced, played from its first frame
        QVERIFY(sameFrames(s.demoFrameList, demoEffectFrames(DE_HelloQV)));
        QCOMPARE(s.demoPlayIndex, 0);

        s.receiveEffect();
        // The index is expected back at 0 even though the list is kept, so an unknown number
        // restarts the sequence that is already loaded.
        s.setupEffectMode(9);                           // no such sequence: the frames stay
        QVERIFY(sameFrames(s.demoFrameList, demoEffectFrames(DE_HelloQV)));
        QCOMPARE(s.demoPlayIndex, 0);
    }

    // A six-LED port copying a twelve-LED port 0 shows port 0's odd LEDs,
    // twice over.
    void copyColorSixLedsShowOddLeds()
    {
        HalvoDezuCommandHelper s;
        HalvoDezuFan* fans = s.boxArray[3].rainbowFan;
        const int odd[6][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
        // Fills every LED with 7 first, so the even LEDs stay 7 and a copy that took one of them
        // would show.
        fans[0].fillOutput(7, 7, 7);
        for (int i = 0; i < 6; ++i) {
            fans[0].outR[2 * i + 1] = odd[i][0];
            fans[0].outG[2 * i + 1] = odd[i][1];
            fans[0].outB[2 * i + 1] = odd[i][2];
        }
        fans[0].lightMode = LM_Wave;
        fans[2].fanType = DFT_FrennelHalvoRGB;
        fans[2].lightMode = LM_CopyColor;
        s.copyFirstFanSettings(3, 2);
        // LED k takes odd[k % 6]: LEDs 0 and 6 both show port 0's LED 1, LEDs 5 and 11 both its
        // LED 11.
        for (int k = 0; k < 12; ++k) {
            const int* want = odd[k % 6];
            QCOMPARE((QList<int>{fans[2].outR[k], fans[2].outG[k], fans[2].outB[k]}),
                     (QList<int>{want[0], want[1], want[2]}));
        }
        // The port keeps Copy Color as its own mode; the mode it follows is held apart in
        // copiedLightMode.
        QCOMPARE(fans[2].lightMode, int(LM_CopyColor));
        QCOMPARE(fans[2].copiedLightMode, int(LM_Wave));
    }
};

QTEST_GUILESS_MAIN(TestHalvoDezuChase)
#include "tst_halvodezuchase.moc"
