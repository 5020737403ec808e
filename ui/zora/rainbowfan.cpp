// The Zora port page: state, construction, the small display setters and
// the overlays. The mode rules are in rainbowfan_modes.cpp, the LEDs,
// palette and device layouts in rainbowfan_leds.cpp, the fan controls in
// rainbowfan_fan.cpp.

#include "rainbowfan.h"

#include "zorapagerules.h"
#include "ui/common/captionfit.h"
#include "ui/common/fannamelineedit.h"
#include "ui/common/widgetlook.h"

#include "settings/globals.h"
#include "settings/logcategories.h"

#include <QComboBox>
#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSlider>

#include <initializer_list>

using namespace ZoraPageRules;

namespace {

// Whether `top`, in this order, are already the last children of their
// parent: raising them again would change nothing but repaint the page.
bool onTopInOrder(const QWidget* parent, std::initializer_list<const QWidget*> top)
{
    // Qt keeps sibling widgets in stacking order within children(), topmost last, and raise()
    // moves a widget to the end. Only the tail is compared: with 40 children and three widgets the
    // check starts at index 37. Plain objects such as animations are in the list too; one added
    // after the last raise gives false, and the caller simply raises again.
    const QObjectList& kids = parent->children();
    if (kids.size() < int(top.size()))
        return false;
    int i = kids.size() - int(top.size());
    for (const QWidget* w : top)
        if (kids.at(i++) != w)
            return false;
    return true;
}

} // namespace

// These statics are shared by all pages of the class, and each constructor fills the lists and
// styles again. Widgets hold their own copy of a text or style, so a new value here shows only
// once it is set on them again.
QStringList RainbowFan::colorModeString;
QStringList RainbowFan::lightModeString;
QStringList RainbowFan::lightSpeedString;
int RainbowFan::pageLanguage = 0;
QString RainbowFan::styleBtnDone;
QString RainbowFan::styleBtnDefault;
QString RainbowFan::styleBtnColor;
QString RainbowFan::styleBtnTurnOff;
QString RainbowFan::styleArrowLeft;
QString RainbowFan::styleArrowRight;
QString RainbowFan::styleMonitorOpen;
QString RainbowFan::styleMonitorClosed;
QString RainbowFan::styleSliderLight;
int RainbowFan::colorCaptionPx = 10;

namespace {

// Performance and Silent: round buttons of this diameter.
constexpr int SpeedButtonDiameter = 42;

// The measured speed in the gauge, and the smaller word that says it is not
// known (the longest translation fits the gauge at this size).
constexpr int RpmPt = 30;
constexpr int UnknownRpmPt = 14;

QString rpmStyle(int pt)
{
    return QStringLiteral("font-family: Arial; font-size:%1pt; color:black; background: transparent;").arg(pt);
}

QString url(const char* picture)
{
    return pictureUrl(appDirPrefix, picture);
}

QString pictureStyle(const char* picture)
{
    return QStringLiteral("QPushButton{border-image: %1;}").arg(url(picture));
}

// The picture is a scaled pixmap, not a style sheet rule, so nothing is passed down to child
// labels. A file that does not load leaves the label empty.
QLabel* pictureLabel(QWidget* parent, const QRect& rect, const char* picture)
{
    auto* label = new QLabel(parent);
    label->setGeometry(rect);
    label->setScaledContents(true);
    label->setPixmap(QPixmap(appDirPrefix + QLatin1String(picture)));
    return label;
}

QPushButton* flatButton(QWidget* parent, const char* objectName, const QRect& rect)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(objectName));
    button->setGeometry(rect);
    button->setFlat(true);
    // Without a focus policy a click on the button leaves the keyboard focus where it is, for
    // example in a colour field being edited.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QString speedSliderStyle(bool inUse)
{
    // `inUse` picks only the colour of the filled part and the handle's picture. It does not
    // enable or disable the slider.
    return QStringLiteral("QSlider::sub-page:horizontal{background: %1; border-radius: 2px;} "
                          "QSlider::groove:horizontal {border: 1px solid #E9E9E9; border-radius: 3px; height: 4px; "
                          "margin: 0px -4px 0px 0px; left: 0px; right: 4px;} QSlider::handle:horizontal "
                          "{border-image: %2; width: 12px; height: 12px; margin: -4px -1px -4px -1px;}")
        .arg(inUse ? QStringLiteral("rgba(51, 215, 255, 255)") : QStringLiteral("rgba(180, 180, 180, 255)"),
             url(inUse ? "Images/adjust.png" : "Images/adjust_h.png"));
}

} // namespace

// Makes the file-local helper reachable through the class, so the look built in setupView() and
// any later change come from the same string.
QString RainbowFan::fanSpeedSliderStyle(bool inUse)
{
    return speedSliderStyle(inUse);
}

// Construction has two stages. This one sets state, styles, name lists and background and makes a
// single child, curveLabel; the controls come with setFanNumber(). That is why several setters
// below test a pointer before using it.
RainbowFan::RainbowFan(QWidget* parent)
    : QWidget(parent)
{
    for (int i = 0; i < LedCount; ++i) {
        ledR[i] = 255;
        ledBrightness[i] = 1.0f;
    }
    // The single-colour slot starts as the single colour, so the lists sent
    // before the first refresh carry no undefined value.
    ledR[12] = singleR;
    ledG[12] = singleG;
    ledB[12] = singleB;
    ledBrightness[12] = singleBrightness;
    // Has to follow the LED set-up above, because the brightness slider's groove is coloured from
    // LED 0.
    buildSharedStyles();
    // The caption size is worked out from the text as translated now and from the button's
    // diameter. A later change of language can therefore call for a new style as well as a new
    // text.
    performanceStyle = speedButtonStyle(appDirPrefix, "#E3017F", "Images/btn_performance.png", "Images/btn_performance_h.png",
                                        CaptionFit::boldPixelSizeInCircle(tr("Perfor-mance"), SpeedButtonDiameter, 12));
    silentStyle = speedButtonStyle(appDirPrefix, "#ACCD04", "Images/btn_silent.png", "Images/btn_silent_h.png",
                                   CaptionFit::boldPixelSizeInCircle(tr("Silent"), SpeedButtonDiameter, 12));
    pwmStyle = speedButtonStyle(appDirPrefix, "#F8931F", "Images/btn_pwm.png", "Images/btn_pwm_h.png", 12);

    // Must come before the background is loaded, which is scaled to size(). buildVolumeWarning()
    // also takes its measures from the page's width and height.
    setGeometry(300, 0, PageWidth, PageHeight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    const QPixmap background(image(QStringLiteral("Images/profile_area.png")));
    if (!background.isNull())
        pal.setBrush(QPalette::Window,
                     QBrush(background.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    setPalette(pal);
    setMouseTracking(true);
    // A click on the bare page moves the focus to it and so out of a text field.
    setFocusPolicy(Qt::ClickFocus);
    fillNameLists();
    // As the first child it lies beneath the controls made later; buildDevicePictures() puts only
    // the body and side pictures lower.
    curveLabel = pictureLabel(this, QRect(11, 171, 301, 44), "Images/curve.png");
}

RainbowFan::~RainbowFan()
{
    // The animations are children of the page and stop as they go; their
    // state handlers must not reach widgets already deleted before them.
    for (QPropertyAnimation* animation : {fanNumAnimation, volumeWarningAnimation}) {
        // The pointers are null if the page goes away before setFanNumber() has built it.
        if (animation)
            animation->disconnect(this);
    }
}

QString RainbowFan::image(const QString& path) const
{
    return appDirPrefix + path;
}

void RainbowFan::buildSharedStyles()
{
    styleBtnDone = doneButtonStyle(appDirPrefix, 12);
    styleBtnDefault = doneButtonStyle(appDirPrefix, 12);
    // colorCaptionPx is read at this point, so a changed size takes effect only when this method
    // runs again and the button is given the new style.
    styleBtnColor = blueButtonStyle(appDirPrefix, colorCaptionPx);
    styleBtnTurnOff = QStringLiteral("QPushButton{border-image: %1;} QPushButton:checked{border-image: %2;}")
                          .arg(url("Images/light.png"), url("Images/light_off.png"));
    styleArrowLeft = QStringLiteral("QPushButton{border-image: %1;} QPushButton:pressed{border-image: %2;}")
                         .arg(url("Images/Click.png"), url("Images/Click_h.png"));
    styleArrowRight = QStringLiteral("QPushButton{border-image: %1;} QPushButton:pressed{border-image: %2;}")
                          .arg(url("Images/Click-1.png"), url("Images/Click-1_h.png"));
    styleMonitorOpen = pictureStyle("Images/btn_openFan.png");
    styleMonitorClosed = pictureStyle("Images/btn_closeFan.png");
    styleSliderLight = sliderGrooveStyle(appDirPrefix, colorText(ledR[0], ledG[0], ledB[0]));
}

// A name's position in its list is the mode number, so reordering or inserting entries would
// rename modes. The light modes run from 0 (Snake) to 28 (Swirl), with 14 being Temperature. The
// texts are translated on filling, so a change of language means filling the lists again.
void RainbowFan::fillNameLists()
{
    colorModeString = QStringList{tr("RGB"), tr("Single"), tr("OFF")};
    lightSpeedString = QStringList{tr("So Fast"), tr("Fast"), tr("Normal"), tr("Slow")};
    lightModeString = QStringList{
        tr("Snake"),       tr("Cycle"),      tr("Radar"),    tr("Blink"),   tr("Breath"),   tr("Whirl"),
        tr("Light"),       tr("Copy"),       tr("Music_1"),  tr("Music_2"), tr("Music_3"),  tr("Mobile_1"),
        tr("Mobile_2"),    tr("Mobile_3"),   tr("Temperature"), tr("Cross"), tr("Q.V"),     tr("Shooting Start"),
        tr("Black Hole"),  tr("Aurora"),     tr("Q5 RGB Sync"), tr("Twinkle"), tr("Gaming"), tr("Weather"),
        tr("Firefly"),     tr("Heartbeat"),  tr("Stack"),    tr("Roundabout"), tr("Swirl")};
}

namespace {

QString nameIn(const QStringList& list, int index, const char* what)
{
    // The test guards at(), which must not be given an index outside the list. A bad number, such
    // as light mode 29 of 0 to 28, yields an empty name and a line in the log.
    if (index >= 0 && index < list.size())
        return list.at(index);
    qCWarning(lcPlusViews) << "no" << what << "name for" << index;
    return QString();
}

} // namespace

int RainbowFan::heldToRange(int value, int low, int high, const char* what)
{
    // A value inside the range passes silently; one outside is moved to the nearer end and logged.
    // With a range of 0 to 10, 12 becomes 10 and -1 becomes 0. `low` must not exceed `high`, as
    // qBound() requires.
    if (value >= low && value <= high)
        return value;
    const int held = qBound(low, value, high);
    qCWarning(lcPlusViews) << what << value << "is outside" << low << ".." << high << "- taken as" << held;
    return held;
}

QString RainbowFan::colorModeName(int mode)
{
    return nameIn(colorModeString, mode, "colour-mode");
}

QString RainbowFan::lightModeName(int mode)
{
    return nameIn(lightModeString, mode, "light-mode");
}

QString RainbowFan::lightSpeedName(int speed)
{
    return nameIn(lightSpeedString, speed, "light-speed");
}

void RainbowFan::setFanNumber(int port)
{
    // The page is built once. A second call would create all the widgets again on top of the first
    // set, so it is refused and the port stays as it was; the log names the port already in place.
    if (m_built) {
        qCWarning(lcPlusViews) << "setFanNumber: page already built for port" << fanNumber;
        return;
    }
    // Stored before setupView(), because buildTopBar() puts the number in the bar's text. Ports
    // count from 0 and are shown from 1, so port 0 reads 1. m_built is set only when all the
    // widgets exist.
    fanNumber = port;
    setupView();
    m_built = true;
    fanNumLabel->setText(QString::number(fanNumber + 1));
}

// The order of creation is also the stacking order, since a later sibling lies above an earlier
// one. Moving a block here can hide a control or keep clicks from reaching it.
void RainbowFan::setupView()
{
    // Performance, Silent and PWM.
    btn_performance = flatButton(this, "btn_performance", QRect(153, 61, 42, 42));
    btn_performance->setCheckable(true);
    btn_performance->setText(tr("Perfor-mance"));
    WidgetLook::setStyle(btn_performance, performanceStyle);
    // In a completed click Qt toggles a checkable button before it emits released(), so the
    // handler finds the new checked state in the button.
    connect(btn_performance, &QPushButton::released, this, &RainbowFan::pushPerformance);
    btn_silent = flatButton(this, "btn_silent", QRect(201, 61, 42, 42));
    btn_silent->setCheckable(true);
    btn_silent->setText(tr("Silent"));
    WidgetLook::setStyle(btn_silent, silentStyle);
    connect(btn_silent, &QPushButton::released, this, &RainbowFan::pushSilent);
    btn_pwm = flatButton(this, "btn_pwm", QRect(249, 61, 42, 42));
    btn_pwm->setFlat(false);
    btn_pwm->setCheckable(true);
    btn_pwm->setChecked(true);
    // Set together with the checked button above, so that flag and button agree from the start.
    isPWM = true;
    btn_pwm->setText(tr("PWM"));
    WidgetLook::setStyle(btn_pwm, pwmStyle);
    connect(btn_pwm, &QPushButton::released, this, &RainbowFan::pushPWM);

    buildModeRows();

    btn_done = flatButton(this, "btn_done", QRect(26, 355, 30, 30));
    btn_done->setText(tr("Done"));
    WidgetLook::setStyle(btn_done, styleBtnDone);
    connect(btn_done, &QPushButton::released, this, &RainbowFan::pushDone);
    btn_default = flatButton(this, "btn_default", QRect(64, 355, 30, 30));
    btn_default->setText(tr("Default"));
    WidgetLook::setStyle(btn_default, styleBtnDefault);
    connect(btn_default, &QPushButton::released, this, &RainbowFan::pushDefault);
    btn_turnoff = flatButton(this, "btn_turnoff", QRect(276, 362, 25, 28));
    btn_turnoff->setFlat(false);
    btn_turnoff->setCheckable(true);
    WidgetLook::setStyle(btn_turnoff, styleBtnTurnOff);
    connect(btn_turnoff, &QPushButton::released, this, &RainbowFan::pushTurnOff);

    paletteX = 135;
    paletteY = 221;
    ledSize = QSize(20, 20);
    ledCheckedSize = QSize(34, 34);
    paletteLabel = pictureLabel(this, QRect(paletteX, paletteY, 144, 144), "Images/palette.png");
    buildLedButtons();

    slider_Light = new QSlider(Qt::Horizontal, this);
    slider_Light->setObjectName(QStringLiteral("slider_Light"));
    slider_Light->setGeometry(141, 397, 147, 17);
    slider_Light->setRange(0, 10);
    slider_Light->setSingleStep(1);
    slider_Light->setPageStep(1);
    // The value is set before valueChanged is connected, so changeSliderLight() does not run in
    // the middle of construction.
    slider_Light->setValue(10);
    WidgetLook::setStyle(slider_Light, styleSliderLight);
    connect(slider_Light, &QSlider::valueChanged, this, &RainbowFan::changeSliderLight);
    brightnessCaption = new QLabel(tr("LED BRIGHTNESS"), this);
    brightnessCaption->setGeometry(30, 397, 110, 14);
    brightnessCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    WidgetLook::setStyle(brightnessCaption, captionStyle(10));

    // The two fan-speed sliders and their captions.
    auto speedSlider = [this](const char* name, int y, int maximum) {
        auto* s = new QSlider(Qt::Horizontal, this);
        s->setObjectName(QLatin1String(name));
        s->setGeometry(168, y, 103, 12);
        // The slider starts at its maximum: 5 for the one between Silent and Performance, 10 for
        // the one between 0 % and 100 %, where one step is thus 10 %. Both are connected only
        // after this lambda returns, so the starting value triggers no handler.
        s->setRange(0, maximum);
        s->setSingleStep(1);
        s->setPageStep(1);
        s->setValue(maximum);
        WidgetLook::setStyle(s, speedSliderStyle(true));
        return s;
    };
    auto caption = [this](const QString& text, const QRect& rect, Qt::Alignment align) {
        auto* l = new QLabel(text, this);
        l->setGeometry(rect);
        l->setAlignment(align | Qt::AlignVCenter);
        WidgetLook::setStyle(l, captionStyle(12));
        return l;
    };
    slider_FanSpeed_Per = speedSlider("slider_FanSpeed_Per", 113, 5);
    connect(slider_FanSpeed_Per, &QSlider::valueChanged, this, &RainbowFan::changeSliderFanSpeedPer);
    silentCaption = caption(tr("Silent"), QRect(160, 128, 60, 14), Qt::AlignLeft);
    performanceCaption = caption(tr("Performance"), QRect(220, 128, 90, 14), Qt::AlignHCenter);
    slider_FanSpeed_Num = speedSlider("slider_FanSpeed_Num", 149, 10);
    connect(slider_FanSpeed_Num, &QSlider::valueChanged, this, &RainbowFan::changeSliderFanSpeedNum);
    zeroPercentCaption = caption(QStringLiteral("0 %"), QRect(160, 165, 60, 14), Qt::AlignLeft);
    fullPercentCaption = caption(QStringLiteral("100 %"), QRect(220, 165, 90, 14), Qt::AlignHCenter);

    // The gauge.
    gaugeLabel = pictureLabel(this, QRect(27, 56, 126, 126), "Images/View.png");
    rpmLabel = new QLabel(QStringLiteral("0"), this);
    rpmLabel->setGeometry(27, 85, 126, 35);
    rpmLabel->setAlignment(Qt::AlignCenter);
    WidgetLook::setStyle(rpmLabel, rpmStyle(RpmPt));
    rpmCaption = new QLabel(QStringLiteral("RPM"), this);
    rpmCaption->setGeometry(47, 125, 86, 12);
    rpmCaption->setAlignment(Qt::AlignCenter);
    WidgetLook::setStyle(rpmCaption, QStringLiteral("font-family: Arial; font-size:10pt;"));
    viewBarLabel = pictureLabel(this, QRect(47, 141, 86, 3), "Images/Viewbar.png");
    speedModeLabel = new QLabel(this);
    speedModeLabel->setGeometry(47, 146, 86, 29);
    speedModeLabel->setAlignment(Qt::AlignCenter);
    // Matches the sliders' starting position at their maximum.
    showSpeedModeText(tr("Performance") + QStringLiteral("\n100 %"));

    btn_showColor = flatButton(this, "btn_showColor", QRect(102, 355, 30, 30));
    btn_showColor->setText(tr("Color"));
    QFont colorFont(QStringLiteral("Arial"), 7);
    colorFont.setBold(true);
    btn_showColor->setFont(colorFont);
    WidgetLook::setStyle(btn_showColor, styleBtnColor);
    connect(btn_showColor, &QPushButton::released, this, &RainbowFan::pushShowColorWidget);

    refreshColorMode();
    refreshSpeedArrows();

    buildColorWidget();
    buildVolumeWarning();

    // The fan-name editor.
    labelFanName = new FanNameLineEdit(this);
    // The field is 95 pixels wide and centred. Its right edge is about PageWidth / 2 + 47, which
    // is where the pen picture and its button start; a new width means changing those offsets too.
    labelFanName->setGeometry((PageWidth - 95) / 2, 39, 95, 15);
    connect(labelFanName, &FanNameLineEdit::focussed, this, &RainbowFan::finishEditFanName);
    label_editFanNameLine = pictureLabel(this, QRect((PageWidth - 95) / 2, 54, 95, 1), "Images/fanNameLine.png");
    label_editFanNameLine->setObjectName(QStringLiteral("label_editFanNameLine"));
    editFanNameIcon = pictureLabel(this, QRect(PageWidth / 2 + 47, 40, 12, 12), "Images/editFanNanePen.png");
    editFanNameIcon->setObjectName(QStringLiteral("btn_editFanName"));
    btn_editFanName = new QPushButton(this);
    btn_editFanName->setObjectName(QStringLiteral("btn_editFanName"));
    btn_editFanName->setGeometry(PageWidth / 2 + 47, 40, 12, 12);
    btn_editFanName->setCheckable(true);
    btn_editFanName->setFocusPolicy(Qt::NoFocus);
    WidgetLook::setStyle(btn_editFanName, pictureStyle("Images/editFanNanePen.png"));
    connect(btn_editFanName, &QPushButton::released, this, &RainbowFan::pushEditFanNameBtn);

    // Covers the whole page when shown. The warning icon is its child and so can be seen only
    // while the overlay is visible.
    fanCloseOverlay = pictureLabel(this, QRect(0, 0, PageWidth, PageHeight), "Images/profile_area_close.png");
    fanCloseOverlay->hide();
    warningIcon = pictureLabel(fanCloseOverlay, QRect((PageWidth - 81) / 2, (PageHeight - 70) / 2, 81, 70),
                               "Images/warning.png");
    warningIcon->hide();

    // Comes after the overlay, so the bar lies above it and its buttons still get clicks on a
    // covered page. The animation below needs btn_fanNum to exist.
    buildTopBar();

    fanNumAnimation = new QPropertyAnimation(btn_fanNum, "geometry", this);
    fanNumAnimation->setDuration(200);
    connect(fanNumAnimation, &QPropertyAnimation::stateChanged, this, &RainbowFan::on_animation_stateChanged);

    // Needs paletteLabel, which becomes the parent of the logo.
    buildDevicePictures();

    // The last widget created, so it lies over the controls and the top bar when it is shown.
    backgroundShade = new QLabel(this);
    backgroundShade->setGeometry(0, 0, PageWidth, PageHeight);
    const QPixmap shade(image(QStringLiteral("Images/profile_area_h.png")));
    if (!shade.isNull())
        backgroundShade->setPixmap(shade.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    backgroundShade->hide();
}

void RainbowFan::buildModeRows()
{
    // Each row holds the addresses of four member pointers, so the loop below can create the
    // widgets and store them straight into the members. `y` is the top of the arrows and the name;
    // the caption sits 20 pixels higher, at 254 for the row at 274.
    struct Row {
        QLabel** caption;
        QLabel** label;
        QPushButton** left;
        QPushButton** right;
        const char* leftName;
        const char* rightName;
        QString captionText;
        QString labelText;
        int y;
        int fontSize;
    };
    // The names are looked up here, so fillNameLists() must have run; the constructor sees to
    // that.
    const Row rows[] = {
        {&colorModeCaption, &colorModeLabel, &btn_ColorModeLeft, &btn_ColorModeRight, "btn_ColorModeLeft",
         "btn_ColorModeRight", tr("Color Mode"), colorModeName(colorMode), 274, 12},
        {&lightModeCaption, &lightModeLabel, &btn_LightModeLeft, &btn_LightModeRight, "btn_LightModeLeft",
         "btn_LightModeRight", tr("Light Mode"), lightModeName(lightMode), 228, 9},
        {&lightSpeedCaption, &lightSpeedLabel, &btn_LightSpeedLeft, &btn_LightSpeedRight, "btn_LightSpeedLeft",
         "btn_LightSpeedRight", tr("Light Speed"), lightSpeedName(lightSpeed), 321, 12},
    };
    for (const Row& r : rows) {
        *r.left = flatButton(this, r.leftName, QRect(17, r.y, 12, 20));
        WidgetLook::setStyle((*r.left), styleArrowLeft);
        *r.right = flatButton(this, r.rightName, QRect(91, r.y, 12, 20));
        WidgetLook::setStyle((*r.right), styleArrowRight);
        *r.label = new QLabel(r.labelText, this);
        (*r.label)->setGeometry(27, r.y, 66, 20);
        (*r.label)->setAlignment(Qt::AlignCenter);
        // The name spans 27 to 93 and the arrows 17 to 29 and 91 to 103, so it overlaps each by 2
        // pixels and, being made later, lies on top.
        WidgetLook::setStyle((*r.label), nameLabelStyle(appDirPrefix, r.fontSize, false));
        *r.caption = new QLabel(r.captionText, this);
        (*r.caption)->setGeometry(17, r.y - 20, 86, 20);
        (*r.caption)->setAlignment(Qt::AlignCenter);
        WidgetLook::setStyle((*r.caption), captionStyle(10));
    }
    // The connections must wait for the loop, which is what gives these pointers their buttons.
    connect(btn_ColorModeLeft, &QPushButton::released, this, &RainbowFan::colorModeLeft);
    connect(btn_ColorModeRight, &QPushButton::released, this, &RainbowFan::colorModeRight);
    connect(btn_LightModeLeft, &QPushButton::released, this, &RainbowFan::lightModeLeft);
    connect(btn_LightModeRight, &QPushButton::released, this, &RainbowFan::lightModeRight);
    connect(btn_LightSpeedLeft, &QPushButton::released, this, &RainbowFan::lightSpeedLeft);
    connect(btn_LightSpeedRight, &QPushButton::released, this, &RainbowFan::lightSpeedRight);
}

void RainbowFan::buildColorWidget()
{
    // One validator serves all three fields. It belongs to the page, because QLineEdit does not
    // take ownership of a validator.
    m_colorValidator = new QIntValidator(0, 255, this);
    // The backdrop fills the page and is the parent of the whole colour dialog, so showing or
    // hiding this one label shows or hides everything in it.
    colorWidgetBackdrop = new QLabel(this);
    colorWidgetBackdrop->setGeometry(0, 0, PageWidth, PageHeight);
    colorWidgetBackdrop->setAutoFillBackground(true);
    const QPixmap back(image(QStringLiteral("Images/profile_area_h.png")));
    if (!back.isNull()) {
        QPalette pal = colorWidgetBackdrop->palette();
        pal.setBrush(QPalette::Window,
                     QBrush(back.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        colorWidgetBackdrop->setPalette(pal);
    }
    // 114 is half the dialog's height of 228, which centres it vertically on the backdrop.
    colorWidget = pictureLabel(colorWidgetBackdrop, QRect(0, colorWidgetBackdrop->height() / 2 - 114, 322, 228),
                               "Images/colorWidget.png");
    colorWidgetTitle = new QLabel(QStringLiteral("RGB Color Code"), colorWidget);
    colorWidgetTitle->setGeometry(10, 13, 302, 24);
    colorWidgetTitle->setAlignment(Qt::AlignCenter);
    WidgetLook::setStyle(colorWidgetTitle,
        QStringLiteral("font-family: Arial; font-size:16px; color:#505050; font-weight: bold;"));
    const int ys[3] = {70, 108, 145};
    // Addresses of the members, in the same order as the captions and colours, so the loop can
    // fill colorEditR, colorEditG and colorEditB in turn.
    QLineEdit** edits[3] = {&colorEditR, &colorEditG, &colorEditB};
    const char* captions[3] = {"R", "G", "B"};
    const char* colours[3] = {"red", "green", "blue"};
    for (int i = 0; i < 3; ++i) {
        auto* edit = new QLineEdit(colorWidget);
        edit->setGeometry(58, ys[i], 66, 21);
        edit->setValidator(m_colorValidator);
        edit->setAlignment(Qt::AlignCenter);
        WidgetLook::setStyle(edit, QStringLiteral("border-image: %1;").arg(url("Images/Value.png")));
        *edits[i] = edit;
        auto* label = new QLabel(QLatin1String(captions[i]), colorWidget);
        label->setGeometry(30, ys[i], 21, 21);
        label->setAlignment(Qt::AlignCenter);
        WidgetLook::setStyle(label, QStringLiteral("font-family: Arial; color:%1; font-weight: bold;")
                                        .arg(QLatin1String(colours[i])));
    }
    colorEditR->setObjectName(QStringLiteral("colorEditR"));
    colorEditG->setObjectName(QStringLiteral("colorEditG"));
    colorEditB->setObjectName(QStringLiteral("colorEditB"));
    btn_colorLabel_OK = flatButton(colorWidget, "btn_colorLabel_OK", QRect(43, 182, 30, 30));
    btn_colorLabel_OK->setText(tr("OK"));
    WidgetLook::setStyle(btn_colorLabel_OK, styleBtnDone);
    connect(btn_colorLabel_OK, &QPushButton::released, this, &RainbowFan::pushChangeColor);
    btn_colorLabel_Cancel = flatButton(colorWidget, "btn_colorLabel_Cancel", QRect(80, 182, 30, 30));
    btn_colorLabel_Cancel->setText(tr("Cancel"));
    WidgetLook::setStyle(btn_colorLabel_Cancel, styleBtnDone);
    connect(btn_colorLabel_Cancel, &QPushButton::released, this, &RainbowFan::pushHideColorWidget);
    colorPreviewRing = new QLabel(colorWidget);
    // A radius of 83 is half of 166 and turns the square into a circle. The preview, 144 wide, is
    // inset by (166 - 144) / 2 = 11 pixels, which leaves a white rim round it.
    colorPreviewRing->setGeometry(135, 40, 166, 166);
    colorPreviewRing->setAutoFillBackground(true);
    WidgetLook::setStyle(colorPreviewRing, QStringLiteral("background-color:white; border-radius:83px;"));
    colorPreview = new QLabel(colorWidget);
    colorPreview->setGeometry(146, 51, 144, 144);
    colorPreview->setAutoFillBackground(true);
    WidgetLook::setStyle(colorPreview, QStringLiteral("background-color:white; border-radius:72;"));
    // A child made before its parent is shown appears along with it unless hidden explicitly.
    colorWidgetBackdrop->hide();
}

void RainbowFan::buildVolumeWarning()
{
    volumeWarningPanel = new QLabel(this);
    // Leaves 10 pixels free on each side and starts a fifth of the way down the page.
    volumeWarningPanel->setGeometry(10, height() / 5, width() - 20, 130);
    WidgetLook::setStyle(volumeWarningPanel,
        QStringLiteral("background-color: rgba(0, 0, 0, 0.9); border-radius: 20px; color: white; font-size: 14px;"));
    // tr() returns the key itself when the installed translation has no entry for it.
    volumeWarningLabel = new QLabel(tr("Error_Code_S_0x0010"), volumeWarningPanel);
    volumeWarningLabel->setGeometry(10, 10, volumeWarningPanel->width() - 20, volumeWarningPanel->height() - 20);
    volumeWarningLabel->setWordWrap(true);
    volumeWarningLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    WidgetLook::setStyle(volumeWarningLabel,
        QStringLiteral("font-family: Arial; font-size: 15px; color: white; background: transparent;"));
    volumeWarningEffect = new QGraphicsOpacityEffect(volumeWarningPanel);
    volumeWarningPanel->setGraphicsEffect(volumeWarningEffect);
    // The animation fades the effect, not the panel, and belongs to the page; the destructor
    // therefore disconnects it before the children are deleted.
    volumeWarningAnimation = new QPropertyAnimation(volumeWarningEffect, "opacity", this);
    connect(volumeWarningAnimation, &QPropertyAnimation::stateChanged, this,
            &RainbowFan::on_animation_stateChanged_volumeWarning);
    volumeWarningPanel->hide();
}

void RainbowFan::buildTopBar()
{
    btn_fanNum = new QPushButton(tr("FAN") + QString::number(fanNumber + 1), this);
    btn_fanNum->setObjectName(QStringLiteral("btn_fanNum"));
    btn_fanNum->setGeometry(60, 14, 200, 20);
    btn_fanNum->setFocusPolicy(Qt::NoFocus);
    WidgetLook::setStyle(btn_fanNum, QStringLiteral("QPushButton{border-image: %1; color: white; "
                                                    "font-family: Arial; font-size:14px; text-align: left;}")
                                         .arg(url("Images/top_bar.png")));
    connect(btn_fanNum, &QPushButton::released, this, &RainbowFan::pushMonitor);
    // The number, the type list and the monitor button are children of the bar, so they travel
    // with it when fanNumAnimation changes its geometry.
    fanNumLabel = new QLabel(btn_fanNum);
    fanNumLabel->setGeometry(50, 0, 10, 20);
    fanNumLabel->setAlignment(Qt::AlignCenter);
    WidgetLook::setStyle(fanNumLabel, QStringLiteral("font-family: Arial; font-size:14px; color: white;"));
    pageComboBox = new QComboBox(btn_fanNum);
    // The style sheet below selects by this name; change both together.
    pageComboBox->setObjectName(QStringLiteral("SelectType"));
    pageComboBox->setGeometry(60, 0, 130, 20);
    pageComboBox->setFocusPolicy(Qt::NoFocus);
    WidgetLook::setStyle(pageComboBox,
        QStringLiteral("QComboBox#SelectType{font-family: Arial; font-size:14px; color: white; border-image: %1;} "
                       "QComboBox#SelectType::drop-down{border: none;} "
                       "QComboBox#SelectType::down-arrow{image: %2;} "
                       "QComboBox#SelectType QAbstractItemView{border: 1px solid #32435E; "
                       "selection-background-color: rgb(28,79,253); background-color: rgb(137,137,137);}")
            .arg(url("Images/selectTypeBar.png"), url("Images/Select.png")));
    refreshFanTypeCombo();
    // activated() is emitted for a choice made by the user, not for changes made in code, so
    // refreshFanTypeCombo() can alter the list without setting off currentIndex().
    connect(pageComboBox, QOverload<int>::of(&QComboBox::activated), this, &RainbowFan::currentIndex);
    close_Monitor = flatButton(btn_fanNum, "close_Monitor", QRect(35, 3, 14, 14));
    WidgetLook::setStyle(close_Monitor, styleMonitorOpen);
    // Bar and small button share a handler. The inner button accepts the click, so the bar does
    // not see it and pushMonitor() runs once.
    connect(close_Monitor, &QPushButton::released, this, &RainbowFan::pushMonitor);
}

void RainbowFan::buildDevicePictures()
{
    sideLabel = pictureLabel(this, QRect(10, 54, 37, 71), "Images/VeluDezu/Side.png");
    deviceIconLabel = new QLabel(sideLabel);
    deviceIconLabel->setScaledContents(true);
    mainBodyLabel = new QLabel(this);
    mainBodyLabel->setScaledContents(true);
    logoLabel = new QLabel(paletteLabel);
    logoLabel->setScaledContents(true);
    // Each label is hidden on its own, children included, so showing sideLabel later does not
    // bring up an icon that has no picture yet.
    for (QLabel* l : {sideLabel, deviceIconLabel, mainBodyLabel, logoLabel})
        l->hide();
    // Below everything, so the LED buttons lie on the body picture.
    mainBodyLabel->lower();
    // Lowered second, so it ends up beneath mainBodyLabel as well.
    sideLabel->lower();
}

void RainbowFan::setFanLocation(int location)
{
    // Before the page is built only the number is kept. setupView() leaves the shade hidden, so
    // the location has to be set after setFanNumber() for the shade to appear at 3 or 4.
    fanLocation = location;
    if (backgroundShade) {
        const bool back = location == 3 || location == 4;
        backgroundShade->setVisible(back);
        if (back)
            backgroundShade->raise();
    }
    update();
}

void RainbowFan::setBoxType(int type)
{
    boxType = type;
    refreshFanTypeCombo();
    updateRing();
}

void RainbowFan::setFanName(const QString& name)
{
    // The literal "Name" stands for a fan without a name and empties the field. The comparison is
    // exact and the word is not translated; other texts are shown as they are.
    if (labelFanName)
        labelFanName->setText(name == QLatin1String("Name") ? QString() : name);
}

void RainbowFan::setFanRpm(int rpm)
{
    // The flag is updated before the label is tested, so it is right even on a page not yet built.
    // The style is set each time because showSpeedUnknown() may have left the smaller font behind.
    m_speedUnknown = false;
    if (!rpmLabel)
        return;
    WidgetLook::setStyle(rpmLabel, rpmStyle(RpmPt));
    rpmLabel->setText(QString::number(rpm));
}

void RainbowFan::showSpeedUnknown()
{
    m_speedUnknown = true;
    if (!rpmLabel)
        return;
    WidgetLook::setStyle(rpmLabel, rpmStyle(UnknownRpmPt));
    rpmLabel->setText(tr("Unknown"));
}

void RainbowFan::showFanWarning(bool warn)
{
    if (!fanCloseOverlay)
        return;
    // The overlay is off only when `warn` is false and isMonitor is true. The sign is on exactly
    // when the two flags are equal: with both true, and with both false. With `warn` true and
    // isMonitor false the overlay shows without the sign.
    const bool overlay = warn || !isMonitor;
    const bool sign = warn ? isMonitor : !isMonitor;
    if (overlay)
        fanCloseOverlay->setGeometry(0, 0, PageWidth, PageHeight);
    fanCloseOverlay->setVisible(overlay);
    warningIcon->setVisible(sign);
    // Every speed report of the shown box lands here.
    if (overlay ? onTopInOrder(this, {fanCloseOverlay, btn_fanNum, backgroundShade})
                : onTopInOrder(this, {btn_fanNum, backgroundShade})) {
        if (sign)
            warningIcon->raise();   // within the overlay: a no-op when already on top
        return;
    }
    if (overlay)
        fanCloseOverlay->raise();
    if (sign)
        warningIcon->raise();
    // The bar goes above the overlay and the shade above both. This order must match the lists
    // given to onTopInOrder(); otherwise the early return would not be taken and each report would
    // restack and repaint the page.
    btn_fanNum->raise();
    backgroundShade->raise();
}

void RainbowFan::showVolumeWarning()
{
    if (!volumeWarningPanel)
        return;
    volumeWarningPanel->show();
    // Lets a repeated call start the fade afresh. If a fade is running, stop() reports Stopped and
    // the handler may hide the panel; start() then reports Running and the handler shows it again.
    // From there the opacity goes from 1 to 0 within a second.
    volumeWarningAnimation->stop();
    volumeWarningAnimation->setDuration(1000);
    volumeWarningAnimation->setStartValue(1.0);
    volumeWarningAnimation->setEndValue(0.0);
    volumeWarningAnimation->setEasingCurve(QEasingCurve::InOutQuart);
    volumeWarningAnimation->start();
}

// Keeps the overlay up while the bar moves. At the end the icon's hidden flag stands in for the
// last `warn` given to showFanWarning(): with isMonitor true, a visible sign means a warning, so
// the overlay stays; with isMonitor false it stays in either case.
void RainbowFan::on_animation_stateChanged(QAbstractAnimation::State newState, QAbstractAnimation::State)
{
    if (newState == QAbstractAnimation::Running)
        fanCloseOverlay->show();
    else if (newState == QAbstractAnimation::Stopped)
        fanCloseOverlay->setVisible(!(isMonitor && warningIcon->isHidden()));
}

void RainbowFan::on_animation_stateChanged_volumeWarning(QAbstractAnimation::State newState,
                                                         QAbstractAnimation::State)
{
    if (newState == QAbstractAnimation::Running)
        volumeWarningPanel->show();
    else if (newState == QAbstractAnimation::Stopped && isMonitor && warningIcon->isHidden())
        volumeWarningPanel->hide();
}

void RainbowFan::keyReleaseEvent(QKeyEvent* event)
{
    // QLineEdit passes key releases on to its parents, so typing in a colour field ends up here
    // and the preview follows each key. Fields holding 300, nothing and 12 give rgb(255,0,12).
    // Before the page is built there is no preview to colour.
    QWidget::keyReleaseEvent(event);
    if (!colorPreview)
        return;
    auto value = [](QLineEdit* e) { return QString::number(RainbowFan::colorEditValue(e)); };
    WidgetLook::setStyle(colorPreview, QStringLiteral("background-color:rgb(%1,%2,%3); border-radius:72px;")
                                           .arg(value(colorEditR), value(colorEditG), value(colorEditB)));
}

// toInt() gives 0 for text it cannot read, so the result lies between 0 and 255 whatever the field
// holds.
int RainbowFan::colorEditValue(const QLineEdit* edit)
{
    // The validator lets "300" through while the user types; an empty field is 0.
    return qBound(0, edit->text().toInt(), 255);
}
