// Controllers that stop answering: the graphical thread never waits on them,
// and their workers' queues stay bounded.

#include "devices/zora/desktoppixelsource.h"
#include "devices/zora/halvodezucommandhelper.h"
#include "devices/zora/halvodezuthread.h"

#include "testhome.h"
#include "timingcheck.h"
#include "zoraservicetesting.h"

#include <QElapsedTimer>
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

// Speed queries (33 51) each box has been sent so far.
std::vector<std::size_t> speedQueries()
{
    std::vector<std::size_t> out(BoxCount);
    for (int box = 0; box < BoxCount; ++box)
        for (const auto& w : simusb::writesTo(SimZora::pathFor(box)))
            out[std::size_t(box)] += w.data.size() > 2 && w.data[1] == 0x33 && w.data[2] == 0x51;
    return out;
}

// Waits until every box has been sent a speed query more than `before`: its
// worker is then waiting for the answer.
bool everyBoxQueried(const std::vector<std::size_t>& before)
{
    return QTest::qWaitFor([&before] {
        const auto now = speedQueries();
        for (int box = 0; box < BoxCount; ++box)
            if (now[std::size_t(box)] <= before[std::size_t(box)])
                return false;
        return true;
    }, 10000);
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
    void init()
    {
        resetZoraWorld();
        // A read without a bound would wait a minute per reply here.
        simusb::setBlockingReadLimit(60000);
    }

    void startUpWithSixteenSilentControllers()
    {
        std::vector<std::shared_ptr<SimZora>> zoras;
        for (int box = 0; box < BoxCount; ++box) {
            zoras.push_back(simusb::addZora(box));
            zoras.back()->silent = true;
        }
        QElapsedTimer timer;
        timer.start();
        HalvoDezuCommandHelper s;
        TIMING_VERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(checkControllerStr.text(), QString(16, QLatin1Char('1')));

        timer.restart();
        s.getHalvoDezu();
        TIMING_VERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(detected(s));
    }

    // Re-detecting boxes whose workers wait on a silent controller leaves
    // the waits to the detection pool: each call returns at once, and the
    // results come back in the order asked, each box with a new worker.
    void redetectionDoesNotWaitForWorkers()
    {
        auto zoras = silentZoras({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
        HalvoDezuCommandHelper s;
        stopSpeedPoll(s);
        QSignalSpy canControl(&s, &HalvoDezuCommandHelper::sendCanControl);
        QSignalSpy finished(&s, &HalvoDezuCommandHelper::sendDetectionFinished);
        for (int round = 0; round < 2; ++round) {
            const auto asked = speedQueries();
            for (int box = 0; box < BoxCount; ++box) {
                // Each worker is busy with a query that is never answered.
                for (int port = 0; port < DezuPortCount; ++port)
                    emit s.ThreadPulseThreadSendFanSpeed(box, port);
            }
            QVERIFY(everyBoxQueried(asked));
            QThread* before[BoxCount] = {};
            for (int box = 0; box < BoxCount; ++box)
                before[box] = s.workerThread(box);
            QElapsedTimer timer;
            timer.start();
            int stillServing = 0;
            for (int box = 0; box < BoxCount; ++box) {
                s.getHalvoDezuByOne(box);
                // The stopped worker may still be serving its query: the
                // call has not waited for it.
                stillServing += before[box]->isRunning() ? 1 : 0;
            }
            // Waiting for each worker's query took about 0.5 s.
            TIMING_VERIFY2(timer.elapsed() < 150, qPrintable(QString::number(timer.elapsed())));
            TIMING_VERIFY2(stillServing > 0, "every worker had ended its query");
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

        const auto asked = speedQueries();
        for (int box = 0; box < BoxCount; ++box)
            for (int port = 0; port < DezuPortCount; ++port)
                emit s.ThreadPulseThreadSendFanSpeed(box, port);
        QVERIFY(everyBoxQueried(asked));
        QThread* threads[BoxCount] = {};
        for (int box = 0; box < BoxCount; ++box)
            threads[box] = s.workerThread(box);
        s.getHalvoDezu();
        QVERIFY(std::any_of(std::begin(threads), std::end(threads), [](QThread* t) { return t->isRunning(); }));
        QVERIFY(detected(s));
        QCOMPARE(checkControllerStr.text(), QString(16, QLatin1Char('1')));
    }

    void ownHandleSlotsDoNotWait()
    {
        auto zoras = silentZoras({0, 3, 7, 12});
        HalvoDezuCommandHelper s;
        stopSpeedPoll(s);
        FixedPixels pixels;
        s.setPixelSource(&pixels);
        int before[BoxCount] = {};
        for (int box : {0, 3, 7, 12}) {
            for (int port = 0; port < DezuPortCount; ++port)
                s.boxArray[box].rainbowFan[port].lightMode = LM_QV;
            before[box] = s.worker(box)->backlog();   // what start-up asked
        }

        const std::function<void()> entries[] = {[&] { s.receiveDesktopColor(); }, [&] { s.receiveSpec(); },
                                               [&] { s.resetAllToFullLight(); }};
        for (const auto& slot : entries) {
            for (int tick = 0; tick < 3; ++tick) {
                QElapsedTimer timer;
                timer.start();
                slot();
                TIMING_VERIFY2(timer.elapsed() < 20, qPrintable(QString::number(timer.elapsed())));
            }
        }
        // Nine frames per port later, each worker holds at most one more per port.
        for (int box : {0, 3, 7, 12})
            QVERIFY(s.worker(box)->backlog() <= before[box] + DezuPortCount);
    }

    void effectOnASilentControllerStaysBounded()
    {
        auto zoras = silentZoras({5});
        HalvoDezuCommandHelper s;
        stopSpeedPoll(s);
        int maxBacklog = 0;
        QTimer effect;
        int step = 0;
        QElapsedTimer running;
        running.start();
        connect(&effect, &QTimer::timeout, this, [&] {
            PortFrame frame;
            frame.red.fill(++step & 0xFF);
            for (int port = 0; port < DezuPortCount; ++port)
                emit s.ThreadPulseThreadData(5, port, frame);
            // What start-up asked has been served after the first second.
            if (running.elapsed() > 1000)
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

        QElapsedTimer timer;
        timer.start();
        s.getHalvoDezu();
        TIMING_VERIFY2(timer.elapsed() < 200, qPrintable(QString::number(timer.elapsed())));
        QVERIFY(detected(s));
        QVERIFY(s.worker(5));
    }
};

QTEST_MAIN(TestZoraSilent)
#include "tst_zorasilent.moc"
