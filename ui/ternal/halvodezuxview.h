#pragma once
// The page of one fan (port) of a Ternal box: the fan's LEDs as round
// buttons on three rings around a colour palette, a light-mode, colour-mode
// and light-speed selector per ring, the colour-code editor, the LED
// brightness, the fan speed (gauge, level and number sliders, Silent,
// Performance and PWM), the monitor and turn-off switches, the fan type and
// the fan name.
//
// The page talks outward through `sendData` (a Ternal command list, see
// sendCommand) and `sendRGBData` (its colour arrays); it takes the
// controller's state back through `receiveData` and the small setters, and
// sends nothing while it does. Everything runs in the graphical thread. The
// rules it follows live in ternalpagerules.h.

#include "ternalpagerules.h"

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <initializer_list>

class FanNameLineEdit;
class Palette_draw_rect;
class QComboBox;
class QIntValidator;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

class HalvoDezuXView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int PageWidth = 750;
    static constexpr int PageHeight = 412;
    static constexpr int RingCount = TernalPageRules::RingCount;
    static constexpr int LedSlots = TernalPageRules::LedSlots;
    static constexpr int LedButtons = TernalPageRules::LedButtons;
    // The selection area: the page's right 340 x 340 pixels.
    static constexpr int SelectionSize = 340;
    // Top-left corner of the selection area, where the rubber band is drawn.
    static constexpr QPoint selectionOrigin() { return QPoint(PageWidth - SelectionSize, 0); }

    // Command codes of a Ternal command list.
    enum Code {
        CodeLight = 0, CodeSpeedLevel = 3, CodeSpeedNumber = 4, CodePwm = 5, CodeFanType = 6, CodeMonitor = 9,
        CodeDefault = 10
    };

    explicit HalvoDezuXView(QWidget* parent = nullptr);
    ~HalvoDezuXView() override;

    // Called by the main view.
    void setFanNumber(int port);
    void setFanLocation(int location);
    void setFanRpm(int rpm);
    void setFanError(bool error);
    // The last reading of the box the page turns to, as a speed report for
    // a watched fan; an unwatched fan keeps its cover without the warning
    // picture. No reading yet shows 0 without a warning.
    void showLastReading(bool known, int rpm);
    // The duty in percent the Ternal service last gave this port's fan (-1:
    // none known yet); the speed text shows it.
    void setFanDuty(int duty);
    void resetMutiLange(int language);
    void resetFontSize(int language);

    // Helpers of the LED buttons and the layouts.
    static QString ledButtonStyle(int r, int g, int b, QSize size, QSize checkedSize);
    // Checks or unchecks one LED button: its place follows from its stored
    // base place, so calling it again changes nothing.
    void setBtnLedChecked(QPushButton* led, bool checked);
    void layoutThreeRings();
    void layoutTwoRings();

    int fanNumber = 0;
    int fanLocation = 0;
    int lightMode[RingCount] = {5, 5, 5};
    int colorMode[RingCount] = {0, 0, 0};
    int lightSpeed[RingCount] = {2, 2, 2};
    bool isMonitor = true;
    bool isEditFanName = false;
    int paletteX = 315;
    int paletteY = 243;
    int allselect_start_x = 0;
    int allselect_start_y = 0;
    int allselect_end_x = 0;
    int allselect_end_y = 0;
    bool isSelecting = false;
    QSize ledSize{20, 20};
    QSize ledCheckedSize{30, 30};
    int ledR[LedSlots] = {};
    int ledG[LedSlots] = {};
    int ledB[LedSlots] = {};
    float ledBrightness[LedSlots] = {};
    int singleR[RingCount] = {255, 255, 255};
    int singleG[RingCount] = {0, 0, 0};
    int singleB[RingCount] = {0, 0, 0};
    float singleBrightness[RingCount] = {1.0f, 1.0f, 1.0f};
    bool commandsEnabled = true;
    bool isFanError = false;
    QStringList lightModeNames[RingCount];
    QStringList colorModeNames[RingCount];
    QStringList lightSpeedNames[RingCount];
    QString monitorButtonStyle;
    QString performanceButtonStyle;
    QString silentButtonStyle;
    QString pwmButtonStyle;

    // Widgets.
    QLabel* ringPanel[RingCount] = {};
    QLabel* ringNumberLabel[RingCount] = {};
    QLabel* paletteLabel = nullptr;
    QPushButton* btn_Led[LedSlots] = {};
    QLabel* rpmGauge = nullptr;
    QLabel* rpmLabel = nullptr;
    QLabel* rpmUnit = nullptr;
    QLabel* rpmBar = nullptr;
    QLabel* speedModeLabel = nullptr;
    QSlider* slider_FanSpeed_Per = nullptr;
    QLabel* silentCaption = nullptr;
    QLabel* performanceCaption = nullptr;
    QSlider* slider_FanSpeed_Num = nullptr;
    QLabel* zeroCaption = nullptr;
    QLabel* fullCaption = nullptr;
    QPushButton* btn_performance = nullptr;
    QPushButton* btn_silent = nullptr;
    QPushButton* btn_pwm = nullptr;
    QPushButton* btn_LightModeLeft[RingCount] = {};
    QPushButton* btn_LightModeRight[RingCount] = {};
    QLabel* lightModeLabel[RingCount] = {};
    QLabel* lightModeCaption[RingCount] = {};
    QPushButton* btn_ColorModeLeft[RingCount] = {};
    QPushButton* btn_ColorModeRight[RingCount] = {};
    QLabel* colorModeLabel[RingCount] = {};
    QLabel* colorModeCaption[RingCount] = {};
    QPushButton* btn_LightSpeedLeft[RingCount] = {};
    QPushButton* btn_LightSpeedRight[RingCount] = {};
    QLabel* lightSpeedLabel[RingCount] = {};
    QLabel* lightSpeedCaption[RingCount] = {};
    QPushButton* btn_done = nullptr;
    QPushButton* btn_default = nullptr;
    QPushButton* btn_showColor = nullptr;
    QPushButton* btn_turnoff = nullptr;
    QSlider* slider_Light = nullptr;
    QLabel* brightnessCaption = nullptr;
    QLabel* label_MonitorMask = nullptr;
    QPushButton* topBar = nullptr;
    QLabel* fanNumberLabel = nullptr;
    QComboBox* deviceTypeCombo = nullptr;
    QPushButton* close_Monitor = nullptr;
    QLabel* nameLine = nullptr;
    QLabel* penPicture = nullptr;
    QPushButton* btn_editFanName = nullptr;
    FanNameLineEdit* labelFanName = nullptr;
    QLabel* warningIcon = nullptr;
    // Made on the first drag.
    Palette_draw_rect* selectionOverlay = nullptr;
    QLabel* backgroundLabel = nullptr;
    QLabel* deviceTypeLabel = nullptr;
    // The colour-code editor.
    QLabel* colorWidget = nullptr;
    QLabel* colorPanel = nullptr;
    QLabel* colorTitle = nullptr;
    QLineEdit* colorEditR = nullptr;
    QLineEdit* colorEditG = nullptr;
    QLineEdit* colorEditB = nullptr;
    QPushButton* btn_colorLabel_OK = nullptr;
    QPushButton* btn_colorLabel_Cancel = nullptr;
    QLabel* colorPreview = nullptr;
    QLabel* colorPreviewRing = nullptr;

    // The layout in use.
    TernalPageRules::Layout layout() const { return m_layout; }
    // The name of a value, bounded to its list.
    QString lightModeName(int ring) const;
    QString colorModeName(int ring) const;
    QString lightSpeedName(int ring) const;

signals:
    // A Ternal command: element 0 points to {code, box, fan}, the others to
    // the payload arrays. The arrays live in the sender's stack frame and are
    // valid only while the signal is delivered, so every receiver on the road
    // is connected directly and copies what it needs.
    void sendData(QList<int*> command);
    void sendRGBData(int box, int fan, int* red, int* green, int* blue, float* brightness, int* singleR,
                     int* singleG, int* singleB, float* singleBright);
    void ternalEditFanName(int fan, QString name);

public slots:
    // The state of the fan, from the Ternal service's refresh. Copies the
    // values (bounded to their lists) and sends nothing.
    void receiveData(int* lightModes, int* colorModes, int* lightSpeeds, int* r, int* g, int* b, float* brightness,
                     int* singleRs, int* singleGs, int* singleBs, float* singleBrightnesses, int fanType, bool pwm,
                     int speedLevel, int speedNumber, bool ledsOff, bool monitor, QString fanName);

    void selectLedBtn();
    void pushDone();
    void pushTurnOff();
    void pushPWM();
    void pushPerformance();
    void pushSilent();
    void changeSliderLight(int value);
    void currentDeviceIndex(int index);
    void pushMonitor();
    void pushDefault();
    void pushShowColorWidget();
    void pushChangeColor();
    void pushHideColorWidget();
    void pushEditFanNameBtn();
    void finishEditFanName(bool hasFocus);
    void lightModeLeft();
    void lightModeRight();
    void colorModeLeft();
    void colorModeRight();
    void lightSpeedLeft();
    void lightSpeedRight();
    void changeSliderFanSpeedPer(int value);
    void changeSliderFanSpeedNum(int value);
    void sendChangeMode();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fillNameLists();
    Palette_draw_rect* overlay();
    void buildWidgets();
    void buildLedButtons();
    void buildRingRows();
    void buildFanGroup();
    void buildColorWidget();
    void buildTopBar();
    // The round buttons' looks, each caption at the size asked for or the
    // largest smaller one that keeps it inside its ring.
    void fitRoundCaptions(int performancePx, int silentPx);
    void arrangeLedRings(TernalPageRules::Layout layout);
    void placeRingRow(int ring, int x0);
    void setFanGroupVisible(bool visible);
    void applyTypeLayout();
    QString image(const QString& path) const;

    // Commands.
    void sendCommand(int code, std::initializer_list<int*> payload = {});
    void emitColors();
    void setSpeedText(bool pwm, int value, bool fromSlider);
    // The speed text under the gauge, in the largest size up to 12 px at
    // which both its lines fit there.
    void showSpeedModeText(const QString& text);
    void applySpeedButtons(int value, int top);
    void applySliderLooks(bool pwm);

    // Lighting rules and looks.
    int ringOfSender(const char* what) const;
    void stepLightMode(bool left);
    void stepColorMode(bool left);
    void stepLightSpeed(bool left);
    void applyColorModeRule(int ring);
    void checkLightMode(int ring);
    void checkLightSpeed(int ring);
    void checkColorMode(int ring);
    void checkSameModeSpeed();
    void checkWholeFanMode();
    void setRingsToCopy();
    void setColorArrows(int ring, bool enabled, bool grey);
    void setSpeedArrows(int ring, bool enabled, bool grey);
    void updateRingLabels(int ring);
    void restyleLed(int led);
    int firstCheckedLed() const;
    void applyGroove();
    bool ledInUse(int led) const;
    void ledColour(int led, int& r, int& g, int& b) const;
    // The editor's preview in the colour of the three fields (empty is 0).
    void showTypedColour();

    TernalPageRules::Layout m_layout = TernalPageRules::ThreeRings;
    QPoint m_ledBase[LedSlots];
    int m_nameFontPx[RingCount] = {9, 9, 9};
    int m_fanDuty = -1;
    // What the speed text shows, so that a new duty keeps its form.
    struct SpeedText {
        bool pwm = true;
        int value = 5;
        bool fromSlider = false;
    } m_speedText;
    bool m_colorNameGrey[RingCount] = {};
    bool m_speedNameGrey[RingCount] = {};
    QIntValidator* m_colorValidator = nullptr;
};
