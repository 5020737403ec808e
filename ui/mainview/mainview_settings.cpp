// The main view's settings side: the settings menu with its language items,
// the Auto Update and PIN-lock switches, the PIN pad, the account item, the
// sensor window and the sync view. The view only shows these and sends
// command words; the main window stores and applies them.

#include "mainview.h"

#include "mainviewlayout.h"
#include "infoview.h"
#include "lockpin.h"
#include "syncobjview.h"
#include "ui/common/viewstyle.h"
#include "ui/ternal/halvodezuxview.h"
#include "ui/ternal/halvoternalbackgroundanimation.h"

#include "remote/qvaccountlogin.h"
#include "settings/globals.h"
#include "settings/logcategories.h"
#include "ui/zora/rainbowfan.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

using namespace MainViewLayout;

namespace {

// The height holds the items up to PasswordItem; setupSyncVendraBtn enlarges it to
// MenuHeightWithLogin, because the login item runs from 355 to 385 and would be cut off at 356.
constexpr QRect menuRect(796, 30, 131, 356);
constexpr int MenuHeightWithLogin = 389;
constexpr int MenuItemPitch = 35;
constexpr QSize menuItemSize(120, 30);
constexpr int KeySize = 57;
constexpr int KeyFontPoints = 26;
constexpr int SyncTilesPerRow = 4;
// Replaces the size a SyncObjView gives itself; 181 is exactly its 30 pixel caption plus its 151
// pixel picture.
constexpr QSize syncTileSize(231, 181);

// The codes are the source texts of the language items' translations.
const char* const languageCodes[MainView::LanguageCount] = {
    QT_TRANSLATE_NOOP("MainView", "en"), QT_TRANSLATE_NOOP("MainView", "tc"), QT_TRANSLATE_NOOP("MainView", "cn"),
    QT_TRANSLATE_NOOP("MainView", "de"), QT_TRANSLATE_NOOP("MainView", "fr"), QT_TRANSLATE_NOOP("MainView", "jp"),
    QT_TRANSLATE_NOOP("MainView", "th"),
};
// What every translation file gives for the codes: each language in its own
// words.
const char* const languageNames[MainView::LanguageCount] = {
    "English", "正體中文", "簡體中文", "Deutsch", "Français", "日本語", "ไทย",
};

// The peripherals of the sync view in tile order: tile device number,
// presence flag and sync switch.
struct SyncRow {
    // The row holds addresses, not values, so setupSyncObjViews reads the flags as they stand when
    // the tiles are built.
    int device;
    const std::atomic<bool>* connected;
    const bool* synced;
};

// The order here decides the tile order, while the number selects the picture and caption in
// SyncObjView. Number 2, for example, gets the keyboard look whatever its place in this table.
const SyncRow syncRows[] = {
    {1, &isVendraConnect, &MainSettings::isSyncVendra},     {2, &isQ5Connect, &MainSettings::isSyncQ5},
    {3, &isTalvinConnect, &MainSettings::isSyncTalvin},     {4, &isEbonetConnect, &MainSettings::isSyncEbonet},
    {5, &isMordalConnect, &MainSettings::isSyncMordal},     {6, &isMousePadConnect, &MainSettings::isSyncMousePad},
};

// Object names are both set and compared through this function, which is how otherSwitch tells its
// senders apart. Index 7 gives "MutiLang7".
QString itemName(int index)
{
    return QStringLiteral("MutiLang") + QString::number(index);
}

// Works on a copy of the widget's own font, so the family stays and just size and weight change.
QFont keyFont(QFont font)
{
    font.setPointSize(KeyFontPoints);
    font.setWeight(75);
    return font;
}

} // namespace

// translate() hands back its source text when it finds no translation, so a result equal to the
// code means the built-in name is used. With nothing loaded, language 3 yields "de", which matches
// its code and becomes "Deutsch". An index outside the table gives an empty string.
QString MainView::languageName(int language)
{
    if (language < 0 || language >= LanguageCount)
        return {};
    const char* code = languageCodes[language];
    const QString translated = QCoreApplication::translate("MainView", code);
    return translated == QLatin1String(code) ? QString::fromUtf8(languageNames[language]) : translated;
}

// The argument is ignored on purpose, so an empty PIN looks the same as a set one.
QString MainView::maskedPin(const QString&)
{
    // Always four marks: not even the length of the PIN shows.
    return QString(PinLength, QLatin1Char('*'));
}

// The label is translated at the time of the call, so the item needs this text set again after a
// language change.
QString MainView::pinItemText() const
{
    return tr("Password") + QLatin1Char(':') + maskedPin(m_password);
}

// --- Settings menu --------------------------------------------------------------

void MainView::setupSettingMenu()
{
    // Needs controllerGroup to exist, as it connects to it below, and the view to have its final
    // size, as the PIN pad built at the end is measured from it once.
    settingMenu = new QWidget(this);
    settingMenu->setGeometry(menuRect);
    settingMenu->setStyleSheet(QStringLiteral("QWidget{background:black; border-radius: 10px;}"));

    const QString font = QStringLiteral("font-family: Arial; font-size:12px;color: white; ");
    // Kept as a member because setupSyncVendraBtn gives the same look to the item it adds later.
    m_menuItemStyle = QStringLiteral("QPushButton{") + font + QStringLiteral("background:gray; border-radius: 5px;}")
                      + QStringLiteral("QPushButton:checked{") + font
                      + QStringLiteral("border-radius: 5px; background:qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                       "stop:0 rgb(0,204,255), stop:0.9 rgb(0,102,128), stop:1 rgb(0,41,51));}");

    // Just the language items join this group, so choosing one unchecks the others while the
    // switches below stay independent. The button id is the language index, which changeLanguage
    // reads back with checkedId().
    mutiLangGroup = new QButtonGroup(this);
    mutiLangGroup->setExclusive(true);
    // Stops at PasswordItem: the login item's slot has to stay null until setupSyncVendraBtn fills
    // it. Item i stands at y = 5 + 35 * i, so item 2 is at 75.
    for (int i = 0; i <= PasswordItem; ++i) {
        QPushButton* item = new QPushButton(itemName(i), settingMenu);
        item->setObjectName(itemName(i));
        item->setGeometry(QRect(QPoint(5, 5 + MenuItemPitch * i), menuItemSize));
        item->setStyleSheet(m_menuItemStyle);
        item->setCheckable(true);
        menuItem[i] = item;
        if (i < LanguageCount) {
            mutiLangGroup->addButton(item, i);
            connect(item, &QPushButton::released, this, &MainView::changeLanguage);
        } else {
            connect(item, &QPushButton::released, this, &MainView::otherSwitch);
        }
    }
    for (int i = 0; i < LanguageCount; ++i)
        menuItem[i]->setText(languageName(i));
    menuItem[AutoUpdateItem]->setText(m_isAutoUpdate ? QStringLiteral("Auto Update On")
                                                     : QStringLiteral("Auto Update Off"));
    menuItem[PasswordSwitchItem]->setText(m_isOpenPassword ? QStringLiteral("Password On")
                                                           : QStringLiteral("Password Off"));
    menuItem[PasswordItem]->setText(pinItemText());
    // This item opens the PIN pad and has no on or off state, so the checkable flag set for all
    // items in the loop is taken back.
    menuItem[PasswordItem]->setCheckable(false);

    settingMenu->hide();
    // Another box, chosen here or from elsewhere, closes the menu: it would
    // cover the new box's page.
    connect(controllerGroup, QOverload<QAbstractButton*, bool>::of(&QButtonGroup::buttonToggled), this,
            [this](QAbstractButton*, bool checked) {
                // The signal also comes for the button that is being switched off; reacting to the
                // one switched on is enough.
                if (checked)
                    hideSettingMenu();
            });
    setupPasswordKeyboard();
}

void MainView::setupSyncVendraBtn()
{
    // A second call would put another button on top of the first and lose the pointer to it.
    if (menuItem[LoginItem]) {
        qCWarning(lcViews) << "the login item exists already";
        return;
    }
    settingMenu->setGeometry(menuRect.x(), menuRect.y(), menuRect.width(), MenuHeightWithLogin);
    QPushButton* item = new QPushButton(QStringLiteral("Qv Login"), settingMenu);
    item->setObjectName(itemName(LoginItem));
    // 355 continues the column at the 35 pixel pitch, as 5 + 35 * 10.
    item->setGeometry(QRect(QPoint(5, 355), menuItemSize));
    item->setStyleSheet(m_menuItemStyle);
    item->setCheckable(true);
    menuItem[LoginItem] = item;
    connect(item, &QPushButton::released, this, &MainView::showAccountView);
}

void MainView::hideSettingMenu()
{
    if (!settingMenu->isHidden())
        settingMenu->hide();
}

void MainView::mutiLanguageWidget()
{
    // Pages shown or raised since the last time may lie above the menu, so it is brought to the
    // front first. isHidden() reads the menu's own flag, which makes the next line a plain toggle.
    settingMenu->raise();
    settingMenu->setVisible(settingMenu->isHidden());
}

void MainView::changeLanguage()
{
    // Done before the check below, so the menu closes even when no language can be sent.
    hideSettingMenu();
    // checkedId() is -1 when no button in the group is checked. Otherwise the index travels as
    // text: picking the third item sends "changeLanguage" with "2".
    const int language = mutiLangGroup->checkedId();
    if (language < 0) {
        qCWarning(lcViews) << "language item released with none checked";
        return;
    }
    // The view changes no text here: the main window answers with
    // resetLanguage once the translation is loaded.
    sendDataToControl({QStringLiteral("changeLanguage"), QString::number(language)});
}

void MainView::otherSwitch()
{
    // sender() is null when the slot is called directly rather than by a signal; the empty name
    // then ends in the warning branch.
    const QString name = sender() ? sender()->objectName() : QString();
    if (name == itemName(AutoUpdateItem)) {
        // On a click Qt toggles a checkable button before it emits released(), so this is already
        // the new state.
        const bool on = menuItem[AutoUpdateItem]->isChecked();
        menuItem[AutoUpdateItem]->setText(on ? QStringLiteral("Auto Update On") : QStringLiteral("Auto Update Off"));
        sendDataToControl({QStringLiteral("AutoUpdate"), on ? QStringLiteral("1") : QStringLiteral("0")});
    } else if (name == itemName(PasswordSwitchItem)) {
        const bool on = menuItem[PasswordSwitchItem]->isChecked();
        menuItem[PasswordSwitchItem]->setText(on ? QStringLiteral("Password On") : QStringLiteral("Password Off"));
        sendDataToControl({QStringLiteral("Password"), on ? QStringLiteral("1") : QStringLiteral("0")});
    } else if (name == itemName(PasswordItem)) {
        // The pad opens empty: a new PIN is typed, the stored one is never
        // shown.
        m_pinEntry.clear();
        // Blanks the digit labels while the mask is still hidden, so no marks of an earlier entry
        // flash up.
        showPinEntry();
        keyboardMask->show();
        keyboardMask->raise();
    } else {
        qCWarning(lcViews) << "settings switch from an unknown sender" << name;
    }
    // Reached from all branches, so the menu closes after a switch as well as when the pad opens.
    hideSettingMenu();
}

void MainView::setAutoUpdate(bool on)
{
    // Takes the state from outside. setChecked() emits neither released() nor clicked(), so
    // otherSwitch does not run and no word goes back to the sender.
    m_isAutoUpdate = on;
    menuItem[AutoUpdateItem]->setChecked(on);
    menuItem[AutoUpdateItem]->setText(on ? QStringLiteral("Auto Update On") : QStringLiteral("Auto Update Off"));
}

void MainView::setOpenPassword(bool on)
{
    // Works like setAutoUpdate: the item follows the given state without sending the "Password"
    // word.
    m_isOpenPassword = on;
    menuItem[PasswordSwitchItem]->setChecked(on);
    menuItem[PasswordSwitchItem]->setText(on ? QStringLiteral("Password On") : QStringLiteral("Password Off"));
}

void MainView::setPassword(const QString& pin)
{
    // The value passes through LockPin::sanitized before it is kept. Unlike changePassword, this
    // sends no saveDevice, so setting a PIN here does not ask for it to be stored again.
    m_password = LockPin::sanitized(pin);
    menuItem[PasswordItem]->setText(pinItemText());
}

// --- PIN pad ----------------------------------------------------------------------

void MainView::setupPasswordKeyboard()
{
    keyboardMask = new QLabel(this);
    // Covers the whole view, so while the pad is open presses beside it land on the mask and not
    // on the pages underneath.
    keyboardMask->setGeometry(0, 0, width(), height());
    keyboardMask->setStyleSheet(QStringLiteral("border-image: url(%1);")
                                    .arg(ViewStyle::picture(QStringLiteral("Images/keyboard/passwordMask.png"))));

    // Keys and digit labels are children of the panel and the panel is a child of the mask, so
    // showing or hiding the mask moves the whole pad. The offsets are half the panel's size, which
    // centres it.
    keyboardPanel = new QLabel(keyboardMask);
    keyboardPanel->setGeometry(width() / 2 - 150, height() / 2 - 194, 299, 388);
    keyboardPanel->setStyleSheet(
        QStringLiteral("border-image: url(%1);").arg(ViewStyle::picture(QStringLiteral("Images/blankImage.png"))));

    const QString face = QStringLiteral("QPushButton{border-image: url(%1); color: gray; font-weight: bold;}"
                                        "QPushButton:pressed{border-image: url(%1);}");
    for (int k = 0; k < KeyCount; ++k) {
        QPushButton* key = new QPushButton(keyboardPanel);
        // keyboardTouch reads the key number back from this name, so the prefix must match the one
        // it strips.
        key->setObjectName(QStringLiteral("Keyboard") + QString::number(k));
        key->setFont(keyFont(key->font()));
        QPoint at;
        QString picture = QStringLiteral("Images/keyboard/keyboard.png");
        // Keys 1 to 9 fill three columns, 77 apart, and three rows, 67 apart. Key 5 has column 4 %
        // 3 = 1 and row 4 / 3 = 1, so it stands at (119, 167). The other three keys form the
        // fourth row at 100 + 67 * 3 = 301.
        if (k >= 1 && k <= 9)
            at = QPoint(42 + 77 * ((k - 1) % 3), 100 + 67 * ((k - 1) / 3));
        else if (k == 0)
            at = QPoint(119, 301);
        else if (k == OkKey)
            at = QPoint(42, 301), picture = QStringLiteral("Images/keyboard/password_ok.png");
        else
            at = QPoint(196, 301), picture = QStringLiteral("Images/keyboard/password_return.png");
        key->setGeometry(QRect(at, QSize(KeySize, KeySize)));
        if (k <= 9)
            key->setText(QString::number(k));
        key->setStyleSheet(face.arg(ViewStyle::picture(picture)));
        keyboardButton[k] = key;
        connect(key, &QPushButton::released, this, &MainView::keyboardTouch);
    }
    // Each digit label ends at y = 32 + 42 = 74, where its one pixel line begins.
    for (int j = 0; j < PinLength; ++j) {
        passwordDigitLabel[j] = new QLabel(keyboardPanel);
        passwordDigitLabel[j]->setGeometry(45 + 57 * j, 32, 39, 42);
        passwordDigitLabel[j]->setAlignment(Qt::AlignCenter);
        passwordDigitLabel[j]->setFont(keyFont(passwordDigitLabel[j]->font()));
        passwordLineLabel[j] = new QLabel(keyboardPanel);
        passwordLineLabel[j]->setGeometry(45 + 57 * j, 74, 39, 1);
        passwordLineLabel[j]->setStyleSheet(
            QStringLiteral("border-image: url(%1);").arg(ViewStyle::picture(QStringLiteral("Images/keyboard/LINE.png"))));
    }
    // Lets eventFilter see presses on the mask, which is how a press beside the panel closes the
    // pad.
    keyboardMask->installEventFilter(this);
    keyboardMask->hide();
}

void MainView::showPinEntry()
{
    // Shows how many digits are typed, not which: after two digits the first two labels carry a
    // mark and the rest are blank.
    for (int j = 0; j < PinLength; ++j)
        passwordDigitLabel[j]->setText(j < m_pinEntry.size() ? QStringLiteral("*") : QString());
}

void MainView::cancelPinEntry()
{
    // Drops just the typed digits; m_password and the stored PIN stay as they are. The entry is
    // cleared first because showPinEntry draws from it.
    m_pinEntry.clear();
    showPinEntry();
    keyboardMask->hide();
}

// Does two jobs for the widgets it is installed on: it brings a Zora page up to date before input
// reaches it, and it cancels the PIN pad on a press beside the panel. It consumes nothing itself;
// the base class returns false, so the event goes on to its target.
bool MainView::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        if (auto* widget = qobject_cast<QWidget*>(watched)) {
            for (int port = 0; port < DezuPortCount; ++port) {
                RainbowFan* page = rainbowFanView[port];
                // The watched widget may be the page itself or something nested in it, and both
                // count as input to that page.
                if (page && (page == widget || page->isAncestorOf(widget))) {
                    // Repeated until the call returns false, so nothing is left pending for this
                    // port when the widget handles the event. The loop relies on that call
                    // returning false in the end.
                    while (applyPendingZoraRefresh(port)) {
                    }
                    break;
                }
            }
        }
        break;
    default:
        break;
    }
    // The type is tested before the cast, which is valid just for mouse events. A press on the
    // bare panel can pass up to the mask with its position mapped to the mask, the same
    // coordinates as the panel's geometry, so the contains() test keeps it from cancelling.
    if (watched == keyboardMask && event->type() == QEvent::MouseButtonPress
        && !keyboardPanel->geometry().contains(static_cast<QMouseEvent*>(event)->pos()))
        cancelPinEntry();
    return QWidget::eventFilter(watched, event);
}

void MainView::keyboardTouch()
{
    const QString name = sender() ? sender()->objectName() : QString();
    bool ok = false;
    // Skips the eight letters of "Keyboard": "Keyboard7" gives 7. A foreign name or a non-numeric
    // rest leaves ok false and is turned away below.
    const int key = name.startsWith(QLatin1String("Keyboard")) ? name.mid(8).toInt(&ok) : -1;
    if (!ok || key < 0 || key >= KeyCount) {
        qCWarning(lcViews) << "PIN pad press from an unknown sender" << name;
        return;
    }
    // Which key was pressed is never logged: the digits make the PIN.
    if (key <= 9) {
        // Digits beyond PinLength are dropped, so the first ones typed stand.
        if (m_pinEntry.size() < PinLength)
            m_pinEntry += QString::number(key);
    } else if (key == OkKey) {
        // With too few digits the OK key does nothing and the pad stays open. changePassword
        // redraws the labels itself, hence the return past showPinEntry.
        if (m_pinEntry.size() == PinLength)
            changePassword();
        return;
    } else {
        // The remaining key empties the entry but leaves the pad open for another try.
        m_pinEntry.clear();
    }
    showPinEntry();
}

void MainView::changePassword()
{
    if (m_pinEntry.size() != PinLength) {
        qCWarning(lcViews) << "a PIN of" << m_pinEntry.size() << "digits is not taken";
        return;
    }
    // The entry must be copied before it is cleared. The signal goes out last, so a directly
    // connected receiver finds the pad closed and the new PIN already in place.
    m_password = m_pinEntry;
    m_pinEntry.clear();
    showPinEntry();
    menuItem[PasswordItem]->setText(pinItemText());
    keyboardMask->hide();
    // Sent without the debug line of the other words: it carries the PIN.
    emit sendData({QStringLiteral("saveDevice"), QStringLiteral("0"), m_password});
}

// --- Account ----------------------------------------------------------------------

void MainView::showAccountView()
{
    // One slot, three outcomes: log out when m_id is above zero, close the login view when it is
    // open, otherwise open it. The item can still be null, as the slot does not depend on
    // setupSyncVendraBtn having run.
    QPushButton* item = menuItem[LoginItem];
    if (item)
        item->setChecked(false);
    if (m_id > 0) {
        // Both ids are zero before the disconnect is signalled, so a receiver that reads them sees
        // the logged-out state.
        m_id = 0;
        fan_id = 0;
        if (item)
            item->setText(QStringLiteral("Qv Login"));
        if (accountLoginView)
            accountLoginView->clearAccount();
        emit sendConnectMQTT(false);
    } else if (accountLoginView && !accountLoginView->isHidden()) {
        accountLoginView->hide();
        accountLoginView->close();
    } else {
        // Built on first use and then kept. Connecting inside this block matters: doing it on
        // every opening would deliver each signal several times.
        if (!accountLoginView) {
            accountLoginView = new QVAccountLogin(this);
            connect(accountLoginView, &QVAccountLogin::sendConnectMQTT, this, &MainView::sendConnectMQTT);
            connect(accountLoginView, &QVAccountLogin::sendLoginSuccess, this, &MainView::receiveLoginSuccess);
            accountLoginView->setGeometry(0, LoginTop, width(), height() - LoginTop);
        }
        accountLoginView->show();
        accountLoginView->updateLayout();
        accountLoginView->raise();
    }
    hideSettingMenu();
}

void MainView::receiveLoginSuccess(bool success)
{
    qCDebug(lcViews) << "account login" << success;
    QPushButton* item = menuItem[LoginItem];
    if (!item) {
        qCWarning(lcViews) << "login result before the login item exists";
        return;
    }
    // receiveConnectState takes this check mark as the sign that somebody is logged in, so a
    // failed login also stops the server state from being shown.
    item->setChecked(success);
    item->setText(success ? QStringLiteral("Qv LogOut") : QStringLiteral("Qv Login"));
}

void MainView::receiveConnectState(bool connected)
{
    // Only while somebody is logged in.
    if (menuItem[LoginItem] && menuItem[LoginItem]->isChecked())
        mqttStateLabel->setText(connected ? QStringLiteral("Server Connect.") : QStringLiteral("Server Disonnect."));
}

// --- Sensor window and sync view ----------------------------------------------------

void MainView::showInfo()
{
    if (infoView->isHidden())
        infoView->show();
    // Sent on every call, even when the window was already open.
    sendDataToControl({QStringLiteral("showInfo"), QStringLiteral("showInfo")});
}

void MainView::pushShowSync()
{
    // Clears the fan pages away before the tiles are built in their place. The sync box has to be
    // checked by now, or setupSyncObjViews leaves its tiles hidden.
    for (QWidget* frame : halvoFanFrame)
        frame->hide();
    for (QWidget* page : rainbowFanView)
        page->hide();
    for (int i = 0; i < TernalFanCount; ++i) {
        halvoDezuXView[i]->hide();
        ternalBackground[i]->hide();
    }
    hideJoinelDezuViews();
    setupSyncObjViews();
    profileLabel->hide();
    syncLogoLabel->show();
}

void MainView::clearSyncObjViews()
{
    for (SyncObjView* tile : syncObjViewList) {
        // Hidden at once because deleteLater() waits for the event loop. That delay also lets a
        // tile finish its own signal if the rebuild was started from it.
        tile->hide();
        tile->close();
        tile->deleteLater();
    }
    syncObjViewList.clear();
}

void MainView::setupSyncObjViews()
{
    // The tiles are rebuilt from nothing on each call, so repeated calls leave no duplicates.
    clearSyncObjViews();
    for (const SyncRow& row : syncRows) {
        // Absent devices are skipped before positions are given out, so the tiles close up without
        // gaps.
        if (!row.connected->load())
            continue;
        auto* tile = new SyncObjView(this);
        tile->setDeviceType(row.device);
        tile->setSyncState(*row.synced);
        syncObjViewList.append(tile);
    }
    // A rebuild can happen while another box is chosen; the tiles are then made but kept hidden so
    // they do not cover that page.
    const bool syncShown = controllerGroup->checkedId() == SyncButtonId;
    for (int k = 0; k < syncObjViewList.size(); ++k) {
        SyncObjView* tile = syncObjViewList.at(k);
        // Four tiles to a row: the fifth, k = 4, has column 0 and row 1 and goes to (13, 330).
        tile->setGeometry(QRect(QPoint(13 + 248 * (k % SyncTilesPerRow), 140 + 190 * (k / SyncTilesPerRow)),
                                syncTileSize));
        connect(tile, &SyncObjView::sendSyncEvent, this, &MainView::sendSyncEvent);
        tile->setVisible(syncShown);
    }
    // New children stack above their older siblings, so the warning label has to be lifted over
    // the tiles again.
    warningLabel->raise();
}
