// The connection groups of the main window, each made once by the
// constructor. Every connection is checked when the program is built; the
// first-generation service lives in a thread of its own, so its reports come
// queued and its requests wait in its inbox, and everything else runs in the
// graphical thread.

#include "qvhalvorainbow.h"

#include "devices/firstgen/halvocommandhelper.h"
#include "devices/ternal/halvoxcommandhelper.h"
#include "devices/zora/halvodezucommandhelper.h"
#include "peripherals/syncdeviceclass.h"
#include "peripherals/syncdevicecmd.h"
#include "ui/mainview/mainview.h"

using Dezu = HalvoDezuCommandHelper;
using Halvo = HalvoCommandHelper;
using Main = QvHalvoRainbow;
using Ternal = HalvoXCommandHelper;

// Joins the main window and the view to dezuHelper in both directions. The objects must exist
// before this runs, because connect on a null pointer makes no connection. No connection type is
// named, so between objects of one thread a slot runs inside the emit and has finished when the
// emit returns.
void QvHalvoRainbow::connectZoraGroup()
{
    // The two ends of one exchange: requestNewBridges emits the request with a slot index, and the
    // helper's success signal brings control back to checkVykConnectSucess, which shows the
    // presence again.
    connect(this, &Main::sendCheckVykBoxRequest, dezuHelper, &Dezu::checkVykConnect);
    connect(dezuHelper, &Dezu::sendCheckVykBoxSuccess, this, &Main::checkVykConnectSucess);
    connect(this, &Main::changeLight, dezuHelper, &Dezu::changeLightMode);
    // applyVoiceActions also emits this signal, for a RainbowRecord action, so voice colours take
    // the same way into the service as other colour data sent by this signal.
    connect(this, &Main::sendRGBDataToCommand, dezuHelper, &Dezu::receiveRGBData);
    connect(this, &Main::sendRGBDataToCommand_V2, dezuHelper, &Dezu::receiveRGBData_V2);
    connect(this, &Main::sendAPPRGBDataToCommand, dezuHelper, &Dezu::receiveAPPRGBData);
    connect(this, &Main::sendViewRequest, dezuHelper, &Dezu::receiveViewRequest);
    connect(this, &Main::sendSaveProfile, dezuHelper, &Dezu::setSaveProfile);
    connect(this, &Main::sendSelectProfile, dezuHelper, &Dezu::setSelectProfile);
    connect(this, &Main::sendResetBoxRequest, dezuHelper, &Dezu::getHalvoDezu);
    connect(this, &Main::sendResetBoxRequestByOne, dezuHelper, &Dezu::getHalvoDezuByOne);
    connect(this, &Main::sendChangeFanSpeedPer, dezuHelper, &Dezu::receiveChangeFanSpeedPer);
    connect(this, &Main::sendChangeFanSpeedNum, dezuHelper, &Dezu::receiveChangeFanSpeedNum);
    connect(this, &Main::sendTempetatureToDezu, dezuHelper, &Dezu::receiveGetTemperature);
    connect(this, &Main::sendDezuSwitchPWM, dezuHelper, &Dezu::receiveDezuSwitchPWM);
    connect(this, &Main::sendDezuBrighr, dezuHelper, &Dezu::receiveDezuBright);
    connect(this, &Main::sendDezuBrighr_V2, dezuHelper, &Dezu::receiveDezuBright_V2);
    connect(this, &Main::sendDezuMonitor, dezuHelper, &Dezu::receiveDezuMonitor);
    connect(this, &Main::sendSelectLedBtn, dezuHelper, &Dezu::receiveDezuSelectLedBtn);
    connect(this, &Main::sendDezuFanType, dezuHelper, &Dezu::receiveDezuFanType);
    connect(this, &Main::sendDezuGetFirmware, dezuHelper, &Dezu::receiveDezuFirmware);
    connect(this, &Main::aaaaaa, dezuHelper, &Dezu::receiveBB);
    connect(this, &Main::sendResetAllBox, dezuHelper, &Dezu::resetAllBox);
    connect(this, &Main::sendMobileVolume, dezuHelper, &Dezu::receiveMobileVolume);
    connect(this, &Main::sendTurnLed, dezuHelper, &Dezu::receiveTurnLed);
    connect(this, &Main::sendHotKeyCommand, dezuHelper, &Dezu::receiveHotKeyCommand);
    connect(this, &Main::sendResetDezuViewRequest, dezuHelper, &Dezu::receiveResetViewRequest);
    // applyVoiceActions emits this signal and sendSpeechColor. An action that it handles through
    // them reaches the service by these connections alone, with no direct call.
    connect(this, &Main::sendSpeechMode, dezuHelper, &Dezu::receiveSpeechMode);
    connect(this, &Main::sendSpeechColor, dezuHelper, &Dezu::receiveSpeechColor);
    connect(this, &Main::sendSpeechFanSpeed, dezuHelper, &Dezu::receiveSpeechFanSpeed);
    // connectTernalGroup connects the same signal to the Ternal helper, so one emit hands the
    // profile map to both services.
    connect(this, &Main::sendHalvoDezuSyncProfileMap, dezuHelper, &Dezu::receiveSyncProfileMap);

    // The full parameter list picks the signal with seven arguments. With overloads of
    // sendFanSpeed, the bare member pointer would be ambiguous and would not compile.
    connect(dezuHelper, qOverload<int, int, int, int, bool, bool, bool>(&Dezu::sendFanSpeed), this,
            &Main::receiveFanSpeed);
    // The duty goes straight to the view, without a slot of the main window between. The
    // first-generation and Ternal services feed the same setFanDuty slot.
    connect(dezuHelper, &Dezu::sendFanDuty, mainView, &MainView::setFanDuty);
    connect(dezuHelper, &Dezu::sendVolWarning, this, &Main::receiveVolWarning);
    connect(dezuHelper, &Dezu::sendResetMainViewProfile, this, &Main::receiveResetHalvoMainViewProfile);
    // receiveFirmware takes the firmware reports of all three controller services, so a change to
    // its parameters has to suit the signals in the other two groups as well.
    connect(dezuHelper, &Dezu::sendDezuFirmware, this, &Main::receiveFirmware);
    connect(dezuHelper, &Dezu::sendCanControl, this, &Main::receiveCanControl);
    connect(dezuHelper, &Dezu::startReadProfile, this, &Main::notificationReadProfile);
    connect(dezuHelper, &Dezu::sendResetMainView_V2, mainView, &MainView::receiveResetView_V2);
    // The view's sync event has a second receiver, syncDeviceCmd, which connectSyncDriverGroup
    // adds.
    connect(mainView, &MainView::sendSyncEvent, dezuHelper, &Dezu::receiveSyncEvent);
    connect(mainView, &MainView::sendSoftwareSync, this, &Main::receiveSoftwareSync);
}

// Requests and reports cross the thread border in different ways here: the requests go through the
// request helper with a direct connection, and the reports keep the default type.
void QvHalvoRainbow::connectFirstGenGroup()
{
    // The service's requests are called here, in the graphical thread: each
    // waits in the service's inbox, the newest per key, for its thread.
    const auto request = [this](auto signal, auto slot) {
        // The default type would see a receiver in another thread and post each emit as an event
        // of its own, so older requests could pile up before the inbox could replace them. With a
        // direct call the slot runs in the emitting thread, so a slot added through this helper
        // must only leave work for the service's thread and not do it on the spot.
        connect(this, signal, halvoHelper, slot, Qt::DirectConnection);
    };
    request(&Main::sendResetHalvoBoxRequest, &Halvo::getHalvoController);
    request(&Main::sendResetHalvoBoxRequestByOne, &Halvo::getHalvoControllerByOne);
    request(&Main::sendResetViewRequest, &Halvo::receiveResetViewRequest);
    request(&Main::sendHalvoChangeLight, &Halvo::changeLightMode);
    request(&Main::sendHalvoRGBDataToCommand, &Halvo::receiveRGBData);
    request(&Main::sendHalvoSwitchLed, &Halvo::receiveSwitchLed);
    request(&Main::sendHalvoBrighr, &Halvo::receiveBright);
    request(&Main::sendChangeFanSpeed, &Halvo::receiveChangeFanSpeed);
    request(&Main::sendHalvoSwitchPWM, &Halvo::receiveHalvoSwitchPWM);
    request(&Main::sendTempetatureToHalvo, &Halvo::receiveTempetatureToHalvo);
    request(&Main::sendHalvoCopy, &Halvo::receiveHalvoCopy);
    request(&Main::sendHalvoMonitor, &Halvo::receiveHalvoMonitor);
    request(&Main::sendSaveHalvo, &Halvo::receiveHalvoSave);
    request(&Main::sendSelectHalvoProfile, &Halvo::receiveHalvoSelectProfile);
    request(&Main::sendHalvoGetFirmware, &Halvo::receiveHalvoFirmware);
    request(&Main::sendHalvoMobileVolume, &Halvo::receiveMobileVolume);

    // These reports must keep the default type. A direct connection would run the slots of the
    // main window and the view in the service's thread, and widgets may be used only in the
    // graphical thread. As the calls are queued, the arguments are copied and the service does not
    // wait for the slot.
    connect(halvoHelper, &Halvo::sendDetectionFinished, this, &Main::receiveHalvoDetectionFinished);
    connect(halvoHelper, &Halvo::sendResetMainView, this, &Main::receiveResetHalvoMainView);
    // Fan speeds of this service and of the Zora service end in the same receiveFanSpeed slot, so
    // both signals have to fit its parameters.
    connect(halvoHelper, &Halvo::sendFanSpeed, this, &Main::receiveFanSpeed);
    connect(halvoHelper, &Halvo::sendFanDuty, mainView, &MainView::setFanDuty);
    connect(halvoHelper, &Halvo::sendHalvoFirmware, this, &Main::receiveFirmware);
    connect(halvoHelper, &Halvo::sendCanControl, this, &Main::receiveCanControl);
}

// Closes the circle between the view and the MQTT link. The view's request goes to
// receiveConnectMqtt, and the link's answer returns through mqttConned or mqttDicConnected, which
// emit sendConnectState with true or false. The view therefore needs no pointer to the link
// object, which may not exist yet when this runs.
void QvHalvoRainbow::connectLinkGroup()
{
    connect(mainView, &MainView::sendConnectMQTT, this, &Main::receiveConnectMqtt);
    connect(this, &Main::sendConnectState, mainView, &MainView::receiveConnectState);
}

// The Ternal page's commands hold arrays of the page's stack frame: every hop
// is a direct call, never queued.
void QvHalvoRainbow::connectTernalGroup()
{
    using RgbByLeds = void (MainView::*)(int, int, QList<int>, int, int, int, float*);
    using RgbByArrays = void (MainView::*)(int, int, int*, int*, int*, float*, int*, int*, int*, float*);
    using TernalRgbByLeds = void (Ternal::*)(int, int, QList<int>, int, int, int, float*);
    using TernalRgbByArrays = void (Ternal::*)(int, int, int*, int*, int*, float*, int*, int*, int*, float*);
    // The casts choose one overload at each end: here the form with a list of LEDs, in the next
    // connection the form with arrays. Both forms end in a float pointer. The connection type is
    // left to Qt, so the calls are direct as long as the view and the helper share a thread;
    // moving the helper to another thread would queue them, and the pointers would outlive the
    // arrays.
    connect(mainView, RgbByLeds(&MainView::resendRGBData), ternalHelper, TernalRgbByLeds(&Ternal::receiveRGBData));
    connect(mainView, RgbByArrays(&MainView::resendRGBData), ternalHelper,
            TernalRgbByArrays(&Ternal::receiveRGBData));
    // The main window stands between the page and the helper: resendData comes in here, and
    // reSendTernalCommand leads on to receiveData. Naming the direct type on both hops keeps the
    // whole chain inside the page's emit, while its arrays still exist.
    connect(mainView, &MainView::resendData, this, &Main::receiveTernalCommand, Qt::DirectConnection);
    connect(this, &Main::reSendTernalCommand, ternalHelper, &Ternal::receiveData, Qt::DirectConnection);
    connect(ternalHelper, &Ternal::sendHalvoXData, mainView, &MainView::receiveHalvoXData);
    connect(mainView, &MainView::switchSoftwareTimer, ternalHelper, &Ternal::switchSoftwareTimer);
    connect(ternalHelper, &Ternal::sendFanSpeed, this, &Main::receiveTernalFanSpeed);
    connect(ternalHelper, &Ternal::sendFanDuty, mainView, &MainView::setFanDuty);
    // The music mode works by question and answer: the main window sends the mode, and the helper
    // asks for timers to be started or closed through the three signals connected next, which
    // slots of the main window take.
    connect(this, &Main::sendTernalMusicMode, ternalHelper, &Ternal::runMusicModeTimer);
    connect(ternalHelper, &Ternal::sendStartMusicModeTimer, this, &Main::startTernalMusicTimer);
    connect(ternalHelper, &Ternal::sendCloseMusicModeTimer, this, &Main::closetTernalMusicTimer);
    connect(ternalHelper, &Ternal::sendStartComputerMusicTimer, this, &Main::startComputerMusicTimer);
    // The demo action in applyVoiceActions emits this signal. The Zora service gets the same value
    // there by a direct call of setupEffectMode, which is why connectZoraGroup has no connection
    // for it.
    connect(this, &Main::sendSetupEffectMode, ternalHelper, &Ternal::setupEffectMode);
    // A second way into receiveData, beside reSendTernalCommand. Both are direct, so commands from
    // the two signals run in the order in which they are emitted.
    connect(this, &Main::sendHalvoTernalDataList, ternalHelper, &Ternal::receiveData, Qt::DirectConnection);
    // The Zora service reports the start of a profile read to the same slot.
    connect(ternalHelper, &Ternal::startReadProfile, this, &Main::notificationReadProfile);
    connect(this, &Main::sendHalvoDezuSyncProfileMap, ternalHelper, &Ternal::receiveSyncProfileMap);
    connect(ternalHelper, &Ternal::sendDezuFirmware, this, &Main::receiveFirmware);
    connect(mainView, &MainView::ternalEditFanName, ternalHelper, &Ternal::ternalEditFanName);
}

// Carries the view's commands to slots of the main window, so the view does not have to know which
// service will act on them.
void QvHalvoRainbow::connectMainViewGroup()
{
    connect(mainView, &MainView::sendHalvoData, this, &Main::receiveHalvoMainData);
    connect(mainView, &MainView::sendData, this, &Main::receiveMainData);
    connect(mainView, &MainView::sendRGBData_V2, this, &Main::receiveRGBData_V2);
    connect(mainView, &MainView::sendHalvoRGBData, this, &Main::receiveHalvoRGBData);
    // The receiving slot stops the script timer before it stores the new steps and hands them to
    // the Zora service, so a running script is replaced and not mixed with the new one.
    connect(mainView, &MainView::testSendFileData, this, &Main::testReceiveFileData);
}

// Lets the peripherals follow the controllers. The Zora and Ternal services feed the same two
// slots of syncDeviceCmd, one for colours and one for music, so the connection itself does not
// tell the receiver which service a value came from.
void QvHalvoRainbow::connectSyncDriverGroup()
{
    connect(mainView, &MainView::sendSyncEvent, syncDeviceCmd, &SyncDeviceCmd::receiveSyncEvent);
    connect(dezuHelper, &Dezu::sendSyncRGB, syncDeviceCmd, &SyncDeviceCmd::receiveSyncRGB);
    connect(dezuHelper, &Dezu::sendSyncMusic, syncDeviceCmd, &SyncDeviceCmd::receiveSyncVolume);
    connect(ternalHelper, &Ternal::sendSyncRGB, syncDeviceCmd, &SyncDeviceCmd::receiveSyncRGB);
    connect(ternalHelper, &Ternal::sendSyncMusic, syncDeviceCmd, &SyncDeviceCmd::receiveSyncVolume);
}

// One status round: getAllDeviceStatus asks the two controller services and syncDeviceCmd, and
// each answers with its own sendSyncDevStatus signal. Every answer has a separate slot in
// syncDeviceClass, which keeps the three sources apart. A new kind of device needs both a request
// and an answer connection here, and a list connection in connectSyncListGroup.
void QvHalvoRainbow::connectSyncStatusGroup()
{
    connect(syncDeviceClass, &SyncDeviceClass::getAllDeviceStatus, dezuHelper, &Dezu::receiveSyncDeviceStatus);
    connect(syncDeviceClass, &SyncDeviceClass::getAllDeviceStatus, ternalHelper, &Ternal::receiveSyncDeviceStatus);
    connect(syncDeviceClass, &SyncDeviceClass::getAllDeviceStatus, syncDeviceCmd,
            &SyncDeviceCmd::receiveSyncDeviceStatus);
    connect(dezuHelper, &Dezu::sendSyncDevStatus, syncDeviceClass, &SyncDeviceClass::getHalvoDezuStatus);
    connect(ternalHelper, &Ternal::sendSyncDevStatus, syncDeviceClass, &SyncDeviceClass::getHalvoTernalStatus);
    connect(syncDeviceCmd, &SyncDeviceCmd::sendSyncDevStatus, syncDeviceClass,
            &SyncDeviceClass::getOtherDeviceStatus);
    // A peripheral's open ends after the status request of the start or of
    // its arrival: it joins the sync when it is open.
    connect(syncDeviceCmd, &SyncDeviceCmd::deviceConnected, syncDeviceClass,
            &SyncDeviceClass::requestAllDeviceStatus);
}

// The way back from the status round: syncDeviceClass sends the sync lists out. Each receiver has
// a signal of its own, so the lists can differ between the two controller services and the
// peripherals.
void QvHalvoRainbow::connectSyncListGroup()
{
    connect(syncDeviceClass, &SyncDeviceClass::sendSyncListToHalvoDezu, dezuHelper, &Dezu::GetSyncListToHalvoDezu);
    connect(syncDeviceClass, &SyncDeviceClass::sendSyncListToHalvoTernal, ternalHelper,
            &Ternal::GetSyncListToHalvoTernal);
    connect(syncDeviceClass, &SyncDeviceClass::sendSyncListToOtherDevice, syncDeviceCmd,
            &SyncDeviceCmd::GetSyncListToOtherDevice);
    // In this group the light switch goes to syncDeviceCmd alone; the controller services get no
    // connection for it.
    connect(syncDeviceClass, &SyncDeviceClass::allLightSwitch, syncDeviceCmd, &SyncDeviceCmd::allLightSwitch);
}
