#include "qvhalvorainbow.h"

#include "startuprules.h"
#include "core/boxdirectory.h"
#include "core/presencescanner.h"
#include "remote/autoupdate.h"
#include "remote/sockethelper.h"

#include "devices/firstgen/halvocommandhelper.h"
#include "devices/ternal/halvoxcommandhelper.h"
#include "devices/ternal/halvoxsendcommandthread.h"
#include "devices/zora/halvodezucommandhelper.h"
#include "devices/zora/halvodezuthread.h"
#include "inputs/computervolume.h"
#include "inputs/gethwinfo.h"
#include "peripherals/peripheraldevices.h"
#include "peripherals/syncdeviceclass.h"
#include "peripherals/syncdevicecmd.h"
#include "settings/config.h"
#include "settings/globals.h"
#include "settings/inihelper.h"
#include "settings/logcategories.h"
#include "settings/mainsettingsgroup.h"
#include "settings/settingsfiles.h"
#include "ui/mainview/alertview.h"
#include "ui/mainview/lockpin.h"
#include "ui/mainview/mainview.h"

#include <QAction>
#include <QApplication>
#include <QHostInfo>
#include <QMenu>
#include <QNetworkInterface>
#include <QThread>
#include <QTimer>
#include <QTranslator>

MainView* mainView = nullptr;
AlertView* alertView = nullptr;
SocketHelper* socketHelper = nullptr;
QvHalvoRainbow* mainWindowInstance = nullptr;
QString hostAddressText;

QvHalvoRainbow::QvHalvoRainbow(QWidget* parent)
    : QMainWindow(parent)
    , firmwareText(QStringLiteral("0.0.0"))
{
    // 2, 3: the program folder; an empty, never mapped window.
    appDirPrefix = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    setGeometry(0, 0, 0, 0);
    hide();
    setWindowIcon(QIcon(appDirPrefix + QStringLiteral("Images/icon.ico")));

    // A save may fail in any thread; the window hears of it in its own.
    SettingsFiles::setFailureHandler([](const QString&) {
        QMetaObject::invokeMethod(
            qApp,
            [] {
                if (mainWindowInstance)
                    mainWindowInstance->reportSaveFailure();
            },
            Qt::QueuedConnection);
    });

    // 4: the main view.
    mainView = new MainView;

    // 5: timers that belong to the graphical thread from the start.
    musicModeTimer = new QTimer(this);
    ternalMusicTimer = new QTimer(this);
    computerMusicTimer = new QTimer(this);

    // 6: the Zora controller service.
    dezuHelper = new HalvoDezuCommandHelper(this);
    connectZoraGroup();

    // 7: the first-generation service, in a thread of its own.
    halvoThread = new QThread;
    halvoHelper = new HalvoCommandHelper;
    halvoHelper->moveToThread(halvoThread);
    connectFirstGenGroup();
    halvoThread->start(QThread::InheritPriority);

    connectLinkGroup();                            // 8

    // 9: the Ternal service; it opens its controllers before it is wired.
    ternalHelper = new HalvoXCommandHelper(this);
    ternalHelper->getHalvoDezuX();
    connectTernalGroup();
    registerFamilies();

    setupTray();                                   // 10
    loadTranslator();                              // 11
    if (MainSettings::AutoUpdate) {                // 12
        auto* update = new AutoUpdate;
        update->setupVersion(programVersion);
        update->getVersion();
    }
    registerAutoRun();                             // 13

    alertView = new AlertView;                     // 14
    alertView->hide();
    connect(alertView, &AlertView::alertViewSendData, this, &QvHalvoRainbow::alertViewReceiveData);

    socketHelper = new SocketHelper(this);         // 15
    connect(socketHelper, &SocketHelper::socketHelperSendData, this, &QvHalvoRainbow::socketHelperReceiveData);
    // The phone is told the PIN the window asks for: with none stored, or a
    // malformed one, that is the default PIN.
    MainSettings::Password = LockPin::sanitized(MainSettings::Password);
    socketHelper->setPasswordEnabled(MainSettings::OpenPassword);
    socketHelper->setPassword(MainSettings::Password);

    setupTimer();                                  // 16
    setupHalvoMusicTimer();
    setupMusicModeTimer();
    setupComputerMusicTimer();
    setupHalvoRandomTimer();
    setupMeteorTimer();
    setupBigWave();
    setupScriptTimer();
    setupEffectTimer();

    selectInitialBox();                            // 17
    initMainView();                                // 18
    setupHostAddress();                            // 19
    startVykDetection();                           // 20: bridge slots cleared, Vyk detection
    setupHWiNFO();                                 // 21
    connectMainView();                             // 22
    checkUSBDevice();                              // 23
    mainView->setupSyncVendraBtn();                // 24
    mainWindowInstance = this;                     // 25
    if (checkQVKeyboard())
        setupHootKey();
    registerDeviceNotify();                        // 26
    selectFirstConnectedBox();                     // 27
    m_startupSelection = SelectBoxIndex;
    emit sendResetAllBox();                        // 28

    // 29: started by the autostart entry; hidden only where a tray icon can
    // bring the main view back.
    const QStringList arguments = QCoreApplication::arguments();
    if (StartupRules::startHidden(arguments, MainSettings::isAutoRun, trayAvailable())) {
        qCInfo(lcApp) << "started at login: the main view stays hidden";
        mainView->hide();
    } else if (StartupRules::startHidden(arguments, MainSettings::isAutoRun, true)) {
        qCInfo(lcApp) << "started at login with no tray to open it from: the main view shows";
    }

    // 30: the peripheral sync driver.
    syncDeviceCmd = new SyncDeviceCmd(this);
    dezuHelper->setPeripheralLinks(syncDeviceCmd->links());
    syncDeviceCmd->setupDevices();
    connectSyncDriverGroup();

    // 31: the peripheral sync scheduler.
    syncDeviceClass = new SyncDeviceClass(this);
    connectSyncStatusGroup();
    syncDeviceClass->requestAllDeviceStatus();
    connectSyncListGroup();
}

QvHalvoRainbow::~QvHalvoRainbow()
{
    stopThreads();
    SettingsFiles::setFailureHandler({});
    mainWindowInstance = nullptr;
}

void QvHalvoRainbow::stopThreads()
{
    // No tick may start new work while the threads end: this stops the
    // window's timers and those of the services it owns.
    for (QTimer* t : findChildren<QTimer*>())
        t->stop();

    // Every service is told to end at once, so that their threads wind
    // down side by side: the first-generation detection or poll at its next
    // box, the Ternal workers after their exit frames.
    if (boxDirectory)
        boxDirectory->beginStop();
    delete m_presenceScanner;
    m_presenceScanner = nullptr;

    // A running temperature read ends first.
    if (hwInfo)
        hwInfo->wait();

    // Each service ends in turn: the Zora service's running effect pass,
    // then its workers; the first-generation request being served; each
    // Ternal box worker after what is queued to it (the exit frames among it).
    if (boxDirectory)
        boxDirectory->stop();

    delete alertView;
    alertView = nullptr;
    delete mainView;
    mainView = nullptr;
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
        translator = nullptr;
    }
}

void QvHalvoRainbow::selectInitialBox()
{
    const int box = boxDirectory->initialBox();
    if (box >= 0) {
        activeBoxIndex = box;
        SelectBoxIndex = box;
        startReadSpeedTimer();
    }
    socketHelper->setBoxNumResponse(checkControllerStr.text());
}

void QvHalvoRainbow::initMainView()
{
    mainView->setFirmwareVersion(firmwareText);
    mainView->setVersion(programVersion);
    mainView->setIPaddress(hostAddressText);
    mainView->setAutoUpdate(MainSettings::AutoUpdate);
    mainView->setOpenPassword(MainSettings::OpenPassword);
    mainView->setPassword(MainSettings::Password);
    mainView->setBoxType(boxDirectory->initialBoxType(activeBoxIndex));
    mainView->resetLanguage(MainSettings::Language);
    mainView->show();
}

void QvHalvoRainbow::connectMainView()
{
    mainView->checkControllerBox(activeBoxIndex);
    for (int box = 0; box < BoxCount; ++box)
        mainView->setControllerBoxEnabled(box, boxDirectory->countsAtStart(box));
    connectMainViewGroup();
}

void QvHalvoRainbow::setupHostAddress()
{
    const QString label = tr("IP Address");
    for (const QHostAddress& a : QNetworkInterface::allAddresses()) {
        const QString line = StartupRules::hostAddressLine(QHostInfo::localHostName(), label, {a});
        if (line.isEmpty())
            continue;
        qCDebug(lcApp) << a.toString();
        hostAddressText = line;
        qCDebug(lcApp) << "testIP:" << hostAddressText;
        mainView->setIPaddress(hostAddressText);
    }
}

void QvHalvoRainbow::loadTranslator()
{
    translator = new QTranslator;
    QCoreApplication::installTranslator(translator);
    const QString code = StartupRules::languageCode(MainSettings::Language);
    if (code.isEmpty()) {
        qCInfo(lcApp) << "language" << MainSettings::Language << "has no translation; source texts are shown";
        return;
    }
    loadLanguageFile(code);
}

void QvHalvoRainbow::loadLanguageFile(const QString& code)
{
    // From the program's folder, whatever folder the program was started in.
    const QString file = appDirPrefix + QStringLiteral("Language/") + code + QStringLiteral(".qm");
    if (translator && !translator->load(file))
        qCInfo(lcApp) << "translation not loaded:" << file;
}

int QvHalvoRainbow::exitFramesBudgetMs = QvHalvoRainbow::ExitFramesBudgetMs;

void QvHalvoRainbow::closeApplication()
{
    // Every connected Zora port gets the preset frame, every Ternal box its
    // default-mode frames; a Ternal box takes a number it shares. The boxes'
    // workers write them side by side while the window winds down, and the
    // threads are waited for when the window goes.
    boxDirectory->sendExitFrames(exitFramesBudgetMs);
    QCoreApplication::quit();
}

DeviceSettingsMap QvHalvoRainbow::mainSettingsMap()
{
    DeviceSettingsMap map;
    map.insert(QStringLiteral("Main"), mainSettingsGroup());
    return map;
}

void QvHalvoRainbow::writeDeviceProfile()
{
    qCDebug(lcApp) << "writeDeviceProfile";
    IniHelper::writeDeviceIni(mainSettingsMap(), 0);
}
