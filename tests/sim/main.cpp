// prismora_sim: the real main window on simulated controllers, for
// end-to-end tests and for looking at the pages without hardware.
//   prismora_sim --zora 0,1 --ternal 2 --first-gen 3 --vyk 4
//                --report-log reports.txt --stopped-fan 0:2 --widget-map map.txt
// Every report a simulated controller receives goes to the report log.

#include "reportlog.h"
#include "simoptions.h"
#include "widgetmap.h"

#include "memoryautostart.h"
#include "memorysecretstore.h"
#include "simbridge.h"
#include "simfirstgen.h"
#include "simternal.h"
#include "simzora.h"
#include "app/logoptions.h"
#include "app/qvhalvorainbow.h"
#include "bridge/platform.h"
#include "platform/displaycheck.h"
#include "platform/terminationsignals.h"
#include "remote/qvaccountlogin.h"
#include "settings/config.h"
#include "settings/settingsfiles.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSslCertificate>

#include <cstdio>
#include <set>

namespace {

constexpr int SteadyRpm = 1200;
ReportLog reportLog;

class LoggedZora : public simusb::SimZora
{
public:
    explicit LoggedZora(int box) : SimZora(box), m_box(box) {}
    std::vector<simusb::Bytes> onWrite(const simusb::Bytes& data) override
    {
        reportLog.write(m_box, "zora", "write", data);
        return SimZora::onWrite(data);
    }

private:
    int m_box;
};

class LoggedTernal : public simusb::SimTernal
{
public:
    explicit LoggedTernal(int box) : SimTernal(box), m_box(box) {}
    std::vector<simusb::Bytes> onWrite(const simusb::Bytes& data) override
    {
        reportLog.write(m_box, "ternal", "write", data);
        return SimTernal::onWrite(data);
    }

private:
    int m_box;
};

class LoggedFirstGen : public simusb::SimFirstGen
{
public:
    explicit LoggedFirstGen(int box) : SimFirstGen(box), m_box(box) {}
    std::vector<simusb::Bytes> onWrite(const simusb::Bytes& data) override
    {
        reportLog.write(m_box, "firstgen", "write", data);
        return SimFirstGen::onWrite(data);
    }

private:
    int m_box;
};

// One bridge chip per Vyk box; it answers only for its own box.
class LoggedBridge : public simusb::BridgeChip
{
public:
    LoggedBridge(int box, std::vector<int> rpm)
        : BridgeChip("sim/bridge/" + std::to_string(box)), m_box(box)
    {
        answer = [box, rpm](const simusb::Bytes& c) {
            constexpr int BoxOffset = 9;
            constexpr int ReadSpeeds = 0x5A;
            constexpr int ReadFirmware = 0x5D;
            constexpr int SpeedDividend = 1200000;
            if (c.size() < 5 || c[3] != box + BoxOffset)
                return simusb::Bytes{0xF0, 0xFE};   // no controller with that number
            simusb::Bytes reply;
            if (c[4] == ReadSpeeds) {
                for (int r : rpm) {
                    const int period = r > 0 ? SpeedDividend / r : 0;
                    reply.push_back(std::uint8_t(period >> 8));
                    reply.push_back(std::uint8_t(period & 0xFF));
                }
            } else if (c[4] == ReadFirmware) {
                reply = {0x01, 0x23};               // version 1.2.3
            }
            reply.push_back(0x00);
            reply.push_back(0x01);
            return reply;
        };
    }
    bool onSendFeature(const simusb::Bytes& data) override
    {
        reportLog.write(m_box, "vyk", "feature", data);
        return BridgeChip::onSendFeature(data);
    }

private:
    int m_box;
};

// Writes each mouse press to the report log, so the time from a click to
// the report it causes is measured on one clock.
class InputLogger : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress && watched->isWindowType()) {
            const auto* press = static_cast<QMouseEvent*>(event);
            reportLog.writeInput(press->globalPos().x(), press->globalPos().y());
        }
        return false;
    }
};

template <class Device>
void setFans(Device& device, const SimOptions& options, int box)
{
    for (std::size_t port = 0; port < device.rpm.size(); ++port)
        device.rpm[port] = options.isStopped(box, int(port)) ? 0 : SteadyRpm;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    // The report log (--report-log) writes what the controllers get as it
    // comes; the tests' own record of it would grow for as long as the
    // simulator runs.
    simusb::setRecording(false);
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const SimOptions options = SimOptions::parse(arguments);
    if (options.help) {
        std::fputs(qPrintable(SimOptions::helpText()), stdout);
        return 0;
    }
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "prismora_sim: %s\n", qPrintable(options.error));
        return 2;
    }
    if (!options.reportLog.isEmpty() && !reportLog.open(options.reportLog.toStdString())) {
        std::fprintf(stderr, "prismora_sim: cannot write %s\n", qPrintable(options.reportLog));
        return 2;
    }
    const QString noDisplay = DisplayCheck::missingDisplay();
    if (!noDisplay.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(noDisplay));
        return DisplayCheck::NoDisplayExitCode;
    }

    // The bridge library reads the simulated devices' descriptors and finds
    // no storage drive.
    static simusb::SimDescriptors descriptors;
    static simusb::SimStorage storage;
    zarnel::setDescriptorSource(&descriptors);
    zarnel::setStorageSystem(&storage);
    simusb::setBlockingReadLimit(2000);
    for (int box : options.zora)
        setFans(*simusb::add<LoggedZora>(box), options, box);
    for (int box : options.ternal)
        setFans(*simusb::add<LoggedTernal>(box), options, box);
    for (int box : options.firstGen)
        setFans(*simusb::add<LoggedFirstGen>(box), options, box);
    for (int box : options.vyk) {
        std::vector<int> rpm;
        for (int port = 0; port < 3; ++port)
            rpm.push_back(options.isStopped(box, port) ? 0 : SteadyRpm);
        simusb::add<LoggedBridge>(box, rpm);
    }

    DisplayCheck::beginGuard();
    QApplication app(argc, argv);
    DisplayCheck::endGuard();
    LogOptions::apply(app.arguments());
    app.setQuitOnLastWindowClosed(false);
    InputLogger inputLogger;
    if (options.logInput)
        app.installEventFilter(&inputLogger);
    SettingsFiles::removeStaleLocks();
    SettingsFiles::restrictDataFolder();
    TerminationSignals termination;
    // The sim leaves the session's start at login alone: the tray entry's
    // option lives only in the sim's own settings.
    static MemoryAutostart autostart;
    Autostart::setShared(&autostart);
    // The voice-assistant password stays in memory: the sim never touches
    // the desktop's secret store.
    static MemorySecretStore secrets;
    SecretStore::setShared(&secrets);
    if (!options.trustCa.isEmpty())
        QVAccountLogin::setExtraCaCertificates(QSslCertificate::fromPath(options.trustCa));
    QvHalvoRainbow window;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &window,
                     &QvHalvoRainbow::closeApplication);
    window.setWindowTitle(QString::fromLatin1(Config::instanceName));
    if (!options.widgetMap.isEmpty())
        new WidgetMap(options.widgetMap, &window);
    return app.exec();
}
