// The main view's state refresh: the Zora and Ternal refresh slots, the
// setters the main window calls for speeds, warnings and status lines, the
// controller warning panel, and the language reset of the view and its pages.

#include "mainview.h"

#include "boxwarningtext.h"
#include "halvodezuxview.h"
#include "halvorgbfanview.h"
#include "halvoternalbackgroundanimation.h"
#include "viewstyle.h"

#include "plusviews/joineldezuview.h"
#include "plusviews/rainbowfan.h"
#include "settings/globals.h"
#include "settings/logcategories.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace {

// Length of the two warning lists, so valid warning indexes are 0 to 5.
constexpr int WarningCount = 6;
// The same size as the front place of the Ternal picture stack, so a picture at the front is drawn
// without scaling.
constexpr QSize ternalPageSize(750, 412);

} // namespace

// The last warning asked for, kept so that a language change can write its text again. Both start
// at 0, so a reset before any warning puts the text of warning 0 on the label without showing it.
int MainView::lastWarningType = 0;
int MainView::lastWarningIndex = 0;

// Guards the page arrays, which have one entry per port. The second argument names the caller in
// the log line; on false the caller must not index a page.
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
    RainbowFan* page = rainbowFanView[port];
    // The colours are taken as a set: if one of the four arrays is missing, none is applied, while
    // the rest of the refresh still goes on.
    if (rColor && gColor && bColor && bright)
        page->setLedColors_V2(rColor, gColor, bColor, bright, singleR, singleG, singleB, singleBright);
    else
        qCWarning(lcViews) << "Zora refresh without colours; the page keeps its own";
    page->setPWM(pwm);
    // An earlier refresh left one of the two sliders disabled, and the mode may have changed
    // since, so both are enabled before one is switched off again.
    page->slider_FanSpeed_Per->setEnabled(true);
    page->slider_FanSpeed_Num->setEnabled(true);
    // The slider that stays in use is set last.
    if (pwm) {
        // With PWM on, the percent slider stays in use and the speed slider is disabled after it
        // has its value; with PWM off it is the other way round.
        page->setFanSpeedSlider_Num(speedNum);
        page->setFanSpeedSlider_Per(speedPer);
        page->slider_FanSpeed_Num->setEnabled(false);
    } else {
        page->setFanSpeedSlider_Per(speedPer);
        page->setFanSpeedSlider_Num(speedNum);
        page->slider_FanSpeed_Per->setEnabled(false);
    }
    page->setLightMode(lightMode);
    page->setColorMode(colorMode);
    page->setLightSpeed(lightSpeed);
    page->setMonitor(monitor);
    page->setTurnOff(isTurnOffLed);
    page->setFanType(fanType);
    page->setFanName(fanName);

    // Profiles count from 1 and buttons from 0, so profile 3 checks button 2. A number outside the
    // range leaves the checked button and the stored profile as they were.
    if (selectedProfile >= 1 && selectedProfile <= ProfileCount) {
        m_profileNumber = selectedProfile;
        profileButton[selectedProfile - 1]->setChecked(true);
    } else {
        qCWarning(lcViews) << "Zora refresh with no profile button" << selectedProfile;
    }
    profileLabel->setText(tr("PROFILE") + QLatin1Char('_') + QString::number(savedProfile));
    // Only this page changed: the view's own texts and this page follow the
    // language; the other pages did at their own refresh.
    if (resetViewLanguage(MainSettings::Language))
        page->resetLanguage(MainSettings::Language);
    setFirmwareVersion(m_firmwareVersionText);
}

void MainView::receiveHalvoXData(int box, int port, int* lightMode, int* colorMode, int* lightSpeed, int* red,
                                 int* green, int* blue, float* brightness, int* singleRed, int* singleGreen,
                                 int* singleBlue, float* singleBrightness, int fanType, bool isOpenPWM,
                                 int fanSpeedPer, int fanSpeedNum, bool isTurnOffLed, bool monitor, QString fanName,
                                 int savedProfile, int selectedProfile)
{
    // The log shows -1 for a mode whose array is null.
    qCDebug(lcViews) << "Ternal refresh of box" << box << "fan" << port << "mode"
                     << (lightMode ? lightMode[0] : -1) << "colour mode" << (colorMode ? colorMode[0] : -1);
    // The pages are shared between boxes, so a report of another box would overwrite what is shown
    // for the selected one.
    if (box != SelectBoxIndex.load())
        return;
    if (!validPort(port, "Ternal refresh"))
        return;
    // Handed on within this call because the arrays are valid only that long.
    halvoDezuXView[port]->receiveData(lightMode, colorMode, lightSpeed, red, green, blue, brightness, singleRed,
                                      singleGreen, singleBlue, singleBrightness, fanType, isOpenPWM, fanSpeedPer,
                                      fanSpeedNum, isTurnOffLed, monitor, fanName);
    if (selectedProfile >= 1 && selectedProfile <= ProfileCount)
        profileButton[selectedProfile - 1]->setChecked(true);
    else
        qCWarning(lcViews) << "Ternal refresh with no profile button" << selectedProfile;
    // Taken after receiveData, so the picture on the stack shows the state that just came in.
    // grab() renders the page even while it is hidden.
    ternalBackground[port]->setPixmap(halvoDezuXView[port]->grab(QRect(QPoint(0, 0), ternalPageSize)));
    if (resetViewLanguage(MainSettings::Language))
        halvoDezuXView[port]->resetMutiLange(MainSettings::Language);
    // After the language reset, which writes the caption from the view's
    // own profile number: a Ternal box shows its own profile.
    profileLabel->setText(tr("PROFILE") + QLatin1Char('_') + QString::number(savedProfile));
}

// --- Speeds and stopped fans ----------------------------------------------------------

void MainView::setFanSpeed(int rpm, int fan)
{
    // A first-generation box has its own set of pages, so halvoPage does the lookup in place of
    // validPort, and a null result skips the call.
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

void MainView::setFanWarning(int fan, bool warning)
{
    // The page is chosen by the type of the box on show, as in setFanSpeed, so setBoxType has to
    // run before a warning for a newly selected box.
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
    // The warning goes to a page shared between boxes; shown for another box, it would point at
    // the wrong fan. It is dropped, not kept for a later switch.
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
    // Integer division truncates toward zero: -1 gives 31 degrees F.
    const int fahrenheit = (9 * celsius) / 5 + 32;
    // For 25 degrees: 225 / 5 + 32 = 77, shown as TEMP:25°C / 77°F when the caption is not
    // translated.
    tempLabel->setText(tr("TEMP") + QLatin1Char(':') + QString::number(celsius) + QStringLiteral("°C / ")
                       + QString::number(fahrenheit) + QStringLiteral("°F"));
}

// --- Controller warnings ----------------------------------------------------------------

void MainView::initErrorLists()
{
    // This runs again at each language reset. Without the clearing, the new texts would land at 6
    // to 11, and indexes 0 to 5 would still give the old language.
    errorMessageH.clear();
    errorCodeH.clear();
    for (int i = 0; i < WarningCount; ++i) {
        errorMessageH << BoxWarningText::message(0, i);
        errorCodeH << BoxWarningText::code(0, i);
    }
}

QString MainView::warningText(int index) const
{
    // Also covers the time before initErrorLists has run, when both lists are empty. Callers take
    // an empty result as a sign to keep the label's text.
    if (index < 0 || index >= errorMessageH.size() || index >= errorCodeH.size())
        return {};
    return errorMessageH.at(index) + QStringLiteral(" (") + tr("Error Code") + QLatin1Char(':')
           + errorCodeH.at(index) + QLatin1Char(')');
}

void MainView::showBoxWarning(bool isHide, int warningType, int warningIndex)
{
    qCDebug(lcViews) << "showBoxWarning" << isHide << warningType << warningIndex;
    // Stored before the lookup and also when hiding, so a later language reset works from the
    // latest request, even one without a text.
    lastWarningType = warningType;
    lastWarningIndex = warningIndex;
    // The lists hold type 0 only; another type gives an empty text and takes the warning branch
    // below.
    const QString text = warningType == 0 ? warningText(warningIndex) : QString();
    if (text.isEmpty())
        qCWarning(lcViews) << "no controller warning" << warningType << warningIndex << "; the panel keeps its text";
    else
        warningLabel->setText(text);
    // Done even when no text was found: visibility follows isHide alone.
    warningLabel->raise();
    warningLabel->setVisible(!isHide);
}

// --- Language ---------------------------------------------------------------------------

int MainView::profileFontPx(int language)
{
    // The range is not checked here; a number that is neither Japanese nor English gets 12.
    if (language == Lang_jp)
        return 7;
    return language == Lang_en ? 10 : 12;
}

bool MainView::resetViewLanguage(int language)
{
    // Tested before the first write, so a bad number changes nothing. The false result tells
    // callers to leave their pages alone too, since the number would be just as bad there.
    if (language < 0 || language >= LanguageCount) {
        qCWarning(lcViews) << "no language" << language << "; the texts stay";
        return false;
    }
    m_language = language;
    // tr() uses the translators installed at this moment, so the new language's translator must be
    // in place before the call.
    saveButton->setText(tr("SAVE"));
    for (int i = 0; i < LanguageCount; ++i)
        menuItem[i]->setText(languageName(i));
    // Menu items are indexed by language number, so the entry checked here is the one whose name
    // was set at the same index above.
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

    // Must run before warningText is called below, which would otherwise return the text in the
    // previous language.
    initErrorLists();
    // Rewrites the text of the last warning without showing or hiding the label. For another type
    // there is no text in the lists, so the label is left alone.
    if (lastWarningType == 0) {
        const QString text = warningText(lastWarningIndex);
        if (!text.isEmpty())
            warningLabel->setText(text);
    }
    return true;
}

void MainView::resetLanguage(int language)
{
    // Changes the view's own texts first, then the pages. The refresh slots call resetViewLanguage
    // directly and translate just the page they refreshed.
    if (!resetViewLanguage(language))
        return;
    // These pages are reset whatever the box type; the sets below are reset only when their type
    // is on show.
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
        // The test of the first entry stands for the whole array, so the Joinel pages have to be
        // created together; before that the loop is skipped.
        for (JoinelDezuView* page : joinelDezuView)
            page->resetLanguage(language);
    }
}
