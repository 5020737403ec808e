#pragma once
// The page of one fan of a first-generation box: measured speed, speed level
// with Silent, Performance and PWM, the lighting (a colour picked on a round
// palette, colour cycle, blink, LEDs off, copy of fan 1), dimming and the
// monitor switch. Every user action leaves as a command list (sendData); a
// palette pick also as a colour (sendRGBData). The setters show what the
// controller reports and never send anything back.

#include <QColor>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;
class QSlider;

class HalvoRGBFanView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int PageWidth = 302;
    static constexpr int PageHeight = 430;
    // Top of the white card inside the page.
    static constexpr int pageTop = 40;

    explicit HalvoRGBFanView(QWidget* parent = nullptr);

    int fanIndex() const { return m_fanIndex; }
    int lightMode() const { return halvoLightMode; }
    float currentBrightness() const { return brightness; }
    QColor baseColor() const;

    void setFanIndex(int fan);
    void resetMutiLange(int language);
    void setFanRpm(int rpm);
    void setLightMode(int mode);
    void setMonitor(bool on);
    void setPwm(bool on);
    void setColor(int r, int g, int b, float brightness);
    void setFanSpeedValue(int level);
    void setTurnOff(bool off);
    void setFanError(bool error);
    // The duty in percent the service last gave this fan (-1: none known
    // yet); the speed text shows it.
    void setFanDuty(int duty);

    QPushButton* monitorToggle = nullptr;
    QLabel* fanLabel = nullptr;
    QPushButton* rgbButton = nullptr;
    QPushButton* blinkButton = nullptr;
    QPushButton* turnOffButton = nullptr;
    QPushButton* copyButton = nullptr;
    QPushButton* performanceButton = nullptr;
    QPushButton* silentButton = nullptr;
    QPushButton* pwmButton = nullptr;
    QPushButton* blankButton = nullptr;
    QSlider* slider_RPM_Fan = nullptr;
    QSlider* slider_Light_Fan = nullptr;
    QLabel* levelCaption = nullptr;
    QLabel* silentCaption = nullptr;
    QLabel* performanceCaption = nullptr;
    QLabel* dimmingCaption = nullptr;
    QLabel* paletteLabel = nullptr;
    QLabel* rpmLabel = nullptr;
    QLabel* speedLabel = nullptr;
    QLabel* fanErrorPicture = nullptr;
    QLabel* monitorCover = nullptr;

signals:
    void sendData(QStringList command);
    void sendRGBData(int r, int g, int b, float brightness, int fan);

public slots:
    void pushFanSpeed();
    void pushLightMode();
    void pushTurnOff();
    void pushPWM();
    void changeSliderLight(int value);
    void changeSliderFanSpeed(int value);
    void pushMonitor();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildStyles();
    void applyFonts();
    void updateBrightnessStyle();
    // The palette's colour at a point of the palette label as the label
    // shows it; invalid beside the picture.
    QColor shownPaletteColour(const QPoint& at) const;
    void updateSpeedText();
    void showLevelButtons(int level);
    QString fanCaption() const;
    void send(const QString& word, const QString& value = QString());

    int m_fanIndex = 0;
    int baseRed = 0;
    int baseGreen = 0;
    int baseBlue = 0;
    float brightness = 1.0f;
    int halvoLightMode = 0;
    int m_fanDuty = -1;

    // Font sizes in px: the five captions (level, Silent, Performance,
    // dimming, speed text) and the blink, performance and silent buttons.
    int captionFont[5] = {12, 12, 12, 12, 14};
    int blinkFont = 14;
    int performanceFont = 12;
    int silentFont = 14;
};
