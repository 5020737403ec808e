/*
 * Joins the program's state to the widgets in both directions. Setters and the public receive
 * slots bring state in, the getters read back what was stored, and the signals carry the commands
 * of the pages out. State is passed per box and per fan or port by zero-based index, while
 * profiles count from 1. Several signals and slots pass plain pointers, so a receiver has to
 * finish with the arrays before it returns.
 */
#pragma once
// The main view: the window the user works with. It shows the box bar, the
// profile and settings state and the page set of the selected box type, and
// sends the user's commands to the main window. Closing it only hides it.

#include "settings/types.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class InfoView;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTextEdit;
class QVAccountLogin;
class RainbowFan;

class MainView : public QWidget
{
    Q_OBJECT

public:
    // One button per box, so a box index is used directly as a button index.
    static constexpr int BoxButtonCount = BoxCount;

    explicit MainView(QWidget* parent = nullptr);

    // The five Zora port pages of the selected box, by port index.
    RainbowFan* rainbowFan[DezuPortCount] = {};
    // The sensor text of the information window.
    QTextEdit* computerDataText = nullptr;
    // A window of its own: InfoView does not take the view as its parent widget.
    InfoView* infoView = nullptr;
    // A child laid over the view below the top strip; it starts hidden.
    QVAccountLogin* accountLogin = nullptr;

    int boxType() const { return m_boxType; }
    int language() const { return m_language; }
    QString ipAddress() const { return m_ipAddress; }
    QString firmwareVersion() const { return m_firmware; }
    QString versionText() const { return m_version; }
    bool autoUpdate() const { return m_autoUpdate; }
    bool openPassword() const { return m_openPassword; }
    QString password() const { return m_password; }
    // Index of the selected box, or -1 when none is.
    int checkedBox() const;
    bool isBoxEnabled(int box) const;
    int profile() const { return m_profile; }
    // The controller warning label: its text, and whether it shows.
    QString boxWarning() const;
    bool isBoxWarningShown() const;

    void setFirmwareVersion(const QString& firmware);
    void setVersion(const QString& version);
    void setIPaddress(const QString& address);
    void setAutoUpdate(bool on);
    void setOpenPassword(bool on);
    void setPassword(const QString& pin);
    void setBoxType(int type);
    void resetLanguage(int language);
    // Enables the box if needed and then selects it; selectControllerBox leaves a disabled box
    // unselected.
    void checkControllerBox(int box);
    void selectControllerBox(int box);
    void setControllerBoxEnabled(int box, bool enabled);
    void setControllerBoxWarning(int box, bool warning);
    // A true isHide hides the label, but the type and index are still looked up and may change its
    // text.
    void showBoxWarning(bool isHide, int warningType, int warningIndex);
    void setupSyncVendraBtn();
    // Changes the caption only; setProfile stores the number that profile() returns and leaves the
    // caption alone.
    void setProfileLabel(int profile);
    void setProfile(int profile);
    void setFanWarning(int fan, bool warning);
    // The speed comes first and the fan second, unlike in setFanWarning. Both are int, so the
    // compiler does not catch a swap.
    void setFanSpeed(int rpm, int fan);
    void setHalvoLightMode(int box, int fan, int mode);
    void setHalvoColor(int fan, int red, int green, int blue, float brightness);
    void setHalvoTurnOff(int box, int fan, bool off);
    void setHalvoFanSpeedValue(int box, int fan, int level);
    void setHalvoPWM(int box, int fan, bool on);
    void setHalvoMonitor(int fan, bool on);
    void setTemperature(int celsius);
    void appendComputerData(const QString& line);

signals:
    void sendData(QStringList command);
    void sendHalvoData(QStringList command);
    void sendRGBData_V2(QStringList red, QStringList green, QStringList blue, QStringList brightness, int fan,
                        QString ledMask, int singleR, int singleG, int singleB, float singleBright);
    void sendHalvoRGBData(int red, int green, int blue, float brightness, int fan);
    // A Ternal page command; its arrays live in the page's stack frame.
    void resendData(QList<int*> command);
    // Two signals share this name, so a connect by member pointer has to pick one with qOverload
    // or a cast.
    void resendRGBData(int box, int fan, QList<int> leds, int red, int green, int blue, float* brightness);
    // The signal carries addresses, not values. A queued delivery would read the arrays after the
    // sender may have left them, so connect it directly.
    void resendRGBData(int box, int fan, int* red, int* green, int* blue, float* brightness, int* singleR,
                       int* singleG, int* singleB, float* singleBright);
    void switchSoftwareTimer(bool on);
    void ternalEditFanName(int fan, QString name);
    void testSendFileData(QStringList steps, int frequency);
    void sendConnectMQTT(bool connect);
    void sendSoftwareSync(bool on);
    void sendSyncEvent(int device, bool on);

public slots:
    // The four colour pointers are arrays; the speed, mode and single-colour values are plain
    // numbers, unlike in receiveHalvoXData, where modes and single colours are arrays too.
    void receiveResetView_V2(int box, int port, int lightMode, int colorMode, int lightSpeed, int* rColor,
                             int* gColor, int* bColor, float* bright, int speedNum, int speedPer, bool pwm,
                             bool monitor, int fanType, QString fanName, int savedProfile, int selectedProfile,
                             bool isTurnOffLed, int singleR, int singleG, int singleB, float singleBright);
    void receiveHalvoXData(int box, int port, int* lightMode, int* colorMode, int* lightSpeed, int* red,
                           int* green, int* blue, float* brightness, int* singleRed, int* singleGreen,
                           int* singleBlue, float* singleBrightness, int fanType, bool isOpenPWM, int fanSpeedPer,
                           int fanSpeedNum, bool isTurnOffLed, bool monitor, QString fanName, int savedProfile,
                           int selectedProfile);
    void receiveLoginSuccess(bool success);
    void receiveConnectState(bool connected);

protected:
    // Closing the window hides it; the program keeps running.
    void closeEvent(QCloseEvent* event) override;

private:
    // Logs a bad index and returns false; the caller then leaves without touching a button.
    bool validBox(int box) const;
    void updateVersionLabel();

    // Filled in the constructor by box index and not changed later.
    QPushButton* m_boxButtons[BoxButtonCount] = {};
    QLabel* m_versionLabel = nullptr;
    QLabel* m_ipLabel = nullptr;
    QLabel* m_profileLabel = nullptr;
    QLabel* m_temperatureLabel = nullptr;
    QStackedWidget* m_pageSets = nullptr;
    QPushButton* m_accountButton = nullptr;
    // Null until the first showBoxWarning, so test it before use.
    QLabel* m_boxWarningLabel = nullptr;

    // Matches the page set the stack shows at the start, index 0.
    int m_boxType = BoxTypeDezu;
    int m_language = 0;
    int m_profile = 1;
    bool m_autoUpdate = true;
    bool m_openPassword = false;
    QString m_password;
    QString m_firmware;
    QString m_version;
    QString m_ipAddress;
};
