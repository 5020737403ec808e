// Exit with controllers that never answer: sixteen of one family, or a mix
// with a bridge that stays busy. The window goes and leaves no thread behind;
// bench_controllerstalls measures how long it takes (its exit counter).

#include "app/qvhalvorainbow.h"

#include "controllerworld.h"
#include "simfirstgen.h"
#include "simplatform.h"
#include "simternal.h"
#include "simzora.h"
#include "testhome.h"

#include <QtTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Makes a simulated controller silent; its path.
template <class Controller>
std::string silenced(const std::shared_ptr<Controller>& controller)
{
    controller->silent = true;
    return controller->path;
}

} // namespace

class TestSilentExit : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestHome> m_home;

private slots:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        resetControllerWorld(60000);
    }

    void exitWithSilentControllers_data()
    {
        QTest::addColumn<QString>("families");   // one letter per box: z, f, t, or v (behind the bridge)
        QTest::newRow("16 Zora") << QString(16, 'z');
        QTest::newRow("16 first generation") << QString(16, 'f');
        QTest::newRow("16 Ternal") << QString(16, 't');
        QTest::newRow("16 Vyk, busy bridge") << QString(16, 'v');
        QTest::newRow("mix, busy bridge") << QStringLiteral("zzzzffffttttvvvv");
    }

    void exitWithSilentControllers()
    {
        QFETCH(QString, families);
        SimPlatform platform;
        std::shared_ptr<simusb::BridgeChip> chip;
        std::vector<std::string> silent;
        for (int n = 0; n < BoxCount; ++n) {
            switch (families.at(n).toLatin1()) {
            case 'z': silent.push_back(silenced(simusb::addZora(n))); break;
            case 'f': silent.push_back(silenced(simusb::addFirstGen(n))); break;
            case 't': silent.push_back(silenced(simusb::addTernal(n))); break;
            default:
                if (!chip) {
                    chip = simusb::add<simusb::BridgeChip>("/dev/hidraw90");
                    chip->busyForever = true;
                }
            }
        }
        auto window = std::make_unique<QvHalvoRainbow>();
        // Work is in flight everywhere: every controller has been written to
        // and waits for its answer; the bridge is being asked.
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(silent.begin(), silent.end(),
                                             [](const std::string& p) { return !simusb::writesTo(p).empty(); }),
                                 10000);
        if (chip)
            QTRY_VERIFY(chip->featureReads() > 0);

        window->closeApplication();
        window.reset();
        if (chip) {
            // The bridge thread ended with the window: nothing asks the chip any more.
            const int reads = chip->featureReads();
            QTest::qWait(50);
            QCOMPARE(chip->featureReads(), reads);
        }
    }
};

QTEST_MAIN(TestSilentExit)
#include "tst_silentexit.moc"
