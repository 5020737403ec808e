// The main view's state refresh: the Zora and Ternal refresh slots, the
// setters the main window calls for speeds, warnings and status lines, the
// controller warning panel, and the language reset of the view and its pages.

#include "mainview.h"

#include "boxwarningtext.h"
#include "infoview.h"
#include "ui/common/viewstyle.h"
#include "ui/firstgen/halvorgbfanview.h"
#include "ui/ternal/halvodezuxview.h"
#include "ui/ternal/halvoternalbackgroundanimation.h"

#include "settings/globals.h"
#include "settings/logcategories.h"
#include "ui/common/widgetlook.h"
#include "ui/zora/joineldezuview.h"
#include "ui/zora/rainbowfan.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>
#include <deque>

namespace {

constexpr int WarningCount = 6;
constexpr QSize ternalPageSize(750, 412);

} // namespace

int MainView::lastWarningType = 0;
int MainView::lastWarningIndex = 0;

bool MainView::validPort(int port, const char* what) const
{
    if (port >= 0 && port < DezuPortCount)
        return true;
    qCWarning(lcViews) << what << "for a page that does not exist ignored:" << port;
    return false;
}

// --- Refresh slots ------------------------------------------------------------------

void MainView::receiveResetView_V2(int box, int port, int lightMode, int colorMode, int lightSpeed, int* rColor,
                                   int* gColor, int* bColor, float* bright, int speedNum, int speedPer, bool pwm,
                                   bool monitor, int fanType, QString fanName, int savedProfile,
                                   int selectedProfile, bool isTurnOffLed, int singleR, int singleG, int singleB,
                                   float singleBright)
{
    qCDebug(lcViews) << "Zora refresh of box" << box << "port" << port;
    if (!validPort(port, "Zora refresh"))
        return;
    // The arrays point into the service's record: copy them now. A burst of
    // requests (a phone, the broker, hot keys) asks for many refreshes; the
    // page shows the newest. LED choices made after the waiting one are
    // shown first unless this refresh sets the whole selection.
    std::deque<ZoraRefresh>& waiting = m_pendingZora[port];
    const bool replaces = !waiting.empty()
                          && (waiting.back().ledChecks.isEmpty()
                              || RainbowFan::selectionAfterRefresh(lightMode, colorMode).has_value());
    if (replaces) {
        waiting.back() = ZoraRefresh{};
    } else {
        if (waiting.size() >= MaxWaitingZoraRefreshes)
            applyPendingZoraRefresh(port);
        waiting.push_back(ZoraRefresh{});
    }
    ZoraRefresh& s = waiting.back();
    s.box = box;
    s.lightMode = lightMode;
    s.colorMode = colorMode;
    s.lightSpeed = lightSpeed;
    s.hasColours = rColor && gColor && bColor && bright;
    if (s.hasColours) {
        std::copy(rColor, rColor + 13, s.r);
        std::copy(gColor, gColor + 13, s.g);
        std::copy(bColor, bColor + 13, s.b);
        std::copy(bright, bright + 13, s.bright);
    }
    s.speedNum = speedNum;
    s.speedPer = speedPer;
    s.pwm = pwm;
    s.monitor = monitor;
    s.fanType = fanType;
    s.fanName = fanName;
    s.savedProfile = savedProfile;
    s.selectedProfile = selectedProfile;
    s.isTurnOffLed = isTurnOffLed;
    s.singleR = singleR;
    s.singleG = singleG;
    s.singleB = singleB;
    s.singleBright = singleBright;
    // A page with two refreshes waiting shows the older one soon, so that
    // a third does not have to show it at once.
    if (waiting.size() > 1 && m_zoraRefreshTimer && m_zoraRefreshTimer->isActive()) {
        m_zoraRefreshTimer->stop();
        postNextZoraRefresh();
    }
    scheduleZoraRefresh();
}

void MainView::scheduleZoraRefresh()
{
    if (m_zoraRefreshPosted || (m_zoraRefreshTimer && m_zoraRefreshTimer->isActive()))
        return;
    const qint64 wait =
        m_sinceZoraRefresh.isValid() ? ZoraRefreshGapMs - m_sinceZoraRefresh.elapsed() : 0;
    if (wait <= 0) {
        postNextZoraRefresh();
        return;
    }
    if (!m_zoraRefreshTimer) {
        m_zoraRefreshTimer = new QTimer(this);
        m_zoraRefreshTimer->setSingleShot(true);
        connect(m_zoraRefreshTimer, &QTimer::timeout, this, &MainView::applyNextZoraRefresh);
    }
    m_zoraRefreshTimer->start(int(wait));
}

void MainView::postNextZoraRefresh()
{
    m_zoraRefreshPosted = true;
    QMetaObject::invokeMethod(this, &MainView::applyNextZoraRefresh, Qt::QueuedConnection);
}

bool MainView::applyPendingZoraRefresh(int port)
{
    if (m_pendingZora[port].empty())
        return false;
    ZoraRefresh state = std::move(m_pendingZora[port].front());
    m_pendingZora[port].pop_front();
    applyZoraRefresh(port, state);
    return true;
}

void MainView::applyNextZoraRefresh()
{
    m_zoraRefreshPosted = false;
    // The pages take turns: a port refreshed again and again does not keep
    // the others waiting.
    bool shown = false;
    for (int n = 0; n < DezuPortCount && !shown; ++n) {
        const int port = (m_nextZoraPort + n) % DezuPortCount;
        shown = applyPendingZoraRefresh(port);
        if (shown)
            m_nextZoraPort = (port + 1) % DezuPortCount;
    }
    const bool more = std::any_of(std::begin(m_pendingZora), std::end(m_pendingZora),
                                  [](const std::deque<ZoraRefresh>& w) { return !w.empty(); });
    if (more)
        postNextZoraRefresh();
    else if (shown)
        m_sinceZoraRefresh.restart();
}

int MainView::pendingZoraRefreshBox(int port) const
{
    return port >= 0 && port < DezuPortCount && !m_pendingZora[port].empty() ? m_pendingZora[port].back().box : -1;
}

void MainView::applyPendingZoraRefreshes()
{
    bool any = false;
    for (int port = 0; port < DezuPortCount; ++port)
        while (applyPendingZoraRefresh(port))
            any = true;
    if (!any)
        return;
    if (m_zoraRefreshTimer)
        m_zoraRefreshTimer->stop();
    m_sinceZoraRefresh.restart();
}

void MainView::setZoraLedChecked(int port, int led, bool checked)
{
    if (!validPort(port, "LED selection"))
        return;
    std::deque<ZoraRefresh>& waiting = m_pendingZora[port];
    if (!waiting.empty() && waiting.back().ledChecks.size() < MaxWaitingLedChecks) {
        waiting.back().ledChecks.append({led, checked});
        return;
    }
    while (applyPendingZoraRefresh(port)) {
    }
    rainbowFanView[port]->setLedChecked(led, checked);
}

void MainView::applyZoraRefresh(int port, ZoraRefresh& s)
{
    RainbowFan* page = rainbowFanView[port];
    // The page passes its controls through the looks of each step; only
    // where they end is set.
    const WidgetLook::Batch looks;
    if (s.hasColours)
        page->setLedColors_V2(s.r, s.g, s.b, s.bright, s.singleR, s.singleG, s.singleB, s.singleBright);
    else
        qCWarning(lcViews) << "Zora refresh without colours; the page keeps its own";
    page->setPWM(s.pwm);
    page->slider_FanSpeed_Per->setEnabled(true);
    page->slider_FanSpeed_Num->setEnabled(true);
    // The slider that stays in use is set last.
    if (s.pwm) {
        page->setFanSpeedSlider_Num(s.speedNum);
        page->setFanSpeedSlider_Per(s.speedPer);
        page->slider_FanSpeed_Num->setEnabled(false);
    } else {
        page->setFanSpeedSlider_Per(s.speedPer);
        page->setFanSpeedSlider_Num(s.speedNum);
        page->slider_FanSpeed_Per->setEnabled(false);
    }
    page->setLightMode(s.lightMode);
    page->setColorMode(s.colorMode);
    page->setLightSpeed(s.lightSpeed);
    page->setMonitor(s.monitor);
    page->setTurnOff(s.isTurnOffLed);
    page->setFanType(s.fanType);
    page->setFanName(s.fanName);
    showLastReading(s.box, port, s.monitor);

    if (s.selectedProfile >= 1 && s.selectedProfile <= ProfileCount) {
        m_profileNumber = s.selectedProfile;
        profileButton[s.selectedProfile - 1]->setChecked(true);
    } else {
        qCWarning(lcViews) << "Zora refresh with no profile button" << s.selectedProfile;
    }
    profileLabel->setText(tr("PROFILE") + QLatin1Char('_') + QString::number(s.savedProfile));
    // Only this page changed: the view's own texts and this page follow the
    // language; the other pages did at their own refresh.
    if (resetViewLanguage(MainSettings::Language))
        page->resetLanguage(MainSettings::Language);
    setFirmwareVersion(m_firmwareVersionText);
    for (const QPair<int, bool>& c : s.ledChecks)
        page->setLedChecked(c.first, c.second);
}

// The page showed another box's fan until now: the speed and stopped-fan
// look of this box's fan, as its last report gave them (a stop is reported
// once), and the duty it was last given.
void MainView::showLastReading(int box, int port, bool monitored)
{
    const std::optional<FanReadings::Reading> last = m_fanReadings.last(box, port);
    RainbowFan* page = rainbowFanView[port];
    const bool stopped = last && last->stopped;
    // An unmonitored port shows its closed look whatever; an unchanged look
    // is left alone (the monitor slide may be running).
    if (monitored && stopped == page->warningIcon->isHidden())
        page->showFanWarning(stopped);
    // Nothing reads the speed of a Vyk box's fans: no number is shown for
    // them until a reading comes.
    if (!last && m_boxType == BoxTypeVyk)
        page->showSpeedUnknown();
    else
        page->setFanRpm(last ? last->rpm : 0);
    page->setFanDuty(m_fanReadings.duty(box, port));
}

void MainView::receiveHalvoXData(int box, int port, int* lightMode, int* colorMode, int* lightSpeed, int* red,
                                 int* green, int* blue, float* brightness, int* singleRed, int* singleGreen,
                                 int* singleBlue, float* singleBrightness, int fanType, bool isOpenPWM,
                                 int fanSpeedPer, int fanSpeedNum, bool isTurnOffLed, bool monitor, QString fanName,
                                 int savedProfile, int selectedProfile)
{
    qCDebug(lcViews) << "Ternal refresh of box" << box << "fan" << port << "mode"
                     << (lightMode ? lightMode[0] : -1) << "colour mode" << (colorMode ? colorMode[0] : -1);
    if (box != SelectBoxIndex.load())
        return;
    if (!validPort(port, "Ternal refresh"))
        return;
    halvoDezuXView[port]->receiveData(lightMode, colorMode, lightSpeed, red, green, blue, brightness, singleRed,
                                      singleGreen, singleBlue, singleBrightness, fanType, isOpenPWM, fanSpeedPer,
                                      fanSpeedNum, isTurnOffLed, monitor, fanName);
    // The page showed another box before: it takes this box's last reading,
    // which the service does not repeat for a fan that stays stopped.
    const std::optional<FanReadings::Reading> last = m_fanReadings.last(box, port);
    halvoDezuXView[port]->showLastReading(last.has_value(), last ? last->rpm : 0);
    halvoDezuXView[port]->setFanDuty(m_fanReadings.duty(box, port));
    if (selectedProfile >= 1 && selectedProfile <= ProfileCount)
        profileButton[selectedProfile - 1]->setChecked(true);
    else
        qCWarning(lcViews) << "Ternal refresh with no profile button" << selectedProfile;
    scheduleTernalGrab(port);
    if (resetViewLanguage(MainSettings::Language))
        halvoDezuXView[port]->resetMutiLange(MainSettings::Language);
    // After the language reset, which writes the caption from the view's
    // own profile number: a Ternal box shows its own profile.
    profileLabel->setText(tr("PROFILE") + QLatin1Char('_') + QString::number(savedProfile));
}

void MainView::scheduleTernalGrab(int port)
{
    if (m_ternalGrabsDue == 0)
        QMetaObject::invokeMethod(this, &MainView::takeTernalGrabs, Qt::QueuedConnection);
    m_ternalGrabsDue |= 1u << port;
}

void MainView::takeTernalGrabs()
{
    for (int port = 0; port < TernalFanCount; ++port) {
        if (m_ternalGrabsDue & (1u << port))
            ternalBackground[port]->setPixmap(halvoDezuXView[port]->grab(QRect(QPoint(0, 0), ternalPageSize)));
    }
    m_ternalGrabsDue = 0;
}

// --- Speeds and stopped fans ----------------------------------------------------------

void MainView::setFanSpeed(int rpm, int fan)
{
    if (m_boxType == BoxTypeHalvo) {
        if (HalvoRGBFanView* page = halvoPage(fan, "setFanSpeed"))
            page->setFanRpm(rpm);
    } else if (validPort(fan, "setFanSpeed")) {
        if (m_boxType == BoxTypeTernal)
            halvoDezuXView[fan]->setFanRpm(rpm);
        else
            rainbowFanView[fan]->setFanRpm(rpm);
    }
}

void MainView::rememberFanReading(int box, int fan, int rpm, bool stopped)
{
    m_fanReadings.record(box, fan, rpm, stopped);
}

void MainView::setFanDuty(int box, int fan, int duty)
{
    m_fanReadings.recordDuty(box, fan, duty);
    if (box != SelectBoxIndex.load())
        return;
    if (m_boxType == BoxTypeHalvo) {
        if (HalvoRGBFanView* page = halvoPage(fan, "setFanDuty"))
            page->setFanDuty(m_fanReadings.duty(box, fan));
    } else if (validPort(fan, "setFanDuty")) {
        if (m_boxType == BoxTypeTernal)
            halvoDezuXView[fan]->setFanDuty(m_fanReadings.duty(box, fan));
        else
            rainbowFanView[fan]->setFanDuty(m_fanReadings.duty(box, fan));
    }
}

void MainView::setFanWarning(int fan, bool warning)
{
    if (m_boxType == BoxTypeHalvo) {
        if (HalvoRGBFanView* page = halvoPage(fan, "setFanWarning"))
            page->setFanError(warning);
    } else if (validPort(fan, "setFanWarning")) {
        if (m_boxType == BoxTypeTernal)
            halvoDezuXView[fan]->setFanError(warning);
        else
            rainbowFanView[fan]->showFanWarning(warning);
    }
}

void MainView::showVolumeWarning(int box, int fan)
{
    if (box != SelectBoxIndex.load()) {
        qCDebug(lcViews) << "volume warning of box" << box << "not shown: box" << SelectBoxIndex.load()
                         << "is selected";
        return;
    }
    if (validPort(fan, "volume warning"))
        rainbowFanView[fan]->showVolumeWarning();
}

// --- Status lines ---------------------------------------------------------------------

void MainView::setTemperature(int celsius)
{
    m_celsius = celsius;
    showTemperature();
}

void MainView::showTemperature()
{
    QString text = tr("TEMP") + QLatin1Char(':');
    if (m_celsius) {
        // Integer division truncates toward zero: -1 gives 31 degrees F.
        const int fahrenheit = (9 * *m_celsius) / 5 + 32;
        text += QString::number(*m_celsius) + QStringLiteral("°C / ") + QString::number(fahrenheit)
                + QStringLiteral("°F");
    }
    tempLabel->setText(text);
}

// --- Controller warnings ----------------------------------------------------------------

void MainView::initErrorLists()
{
    errorMessageH.clear();
    errorCodeH.clear();
    for (int i = 0; i < WarningCount; ++i) {
        errorMessageH << BoxWarningText::message(0, i);
        errorCodeH << BoxWarningText::code(0, i);
    }
}

QString MainView::warningText(int index) const
{
    if (index < 0 || index >= errorMessageH.size() || index >= errorCodeH.size())
        return {};
    return errorMessageH.at(index) + QStringLiteral(" (") + tr("Error Code") + QLatin1Char(':')
           + errorCodeH.at(index) + QLatin1Char(')');
}

void MainView::showBoxWarning(bool isHide, int warningType, int warningIndex)
{
    qCDebug(lcViews) << "showBoxWarning" << isHide << warningType << warningIndex;
    lastWarningType = warningType;
    lastWarningIndex = warningIndex;
    const QString text = warningType == 0 ? warningText(warningIndex) : QString();
    if (text.isEmpty())
        qCWarning(lcViews) << "no controller warning" << warningType << warningIndex << "; the panel keeps its text";
    else
        warningLabel->setText(text);
    warningLabel->raise();
    warningLabel->setVisible(!isHide);
}

// --- Language ---------------------------------------------------------------------------

int MainView::profileFontPx(int language)
{
    if (language == Lang_jp)
        return 7;
    return language == Lang_en ? 10 : 12;
}

bool MainView::resetViewLanguage(int language)
{
    if (language < 0 || language >= LanguageCount) {
        qCWarning(lcViews) << "no language" << language << "; the texts stay";
        return false;
    }
    m_language = language;
    saveButton->setText(tr("SAVE"));
    for (int i = 0; i < LanguageCount; ++i)
        menuItem[i]->setText(languageName(i));
    menuItem[language]->setChecked(true);

    const int px = profileFontPx(language);
    m_profileButtonStyle = ViewStyle::button(px, false, QStringLiteral("white"), QStringLiteral("white"),
                                             QStringLiteral("Images/btn_profile.png"),
                                             QStringLiteral("Images/btn_profile_h.png"),
                                             QStringLiteral("Images/btn_profile_h.png"));
    for (int i = 0; i < ProfileCount; ++i) {
        // Setting a style sheet restyles the button: only when it changed.
        if (profileButton[i]->styleSheet() != m_profileButtonStyle)
            profileButton[i]->setStyleSheet(m_profileButtonStyle);
        profileButton[i]->setText(tr("PROFILE") + QString::number(i + 1));
    }
    profileLabel->setText(tr("PROFILE") + QLatin1Char('_') + QString::number(m_profileNumber));
    // The translated status lines and the PIN item follow too; the switch
    // and login items and the host line keep their English words.
    noticeLabel->setText(noticeText());
    showTemperature();
    menuItem[PasswordItem]->setText(pinItemText());

    infoView->setWindowTitle(infoTitle());
    if (m_noSensorShown)
        infoTextEdit->setPlainText(tr("No sensor was found."));

    initErrorLists();
    if (lastWarningType == 0) {
        const QString text = warningText(lastWarningIndex);
        if (!text.isEmpty())
            warningLabel->setText(text);
    }
    return true;
}

void MainView::resetLanguage(int language)
{
    if (!resetViewLanguage(language))
        return;
    for (HalvoRGBFanView* page : halvoRGBFanView)
        page->resetMutiLange(language);
    // A bridge box shows the same Zora pages as a box on USB HID.
    if (m_boxType == BoxTypeDezu || m_boxType == BoxTypeVyk) {
        for (RainbowFan* page : rainbowFanView)
            page->resetLanguage(language);
    } else if (m_boxType == BoxTypeTernal) {
        for (HalvoDezuXView* page : halvoDezuXView)
            page->resetMutiLange(language);
    } else if (m_boxType == BoxTypeJoinel && joinelDezuView[0]) {
        for (JoinelDezuView* page : joinelDezuView)
            page->resetLanguage(language);
    }
}
