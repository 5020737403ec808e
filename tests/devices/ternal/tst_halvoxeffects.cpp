// The box worker running the effect engine: frames on the simulated
// controller, flags kept by the 180-LED resets, and whole frames while a
// reset, effect passes and the output pass run at once.

#include "devices/ternal/halvoxhid.h"
#include "devices/ternal/halvoxsendcommandthread.h"

#include "reportbytes.h"
#include "simternal.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <array>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

using Worker = HalvoXSendCommandThread;

struct Fixture {
    std::shared_ptr<simusb::SimTernal> sim = simusb::addTernal(1);
    std::unique_ptr<Worker> worker = std::make_unique<Worker>();
    Fixture()
    {
        worker->getHalvoTernal(1);
        worker->effectTimer()->stop();
        worker->readSpeedTimer()->stop();
        sim->clearReceived();
    }
    HalvoXFan& fan(int p) { return worker->boxArray.halvoDezuXFan[p]; }
    void setLight(int f, std::array<int, 3> modes, std::array<int, 3> colours = {0, 0, 0},
                  std::array<int, 3> speeds = {0, 0, 0}, int off = 0)
    {
        int head[3] = {0, 1, f};
        worker->receiveData({head, modes.data(), colours.data(), speeds.data(), &off});
    }
    // Effect passes, each in a thread of its own as the service starts them.
    void passes(int n)
    {
        for (int i = 0; i < n; ++i) {
            worker->start();
            worker->wait();
        }
    }
    // The LED pages the output pass wrote for port p.
    QList<QByteArray> pagesOf(int p)
    {
        QList<QByteArray> out;
        for (const auto& page : sim->pages())
            if (page.data[3] == p + 1)
                out << toArray(page.data);
        return out;
    }
};

} // namespace

class TestHalvoXEffects : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        HalvoXHid::resetTable();
        simusb::reset();
        checkHalvoX.reset();
        SelectBoxIndex = 0;
    }

    void flowFanSendsItsPagedFrames()
    {
        Fixture fx;
        fx.setLight(1, {LM_Flow, LM_Flow, LM_Flow});
        fx.passes(3);
        fx.worker->runEffect();
        // The red start colour has run three positions on, one wheel step each.
        QList<QByteArray> pages = fx.pagesOf(1);
        QCOMPARE(pages.size(), 2);
        QCOMPARE(pages[0], reportOf({0x00, 0x32, 0x52, 0x02, 0x24, 0x03, 0x01, 0x00, 0x00, 0xFF, 0x00, 0x19, 0xFF,
                                     0x00, 0x32, 0xFF, 0x00, 0x4B, 0xFF, 0x00}));
        QCOMPARE(pages[1], reportOf({0x00, 0x32, 0x52, 0x02, 0x24, 0x03, 0x02, 0x00}));

        // Switched off: no step runs and one black frame goes out.
        fx.setLight(1, {LM_Flow, LM_Flow, LM_Flow}, {0, 0, 0}, {0, 0, 0}, 1);
        fx.passes(2);
        fx.sim->clearReceived();
        fx.worker->runEffect();
        fx.worker->runEffect();
        QCOMPARE(fx.pagesOf(1), QList<QByteArray>({reportOf({0x00, 0x32, 0x52, 0x02, 0x24, 0x03, 0x01, 0x00}),
                                                   reportOf({0x00, 0x32, 0x52, 0x02, 0x24, 0x03, 0x02, 0x00})}));

        // Switched on again, the Flow starts over from its reset.
        fx.setLight(1, {LM_Flow, LM_Flow, LM_Flow});
        fx.passes(1);
        fx.sim->clearReceived();
        fx.worker->runEffect();
        pages = fx.pagesOf(1);
        QCOMPARE(pages.size(), 2);
        QCOMPARE(pages[0], reportOf({0x00, 0x32, 0x52, 0x02, 0x24, 0x03, 0x01, 0x00, 0x00, 0xFF, 0x00, 0x19, 0xFF,
                                     0x00}));
    }

    void longFanKeepsRingZerosFlagInTheRecord()
    {
        Fixture fx;
        int head[3] = {6, 1, 2};
        int type = XFT_Long;
        fx.worker->receiveData({head, &type});
        QSignalSpy close(fx.worker.get(), &Worker::sendCloseMusicModeTimer);
        fx.setLight(2, {LM_Blink, LM_Ripple, LM_Pulse}, {1, 0, 0});
        QVERIFY(fx.fan(2).effectFlags[LM_Blink]);
        QVERIFY(!fx.fan(2).effectFlags[LM_Ripple] && !fx.fan(2).effectFlags[LM_Pulse]);
        QCOMPARE(close.size(), 1);
        QCOMPARE(fx.fan(2).outRed[179].load(), 255);   // all 180 in ring 0's single colour
        fx.passes(1);
        QCOMPARE(fx.fan(2).outRed[179].load(), 0);     // the first paced pass shows black
    }

    void framesStayWholeWhileResetsAndPassesRun()
    {
        // A Ripple comet over all three rings always lights exactly six of
        // positions 0..29, whether just reset or rotated.
        QLoggingCategory::setFilterRules(QStringLiteral("prismora.*.debug=false"));
        Fixture fx;
        fx.setLight(0, {LM_Ripple, LM_Ripple, LM_Ripple}, {1, 1, 1});
        std::atomic<bool> stop{false};
        std::atomic<int> torn{0};
        std::atomic<int> frames{0};
        std::thread reader([&] {
            int r[HalvoXFan::LedSlots], g[HalvoXFan::LedSlots], b[HalvoXFan::LedSlots];
            while (!stop) {
                fx.worker->copyFrame(0, r, g, b);
                int lit = 0;
                for (int p = 0; p < 30; ++p)
                    lit += r[p] > 0 ? 1 : 0;
                if (lit != 6)
                    ++torn;
                ++frames;
            }
        });
        std::thread ticker([&] {
            while (!stop) {
                fx.worker->start();
                fx.worker->wait();
            }
        });
        for (int i = 0; i < 200; ++i) {
            fx.setLight(0, {LM_Ripple, LM_Ripple, LM_Ripple}, {1, 1, 1});
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        stop = true;
        reader.join();
        ticker.join();
        QVERIFY(frames > 0);
        QCOMPARE(torn.load(), 0);
    }
};

QTEST_GUILESS_MAIN(TestHalvoXEffects)
#include "tst_halvoxeffects.moc"
