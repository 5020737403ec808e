#pragma once
// The page of one Zora port: its light mode, colour mode, light speed and
// brightness. The page tells the main window what the user changed through
// its command list (first element the command word, second the port).

#include <QStringList>
#include <QWidget>

class QLabel;
class QSlider;

class RainbowFan : public QWidget
{
    Q_OBJECT

public:
    explicit RainbowFan(int port, QWidget* parent = nullptr);

    int port() const { return m_port; }
    int lightMode() const { return m_lightMode; }
    int colorMode() const { return m_colorMode; }
    int lightSpeed() const { return m_lightSpeed; }
    bool isLedChecked(int led) const { return led >= 0 && led < 12 && m_ledChecked[led]; }

    // Brightness, 0 to 10 in steps of 1; starts at 10.
    QSlider* slider_Light = nullptr;

signals:
    void sendData(QStringList command);

public slots:
    void changeLightMode(int mode);
    void changeColorMode(int mode);
    void changeLightSpeed(int speed);
    void lightSpeedLeft();
    void lightSpeedRight();
    void setLedChecked(int led, bool on);
    void showVolumeWarning();

private:
    void sendDone();

    int m_port;
    int m_lightMode = 0;
    int m_colorMode = 0;
    int m_lightSpeed = 0;
    bool m_ledChecked[12] = {};
    QLabel* m_title = nullptr;
};
