/*
 * Builds the main window and keeps its labels, box buttons and page stack in step with the values
 * pushed in through setters. The constructor makes the widgets and relays the Zora pages' commands
 * through the view's own signals; the controller warning label is the exception and is made at its
 * first use. Box calls go by button index, and the buttons' own checkable and checked flags record
 * which boxes are enabled and which one is selected. The version line joins two strings that are
 * set separately, so both setters end in updateVersionLabel.
 */
#include "mainview.h"

#include "boxwarningtext.h"
#include "infoview.h"

#include "app/qvaccountlogin.h"
#include "plusviews/rainbowfan.h"
#include "settings/config.h"
#include "settings/logcategories.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
constexpr int LoginTop = 29;
const char* enabledBoxStyle = "QPushButton { color: white; }";
const char* disabledBoxStyle = "QPushButton { color: grey; }";

// Index of the page set shown for a box type.
int pageSetOf(int type)
{
    // These numbers must match the order of the addWidget calls on m_pageSets in the constructor.
    // A type without a case falls back to 0, the Zora pages.
    switch (type) {
    case BoxTypeHalvo: return 1;
    case BoxTypeJoinel: return 2;
    case BoxTypeTernal: return 3;
    default: return 0;
    }
}
} // namespace

MainView::MainView(QWidget* parent)
    : QWidget(parent)
{
    setWindowTitle(QString::fromLatin1(Config::instanceName));
    resize(960, 640);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_accountButton = new QPushButton(QStringLiteral("QV Login"), this);
    m_accountButton->setCheckable(true);
    top->addWidget(m_accountButton);
    top->addStretch();
    m_profileLabel = new QLabel(this);
    top->addWidget(m_profileLabel);
    m_temperatureLabel = new QLabel(this);
    top->addWidget(m_temperatureLabel);
    layout->addLayout(top);

    auto* boxBar = new QHBoxLayout;
    for (int box = 0; box < BoxButtonCount; ++box) {
        auto* button = new QPushButton(QString::number(box + 1), this);
        button->setObjectName(QStringLiteral("btn_box%1").arg(box));
        button->setFixedWidth(40);
        button->setStyleSheet(QLatin1String(disabledBoxStyle));
        // Auto-exclusive buttons under one parent form a group, so checking one box unchecks the
        // last. The account button shares the parent but is not auto-exclusive and stays out of
        // the group.
        button->setAutoExclusive(true);
        m_boxButtons[box] = button;
        boxBar->addWidget(button);
    }
    boxBar->addStretch();
    layout->addLayout(boxBar);

    m_pageSets = new QStackedWidget(this);
    auto* zoraPages = new QTabWidget(m_pageSets);
    for (int port = 0; port < DezuPortCount; ++port) {
        rainbowFan[port] = new RainbowFan(zoraPages);
        rainbowFan[port]->setFanNumber(port);
        rainbowFan[port]->setFanLocation(port);
        // The page's command leaves the view unchanged under the view's own signal, so a receiver
        // connects to the view and not to five pages.
        connect(rainbowFan[port], &RainbowFan::sendData, this, &MainView::sendData);
        connect(rainbowFan[port], &RainbowFan::sendRGBData_V2, this, &MainView::sendRGBData_V2);
        zoraPages->addTab(rainbowFan[port], tr("Fan %1").arg(port + 1));
    }
    m_pageSets->addWidget(zoraPages);
    m_pageSets->addWidget(new QWidget(m_pageSets));  // first generation
    m_pageSets->addWidget(new QWidget(m_pageSets));  // Joinel Zora
    m_pageSets->addWidget(new QWidget(m_pageSets));  // Ternal
    layout->addWidget(m_pageSets, 1);

    auto* bottom = new QHBoxLayout;
    m_ipLabel = new QLabel(this);
    bottom->addWidget(m_ipLabel);
    bottom->addStretch();
    m_versionLabel = new QLabel(this);
    bottom->addWidget(m_versionLabel);
    layout->addLayout(bottom);

    infoView = new InfoView(this);
    infoView->setWindowTitle(QStringLiteral("HWiNFO"));
    computerDataText = new QTextEdit(infoView);
    computerDataText->setReadOnly(true);
    (new QVBoxLayout(infoView))->addWidget(computerDataText);

    accountLogin = new QVAccountLogin(this);
    connect(accountLogin, &QVAccountLogin::sendConnectMQTT, this, &MainView::sendConnectMQTT);
    connect(accountLogin, &QVAccountLogin::sendLoginSuccess, this, &MainView::receiveLoginSuccess);
    // Set once from the size given by resize() above: 960 wide and 640 - 29 = 611 high. The login
    // page is not in a layout, so it does not follow a later resize.
    accountLogin->setGeometry(0, LoginTop, width(), height() - LoginTop);
    accountLogin->hide();
}

bool MainView::validBox(int box) const
{
    if (box >= 0 && box < BoxButtonCount)
        return true;
    qCWarning(lcViews) << "no box button" << box;
    return false;
}

void MainView::closeEvent(QCloseEvent* event)
{
    hide();
    event->ignore();
}

int MainView::checkedBox() const
{
    // The group allows one checked button at most, so the first hit is the answer; -1 means that
    // no box is selected.
    for (int box = 0; box < BoxButtonCount; ++box)
        if (m_boxButtons[box]->isChecked())
            return box;
    return -1;
}

bool MainView::isBoxEnabled(int box) const
{
    // The checkable flag is the enabled state; there is no separate field. Buttons start
    // uncheckable, so a box counts as disabled until it is enabled or checked. A bad index gives
    // false without a log line.
    return box >= 0 && box < BoxButtonCount && m_boxButtons[box]->isCheckable();
}

void MainView::updateVersionLabel()
{
    // Both strings go into one arg() call, so a percent sign with a digit inside the version is
    // not taken for a place marker.
    m_versionLabel->setText(QStringLiteral("V%1  FW %2").arg(m_version, m_firmware));
}

void MainView::setFirmwareVersion(const QString& firmware)
{
    m_firmware = firmware;
    updateVersionLabel();
}

void MainView::setVersion(const QString& version)
{
    m_version = version;
    updateVersionLabel();
}

void MainView::setIPaddress(const QString& address)
{
    m_ipAddress = address;
    m_ipLabel->setText(address);
}

void MainView::setAutoUpdate(bool on)
{
    m_autoUpdate = on;
}

void MainView::setOpenPassword(bool on)
{
    m_openPassword = on;
}

void MainView::setPassword(const QString& pin)
{
    m_password = pin;
}

void MainView::setBoxType(int type)
{
    m_boxType = type;
    m_pageSets->setCurrentIndex(pageSetOf(type));
}

void MainView::resetLanguage(int language)
{
    m_language = language;
}

void MainView::checkControllerBox(int box)
{
    if (!validBox(box))
        return;
    // Must come first: setChecked does nothing on a button that is not checkable. This enables the
    // box as well, but leaves its style as it was.
    m_boxButtons[box]->setCheckable(true);
    m_boxButtons[box]->setChecked(true);
}

void MainView::selectControllerBox(int box)
{
    qCDebug(lcViews) << "selectControllerBox" << box;
    // Selects a box that is already enabled; on a disabled one the call has no effect.
    if (validBox(box))
        m_boxButtons[box]->setChecked(true);
}

void MainView::setControllerBoxEnabled(int box, bool enabled)
{
    if (!validBox(box))
        return;
    // Turning checkable off also unchecks the button, so disabling the selected box makes
    // checkedBox() return -1.
    m_boxButtons[box]->setCheckable(enabled);
    m_boxButtons[box]->setStyleSheet(QLatin1String(enabled ? enabledBoxStyle : disabledBoxStyle));
}

void MainView::setControllerBoxWarning(int, bool) {}

void MainView::showBoxWarning(bool isHide, int warningType, int warningIndex)
{
    // Made on the first call, even one that asks to hide it; until then the two readers below see
    // null and answer with an empty text and false.
    if (!m_boxWarningLabel) {
        m_boxWarningLabel = new QLabel(this);
        m_boxWarningLabel->setObjectName(QStringLiteral("label_boxWarning"));
        m_boxWarningLabel->setWordWrap(true);
    }
    const QString code = BoxWarningText::code(warningType, warningIndex);
    // A pair without a code keeps the previous text, yet the label is still shown or hidden as
    // asked.
    if (code.isEmpty())
        qCWarning(lcViews) << "no controller warning" << warningType << warningIndex;
    else
        m_boxWarningLabel->setText(BoxWarningText::message(warningType, warningIndex) + QStringLiteral(" (")
                                   + tr("Error Code") + QLatin1Char(':') + code + QLatin1Char(')'));
    // The label is in no layout and overlaps its siblings, so it has to be lifted above them.
    m_boxWarningLabel->raise();
    m_boxWarningLabel->setVisible(!isHide);
}

QString MainView::boxWarning() const
{
    return m_boxWarningLabel ? m_boxWarningLabel->text() : QString();
}

bool MainView::isBoxWarningShown() const
{
    // isHidden() tells whether the label itself was hidden. isVisible() would also turn false
    // while the main view is closed to the background.
    return m_boxWarningLabel && !m_boxWarningLabel->isHidden();
}

void MainView::setupSyncVendraBtn() {}

void MainView::setProfileLabel(int profile)
{
    m_profileLabel->setText(tr("PROFILE") + QString::number(profile));
}

void MainView::setProfile(int profile)
{
    m_profile = profile;
}

void MainView::setFanWarning(int, bool) {}

void MainView::setFanSpeed(int, int) {}

void MainView::setHalvoLightMode(int, int, int) {}

void MainView::setHalvoColor(int, int, int, int, float) {}

void MainView::setHalvoTurnOff(int, int, bool) {}

void MainView::setHalvoFanSpeedValue(int, int, int) {}

void MainView::setHalvoPWM(int, int, bool) {}

void MainView::setHalvoMonitor(int, bool) {}

void MainView::setTemperature(int celsius)
{
    // Whole-number arithmetic cuts the fraction: 37 gives 333 / 5 = 66, plus 32 = 98, where the
    // exact value is 98.6.
    m_temperatureLabel->setText(QStringLiteral("%1 °C / %2 °F").arg(celsius).arg(celsius * 9 / 5 + 32));
}

void MainView::appendComputerData(const QString& line)
{
    computerDataText->append(line);
}

void MainView::receiveResetView_V2(int, int, int, int, int, int*, int*, int*, float*, int, int, bool, bool, int,
                                   QString, int, int, bool, int, int, int, float)
{
}

void MainView::receiveHalvoXData(int, int, int*, int*, int*, int*, int*, int*, float*, int*, int*, int*, float*,
                                 int, bool, int, int, bool, bool, QString, int, int)
{
}

void MainView::receiveLoginSuccess(bool success)
{
    // The button mirrors the login result: checked with the log-out text after success, unchecked
    // with the login text after a failure.
    m_accountButton->setChecked(success);
    m_accountButton->setText(success ? QStringLiteral("QV LogOut") : QStringLiteral("QV Login"));
}

void MainView::receiveConnectState(bool) {}
