/*
 * Keeps one port's light choices and reports changes of them to the listener of sendData. The
 * change slots store the new value first and then call sendDone, which sends the whole set of
 * mode, speed and colour, so the receiver needs no earlier state. LED check marks are stored
 * without a report.
 */
#include "rainbowfan.h"

#include "settings/logcategories.h"

#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace {
constexpr int CopyColorMode = 7;
constexpr int SlowestSpeed = 3;
}

RainbowFan::RainbowFan(int port, QWidget* parent)
    : QWidget(parent)
    , m_port(port)
{
    auto* layout = new QVBoxLayout(this);
    m_title = new QLabel(tr("Fan %1").arg(port + 1), this);
    layout->addWidget(m_title);
    slider_Light = new QSlider(Qt::Horizontal, this);
    slider_Light->setObjectName(QStringLiteral("slider_Light"));
    slider_Light->setRange(0, 10);
    slider_Light->setSingleStep(1);
    slider_Light->setValue(10);
    layout->addWidget(slider_Light);
    layout->addStretch();
}

// The order of the elements is fixed for the receiver: command word, port, light mode, light
// speed, colour mode.
void RainbowFan::sendDone()
{
    emit sendData({QStringLiteral("btn_done"), QString::number(m_port), QString::number(m_lightMode),
                   QString::number(m_lightSpeed), QString::number(m_colorMode)});
}

void RainbowFan::changeLightMode(int mode)
{
    m_lightMode = mode;
    sendDone();
}

void RainbowFan::changeColorMode(int mode)
{
    m_colorMode = mode;
    sendDone();
}

void RainbowFan::changeLightSpeed(int speed)
{
    m_lightSpeed = qBound(0, speed, SlowestSpeed);
    // In this mode the new speed is kept but not sent; it goes out with the next report.
    if (m_lightMode != CopyColorMode)
        sendDone();
}

void RainbowFan::lightSpeedLeft()
{
    // The arrows wrap round: left from 0 gives 3, and right from 3 gives 0.
    m_lightSpeed = m_lightSpeed > 0 ? m_lightSpeed - 1 : SlowestSpeed;
    sendDone();
}

void RainbowFan::lightSpeedRight()
{
    m_lightSpeed = m_lightSpeed < SlowestSpeed ? m_lightSpeed + 1 : 0;
    sendDone();
}

void RainbowFan::setLedChecked(int led, bool on)
{
    // Checked here because the index goes straight into a 12-element array.
    if (led < 0 || led >= 12) {
        qCWarning(lcPlusViews) << "setLedChecked: no LED" << led;
        return;
    }
    m_ledChecked[led] = on;
}

void RainbowFan::showVolumeWarning()
{
    qCDebug(lcPlusViews) << "showVolumeWarning" << m_port;
}
