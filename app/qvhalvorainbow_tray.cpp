// The tray icon with its menu, the autostart entry and the closing of the
// main view where no tray exists.

#include "qvhalvorainbow.h"

#include "platform/autostart.h"

#include "settings/config.h"
#include "settings/globals.h"
#include "settings/logcategories.h"
#include "ui/mainview/mainview.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

namespace {
// Given as Unicode code points, so the squares do not depend on the encoding of the source file.
const QChar whiteSquare(0x25A1);
const QChar blackSquare(0x25A0);
// The leading space separates the text from the square that autoRunText puts before it.
const char* autoRunLabel = " Run Prismora Program when I log in";
const char* saveFailureTitle = "Settings not saved";
const char* saveFailureText = "Prismora could not save its settings: the disk may be full. "
                              "Changes made now are lost when the program ends.";
} // namespace

// Builds the whole label from the current setting, so it has to be called again after each change,
// as trayIconAction does.
QString QvHalvoRainbow::autoRunText() const
{
    // The filled square marks the option as on.
    return QString(MainSettings::isAutoRun ? blackSquare : whiteSquare) + QLatin1String(autoRunLabel);
}

// Needs the main view to exist, because its close button and its events are connected at the end.
// The icon, actions and menu are children of the window and are deleted with it.
void QvHalvoRainbow::setupTray()
{
    trayIcon = new QSystemTrayIcon(this);
    trayIcon->setIcon(QIcon(appDirPrefix + QStringLiteral("Images/icon.png")));
    trayIcon->setToolTip(QString::fromLatin1(Config::instanceName));
    trayIcon->setVisible(true);

    launchAction = new QAction(QStringLiteral("Launch Prismora"), this);
    connect(launchAction, &QAction::triggered, this, &QvHalvoRainbow::showMainView);
    autoRunAction = new QAction(autoRunText(), this);
    connect(autoRunAction, &QAction::triggered, this, &QvHalvoRainbow::trayIconAction);
    exitAction = new QAction(QStringLiteral("Exit"), this);
    connect(exitAction, &QAction::triggered, this, &QvHalvoRainbow::closeApplication);

    trayMenu = new QMenu(this);
    trayMenu->addAction(launchAction);
    trayMenu->addAction(autoRunAction);
    trayMenu->addSeparator();
    trayMenu->addAction(exitAction);
    // The icon does not take ownership of the menu, which is why the menu was given the window as
    // its parent.
    trayIcon->setContextMenu(trayMenu);
    connect(trayIcon, &QSystemTrayIcon::activated, this, &QvHalvoRainbow::iconActivated);

    if (!trayAvailable())
        qCInfo(lcApp) << "the desktop shows no tray icons: closing the main view ends the program";
    // Closing the main view, by its own button or by the window manager,
    // hides it; where no tray can bring it back, it ends the program.
    mainView->installEventFilter(this);
    connect(mainView->closeButton, &QPushButton::released, this, &QvHalvoRainbow::mainViewClosed);
}

// Does nothing where a tray exists, since the menu or a double click can show the view again.
void QvHalvoRainbow::mainViewClosed()
{
    if (trayAvailable())
        return;
    qCInfo(lcApp) << "main view closed with no tray: the program ends";
    closeApplication();
}

bool QvHalvoRainbow::eventFilter(QObject* watched, QEvent* event)
{
    // The filter only watches: the event is passed on below and not swallowed, so the view still
    // closes in the usual way.
    if (watched == mainView && event->type() == QEvent::Close)
        mainViewClosed();
    return QMainWindow::eventFilter(watched, event);
}

void QvHalvoRainbow::reportSaveFailure()
{
    if (m_saveFailureShown)
        return;
    // Set before anything is shown, so that repeated failures lead to one message and not a
    // series.
    m_saveFailureShown = true;
    qCInfo(lcApp) << "the user is told that settings could not be saved";
    if (trayIcon && trayAvailable()) {
        trayIcon->showMessage(tr(saveFailureTitle), tr(saveFailureText), QSystemTrayIcon::Warning);
        return;
    }
    // Created on the heap because show() returns at once and the box must outlive this method; it
    // deletes itself when closed. The program keeps running while it is open.
    auto* box = new QMessageBox(QMessageBox::Warning, tr(saveFailureTitle), tr(saveFailureText), QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
}

void QvHalvoRainbow::registerAutoRun()
{
    const QString program = QCoreApplication::applicationFilePath();
    qCDebug(lcApp) << "registerAutoRun" << MainSettings::isAutoRun << program;
    // Called for both states, so the same path handles switching autostart on and off. The path is
    // that of the running program.
    Autostart::shared().apply(MainSettings::isAutoRun, program);
}

void QvHalvoRainbow::showMainView()
{
    if (mainView->isHidden())
        mainView->show();
}

void QvHalvoRainbow::iconActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::DoubleClick && mainView->isHidden())
        mainView->show();
}

void QvHalvoRainbow::trayIconAction()
{
    // The switch comes first, because the label and registerAutoRun both read this setting; in
    // another order they would use the old state.
    MainSettings::isAutoRun = !MainSettings::isAutoRun;
    autoRunAction->setText(autoRunText());
    writeDeviceProfile();
    registerAutoRun();
}
