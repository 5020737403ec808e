// Controllers that stop answering: the graphical thread never waits on them,
// and their workers' queues stay bounded.

#include "devices/zora/desktoppixelsource.h"
#include "devices/zora/halvodezucommandhelper.h"
#include "devices/zora/halvodezuthread.h"

#include "testhome.h"
#include "zoraservicetesting.h"

#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

using simusb::SimZora;

namespace {

std::vector<std::shared_ptr<SimZora>> silentZoras(std::initializer_list<int> boxes)
{
    std::vector<std::shared_ptr<SimZora>> out;
    for (int box : boxes) {
        out.push_back(simusb::addZora(box));
        out.back()->silent = true;
    }
    return out;
}

class FixedPixels : public DesktopPixelSource
{
public:
    QPoint cursorPos() override { return {}; }
    QColor pixelAt(const QPoint&) override { return QColor(10, 20, 30); }
};

} // namespace

class TestZoraSilent : public QObject
{
    Q_OBJECT

    TestHome m_home;

private slots:
    void init() { resetZoraWorld(); }

    // However silent, a controller is never read without the link's bound.
    void cleanup()
    {
        for (int box = 0; box < BoxCount; ++box)
            QVERIFY2(readsBounded(SimZora::pathFor(box)), qPrintable(QString::number(box)));
    }

    // Start-up and a detection pass with sixteen silent controllers find them
    // all; asking for the pass does not wait for the boxes' workers. (How
    // long start-up takes: bench_controllerstalls, its start_ctor counter.)
    void startUpWithSixteenSilentControllers()
    {
        auto zoras = silentZoras({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
        HalvoDezuCommandHelper s;
        QCOMPARE(checkControllerStr.text(), QString(16, QLatin1Char('1')));

        QVERIFY(returnsWhileHeld(s, zoras, [&] { s.getHalvoDezu(); }));
        QVERIFY(s.detecting());
        QVERIFY(detected(s));
        QCOMPARE(checkControllerStr.text(), QString(16, QLatin1Char('1')));
    }

    // Re-detecting boxes whose workers are inside a write leaves the waits to
    // the detection pool: each call returns at once, and the results come
    // back in the order asked, each box with a new worker.
    void redetectionDoesNotWaitForWorkers()
    {
        auto zoras = silentZoras({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
        HalvoDezuCommandHelper s;
        stopSpeedPoll(s);
        QSignalSpy canControl(&s, &HalvoDezuCommandHelper::sendCanControl);
        QSignalSpy finished(&s, &HalvoDezuCommandHelper::sendDetectionFinished);
        for (int round = 0; round < 2; ++round) {
            QVERIFY(returnsWhileHeld(s, zoras, [&] {
                for (int box = 0; box < BoxCount; ++box)
                    s.getHalvoDezuByOne(box);
            }));
            QCOMPARE(canControl.size(), round * BoxCount);     // nothing applied yet
            QVERIFY(s.detecting());
            QVERIFY(detected(s));
        }
        QCOMPARE(canControl.size(), 2 * BoxCount);
        for (const QList<QVariant>& args : canControl)
            QVERIFY(args.at(1).toBool());
        QCOMPARE(finished.size(), 2);
        for (int box = 0; box < BoxCount; ++box)
            QVERIFY(s.worker(box));

        // A pass of every box, the same.
        QVERIFY(returnsWhileHeld(s, zoras, [&] { s.getHalvoDezu(); }));
        QVERIFY(detected(s));
        QCOMPARE(checkControllerStr.text(), QString(16, QLatin1Char('1')));
    }

    // The slots that write on the service's own handle hand their frames to
    // the boxes' workers and return while each worker is inside a write.
    void ownHandleSlotsDoNotWait()
    {
        auto zoras = silentZoras({0, 3, 7, 12});
        HalvoDezuCommandHelper s;
        stopSpeedPoll(s);
        FixedPixels pixels;
        s.setPixelSource(&pixels);
        for (int box : {0, 3, 7, 12})
            for (int port = 0; port < DezuPortCount; ++port)
                s.boxArray[box].rainbowFan[port].lightMode = LM_QV;

        int before[BoxCount] = {};
        int after[BoxCount] = {};
        QVERIFY(returnsWhileHeld(s, zoras, [&] {
            for (int box : {0, 3, 7, 12})
                before[box] = s.worker(box)->backlog();
            for (int tick = 0; tick < 3; ++tick)
                s.receiveDesktopColor();
            for (int tick = 0; tick < 3; ++tick)
                s.receiveSpec();
            for (int tick = 0; tick < 3; ++tick)
                s.resetAllToFullLight();
            for (int box : {0, 3, 7, 12})
                after[box] = s.worker(box)->backlog();
        }));
        // Nine frames per port later, each worker holds at most one more per port.
        for (int box : {0, 3, 7, 12})
            QVERIFY2(after[box] <= before[box] + DezuPortCount, qPrintable(QString::number(after[box])));
    }

    void effectOnASilentControllerStaysBounded()
    {
        auto zoras = silentZoras({5});
        HalvoDezuCommandHelper s;
        stopSpeedPoll(s);
        // What start-up asked has been served.
        QVERIFY(settle(s));
        int maxBacklog = 0;
        QTimer effect;
        int step = 0;
        connect(&effect, &QTimer::timeout, this, [&] {
            PortFrame frame;
            frame.red.fill(++step & 0xFF);
            for (int port = 0; port < DezuPortCount; ++port)
                emit s.ThreadPulseThreadData(5, port, frame);
            maxBacklog = std::max(maxBacklog, s.worker(5)->backlog());
        });
        effect.start(30);
        // About ten seconds of frames; a graphical thread held up by the
        // controller would not get there.
        QTRY_VERIFY_WITH_TIMEOUT(step >= 330, 60000);
        effect.stop();
        QVERIFY(step > 200);
        // At most one frame per port waits.
        QVERIFY2(maxBacklog <= DezuPortCount, qPrintable(QString::number(maxBacklog)));

        QVERIFY(returnsWhileHeld(s, zoras, [&] { s.getHalvoDezu(); }));
        QVERIFY(detected(s));
        QVERIFY(s.worker(5));
    }
};

QTEST_MAIN(TestZoraSilent)
#include "tst_zorasilent.moc"
