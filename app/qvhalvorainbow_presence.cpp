// Controller presence and box selection of the main window. The rules are
// the plain functions of PresenceRules; this front counts, asks the services
// and updates the main view.

#include "qvhalvorainbow.h"

#include "core/boxdirectory.h"
#include "core/presencerules.h"
#include "core/presencescanner.h"
#include "core/scanusb.h"
#include "remote/sockethelper.h"

#include "devices/zora/halvodezucommandhelper.h"
#include "peripherals/syncdeviceclass.h"
#include "settings/config.h"
#include "settings/globals.h"
#include "settings/logcategories.h"
#include "ui/mainview/mainview.h"

namespace {

// Logs each number of one family and tells whether the counts and the map
// disagree anywhere.
bool differs(const char* family, const PresenceRules::Counts& counts, const PresenceMap& map)
{
    const QString text = map.text();
    for (int n = 0; n < PresenceRules::Numbers; ++n)
        qCDebug(lcApp).nospace() << family << " " << n << ", Windows:" << counts[n] << ", HIDAPI:" << text.at(n);
    const int n = PresenceRules::firstDisagreement(counts, text);
    if (n >= 0)
        qCInfo(lcApp) << family << "controllers differ from the service's map at number" << n;
    return n >= 0;
}

} // namespace

void QvHalvoRainbow::checkUSBDevice()
{
    // Counting opens every controller: it runs in the scanner's thread and
    // comes back as applyUsbCounts.
    if (!m_presenceScanner) {
        m_presenceScanner = new PresenceScanner(&ScanUSB::countAll, this);
        connect(m_presenceScanner, &PresenceScanner::scanned, this, &QvHalvoRainbow::applyUsbCounts);
        connect(dezuHelper, &HalvoDezuCommandHelper::sendDetectionFinished, this,
                &QvHalvoRainbow::receiveZoraDetectionFinished);
    }
    m_presenceScanner->request();
}

bool QvHalvoRainbow::presenceSettled() const
{
    return !(m_presenceScanner && m_presenceScanner->busy()) && !m_halvoDetecting
           && !(dezuHelper && dezuHelper->detecting());
}

void QvHalvoRainbow::applyUsbCounts(const PresenceRules::UsbCounts& counts)
{
    m_usbCounts = counts;
    m_haveUsbCounts = true;
    // The counts meet the Zora map once a detection under way (a controller
    // just plugged in) has been applied.
    if (dezuHelper->detecting()) {
        m_zoraCountsWaiting = true;
        return;
    }
    // Both services answer later, the Zora one in the graphical thread after
    // its detection pass, the first-generation one through its thread; the
    // warnings and buttons wait for the Zora answer, and a first-generation
    // detection already under way gives the answer asked for.
    if (differs("Zora", counts.dezu, checkControllerStr))
        emit sendResetBoxRequest();
    if (differs("first generation", counts.halvo, checkHalvo)) {
        if (m_halvoDetecting) {
            m_halvoCheckSkipped = true;
        } else {
            m_halvoDetecting = true;
            // A number a Zora controller holds is never opened by the first
            // generation: its detection waits for the Zora pass just asked
            // for to be applied.
            if (dezuHelper->detecting())
                m_halvoAfterZora = true;
            else
                emit sendResetHalvoBoxRequest();
        }
    }
    differs("Ternal", counts.ternal, checkHalvoX);
    requestNewBridges(counts.bridges);
    showPresence();
}

void QvHalvoRainbow::showPresence()
{
    if (dezuHelper->detecting()) {
        m_zoraShowWaiting = true;   // shown when the Zora detection has been applied
        return;
    }
    m_zoraShowWaiting = false;
    const PresenceRules::Outcome out =
        PresenceRules::evaluate(m_usbCounts, boxDirectory->presenceMaps(), SelectBoxIndex);
    for (int warning : out.warnings) {
        if (warning == PresenceRules::HideWarning)
            mainView->showBoxWarning(true, 0, 0);
        else
            mainView->showBoxWarning(false, 0, warning);
    }
    if (out.noController)
        firmwareText = QStringLiteral("0.0.0");
    if (out.selectFirst)
        selectFirstConnectedBox();
    for (int n = 0; n < PresenceRules::Numbers; ++n)
        mainView->setControllerBoxEnabled(n, out.enabled[n]);
    // A button made checkable again shows the selection it lost meanwhile.
    const int selected = SelectBoxIndex;
    if (selected >= 0 && selected < PresenceRules::Numbers && out.enabled[std::size_t(selected)]
        && boxDirectory->familyOf(selected) && mainView->checkedBox() != selected)
        mainView->selectControllerBox(selected);
    socketHelper->setBoxNumResponse(checkControllerStr.text());
    emit presenceChecked();
}

void QvHalvoRainbow::receiveHalvoDetectionFinished()
{
    m_halvoDetecting = false;
    if (!m_startupDetectionDone) {
        // The start-up selection waits for every family's start-up
        // detection, unless the user has chosen a box meanwhile.
        m_startupDetectionDone = true;
        if (SelectBoxIndex == m_startupSelection)
            selectFirstConnectedBox();
    }
    if (m_halvoCheckSkipped) {
        m_halvoCheckSkipped = false;
        checkUSBDevice();
        return;
    }
    if (m_haveUsbCounts)
        showPresence();
}

void QvHalvoRainbow::receiveZoraDetectionFinished()
{
    if (m_halvoAfterZora) {
        m_halvoAfterZora = false;
        emit sendResetHalvoBoxRequest();
    }
    if (m_zoraCountsWaiting) {
        m_zoraCountsWaiting = false;
        applyUsbCounts(m_usbCounts);
    } else if (m_zoraShowWaiting) {
        showPresence();
    }
}

void QvHalvoRainbow::changeBox(int box)
{
    qCDebug(lcApp) << "changeBox:" << box;
    const BoxFamily* family = boxDirectory->familyOf(box);
    if (!family) {
        qCInfo(lcApp) << "box" << box << "is not present; the selection stays" << int(SelectBoxIndex);
        return;
    }
    activeBoxIndex = box;
    SelectBoxIndex = box;

    // The page set and the service of the family that owns the box.
    mainView->setBoxType(family->boxType());
    boxDirectory->showBox(box);

    if (syncDeviceClass)
        syncDeviceClass->requestAllDeviceStatus();
    startReadSpeedTimer();
}

void QvHalvoRainbow::selectFirstConnectedBox()
{
    const int box = boxDirectory->firstPresent();
    if (box < 0)
        return;
    changeBox(box);     // sets SelectBoxIndex and activeBoxIndex
    mainView->selectControllerBox(box);
}

void QvHalvoRainbow::receiveCanControl(int box, bool ok)
{
    qCDebug(lcApp) << "receiveCanControl:" << box << ok;
    mainView->setControllerBoxEnabled(box, ok);
    if (box == SelectBoxIndex)
        selectFirstConnectedBox();
}
