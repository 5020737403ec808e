#pragma once
// The main view: the program's only visible window, frameless, 999 x 606. It
// holds the box bar of sixteen controller boxes, the five profile buttons,
// the page set of the selected box type (three first-generation pages, five
// Zora pages, five Ternal pages over their fan pictures, or three Joinel Zora
// pages) and the status lines. It turns user actions into command lists for
// the main window and relays its pages' signals unchanged; the main window
// drives it back through the setters. Closing it only hides it.

#include "fanreadings.h"

#include "settings/types.h"

#include <QAbstractAnimation>
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QPair>
#include <QWidget>

#include <deque>
#include <optional>

class HalvoDezuXView;
class QHostAddress;
class HalvoRGBFanView;
class HalvoTernalBackgroundAnimation;
class InfoView;
class JoinelDezuView;
class QButtonGroup;
class QGraphicsOpacityEffect;
class QLabel;
class QPropertyAnimation;
class QPushButton;
class QScrollArea;
class QTextEdit;
class QTimer;
class QVAccountLogin;
class RainbowFan;
class SyncObjView;

class MainView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int ViewWidth = 999;
    static constexpr int ViewHeight = 606;
    static constexpr int BoxButtonCount = BoxCount;
    static constexpr int ProfileCount = 5;
    static constexpr int HalvoFanCount = 3;
    static constexpr int TernalFanCount = 5;
    static constexpr int JoinelPageCount = 3;
    // One box button and the gap to the next.
    static constexpr int BoxButtonPitch = 45;
    // Width of the box bar's content less its visible window.
    static constexpr int BoxBarScrollEnd = 495;
    // Settings menu: seven languages, Auto Update, Password On/Off, the
    // Password item that opens the PIN pad, and the login item.
    static constexpr int LanguageCount = 7;
    static constexpr int MenuItemCount = 11;
    static constexpr int AutoUpdateItem = 7;
    static constexpr int PasswordSwitchItem = 8;
    static constexpr int PasswordItem = 9;
    static constexpr int LoginItem = 10;
    static constexpr int KeyCount = 12;
    static constexpr int OkKey = 10;
    static constexpr int ClearKey = 11;
    static constexpr int PinLength = 4;
    // The id of the sync button in the controller group.
    static constexpr int SyncButtonId = 16;

    explicit MainView(QWidget* parent = nullptr);
    ~MainView() override;

    // Widgets. The main window calls into the Zora pages and the sensor text
    // directly; the rest are reached through the setters below.
    RainbowFan* rainbowFanView[DezuPortCount] = {};
    QLabel* halvoFanFrame[HalvoFanCount] = {};
    HalvoRGBFanView* halvoRGBFanView[HalvoFanCount] = {};
    JoinelDezuView* joinelDezuView[JoinelPageCount] = {};
    HalvoDezuXView* halvoDezuXView[TernalFanCount] = {};
    HalvoTernalBackgroundAnimation* ternalBackground[TernalFanCount] = {};
    QGraphicsOpacityEffect* coverOpacityEffect[DezuPortCount] = {};
    QPropertyAnimation* coverOpacityAnimation[DezuPortCount] = {};
    QVAccountLogin* accountLoginView = nullptr;
    InfoView* infoView = nullptr;
    QTextEdit* infoTextEdit = nullptr;
    QLabel* warningLabel = nullptr;
    // The sync tiles of the sync view.
    QList<SyncObjView*> syncObjViewList;

    QLabel* noticeLabel = nullptr;
    QLabel* ipLabel = nullptr;
    QLabel* tempLabel = nullptr;
    QLabel* versionLabel = nullptr;
    QLabel* mqttStateLabel = nullptr;
    QPushButton* closeButton = nullptr;
    QPushButton* minButton = nullptr;
    QPushButton* settingButton = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* arrowLeft = nullptr;
    QPushButton* arrowRight = nullptr;
    QPushButton* syncButton = nullptr;
    QPushButton* infoButton = nullptr;
    QPushButton* profileButton[ProfileCount] = {};
    QPushButton* boxButton[BoxButtonCount] = {};
    QButtonGroup* profileGroup = nullptr;
    QButtonGroup* controllerGroup = nullptr;
    QLabel* profileLabel = nullptr;
    QLabel* syncLogoLabel = nullptr;
    QScrollArea* boxScrollArea = nullptr;
    QWidget* boxScrollContent = nullptr;
    // Built with the settings menu.
    QWidget* settingMenu = nullptr;
    QPushButton* menuItem[MenuItemCount] = {};
    QButtonGroup* mutiLangGroup = nullptr;
    // The PIN pad.
    QLabel* keyboardMask = nullptr;
    QLabel* keyboardPanel = nullptr;
    QPushButton* keyboardButton[KeyCount] = {};
    QLabel* passwordDigitLabel[PinLength] = {};
    QLabel* passwordLineLabel[PinLength] = {};
    // The last rotation of the Zora pages, one per page.
    QPropertyAnimation* rotationAnimation[DezuPortCount] = {};

    // The controller warning texts in the current language; index 4 has a
    // code and shares the repeated-number message.
    QStringList errorMessageH;
    QStringList errorCodeH;
    // The arguments of the last showBoxWarning, process-wide.
    static int lastWarningType;
    static int lastWarningIndex;

    int boxType() const { return m_boxType; }
    int language() const { return m_language; }
    QString ipAddress() const { return m_ipAddress; }
    QString firmwareVersion() const { return m_firmwareVersionText; }
    QString versionText() const { return m_versionText; }
    QString localIpText() const { return m_localIpText; }
    bool autoUpdate() const { return m_isAutoUpdate; }
    bool openPassword() const { return m_isOpenPassword; }
    QString password() const { return m_password; }
    // The digits typed on the PIN pad so far (the pad shows them masked).
    QString pinEntry() const { return m_pinEntry; }
    // The text of a menu item showing the PIN: never the PIN itself.
    static QString maskedPin(const QString& pin);
    // The native name of a language 0..6, as the menu shows it.
    static QString languageName(int language);
    // The profile buttons' font size of a language.
    static int profileFontPx(int language);
    int checkedBox() const;
    bool isBoxEnabled(int box) const;
    int profile() const { return m_profileNumber; }
    QString boxButtonStyle() const { return m_boxButtonStyle; }
    // The controller warning panel: its text, and whether it shows.
    QString boxWarning() const;
    bool isBoxWarningShown() const;

    // Where a window goes on a screen's available area: where it stands when
    // it fits there, otherwise moved in just enough, and a window larger
    // than the area at the area's left or top edge.
    static QPoint fittedPosition(const QRect& window, const QRect& available);

    // The IP line from a list of addresses: the last IPv4 address that is
    // not the loopback address, after the host name.
    static QString ipLine(const QString& hostName, const QList<QHostAddress>& addresses);

    // Box bar, profiles and page set.
    void setBoxType(int type);
    void setControllerBoxEnabled(int box, bool enabled);
    void setControllerBoxWarning(int box, bool warning);
    void checkControllerBox(int box);
    void selectControllerBox(int box);
    void setProfile(int profile);
    void setProfileLabel(int profile);

    void setFirmwareVersion(const QString& firmware);
    void setVersion(const QString& version);
    void setIPaddress(const QString& address);
    void setAutoUpdate(bool on);
    void setOpenPassword(bool on);
    // A stored PIN that is not four digits stands for the default PIN.
    void setPassword(const QString& pin);
    void resetLanguage(int language);
    void showBoxWarning(bool isHide, int warningType, int warningIndex);
    void setupSyncVendraBtn();
    void setFanWarning(int fan, bool warning);
    void setFanSpeed(int rpm, int fan);
    // Keeps the speed report of any box (`stopped`: it raised the
    // stopped-fan look); a page set shows the selected box's last readings
    // when it takes that box's state.
    void rememberFanReading(int box, int fan, int rpm, bool stopped);
    // The duty a controller service gave a port (-1: a fixed speed on a
    // Zora port); the page of the selected box shows it.
    void setFanDuty(int box, int fan, int duty);
    const FanReadings& fanReadings() const { return m_fanReadings; }
    // Zora refreshes wait, the newest per port, and the pages take them one
    // per turn of the event loop, at most ZoraRefreshGapMs after the last
    // page set was shown: a burst of requests (a phone, the broker, hot keys)
    // costs a few page refreshes, not one per request, and never holds the
    // window for a whole page set at once. This applies the waiting ones now,
    // for a caller that works on a page at once.
    void applyPendingZoraRefreshes();
    // The box of the Zora refresh waiting for this page, -1 when none waits.
    int pendingZoraRefreshBox(int port) const;
    static constexpr int ZoraRefreshGapMs = 40;
    // Selects or clears an LED on a Zora page as a click would show it; with
    // a refresh of the page waiting, after that refresh, which then waits on
    // (a newer refresh that sets the whole selection replaces both).
    void setZoraLedChecked(int port, int led, bool checked);
    void setHalvoLightMode(int box, int fan, int mode);
    void setHalvoColor(int fan, int red, int green, int blue, float brightness);
    void setHalvoTurnOff(int box, int fan, bool off);
    void setHalvoFanSpeedValue(int box, int fan, int level);
    void setHalvoPWM(int box, int fan, bool on);
    void setHalvoMonitor(int fan, bool on);
    void setTemperature(int celsius);
    void appendComputerData(const QString& line);
    // A whole sensor dump in place of the last one; with no line, the window
    // says that no sensor was found.
    void showComputerData(const QStringList& lines);
    // The information window's title in the current language.
    static QString infoTitle();
    // The volume warning of the Zora page of a port, for the selected box
    // only.
    void showVolumeWarning(int box, int fan);

    // Zora page carousel: every page moves one place back (clockwise) or on.
    void clockwise();
    void counterClockwise();

    // The window messages of the main view, from wherever they arrive:
    // 0x0219 device change, 0x0010 close, 0x8101 show, 0x8127 keyboard
    // sync. True when the message is one of these.
    bool receiveWindowMessage(int message, qint64 wParam);

signals:
    void sendData(QStringList command);
    void sendHalvoData(QStringList command);
    void sendRGBData_V2(QStringList red, QStringList green, QStringList blue, QStringList brightness, int fan,
                        QString ledMask, int singleR, int singleG, int singleB, float singleBright);
    void sendHalvoRGBData(int red, int green, int blue, float brightness, int fan);
    // A Ternal page command; its arrays live in the page's stack frame, so
    // every link of its road stays synchronous.
    void resendData(QList<int*> command);
    void resendRGBData(int box, int fan, QList<int> leds, int red, int green, int blue, float* brightness);
    void resendRGBData(int box, int fan, int* red, int* green, int* blue, float* brightness, int* singleR,
                       int* singleG, int* singleB, float* singleBright);
    void switchSoftwareTimer(bool on);
    void ternalEditFanName(int fan, QString name);
    void testSendFileData(QStringList steps, int frequency);
    void sendConnectMQTT(bool connect);
    void sendSoftwareSync(bool on);
    void sendSyncEvent(int device, bool on);

public slots:
    void changeControllerBox();
    void moveControllerBox();
    void saveProfile();
    void selectProfile();
    void receiveData(QStringList command);
    void receiveHalvoData(QStringList command);
    void receiveRGBData_V2(QStringList red, QStringList green, QStringList blue, QStringList brightness, int fan,
                           QString ledMask, int singleR, int singleG, int singleB, float singleBright);
    void receiveHalvoRGBData(int red, int green, int blue, float brightness, int fan);

    void mutiLanguageWidget();
    void changeLanguage();
    void otherSwitch();
    void keyboardTouch();
    void changePassword();
    void showAccountView();
    void showInfo();
    void pushShowSync();
    void receiveLoginSuccess(bool success);

    void receiveResetView_V2(int box, int port, int lightMode, int colorMode, int lightSpeed, int* rColor,
                             int* gColor, int* bColor, float* bright, int speedNum, int speedPer, bool pwm,
                             bool monitor, int fanType, QString fanName, int savedProfile, int selectedProfile,
                             bool isTurnOffLed, int singleR, int singleG, int singleB, float singleBright);
    void receiveHalvoXData(int box, int port, int* lightMode, int* colorMode, int* lightSpeed, int* red,
                           int* green, int* blue, float* brightness, int* singleRed, int* singleGreen,
                           int* singleBlue, float* singleBrightness, int fanType, bool isOpenPWM, int fanSpeedPer,
                           int fanSpeedNum, bool isTurnOffLed, bool monitor, QString fanName, int savedProfile,
                           int selectedProfile);
    void receiveConnectState(bool connected);

    void on_animation_stateChanged(QAbstractAnimation::State newState, QAbstractAnimation::State oldState);
    void changeFanLocation(int fan);
    void ternalAnimationDone(int fan);

protected:
    // Closing the window hides it; the program keeps running.
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, long* result) override;
    // A press on the PIN pad's mask beside the pad leaves the pad.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Each time the window shows, it is kept inside the screen.
    void showEvent(QShowEvent* event) override;

private:
    // One Zora port's state as the service reported it, copied out of the
    // service's record.
    struct ZoraRefresh {
        int box = 0;
        int lightMode = 0;
        int colorMode = 0;
        int lightSpeed = 0;
        bool hasColours = false;
        int r[13] = {};
        int g[13] = {};
        int b[13] = {};
        float bright[13] = {};
        int speedNum = 0;
        int speedPer = 0;
        bool pwm = false;
        bool monitor = false;
        int fanType = 0;
        QString fanName;
        int savedProfile = 1;
        int selectedProfile = 1;
        bool isTurnOffLed = false;
        int singleR = 0;
        int singleG = 0;
        int singleB = 0;
        float singleBright = 1.0f;
        // LEDs selected or cleared on the page after this refresh, in order.
        QVector<QPair<int, bool>> ledChecks;
    };
    void applyZoraRefresh(int port, ZoraRefresh& state);
    // LED choices one waiting refresh keeps, and refreshes one port keeps
    // waiting; one more shows the oldest at once.
    static constexpr int MaxWaitingLedChecks = 4 * 12;
    static constexpr std::size_t MaxWaitingZoraRefreshes = 4;
    // Starts the wait for the next waiting page, unless it runs.
    void scheduleZoraRefresh();
    // Shows the next waiting page, the ports in turn; the next one follows
    // on the next turn.
    void applyNextZoraRefresh();
    void postNextZoraRefresh();
    // A Ternal card's picture is taken again on the next turn, once for any
    // number of refreshes of its page before it: a page grab costs several
    // milliseconds.
    void scheduleTernalGrab(int port);
    void takeTernalGrabs();
    // Shows the oldest waiting refresh of `port`; false when there is none.
    bool applyPendingZoraRefresh(int port);
    void showLastReading(int box, int port, bool monitored);

    void buildStyles();
    void setupHalvoPages();
    void setupZoraPages();
    void setupTernalPages();
    void setupStatusLabels();
    void setupMainLayout();
    void setupBoxBar();
    void setupSettingMenu();
    void setupPasswordKeyboard();
    void setupSyncObjViews();
    void clearSyncObjViews();
    void initErrorLists();
    // The view's own texts in a language (not its pages); false for a
    // language that does not exist.
    bool resetViewLanguage(int language);
    QString warningText(int index) const;
    void showPinEntry();
    // Leaves the PIN pad without a new PIN: the stored one stays.
    void cancelPinEntry();
    // Puts the window where it fits on its screen's available area.
    void placeOnScreen();
    void hideSettingMenu();
    void rotatePages(bool clockwise);
    // Every Zora page back at the place of its port, the carousel stopped.
    void placePagesByPort();
    void restoreCovers();
    bool validPort(int port, const char* what) const;
    void sendDataToControl(const QStringList& list);
    void showJoinelDezuViews();
    void hideJoinelDezuViews();
    void repaintPageSet();
    void replayCoverFade(int box);
    void updateVersionLabel();
    void showTemperature();
    QString pinItemText() const;
    static QString noticeText();
    bool validBox(int box, const char* what) const;
    HalvoRGBFanView* halvoPage(int fan, const char* what) const;

    int m_boxType = BoxTypeDezu;
    int m_profileNumber = 1;
    int m_language = 0;
    QString m_password;
    QString m_pinEntry;
    // The information window says that no sensor was found.
    bool m_noSensorShown = false;
    // The last CPU temperature shown, in degrees Celsius; none before the first reading.
    std::optional<int> m_celsius;
    QPoint dragOrigin;
    // Ternal masks the last cover fade showed.
    bool m_ternalMaskFaded[DezuPortCount] = {};
    bool m_isAutoUpdate = true;
    bool m_isOpenPassword = false;
    QString m_versionText = QStringLiteral("1.0.0");
    QString m_firmwareVersionText = QStringLiteral("1.0.0");
    QString m_ipAddress = QStringLiteral("null");
    QString m_localIpText;
    QString m_profileButtonStyle;
    QString m_arrowLeftStyle;
    QString m_arrowRightStyle;
    QString m_saveButtonStyle;
    QString m_boxButtonStyle;
    QString m_menuItemStyle;
    // Per port, oldest first: refreshes, each with the LED choices made
    // after it; a newer refresh stands apart only when those choices must
    // show first.
    std::deque<ZoraRefresh> m_pendingZora[DezuPortCount];
    QTimer* m_zoraRefreshTimer = nullptr;   // the gap after a page set; made when first needed
    bool m_zoraRefreshPosted = false;        // the next page is due on the next turn
    int m_nextZoraPort = 0;                  // where the next page is looked for
    QElapsedTimer m_sinceZoraRefresh;        // since the last waiting page was shown
    FanReadings m_fanReadings;
    unsigned m_ternalGrabsDue = 0;           // a bit per port
};
