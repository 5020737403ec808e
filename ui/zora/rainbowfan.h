#pragma once
// The page of one Zora port: the device on the port (one of eight device
// types), its twelve LED buttons round a colour palette, the colour-mode,
// light-mode and light-speed selectors, brightness, the fan-speed controls
// and three overlays (closed fan, volume warning, RGB entry panel).
//
// The page talks outward through `sendData` (a command list: first the
// command word, then the port and decimal texts) and `sendRGBData_V2` (the
// port's colour lists); it takes the controller's state back through its
// setters. Everything runs in the graphical thread. The rules it follows
// live in plain units (zorapagerules.h, zoradevicelayouts.h) so they are
// tested without widgets.

#include <QAbstractAnimation>
#include <QColor>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class FanNameLineEdit;
class QComboBox;
class QGraphicsOpacityEffect;
class QIntValidator;
class QLabel;
class QLineEdit;
class QPropertyAnimation;
class QPushButton;
class QSlider;
namespace ZoraPageRules {
struct Controls;
}

class RainbowFan : public QWidget
{
    Q_OBJECT

public:
    static constexpr int LedCount = 12;
    static constexpr int PageWidth = 322;
    static constexpr int PageHeight = 427;

    explicit RainbowFan(QWidget* parent = nullptr);
    ~RainbowFan() override;

    // Stores the port (0..4) and builds the page's widgets; call once.
    void setFanNumber(int port);
    // Position 0..4 among the main view's five pages; 3 and 4 are at the back.
    void setFanLocation(int location);
    void setBoxType(int type);
    void setFanName(const QString& name);
    void setFanRpm(int rpm);
    // The fan's speed cannot be read (a box without a speed query): the
    // gauge says so instead of showing a number.
    void showSpeedUnknown();
    // The duty in percent the controller service last gave this port's fan
    // (-1: none known); the speed text shows it.
    void setFanDuty(int duty);
    void showFanWarning(bool warn);
    void resetLanguage(int language);
    void refreshLightModeFont();
    // Centres the brightness caption and slider as one row (device layouts).
    void adjustLabelX();

    // Controller state, set by the main view on every refresh; they send
    // nothing themselves.
    void setLightMode(int mode);
    void setColorMode(int mode);
    void setLightSpeed(int speed);
    void setLedColors_V2(int* r, int* g, int* b, float* brightness, int singleR, int singleG, int singleB,
                         float singleBrightness);
    void setFanSpeedSlider_Num(int value);
    void setFanSpeedSlider_Per(int value);
    void setPWM(bool on);
    void setMonitor(bool on);
    void setFanType(int type);
    void setTurnOff(bool on);

    void refreshColorMode();
    // The selection the mode refresh sets for these (refreshed) modes.
    static std::optional<bool> selectionOfModeRefresh(int lightMode, int colorMode);
    void refreshSpeedArrows();
    void refreshFanTypeCombo();

    // The device-type layouts (types 0 to 7).
    void layoutHalvoDezu();
    void layoutFrennel();
    void layoutKV440();
    void layoutMZ31Q7();
    void layoutN6();
    void layoutGravik();
    void layoutVelu();
    void layoutSorn();

    // Whether the page position (x, y) lies on the palette of the device type
    // shown in the combo.
    bool isInsidePalette(int x, int y) const;

    // State of the page.
    int fanNumber = 0;
    int fanLocation = 0;
    int boxType = 0;
    bool isPerformance = true;
    bool isSilent = false;
    bool isMonitor = true;
    int fanSpeedValue = 5;
    int speedMode = 2;
    bool isTurnOffLed = false;
    int ledR[13] = {};
    int ledG[13] = {};
    int ledB[13] = {};
    float ledBrightness[13] = {};
    int singleR = 255;
    int singleG = 0;
    int singleB = 0;
    float singleBrightness = 1.0f;
    bool isPWM = true;
    int colorMode = 0;
    int lightMode = 0;
    int lightSpeed = 0;
    bool isEditFanName = false;
    QSize ledSize{20, 20};
    QSize ledCheckedSize{34, 34};
    QString performanceStyle;
    QString silentStyle;
    QString pwmStyle;
    int chosenR = 0;
    int chosenG = 0;
    int chosenB = 0;
    int paletteX = 135;
    int paletteY = 221;
    QString ledMask = QStringLiteral("000000000000");

    // Widgets of the page (built by setFanNumber).
    QPushButton* btn_fanNum = nullptr;
    QLabel* fanNumLabel = nullptr;
    QComboBox* pageComboBox = nullptr;
    QPushButton* close_Monitor = nullptr;
    FanNameLineEdit* labelFanName = nullptr;
    QLabel* label_editFanNameLine = nullptr;
    QLabel* editFanNameIcon = nullptr;
    QPushButton* btn_editFanName = nullptr;
    QLabel* gaugeLabel = nullptr;
    QLabel* rpmLabel = nullptr;
    QLabel* rpmCaption = nullptr;
    QLabel* viewBarLabel = nullptr;
    QLabel* speedModeLabel = nullptr;
    QPushButton* btn_performance = nullptr;
    QPushButton* btn_silent = nullptr;
    QPushButton* btn_pwm = nullptr;
    QSlider* slider_FanSpeed_Per = nullptr;
    QLabel* silentCaption = nullptr;
    QLabel* performanceCaption = nullptr;
    QSlider* slider_FanSpeed_Num = nullptr;
    QLabel* zeroPercentCaption = nullptr;
    QLabel* fullPercentCaption = nullptr;
    QLabel* curveLabel = nullptr;
    QLabel* lightModeCaption = nullptr;
    QLabel* lightModeLabel = nullptr;
    QPushButton* btn_LightModeLeft = nullptr;
    QPushButton* btn_LightModeRight = nullptr;
    QLabel* colorModeCaption = nullptr;
    QLabel* colorModeLabel = nullptr;
    QPushButton* btn_ColorModeLeft = nullptr;
    QPushButton* btn_ColorModeRight = nullptr;
    QLabel* lightSpeedCaption = nullptr;
    QLabel* lightSpeedLabel = nullptr;
    QPushButton* btn_LightSpeedLeft = nullptr;
    QPushButton* btn_LightSpeedRight = nullptr;
    QPushButton* btn_done = nullptr;
    QPushButton* btn_default = nullptr;
    QPushButton* btn_showColor = nullptr;
    QLabel* paletteLabel = nullptr;
    QPushButton* btn_Led[LedCount] = {};
    QPushButton* btn_turnoff = nullptr;
    QLabel* brightnessCaption = nullptr;
    QSlider* slider_Light = nullptr;
    QLabel* sideLabel = nullptr;
    QLabel* deviceIconLabel = nullptr;
    QLabel* mainBodyLabel = nullptr;
    QLabel* logoLabel = nullptr;
    QLabel* fanCloseOverlay = nullptr;
    QLabel* warningIcon = nullptr;
    QLabel* backgroundShade = nullptr;
    QLabel* volumeWarningPanel = nullptr;
    QLabel* volumeWarningLabel = nullptr;
    QGraphicsOpacityEffect* volumeWarningEffect = nullptr;
    QPropertyAnimation* volumeWarningAnimation = nullptr;
    QPropertyAnimation* fanNumAnimation = nullptr;
    // The RGB entry panel.
    QLabel* colorWidgetBackdrop = nullptr;
    QLabel* colorWidget = nullptr;
    QLabel* colorWidgetTitle = nullptr;
    QLineEdit* colorEditR = nullptr;
    QLineEdit* colorEditG = nullptr;
    QLineEdit* colorEditB = nullptr;
    QPushButton* btn_colorLabel_OK = nullptr;
    QPushButton* btn_colorLabel_Cancel = nullptr;
    QLabel* colorPreviewRing = nullptr;
    QLabel* colorPreview = nullptr;

    // Translated names and style sheets shared by the five pages.
    static QStringList colorModeString;
    static QStringList lightModeString;
    static QStringList lightSpeedString;
    static int pageLanguage;
    static QString styleBtnDone;
    static QString styleBtnDefault;
    static QString styleBtnColor;
    static QString styleBtnTurnOff;
    static QString styleArrowLeft;
    static QString styleArrowRight;
    static QString styleMonitorOpen;
    static QString styleMonitorClosed;
    static QString styleSliderLight;
    // Caption size of the Color button in the current language.
    static int colorCaptionPx;

    // The name of a mode value, empty (with a log line) outside the list.
    static QString colorModeName(int mode);
    static QString lightModeName(int mode);
    static QString lightSpeedName(int speed);
    // The look of a fan-speed slider in use or idle.
    static QString fanSpeedSliderStyle(bool inUse);

signals:
    void sendData(QStringList command);
    void sendRGBData_V2(QStringList r, QStringList g, QStringList b, QStringList brightness, int fan,
                        QString ledMask, int singleR, int singleG, int singleB, float singleBrightness);

public slots:
    // Colour mode (arrows and the window-message entry).
    void colorModeLeft();
    void colorModeRight();
    void changeColorMode(int mode);
    // Light mode and light speed.
    void lightModeLeft();
    void lightModeRight();
    void changeLightMode(int mode);
    void lightSpeedLeft();
    void lightSpeedRight();
    void changeLightSpeed(int speed);
    // Device type chosen in the combo.
    void currentIndex(int index);
    // LED selection, colour and brightness.
    void selectLedBtn();
    void setLedChecked(int led, bool checked);
    // The LED selection a refresh to these modes leaves (setLightMode, then
    // setColorMode): all LEDs selected, none, or (none returned) the one the
    // page had; LED choices made before such a refresh leave no trace.
    static std::optional<bool> selectionAfterRefresh(int lightMode, int colorMode);
    void changeSliderLight(int value);
    void pushShowColorWidget();
    void pushChangeColor();
    void pushHideColorWidget();
    // Fan controls, done, default and name.
    void changeSliderFanSpeedNum(int value);
    void changeSliderFanSpeedPer(int value);
    void pushSilent();
    void pushPerformance();
    void pushPWM();
    void pushMonitor();
    void pushTurnOff();
    void pushDefault();
    void pushDone();
    void pushEditFanNameBtn();
    void finishEditFanName(bool hasFocus);
    // Warnings and animations.
    void showVolumeWarning();
    void on_animation_stateChanged(QAbstractAnimation::State newState, QAbstractAnimation::State oldState);
    void on_animation_stateChanged_volumeWarning(QAbstractAnimation::State newState,
                                                 QAbstractAnimation::State oldState);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The speed text under the gauge, in the largest size up to 12 px at
    // which both its lines fit there.
    void showSpeedModeText(const QString& text);
    void setupView();
    void buildModeRows();
    void buildLedButtons();
    void buildColorWidget();
    void buildVolumeWarning();
    void buildTopBar();
    void buildDevicePictures();
    void buildSharedStyles();
    void fillNameLists();
    QString image(const QString& path) const;

    // Device layouts.
    void applyLayout(int type);
    void placeLedButtons(int type);
    void setFanGroupVisible(bool visible);
    void placeModeRows(bool centred);
    QString currentFanTypeName() const;

    // LED faces, selection and the brightness slider.
    void setLedFace(int led, int red, int green, int blue, bool greyBeginning, bool rim);
    void resizeLed(int led, bool grow);
    void setLedSelected(int led, bool selected);
    void chooseModeColour();
    void selectAllLeds(bool selected);
    void displayColor(int led, int& red, int& green, int& blue) const;
    void paintDisplayFace(int led);
    void paintArrowFaces(bool rimInOff);
    int lowestSelectedLed() const;
    void applySliderGroove(const QString& colour);
    void grooveForLed(int led);
    void setSliderShown(float brightness);
    // The slider shows the brightness the frames carry in the colour mode.
    void showBrightnessInForce();
    void setColorButtonAvailable(bool available);
    bool colorUnder(int x, int y, int& red, int& green, int& blue) const;
    void pickColor(int x, int y);
    void emitColorLists();

    // Mode entries.
    void releaseAndSend(bool sendInCopy, const QString& word);
    void colorModeArrowStep(bool left);
    void applyControls(const ZoraPageRules::Controls& controls);
    void resetForLightMode();
    void lightModeChanged(const ZoraPageRules::Controls& controls);
    void lightSpeedChanged();

    // Fan controls.
    void applySpeedModeRule(bool numberSlider, int value);
    QString speedText(int value, bool level, bool translated) const;
    QString numberText(int value, bool translated) const;
    QString levelText(int value) const;
    void applySliderLooks();
    void startBarAnimation(const QRect& from, const QRect& to);
    static int colorEditValue(const QLineEdit* edit);
    // A value from the controller or another program held to low..high, with
    // a log line when it was outside.
    static int heldToRange(int value, int low, int high, const char* what);

    // Repaints the ring round the palette, where it was and where it goes,
    // when its place or colour changed: the only thing the page paints.
    void updateRing();

    QIntValidator* m_colorValidator = nullptr;
    bool m_built = false;
    int m_fanDuty = -1;
    bool m_speedUnknown = false;
    // Cancel of the RGB entry panel: the Done look at the size its caption fits.
    QString m_cancelStyle;
    QRect m_ringArea;
    QRgb m_ringColour = 0;
};
