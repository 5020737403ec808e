// The main window's sensor inputs end to end: a CPU temperature read from a
// sysfs tree reaches the view and the three services (the Zora duty and
// Thermal colour, the Ternal box workers, the first-generation service), and
// the 50 ms sound sample fills the process-wide levels.

#include "app/qvhalvorainbow.h"
#include "devices/ternal/halvoxcommandhelper.h"
#include "devices/ternal/halvoxsendcommandthread.h"
#include "devices/zora/halvodezucommandhelper.h"
#include "devices/zora/halvodezuhid.h"
#include "devices/zora/thermalcolor.h"
#include "inputs/computervolume.h"
#include "inputs/gethwinfo.h"
#include "inputs/soundcapture.h"
#include "inputs/sysfshardwaremonitor.h"
#include "settings/globals.h"
#include "ui/mainview/mainview.h"
#include "ui/zora/rainbowfan.h"

#include "programworld.h"
#include "simternal.h"
#include "simzora.h"
#include "testhome.h"
#include "zoraservicetesting.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

void writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text + '\n');
}

// A capture source with one playback device that always has a loud tone.
class ToneSource : public SoundCaptureSource
{
public:
    bool up = true;
    Devices devices() override { return up ? Devices{true, 1, "speakers"} : Devices{}; }
    bool open() override { return true; }
    bool capturing() override { return true; }
    bool drain(std::vector<Packet>& out) override
    {
        Packet p;
        p.frames = 4 * 256;
        p.samples.assign(2 * 4 * 256, 0.0f);
        for (int j = 0; j < 256; ++j)
            p.samples[std::size_t(4 * j)] = float(0.1 * std::sin(2.0 * 3.14159265 * 2.0 * j / 256));
        out.push_back(p);
        return true;
    }
};

} // namespace

class TestSensors : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestHome> m_home;

private slots:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        resetProgramWorld();
    }

    void temperatureReachesServices()
    {
        QTemporaryDir root;
        writeFile(root.path() + "/class/hwmon/hwmon0/name", "coretemp");
        writeFile(root.path() + "/class/hwmon/hwmon0/temp1_label", "Package id 0");
        writeFile(root.path() + "/class/hwmon/hwmon0/temp1_input", "70500");
        writeFile(root.path() + "/class/hwmon/hwmon0/temp2_label", "Core 0");
        writeFile(root.path() + "/class/hwmon/hwmon0/temp2_input", "66000");

        auto zora = simusb::addZora(0);
        simusb::addTernal(1);
        QvHalvoRainbow window;
        QVERIFY(simusb::waitForWrites(simusb::SimZora::pathFor(0), 1, 3000));
        HalvoDezuCommandHelper* dezu = window.dezuHelper;
        HalvoDezuFan& port = dezu->boxArray[0].rainbowFan[0];
        port.pwm = true;
        port.monitor = true;
        port.lightMode = LM_Thermal;
        HalvoXSendCommandThread* ternal = window.ternalHelper->worker(1);
        QVERIFY(ternal);
        QVERIFY(settle(*dezu));
        zora->clearSettings();
        QSignalSpy toFirstGeneration(&window, &QvHalvoRainbow::sendTempetatureToHalvo);

        window.hwInfo->setMonitor(std::make_unique<SysfsHardwareMonitor>(root.path()));
        window.hwInfo->start();

        QTRY_COMPARE(dezu->cpuTemperature, 70);
        QCOMPARE(ternal->temperature(), 70);
        QCOMPARE(toFirstGeneration.size(), 1);
        QCOMPARE(toFirstGeneration.at(0).at(0).toInt(), 70);
        // The temperature duty of the Zora port: 100 % from 60 degrees.
        const auto fullDutyOnPort0 = [&zora] {
            const auto duties = zora->duties();
            return std::count(duties.begin(), duties.end(), simusb::SimZora::Setting{0, 100}) == 1;
        };
        QTRY_VERIFY(fullDutyOnPort0());
        // The Thermal colour walks to the colour of 70 degrees, and the
        // Thermal port shows it. Two walks move it: the temperature tick's
        // along the path, five times the change, and the effect pass's one
        // step per colour channel per tick, which leaves the path (a colour
        // off it stops the first walk); the effect pass alone reaches the
        // target within 255 ticks.
        const RgbColor hot = thermalTargetColor(70);
        QTRY_VERIFY_WITH_TIMEOUT((dezu->sendCommandCPUTemp(), dezu->thermalColor == hot), 30000);
        QTRY_COMPARE(port.outR[0], hot.r);
        QTRY_COMPARE(port.outG[11], hot.g);
    }

    // The Zora page's speed text shows the duty its fan gets: after Silent
    // with PWM on, first the level's 50 %, then what the temperature asks
    // for under that cap; with PWM off the duty of the speed number.
    void zoraPageShowsDutyOnWire()
    {
        auto zora = simusb::addZora(0);
        QvHalvoRainbow window;
        QTRY_VERIFY(window.presenceSettled());
        // Only the readings below reach the service: the machine's own
        // sensors are not read.
        window.hwInfoTimer->stop();
        window.hwInfo->wait();
        QCoreApplication::processEvents();
        RainbowFan* page = mainView->rainbowFanView[0];
        QTRY_VERIFY(page->isPWM && page->slider_FanSpeed_Per->value() == 5);
        const auto lastDuty = [&zora] {
            const auto duties = zora->duties();
            const auto onPort0 =
                std::find_if(duties.rbegin(), duties.rend(), [](const auto& d) { return d.first == 0; });
            return onPort0 == duties.rend() ? -1 : onPort0->second;
        };

        page->btn_silent->click();
        QTRY_COMPARE(lastDuty(), 50);
        QTRY_COMPARE(page->speedModeLabel->text(), QStringLiteral("Silent 50 %"));

        emit window.sendTempetatureToDezu(35);
        QTRY_COMPARE(lastDuty(), 30);
        QTRY_COMPARE(page->speedModeLabel->text(), QStringLiteral("Silent 30 %"));
        emit window.sendTempetatureToDezu(46);
        QTRY_COMPARE(lastDuty(), 50);
        QTRY_COMPARE(page->speedModeLabel->text(), QStringLiteral("Silent 50 %"));

        page->btn_pwm->click();
        page->btn_silent->click();
        QTRY_COMPARE(lastDuty(), 30);
        QTRY_COMPARE(page->speedModeLabel->text(), QStringLiteral("Silent 30 %"));
        page->slider_FanSpeed_Num->setValue(7);
        QTRY_COMPARE(lastDuty(), 79);
        QTRY_COMPARE(page->speedModeLabel->text(), QStringLiteral("79 %"));
        // A temperature reading leaves a fixed duty alone.
        emit window.sendTempetatureToDezu(70);
        QTest::qWait(100);   // nothing changes
        QCOMPARE(page->speedModeLabel->text(), QStringLiteral("79 %"));
    }

    // A refresh that the service gave before a change on the page, and that
    // still waits for its turn, does not take the change back on screen.
    void waitingRefreshKeepsThePagesChange()
    {
        simusb::addZora(0);
        QvHalvoRainbow window;
        QTRY_VERIFY(window.presenceSettled());
        window.hwInfoTimer->stop();
        RainbowFan* page = mainView->rainbowFanView[0];
        QTRY_VERIFY(page->isPWM && page->btn_pwm->isChecked());
        window.dezuHelper->emitResetMainView(0, 0);   // waits, PWM on
        QCOMPARE(mainView->pendingZoraRefreshBox(0), 0);
        page->btn_pwm->click();                        // PWM off, before it is applied
        QVERIFY(!window.dezuHelper->boxArray[0].rainbowFan[0].pwm);
        mainView->applyPendingZoraRefreshes();
        QVERIFY(!page->btn_pwm->isChecked());
        QVERIFY(!page->isPWM);
    }

    // Each capture tick stores the level and the eleven bands; a failed read
    // stores -1 and zeros.
    void soundSampleFillsLevels()
    {
        QvHalvoRainbow window;
        auto* source = new ToneSource;
        delete window.computerVolume;
        window.computerVolume = new ComputerVolume(
            std::make_shared<SoundCapture>(std::unique_ptr<SoundCaptureSource>(source)), &window);
        window.getVolumeValue();
        QVERIFY(computerVolumeValue > 0);
        QVERIFY(volumeArr[0] > 0);

        source->up = false;
        window.getVolumeValue();
        QCOMPARE(computerVolumeValue.load(), -1);
        for (const auto& band : volumeArr)
            QCOMPARE(band.load(), 0);
    }
};

QTEST_MAIN(TestSensors)
#include "tst_sensors.moc"
