#pragma once
// The page of one fan of a Ternal box. This is its least form: it carries the
// signals the main view relays and the place setters the main view calls;
// the page's widgets and editing come later.

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;

class HalvoDezuXView : public QWidget
{
    Q_OBJECT

public:
    explicit HalvoDezuXView(QWidget* parent = nullptr);

    int fanNumber() const { return m_fanNumber; }
    int fanLocation() const { return m_fanLocation; }

    void setFanNumber(int fan);
    void setFanLocation(int location);
    void setFanRpm(int rpm);
    void setFanError(bool error);
    void resetMutiLange(int language);
    // One fan's state from the Ternal service; the arrays are valid only
    // during the call.
    void receiveData(int* lightMode, int* colorMode, int* lightSpeed, int* red, int* green, int* blue,
                     float* brightness, int* singleR, int* singleG, int* singleB, float* singleBrightness,
                     int fanType, bool isOpenPWM, int fanSpeedPer, int fanSpeedNum, bool isTurnOffLed,
                     bool monitor, QString fanName);

    bool isMonitor = true;
    // The black mask over a closed or stopped fan, and its warning sign.
    QLabel* label_MonitorMask = nullptr;
    QLabel* warningIcon = nullptr;

signals:
    // A Ternal command; its arrays live in this page's stack frame and are
    // valid only while the signal is delivered.
    void sendData(QList<int*> command);
    void sendRGBData(int box, int fan, int* red, int* green, int* blue, float* brightness, int* singleR,
                     int* singleG, int* singleB, float* singleBright);
    void ternalEditFanName(int fan, QString name);

private:
    int m_fanNumber = 0;
    int m_fanLocation = 0;
};
