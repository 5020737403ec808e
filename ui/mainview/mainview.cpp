/*
 * Builds the frameless main window with its box bar, profile row, status lines and page sets, and
 * carries traffic between the pages and the program. A user action reaches a slot here and leaves
 * as a signal of the view; state from outside comes in through setters, which update pages and
 * buttons without sending a command. The page sets are created once, the Joinel pages on first
 * use, and setBoxType decides which set shows. A box button's checkable flag doubles as the record
 * that its box is enabled.
 */
#include "mainview.h"

#include "mainviewlayout.h"
#include "boxwarningtext.h"
#include "infoview.h"
#include "lockpin.h"
#include "ui/common/viewstyle.h"
#include "ui/firstgen/halvorgbfanview.h"
#include "ui/ternal/halvodezuxview.h"
#include "ui/ternal/halvoternalbackgroundanimation.h"

#include "remote/qvaccountlogin.h"
#include "settings/config.h"
#include "settings/globals.h"
#include "settings/logcategories.h"
#include "ui/zora/joineldezuview.h"
#include "ui/zora/rainbowfan.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QHostAddress>
#include <QHostInfo>
#include <QIcon>
#include <QLabel>
#include <QNetworkInterface>
#include <QPixmap>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>

#include <algorithm>

using namespace MainViewLayout;

namespace {

// Width of the strip that carries the box buttons. The scroll area shows 218 px of it, so it can
// scroll by 713 - 218 = 495 px.
constexpr int BoxBarWidth = 713;

// Frames are 302 px wide and start 329 px apart, which leaves a gap of 27 px between neighbours.
constexpr QPoint halvoFramePos[MainView::HalvoFanCount] = {{20, 105}, {349, 105}, {678, 105}};
constexpr QSize halvoFrameSize(302, 430);
// The Joinel Zora pages stand where the front row of the Zora pages stands.
constexpr QPoint joinelPagePos[MainView::JoinelPageCount] = {{8, 110}, {339, 110}, {670, 110}};
constexpr QRect ternalPageRect(33, 115, 750, 412);

constexpr QRect versionRect(909, 568, 80, 18);

QFont arial(int points)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(points);
    return font;
}

// Box-button looks: the normal part's text colour and the pictures of both
// parts; the checked part is always white.
QString boxStyle(const QString& colour, const QString& checkedColour, bool warning)
{
    return ViewStyle::button(16, 14, false, colour, checkedColour,
                             warning ? QStringLiteral("Images/device_r.png") : QStringLiteral("Images/device.png"),
                             warning ? QStringLiteral("Images/device_r.png") : QStringLiteral("Images/device_h.png"));
}

} // namespace

// The order of the steps matters. buildStyles comes before setupMainLayout, which hands the
// finished style sheets to its buttons, and children created later lie above earlier ones, so the
// warning panel is made after the page sets.
MainView::MainView(QWidget* parent)
    : QWidget(parent)
{
    // 1. Members start at their declared values.
    m_password = QString::fromLatin1(Config::defaultLockPin);
    // A plain widget takes no keyboard focus; with this policy a click on the view gives it the
    // key events.
    setFocusPolicy(Qt::ClickFocus);

    // 2. and 3.
    buildStyles();
    initErrorLists();

    // 4. The frameless window.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setGeometry(200, 200, ViewWidth, ViewHeight);
    placeOnScreen();
    setWindowIcon(QIcon(ViewStyle::picture(QStringLiteral("Images/icon.ico"))));
    setWindowTitle(QString::fromLatin1(Config::instanceName));
    const QPixmap background(ViewStyle::picture(QStringLiteral("Images/background.png")));
    // A picture that fails to load leaves the default palette in place instead of an empty brush.
    if (!background.isNull()) {
        QPalette pal = palette();
        pal.setBrush(QPalette::Window,
                     QBrush(background.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        setPalette(pal);
    }
    // A top-level window paints its palette background anyway, but a child widget does so only
    // with this flag, and the view may be given a parent.
    setAutoFillBackground(true);

    // 5. to 7. The page sets.
    setupHalvoPages();
    setupZoraPages();
    setupTernalPages();

    // 8. and 9.
    setupStatusLabels();
    m_localIpText = ipLine(QHostInfo::localHostName(), QNetworkInterface::allAddresses());
    // Without a usable address the label keeps the bare caption that setupStatusLabels gave it.
    if (!m_localIpText.isEmpty())
        ipLabel->setText(m_localIpText);

    // 10.
    setupMainLayout();

    // 11. The settings menu and the PIN pad.
    setupSettingMenu();

    // 12. The Info button.
    infoButton = new QPushButton(QStringLiteral("Info"), this);
    infoButton->setObjectName(QStringLiteral("Info"));
    infoButton->setFlat(true);
    infoButton->setGeometry(200, 570, 40, 20);
    infoButton->setStyleSheet(
        QStringLiteral("QPushButton {color: white;} QPushButton:pressed{ color: #0080FF;}"));
    connect(infoButton, &QPushButton::released, this, &MainView::showInfo);

    // 13. The sensor window, a window of its own.
    infoView = new InfoView(nullptr);
    infoView->setWindowTitle(infoTitle());
    infoView->setGeometry(100, 100, 500, 500);
    infoView->setFixedSize(500, 500);
    infoView->hide();
    infoTextEdit = new QTextEdit(infoView);
    infoTextEdit->setGeometry(10, 10, 480, 480);

    // 14. The warning panel.
    warningLabel = new QLabel(this);
    // A sixth of the width stays free on each side and a quarter of the height above and below, so
    // the panel is centred. At a width of 996 it starts at 166 and is 664 wide, which leaves 166
    // on the right.
    warningLabel->setGeometry(width() / 6, height() / 4, 2 * width() / 3, 2 * height() / 4);
    warningLabel->setStyleSheet(QStringLiteral("background:rgba(0,0,0,0.9); border-radius:20; color:white;"
                                               " font-family: Arial; font-size:20px;"));
    warningLabel->setWordWrap(true);
    warningLabel->setAlignment(Qt::AlignCenter);
    warningLabel->raise();
    warningLabel->hide();

    // 15. The account login view.
    if (!accountLoginView) {
        accountLoginView = new QVAccountLogin(this);
        connect(accountLoginView, &QVAccountLogin::sendConnectMQTT, this, &MainView::sendConnectMQTT);
        connect(accountLoginView, &QVAccountLogin::sendLoginSuccess, this, &MainView::receiveLoginSuccess);
        accountLoginView->setGeometry(0, LoginTop, width(), height() - LoginTop);
        accountLoginView->hide();
    }

    // 16. The voice-assistant server line.
    mqttStateLabel = new QLabel(this);
    mqttStateLabel->setObjectName(QStringLiteral("label_MQTTConnect"));
    mqttStateLabel->setGeometry(700, 568, 100, 18);
    mqttStateLabel->setStyleSheet(QStringLiteral("color:white; font-family: Arial; font-size:11px;"));
}

// infoTextEdit is a child of the sensor window, so deleting that window frees both.
MainView::~MainView()
{
    // Animations stop as they are deleted with the view; their handlers
    // must not reach pages deleted before them.
    for (QPropertyAnimation* animation : coverOpacityAnimation)
        animation->disconnect(this);
    // The sensor window has no parent; it goes with the view.
    delete infoView;
}

void MainView::buildStyles()
{
    m_profileButtonStyle = ViewStyle::button(10, false, QStringLiteral("white"), QStringLiteral("white"),
                                             QStringLiteral("Images/btn_profile.png"),
                                             QStringLiteral("Images/btn_profile_h.png"),
                                             QStringLiteral("Images/btn_profile_h.png"));
    const QString arrow = QStringLiteral("QPushButton{color:#02A0EA; border-image: url(%1);}"
                                         "QPushButton:pressed{border-image: url(%2);}");
    m_arrowLeftStyle = arrow.arg(ViewStyle::picture(QStringLiteral("Images/btn_arrowLeft.png")),
                                 ViewStyle::picture(QStringLiteral("Images/btn_arrowLeft_h.png")));
    m_arrowRightStyle = arrow.arg(ViewStyle::picture(QStringLiteral("Images/btn_arrowRight.png")),
                                  ViewStyle::picture(QStringLiteral("Images/btn_arrowRight_h.png")));
    m_saveButtonStyle = ViewStyle::button(13, 14, false, QStringLiteral("white"), QStringLiteral("white"),
                                          QStringLiteral("Images/btn_save.png"), QStringLiteral("Images/btn_save.png"),
                                          QStringLiteral("Images/btn_save_h.png"));
    // The grey look is what setupBoxBar gives each button; setControllerBoxWarning later reuses
    // this member for the style it has just built.
    m_boxButtonStyle = boxStyle(QStringLiteral("gray"), QStringLiteral("white"), false);
}

void MainView::setupHalvoPages()
{
    for (int i = 0; i < HalvoFanCount; ++i) {
        halvoFanFrame[i] = new QLabel(this);
        halvoFanFrame[i]->setGeometry(QRect(halvoFramePos[i], halvoFrameSize));
        // The card is created before the page so that it lies beneath it. It starts at pageTop and
        // is 430 - 40 = 390 px high.
        auto* card = new QLabel(halvoFanFrame[i]);
        card->setObjectName(QStringLiteral("halvoBK"));
        card->setGeometry(0, HalvoRGBFanView::pageTop, halvoFrameSize.width(),
                          halvoFrameSize.height() - HalvoRGBFanView::pageTop);
        card->setStyleSheet(QStringLiteral("#halvoBK{background-color: white; border-radius:45px;}"));
        halvoRGBFanView[i] = new HalvoRGBFanView(halvoFanFrame[i]);
        connect(halvoRGBFanView[i], &HalvoRGBFanView::sendData, this, &MainView::receiveHalvoData);
        connect(halvoRGBFanView[i], &HalvoRGBFanView::sendRGBData, this, &MainView::receiveHalvoRGBData);
        halvoRGBFanView[i]->setGeometry(0, 0, halvoFrameSize.width(), halvoFrameSize.height());
        halvoRGBFanView[i]->setFanIndex(i);
    }
}

void MainView::setupZoraPages()
{
    for (int i = 0; i < DezuPortCount; ++i) {
        rainbowFanView[i] = new RainbowFan(this);
        connect(rainbowFanView[i], &RainbowFan::sendData, this, &MainView::receiveData);
        connect(rainbowFanView[i], &RainbowFan::sendRGBData_V2, this, &MainView::receiveRGBData_V2);
        rainbowFanView[i]->setGeometry(QRect(zoraPagePos[i], zoraPageSize));
        rainbowFanView[i]->setFanNumber(i);
        rainbowFanView[i]->setFanLocation(i);
        QWidget* cover = rainbowFanView[i]->fanCloseOverlay;
        // The effect belongs to the cover, or to the page when there is no cover, while the
        // animation belongs to the view. They are therefore deleted at different moments, which is
        // why the destructor first cuts the animations' connections to the view.
        coverOpacityEffect[i] = new QGraphicsOpacityEffect(cover ? static_cast<QObject*>(cover)
                                                                 : static_cast<QObject*>(rainbowFanView[i]));
        coverOpacityAnimation[i] = new QPropertyAnimation(coverOpacityEffect[i], "opacity", this);
        coverOpacityAnimation[i]->setDuration(CoverFadeMs);
        coverOpacityAnimation[i]->setStartValue(1.0);
        coverOpacityAnimation[i]->setEndValue(0.0);
        connect(coverOpacityAnimation[i], &QPropertyAnimation::stateChanged, this,
                &MainView::on_animation_stateChanged);
        // A press on a page first shows the refresh it still waits for, so
        // the user acts on the state the page is about to show.
        rainbowFanView[i]->installEventFilter(this);
        // A press goes to the control under the pointer, so a filter on the page alone would miss
        // presses its controls accept. findChildren() searches all levels but sees only what
        // exists now; a control added to the page later needs the filter installed separately.
        for (QWidget* control : rainbowFanView[i]->findChildren<QWidget*>())
            control->installEventFilter(this);
    }
    // Each raise() goes above the one before, so among the Zora pages 2 ends on top, then 1, then
    // 0, with the others beneath.
    for (int i : {0, 1, 2})
        rainbowFanView[i]->raise();
}

void MainView::setupTernalPages()
{
    for (int i = 0; i < TernalFanCount; ++i) {
        halvoDezuXView[i] = new HalvoDezuXView(this);
        connect(halvoDezuXView[i], &HalvoDezuXView::sendData, this, &MainView::resendData);
        // resendRGBData is overloaded, and the compiler cannot choose by name alone; qOverload
        // picks the version that takes the colour arrays.
        connect(halvoDezuXView[i], &HalvoDezuXView::sendRGBData, this,
                qOverload<int, int, int*, int*, int*, float*, int*, int*, int*, float*>(&MainView::resendRGBData));
        connect(halvoDezuXView[i], &HalvoDezuXView::ternalEditFanName, this, &MainView::ternalEditFanName);
        halvoDezuXView[i]->setGeometry(ternalPageRect);
        ternalBackground[i] = new HalvoTernalBackgroundAnimation(this);
        ternalBackground[i]->setGeometry(0, 0, ternalPageRect.width(), ternalPageRect.height());
        connect(ternalBackground[i], &HalvoTernalBackgroundAnimation::changeLocation, this,
                &MainView::changeFanLocation);
        connect(ternalBackground[i], &HalvoTernalBackgroundAnimation::animationDone, this,
                &MainView::ternalAnimationDone);
        halvoDezuXView[i]->setFanNumber(i);
        halvoDezuXView[i]->setFanLocation(i);
        ternalBackground[i]->setGeometry(HalvoTernalBackgroundAnimation::locationRect(i));
        ternalBackground[i]->show();
        // The index first: a picture that arrives at once names its fan.
        ternalBackground[i]->setIndex(i);
        ternalBackground[i]->startAnimation(i);
        // grab() renders a page even while it is not on screen, so the background widget gets a
        // picture of the page it stands for. The page's number and location are set above, and the
        // picture therefore shows them.
        ternalBackground[i]->setPixmap(halvoDezuXView[i]->grab(QRect(QPoint(0, 0), ternalPageRect.size())));
    }
    // Counting down leaves fan 0 on top of its set. All backgrounds are raised before any page, so
    // every page lies above every background; with the two loops swapped the backgrounds would
    // cover the pages.
    for (int i = TernalFanCount - 1; i >= 0; --i)
        ternalBackground[i]->raise();
    for (int i = TernalFanCount - 1; i >= 0; --i)
        halvoDezuXView[i]->raise();
    // Both sets stay hidden until setBoxType is called with BoxTypeTernal.
    for (int i = 0; i < TernalFanCount; ++i) {
        halvoDezuXView[i]->hide();
        ternalBackground[i]->hide();
    }
}

void MainView::setupStatusLabels()
{
    auto status = [this](const QRect& geometry, Qt::Alignment alignment, const QString& text) {
        auto* label = new QLabel(this);
        label->setGeometry(geometry);
        label->setStyleSheet(QStringLiteral("color:white;"));
        label->setFont(arial(8));
        label->setAlignment(alignment);
        label->setText(text);
        return label;
    };
    noticeLabel = status(QRect(640, 586, 349, 20), Qt::AlignCenter, noticeText());
    ipLabel = status(QRect(640, 550, 349, 18), Qt::AlignRight | Qt::AlignVCenter, tr("IP Address") + QLatin1Char(':'));
    tempLabel = status(QRect(800, 568, 100, 18), Qt::AlignLeft | Qt::AlignVCenter, tr("TEMP") + QLatin1Char(':'));
    versionLabel = status(versionRect, Qt::AlignRight | Qt::AlignVCenter, QString());
    // Comes after versionLabel is created, because the line's width is measured with that label's
    // font.
    updateVersionLabel();
}

QString MainView::noticeText()
{
    return tr("Copyright © Prismora contributors. All rights reserved.");
}

// Each IPv4 address other than the local host overwrites the line, so with several adapters the
// last one in the list is shown. IPv6 addresses are passed over, and when nothing qualifies the
// result is empty.
QString MainView::ipLine(const QString& hostName, const QList<QHostAddress>& addresses)
{
    QString line;
    for (const QHostAddress& address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && address != QHostAddress(QHostAddress::LocalHost))
            line = hostName + QLatin1Char(' ') + tr("IP Address") + QLatin1Char(':') + address.toString();
    }
    return line;
}

void MainView::setupMainLayout()
{
    auto picture = [this](const QRect& geometry, const QString& path) {
        auto* label = new QLabel(this);
        label->setGeometry(geometry);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QStringLiteral("border-image: url(%1);").arg(ViewStyle::picture(path)));
        return label;
    };
    auto button = [this](const QRect& geometry, const QString& name, const QString& style) {
        auto* b = new QPushButton(this);
        b->setGeometry(geometry);
        b->setObjectName(name);
        b->setFlat(true);
        b->setStyleSheet(style);
        return b;
    };
    const QString pictureStyle = QStringLiteral("border-image: url(%1);");

    // The banner covers the full width of the title row; lower() puts it beneath every sibling, so
    // it can neither hide nor take the presses of a child that reaches into the top 28 px.
    picture(QRect(0, 0, ViewWidth, 28), QStringLiteral("Images/product_name.jpg"))->lower();
    picture(QRect(26, 558, 168, 28), QStringLiteral("Images/LOGO.png"));

    saveButton = button(QRect(879, 79, 102, 25), QStringLiteral("btn_save"), m_saveButtonStyle);
    saveButton->setText(tr("SAVE"));
    connect(saveButton, &QPushButton::released, this, &MainView::saveProfile);

    closeButton = button(QRect(969, 2, 22, 22), QStringLiteral("Close_Window"),
                         pictureStyle.arg(ViewStyle::picture(QStringLiteral("Images/btn_close.png"))));
    // The button hides the view instead of closing it, so the pages keep their state for the next
    // show().
    connect(closeButton, &QPushButton::released, this, &QWidget::hide);
    minButton = button(QRect(937, 2, 22, 22), QStringLiteral("Min_Window"),
                       pictureStyle.arg(ViewStyle::picture(QStringLiteral("Images/btn_min.png"))));
    connect(minButton, &QPushButton::released, this, &QWidget::showMinimized);
    settingButton = button(QRect(903, 3, 22, 22), QStringLiteral("Min_Window"),
                           pictureStyle.arg(ViewStyle::picture(QStringLiteral("Images/btn_setting.png"))));
    connect(settingButton, &QPushButton::released, this, &MainView::mutiLanguageWidget);

    profileGroup = new QButtonGroup(this);
    profileGroup->setExclusive(true);
    for (int i = 0; i < ProfileCount; ++i) {
        profileButton[i] = new QPushButton(tr("PROFILE") + QString::number(i + 1), this);
        // Buttons are 57 px wide at a pitch of 64, so 7 px stay free between them; the third one
        // starts at 671 + 128 = 799.
        profileButton[i]->setGeometry(671 + 64 * i, 30, 57, 34);
        profileButton[i]->setObjectName(QString::number(i));
        profileButton[i]->setStyleSheet(m_profileButtonStyle);
        profileButton[i]->setCheckable(true);
        profileGroup->addButton(profileButton[i], i);
        connect(profileButton[i], &QPushButton::released, this, &MainView::selectProfile);
    }
    // setChecked() raises no released signal, so the first profile is marked without a
    // selectProfile command going out.
    profileButton[0]->setChecked(true);

    profileLabel = new QLabel(tr("PROFILE") + QStringLiteral("_1"), this);
    profileLabel->setGeometry(30, 80, 100, 15);
    profileLabel->setStyleSheet(QStringLiteral("color:#03C6F7;"));
    profileLabel->setAlignment(Qt::AlignCenter);
    profileLabel->setFont(arial(9));

    // moveControllerBox tells the two arrows apart by these object names. Under another name, a
    // press would scroll the bar back to its start.
    arrowLeft = button(QRect(31, 38, 15, 19), QStringLiteral("ArrowLeft"), m_arrowLeftStyle);
    connect(arrowLeft, &QPushButton::released, this, &MainView::moveControllerBox);
    arrowRight = button(QRect(351, 38, 15, 19), QStringLiteral("ArrowRight"), m_arrowRightStyle);
    connect(arrowRight, &QPushButton::released, this, &MainView::moveControllerBox);

    // Has to run before the Sync button is set up, because it creates the controllerGroup which
    // that button joins.
    setupBoxBar();

    syncButton = button(QRect(385, 34, 38, 28), QStringLiteral("btn_Sync"),
                        ViewStyle::button(12, true, QStringLiteral("#ACCD04"), QStringLiteral("#FFFFFF"),
                                          QStringLiteral("Images/Sync/btn_sync.png"),
                                          QStringLiteral("Images/Sync/btn_sync_h.png")));
    syncButton->setFlat(false);
    syncButton->setCheckable(true);
    // The id is one past the last box button. Sharing the exclusive group means that checking Sync
    // releases the checked box, and checking a box releases Sync.
    controllerGroup->addButton(syncButton, BoxButtonCount);
    connect(syncButton, &QPushButton::released, this, &MainView::pushShowSync);

    syncLogoLabel = new QLabel(this);
    syncLogoLabel->setObjectName(QStringLiteral("label_SyncLogo"));
    syncLogoLabel->setGeometry(30, 90, 157, 21);
    syncLogoLabel->setStyleSheet(QStringLiteral("font-family: Arial; font-size:16px;color:white;"));
    syncLogoLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* syncImage = new QLabel(syncLogoLabel);
    syncImage->setObjectName(QStringLiteral("label_SyncLogoImg"));
    syncImage->setGeometry(0, 0, 38, 21);
    syncImage->setStyleSheet(
        QStringLiteral("image: url(%1);").arg(ViewStyle::picture(QStringLiteral("Images/Sync/rgb_icon.png"))));
    auto* syncText = new QLabel(QStringLiteral("Synchronization"), syncLogoLabel);
    syncText->setObjectName(QStringLiteral("label_SyncLogoStr"));
    syncText->setGeometry(43, 0, 114, 21);
    syncText->setStyleSheet(QStringLiteral("font-family: Arial; font-size:16px;color:white;"));
    // The logo starts at y 90 and profileLabel ends at 95, so the two would overlap. It starts
    // hidden, and changeControllerBox hides it again when it brings the profile caption back.
    syncLogoLabel->hide();
}

void MainView::setupBoxBar()
{
    boxScrollArea = new QScrollArea(this);
    boxScrollArea->setGeometry(90, 30, 218, 33);
    boxScrollArea->setStyleSheet(QStringLiteral("* { background-color: rgb(80, 80, 80); }"));
    boxScrollArea->setFrameShape(QFrame::NoFrame);
    // The scroll bars are never drawn, but their values still move the strip: moveControllerBox
    // scrolls through the horizontal one.
    boxScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    boxScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    boxScrollArea->setWidgetResizable(false);
    boxScrollContent = new QWidget;
    boxScrollContent->setGeometry(0, 0, BoxBarWidth, 33);
    // The scroll area takes ownership here, which is why the content widget was created without a
    // parent. As the area is not resizable, the content keeps its full width and can be scrolled.
    boxScrollArea->setWidget(boxScrollContent);

    controllerGroup = new QButtonGroup(this);
    controllerGroup->setExclusive(true);
    for (int i = 0; i < BoxButtonCount; ++i) {
        boxButton[i] = new QPushButton(QString::number(i + 1), boxScrollContent);
        boxButton[i]->setGeometry(BoxButtonPitch * i, 3, 38, 28);
        // The name holds the box index, and changeControllerBox converts it back to a number to
        // learn which button was pressed.
        boxButton[i]->setObjectName(QString::number(i));
        boxButton[i]->setStyleSheet(m_boxButtonStyle);
        boxButton[i]->setCheckable(true);
        controllerGroup->addButton(boxButton[i], i);
        connect(boxButton[i], &QPushButton::released, this, &MainView::changeControllerBox);
    }
}

// --- Box bar, profiles, page sets --------------------------------------------

bool MainView::validBox(int box, const char* what) const
{
    if (box >= 0 && box < BoxButtonCount)
        return true;
    qCWarning(lcViews) << what << "for a box outside the box bar ignored:" << box;
    return false;
}

void MainView::sendDataToControl(const QStringList& list)
{
    qCDebug(lcViews) << "main view sends" << list;
    emit sendData(list);
}

void MainView::changeControllerBox()
{
    // sender() is null when the slot is called directly and not by a signal. The box is then -1
    // and ok stays false, so no command is sent and validBox logs nothing; only the captions below
    // change.
    auto* pressed = qobject_cast<QPushButton*>(sender());
    qCDebug(lcViews) << "box bar: checked id" << controllerGroup->checkedId();
    bool ok = false;
    const int box = pressed ? pressed->objectName().toInt(&ok) : -1;
    // A button that is not checkable still emits released, so the flag has to be tested here to
    // keep a press on a disabled box from selecting it.
    if (ok && validBox(box, "box press") && pressed->isCheckable()) {
        // The new index is stored before the command goes out, so a directly connected receiver
        // already reads it. Pressing the selected box again skips only the store: the command is
        // sent and the cover fade replayed all the same.
        if (box == SelectBoxIndex.load())
            qCDebug(lcViews) << "box" << box << "pressed again";
        else
            SelectBoxIndex = box;
        sendDataToControl({QStringLiteral("changeControllerBox"), QString::number(box)});
        replayCoverFade(box);
    }
    profileLabel->show();
    syncLogoLabel->hide();
}

void MainView::moveControllerBox()
{
    // Each arrow moves the strip by one button pitch and is clamped at its end, so a left press at
    // position 0 stays at 0. A call from any other sender, or from none, rewinds the strip to the
    // start.
    QScrollBar* bar = boxScrollArea->horizontalScrollBar();
    const int position = bar->value();
    const QString name = sender() ? sender()->objectName() : QString();
    if (name == QLatin1String("ArrowLeft"))
        bar->setValue(qMax(0, position - BoxButtonPitch));
    else if (name == QLatin1String("ArrowRight"))
        bar->setValue(qMin(position + BoxButtonPitch, BoxBarScrollEnd));
    else
        bar->setValue(0);
}

void MainView::selectProfile()
{
    // Group ids start at 0 and profile numbers at 1, so the third button has id 2 and sends 3. The
    // group is exclusive and one button is checked during setup, so there is a checked id to read.
    m_profileNumber = profileGroup->checkedId() + 1;
    sendDataToControl({QStringLiteral("selectProfile"), QString::number(m_profileNumber)});
}

void MainView::saveProfile()
{
    sendDataToControl({QStringLiteral("saveProfile"), QString::number(profileGroup->checkedId() + 1)});
    profileLabel->setText(tr("PROFILE") + QLatin1Char('_') + QString::number(m_profileNumber));
}

// Marks the profile's button without sending a command, since setChecked() raises no released
// signal. Numbers start at 1, so profile 1 is button 0, and the range check keeps a bad number
// from indexing outside the row. The caption is left to setProfileLabel and saveProfile.
void MainView::setProfile(int profile)
{
    if (profile < 1 || profile > ProfileCount) {
        qCWarning(lcViews) << "no profile button for profile" << profile;
        return;
    }
    m_profileNumber = profile;
    profileButton[profile - 1]->setChecked(true);
}

// Writes the caption and the remembered number but does not move the checked button; setProfile
// does that part.
void MainView::setProfileLabel(int profile)
{
    if (profile < 1 || profile > ProfileCount) {
        qCWarning(lcViews) << "profile caption: no profile" << profile;
        return;
    }
    m_profileNumber = profile;
    profileLabel->setText(tr("PROFILE") + QLatin1Char('_') + QString::number(profile));
}

void MainView::setControllerBoxEnabled(int box, bool enabled)
{
    if (!validBox(box, "setControllerBoxEnabled"))
        return;
    // This flag is the stored state itself: isBoxEnabled and changeControllerBox read it back.
    // Switching it off also drops the button's check.
    boxButton[box]->setCheckable(enabled);
    const QString colour = enabled ? QStringLiteral("white") : QStringLiteral("gray");
    // Built with the ordinary pictures, so this call replaces a warning look set earlier.
    const QString style = boxStyle(colour, colour, false);
    if (boxButton[box]->styleSheet() != style)   // each presence check lands here
        boxButton[box]->setStyleSheet(style);
}

void MainView::setControllerBoxWarning(int box, bool warning)
{
    if (!validBox(box, "setControllerBoxWarning"))
        return;
    // The text colour follows the checkable flag, so raising or clearing a warning does not make a
    // disabled box look enabled.
    const QString colour = boxButton[box]->isCheckable() ? QStringLiteral("white") : QStringLiteral("gray");
    m_boxButtonStyle = boxStyle(colour, QStringLiteral("white"), warning);
    // Every speed report lands here: a style sheet set again is parsed and
    // the button repolished and repainted for nothing.
    if (boxButton[box]->styleSheet() != m_boxButtonStyle)
        boxButton[box]->setStyleSheet(m_boxButtonStyle);
}

// Moves only the check mark: no released signal is raised, so no command leaves and SelectBoxIndex
// keeps its value. On a button that is not checkable, setChecked() does nothing.
void MainView::checkControllerBox(int box)
{
    if (validBox(box, "checkControllerBox"))
        boxButton[box]->setChecked(true);
}

void MainView::selectControllerBox(int box)
{
    if (validBox(box, "selectControllerBox"))
        boxButton[box]->setChecked(true);
    qCDebug(lcViews) << "selectControllerBox" << box;
}

int MainView::checkedBox() const
{
    // Not the group's checked id: a button made not checkable drops its
    // check without telling the group.
    for (int box = 0; box < BoxButtonCount; ++box)
        if (boxButton[box]->isChecked())
            return box;
    // Reached when no box holds the check, for example while the Sync button has it.
    return -1;
}

bool MainView::isBoxEnabled(int box) const
{
    // Asks without logging, unlike validBox; an index outside the bar simply counts as not
    // enabled.
    return box >= 0 && box < BoxButtonCount && boxButton[box]->isCheckable();
}

void MainView::setBoxType(int type)
{
    m_boxType = type;
    qCDebug(lcViews) << "setBoxType" << type;
    const bool halvo = type == BoxTypeHalvo;
    const bool joinel = type == BoxTypeJoinel;
    const bool ternal = type == BoxTypeTernal;
    // A type that matches none of the three, Vyk and unknown ones included, is shown on the Zora
    // pages.
    const bool zora = !halvo && !joinel && !ternal;

    for (QLabel* frame : halvoFanFrame)
        frame->setVisible(halvo);
    for (int i = 0; i < TernalFanCount; ++i) {
        halvoDezuXView[i]->setVisible(ternal);
        ternalBackground[i]->setVisible(ternal);
    }
    if (joinel) {
        showJoinelDezuViews();
    } else {
        hideJoinelDezuViews();
        // A Vyk box has three ports: their pages stand at the three front
        // places, the carousel's back places stay empty.
        const bool vyk = type == BoxTypeVyk;
        // The carousel may have turned, so the pages are put back by port before ports are hidden;
        // otherwise a visible page could stand at a back place.
        if (vyk)
            placePagesByPort();
        for (int port = 0; port < DezuPortCount; ++port) {
            RainbowFan* page = rainbowFanView[port];
            // A Vyk box shares these pages, so they are given BoxTypeDezu for it too; only the
            // number of visible ports differs.
            if (zora)
                page->setBoxType(BoxTypeDezu);
            // For the Halvo and Ternal types zora is false, and this same line hides every page.
            page->setVisible(zora && (!vyk || port < VykPortCount));
        }
    }
    // Joinel pages created on first use would otherwise lie above the warning panel, as new
    // children go on top.
    warningLabel->raise();
    clearSyncObjViews();
}

void MainView::showJoinelDezuViews()
{
    for (RainbowFan* page : rainbowFanView) {
        // isHidden() reads the page's own flag; isVisible() would be false for every page while
        // the view itself is hidden.
        if (!page->isHidden())
            qCDebug(lcViews) << "hiding Zora page" << page->objectName() << "for the Joinel Zora pages";
        page->hide();
    }
    // The pages are created together, so the first slot speaks for all of them, and later calls
    // only show them again.
    if (!joinelDezuView[0]) {
        for (int i = 0; i < JoinelPageCount; ++i) {
            joinelDezuView[i] = new JoinelDezuView(this);
            joinelDezuView[i]->setGeometry(QRect(joinelPagePos[i], zoraPageSize));
        }
    }
    for (JoinelDezuView* page : joinelDezuView)
        page->show();
}

void MainView::hideJoinelDezuViews()
{
    // Until the first Joinel box is shown the slots are null, and the loop below must not run over
    // them.
    if (!joinelDezuView[0])
        return;
    for (JoinelDezuView* page : joinelDezuView)
        page->hide();
}

void MainView::repaintPageSet()
{
    if (m_boxType == BoxTypeHalvo) {
        for (HalvoRGBFanView* page : halvoRGBFanView)
            page->update();
    } else if (m_boxType == BoxTypeTernal) {
        for (HalvoDezuXView* page : halvoDezuXView)
            page->update();
    } else {
        // update() only schedules a paint and does nothing on a hidden page, so ports not shown
        // need no test here.
        for (RainbowFan* page : rainbowFanView)
            page->update();
    }
}

// --- Page relays --------------------------------------------------------------

void MainView::receiveData(QStringList command)
{
    qCDebug(lcViews) << "Zora page sends" << command;
    // value(0) gives an empty string for an empty list, where indexing would be out of range.
    const QString word = command.value(0);
    if (word == QLatin1String("clockwise") || word == QLatin1String("counterClockwise")) {
        // Page rotations stay inside the view.
        if (word == QLatin1String("clockwise"))
            clockwise();
        else
            counterClockwise();
        return;
    }
    sendDataToControl(command);
}

void MainView::receiveRGBData_V2(QStringList red, QStringList green, QStringList blue, QStringList brightness,
                                 int fan, QString ledMask, int singleR, int singleG, int singleB, float singleBright)
{
    // The signal goes first, so a directly connected receiver has handled the colours before the
    // repaint is requested.
    emit sendRGBData_V2(red, green, blue, brightness, fan, ledMask, singleR, singleG, singleB, singleBright);
    repaintPageSet();
}

// First-generation commands leave through a signal of their own, apart from sendData, which
// carries the Zora pages' commands and the view's own.
void MainView::receiveHalvoData(QStringList command)
{
    emit sendHalvoData(command);
}

void MainView::receiveHalvoRGBData(int red, int green, int blue, float brightness, int fan)
{
    emit sendHalvoRGBData(red, green, blue, brightness, fan);
}

// --- First-generation pages --------------------------------------------------

HalvoRGBFanView* MainView::halvoPage(int fan, const char* what) const
{
    // Callers test the returned pointer and drop the call on null; the text they pass names them
    // in the log.
    if (fan >= 0 && fan < HalvoFanCount)
        return halvoRGBFanView[fan];
    qCWarning(lcViews) << what << "for a first-generation fan that does not exist ignored:" << fan;
    return nullptr;
}

// The box number is not looked at: one set of pages serves every box, so the call writes to the
// page whichever box it names.
void MainView::setHalvoLightMode(int, int fan, int mode)
{
    if (HalvoRGBFanView* page = halvoPage(fan, "setHalvoLightMode"))
        page->setLightMode(mode);
}

void MainView::setHalvoColor(int fan, int red, int green, int blue, float brightness)
{
    if (HalvoRGBFanView* page = halvoPage(fan, "setHalvoColor"))
        page->setColor(red, green, blue, brightness);
}

void MainView::setHalvoTurnOff(int, int fan, bool off)
{
    if (HalvoRGBFanView* page = halvoPage(fan, "setHalvoTurnOff"))
        page->setTurnOff(off);
}

void MainView::setHalvoFanSpeedValue(int box, int fan, int level)
{
    // The page may have shown another box: it takes this box's duty.
    if (HalvoRGBFanView* page = halvoPage(fan, "setHalvoFanSpeedValue")) {
        // duty() gives -1 when no duty was recorded for this fan, and the page takes that as none
        // known. Passing it on also clears the duty of the box shown before.
        page->setFanDuty(m_fanReadings.duty(box, fan));
        page->setFanSpeedValue(level);
    }
}

void MainView::setHalvoPWM(int, int fan, bool on)
{
    if (HalvoRGBFanView* page = halvoPage(fan, "setHalvoPWM"))
        page->setPwm(on);
}

void MainView::setHalvoMonitor(int fan, bool on)
{
    if (HalvoRGBFanView* page = halvoPage(fan, "setHalvoMonitor"))
        page->setMonitor(on);
}

// --- Status lines and settings ------------------------------------------------

void MainView::updateVersionLabel()
{
    const QString text = QStringLiteral("V ") + m_versionText + QStringLiteral(" , F ") + m_firmwareVersionText;
    // The line keeps its right edge and grows to the left for a longer
    // version, or a font wider than the one it was laid out for.
    const int width = std::max(versionRect.width(), QFontMetrics(versionLabel->font()).horizontalAdvance(text) + 2);
    // QRect::right() is x + width - 1, so the edge is 988 + 1 = 989. A text 98 px wide gives a
    // width of 100 and starts at 889; a short one keeps the minimum of 80 and starts at 909.
    versionLabel->setGeometry(versionRect.right() + 1 - width, versionRect.y(), width, versionRect.height());
    versionLabel->setText(text);
}

void MainView::setFirmwareVersion(const QString& firmware)
{
    m_firmwareVersionText = firmware;
    // Both versions share one label, so a change to either rebuilds the whole line with the other
    // as last set.
    updateVersionLabel();
}

void MainView::setVersion(const QString& version)
{
    m_versionText = version;
    updateVersionLabel();
}

void MainView::setIPaddress(const QString& address)
{
    m_ipAddress = address;
    // Replaces the whole text, caption included, so the caller passes the complete line to show.
    ipLabel->setText(address);
}

void MainView::appendComputerData(const QString& line)
{
    // The notice that no sensor was found is a placeholder: the first real line clears it.
    // Resetting the flag keeps the next line from wiping this one.
    if (m_noSensorShown) {
        m_noSensorShown = false;
        infoTextEdit->clear();
    }
    infoTextEdit->append(line);
}

void MainView::showComputerData(const QStringList& lines)
{
    infoTextEdit->clear();
    // Remembers whether the notice is on display, so that appendComputerData knows to remove it.
    // With lines present the flag is cleared and they are appended in order.
    m_noSensorShown = lines.isEmpty();
    if (m_noSensorShown)
        infoTextEdit->setPlainText(tr("No sensor was found."));
    for (const QString& line : lines)
        infoTextEdit->append(line);
}

QString MainView::infoTitle()
{
    return QString::fromLatin1(Config::instanceName) + QStringLiteral(" - ") + tr("Sensors");
}

QString MainView::boxWarning() const
{
    return warningLabel->text();
}

bool MainView::isBoxWarningShown() const
{
    // Reads the panel's own flag, so the answer stays true while the whole view is hidden, when
    // isVisible() would say false.
    return !warningLabel->isHidden();
}
