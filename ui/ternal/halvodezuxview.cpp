// The Ternal fan page: state, construction, the LED buttons and the two
// fan-type layouts. The state display and language are in
// halvodezuxview_state.cpp, the commands and fan controls in
// halvodezuxview_fan.cpp, the lighting edits in halvodezuxview_lighting.cpp.

#include "halvodezuxview.h"

#include "settings/globals.h"
#include "settings/logcategories.h"
#include "ui/common/fannamelineedit.h"
#include "ui/common/palettedrawrect.h"

#include <QComboBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

using namespace TernalPageRules;

namespace {

// Top edges of the three control rows of a ring, in the order light mode, colour mode, light
// speed. placeRingRow reads both tables with the same row index, so entry 0 here belongs with
// entry 0 of CaptionRowY, and the order must match its widget arrays.
constexpr int NameRowY[3] = {238, 284, 331};
constexpr int CaptionRowY[3] = {218, 264, 306};
// Left edge of ring 1's controls in the three-ring layout. With the pitch of 100 the columns start
// at 17, 117 and 217; with two rings they start at 64 and 164. In both layouts that is 5 pixels
// inside the ring's panel picture (12 and 59), so moving a panel means moving these as well.
constexpr int ThreeRingX0 = 17;
constexpr int TwoRingX0 = 64;
constexpr int RingPitch = 100;

// The picture is a border image, so it stretches to fill rect whatever its own size. The url text
// goes into the rule as it is and must already be in style sheet form. The rule has no selector,
// so widgets placed inside this label would inherit the picture.
QLabel* pictureLabel(QWidget* parent, const QRect& rect, const QString& url)
{
    auto* label = new QLabel(parent);
    label->setGeometry(rect);
    label->setStyleSheet(QStringLiteral("border-image: %1;").arg(url));
    return label;
}

// Callers that don't know the position yet pass an empty QRect and set the geometry later, as
// buildRingRows does.
QLabel* textLabel(QWidget* parent, const QRect& rect, const QString& style, const QString& text,
                  Qt::Alignment align = Qt::AlignCenter)
{
    auto* label = new QLabel(parent);
    label->setGeometry(rect);
    label->setStyleSheet(style);
    label->setText(text);
    label->setAlignment(align);
    return label;
}

// An empty style leaves the look to be set later, once the caption is known. The button never
// takes keyboard focus, so pressing it leaves a text field's focus alone. It is not checkable;
// callers that need a toggle switch that on themselves.
QPushButton* flatButton(QWidget* parent, const QString& objectName, const QRect& rect, const QString& style)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    button->setGeometry(rect);
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(style);
    return button;
}

// The slider runs from 0 to top and starts at top. The value is set here, before the caller
// connects valueChanged, so building the page does not run the speed slots. A page step of 1 makes
// a click in the groove move one notch.
QSlider* speedSlider(QWidget* parent, const char* name, const QRect& rect, int top)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QLatin1String(name));
    slider->setGeometry(rect);
    slider->setRange(0, top);
    slider->setSingleStep(1);
    slider->setPageStep(1);
    slider->setValue(top);
    slider->setStyleSheet(speedSliderStyle(appDirPrefix, true));
    return slider;
}

} // namespace

HalvoDezuXView::HalvoDezuXView(QWidget* parent)
    : QWidget(parent)
{
    // The LED colours must be in place before buildWidgets, which puts them into the LED button
    // styles and uses LED 0's colour for the brightness slider.
    for (int i = 0; i < LedSlots; ++i) {
        ledR[i] = hueWheelR[i];
        ledG[i] = hueWheelG[i];
        ledB[i] = hueWheelB[i];
        ledBrightness[i] = 1.0f;
    }
    // Both the name lists and monitorButtonStyle are read while the widgets are built:
    // buildRingRows looks up the current names and buildTopBar styles close_Monitor. Filled after
    // buildWidgets, they would leave empty captions and an unstyled button.
    fillNameLists();
    monitorButtonStyle = checkButtonStyle(appDirPrefix, 12, "#E3017F", "Images/btn_openFan.png",
                                          "Images/btn_closeFan.png");

    // Must come before the background is prepared, since the picture is scaled to size().
    setGeometry(300, 0, PageWidth, PageHeight);
    const QPixmap blank(image(QStringLiteral("Images/Ternal/blankImage.png")));
    // If the picture can't be loaded the palette stays as it was and the page is filled with the
    // ordinary window brush.
    if (!blank.isNull()) {
        QPalette pal = palette();
        pal.setBrush(QPalette::Window, QBrush(blank.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        setPalette(pal);
    }
    setAutoFillBackground(true);
    // A click on the bare page gives it the keyboard focus, so a text field that was being edited
    // loses it.
    setFocusPolicy(Qt::ClickFocus);
    qCDebug(lcViews) << "HalvoDezuXView--this->size():" << size();
    buildWidgets();
    update();
}

// Every widget built here has the page as its parent or a further ancestor, so Qt deletes them all
// with it.
HalvoDezuXView::~HalvoDezuXView() = default;

// Plain joining with no separator added: the prefix has to end in one if it names a directory.
QString HalvoDezuXView::image(const QString& path) const
{
    return appDirPrefix + path;
}

// The namespace must be spelled out. Inside the class the bare name finds this member first, and
// the call would recurse without end.
QString HalvoDezuXView::ledButtonStyle(int r, int g, int b, QSize size, QSize checkedSize)
{
    return TernalPageRules::ledButtonStyle(r, g, b, size, checkedSize);
}

// A name's position in its list is the number kept in lightMode, colorMode or lightSpeed, so
// entries can't be reordered on their own: light mode 0 is "Flow", 5 is "Wave" and the last, 28,
// is "Swirl". tr() translates at the moment of the call, so after a language change the lists have
// to be filled again.
void HalvoDezuXView::fillNameLists()
{
    for (int r = 0; r < RingCount; ++r) {
        lightModeNames[r] = QStringList{
            tr("Flow"),        tr("RGB Spectrum"), tr("Ripple"),     tr("Blink"),   tr("Pulse"),
            tr("Wave"),        tr("FullLight"),    tr("CopyColor"),  tr("Music_1"), tr("Music_2"),
            tr("Music_3"),     tr("Mobile_1"),     tr("Mobile_2"),   tr("Mobile_3"), tr("Temperature"),
            tr("Cross"),       tr("Q.V"),          tr("Shooting Start"), tr("Black Hole"), tr("Aurora"),
            tr("Q5 RGB Sync"), tr("Twinkle"),      tr("Gaming"),     tr("Weather"), tr("Firefly"),
            tr("Heartbeat"),   tr("Stack"),        tr("Roundabout"), tr("Swirl")};
        colorModeNames[r] = QStringList{tr("RGB"), tr("Single"), tr("OFF")};
        lightSpeedNames[r] = QStringList{tr("Extreme"), tr("Fast"), tr("Normal"), tr("Slow")};
    }
}

// The stored mode goes through bounded with the list's size, and value() gives an empty string for
// an index outside the list instead of failing. The ring number itself is not checked here and
// must be from 0 to RingCount - 1. The two lookups below work the same way.
QString HalvoDezuXView::lightModeName(int ring) const
{
    return lightModeNames[ring].value(bounded(lightMode[ring], lightModeNames[ring].size(), "light mode"));
}

QString HalvoDezuXView::colorModeName(int ring) const
{
    return colorModeNames[ring].value(bounded(colorMode[ring], colorModeNames[ring].size(), "colour mode"));
}

QString HalvoDezuXView::lightSpeedName(int ring) const
{
    return lightSpeedNames[ring].value(bounded(lightSpeed[ring], lightSpeedNames[ring].size(), "light speed"));
}

// Sibling widgets stack in the order they are made, later ones on top. Panels and ring pictures
// therefore come first, then the controls that sit on them, then the page-sized covers. Moving a
// block changes what hides what.
void HalvoDezuXView::buildWidgets()
{
    // The picture files are numbered from 1 while the rings count from 0, so ring 0 shows
    // lighting_1.png.
    for (int r = 0; r < RingCount; ++r)
        ringPanel[r] = pictureLabel(this, QRect(12 + RingPitch * r, 185, 94, 174),
                                    pictureUrl(appDirPrefix, QStringLiteral("Images/Ternal/lighting_%1.png").arg(r + 1)));
    // The two circles share a centre near (578, 170) and stay put in both layouts, so no pointer
    // to them is kept.
    pictureLabel(this, QRect(448, 40, 260, 260), pictureUrl(appDirPrefix, QStringLiteral("Images/Ternal/ledCircle_2.png")));
    pictureLabel(this, QRect(520, 113, 116, 116), pictureUrl(appDirPrefix, QStringLiteral("Images/Ternal/ledCircle_1.png")));
    // Ring 3's number sits in the inner circle. layoutTwoRings hides it and moves ring 2's number
    // to the same spot.
    ringNumberLabel[2] = pictureLabel(this, QRect(555, 138, 43, 62),
                                      pictureUrl(appDirPrefix, QStringLiteral("Images/Ternal/ledCircleNum_3.png")));
    ringNumberLabel[0] = pictureLabel(this, QRect(618, 75, 34, 66),
                                      pictureUrl(appDirPrefix, QStringLiteral("Images/Ternal/ledCircleNum_1.png")));
    ringNumberLabel[1] = pictureLabel(this, QRect(675, 13, 44, 62),
                                      pictureUrl(appDirPrefix, QStringLiteral("Images/Ternal/ledCircleNum_2.png")));
    paletteLabel = pictureLabel(this, QRect(paletteX, paletteY, 144, 144),
                                pictureUrl(appDirPrefix, QStringLiteral("Images/palette.png")));
    buildLedButtons();
    buildFanGroup();
    buildRingRows();

    // The round buttons get their looks once their captions are known.
    btn_done = flatButton(this, QStringLiteral("btn_done"), QRect(100, 370, 30, 30), QString());
    btn_done->setText(tr("Done"));
    connect(btn_done, &QPushButton::released, this, &HalvoDezuXView::pushDone);
    btn_default = flatButton(this, QStringLiteral("btn_default"), QRect(145, 370, 30, 30), QString());
    btn_default->setText(tr("Default"));
    connect(btn_default, &QPushButton::released, this, &HalvoDezuXView::pushDefault);
    btn_showColor = flatButton(this, QStringLiteral("btn_showColor"), QRect(190, 370, 30, 30), QString());
    btn_showColor->setText(tr("Color"));
    connect(btn_showColor, &QPushButton::released, this, &HalvoDezuXView::pushShowColorWidget);
    buildColorWidget();
    // Called after buildFanGroup and buildColorWidget because the round buttons of both were made
    // with an empty style. By now they all exist and have their text.
    fitRoundCaptions(SpeedButtonFontPx, SpeedButtonFontPx);

    btn_turnoff = new QPushButton(this);
    btn_turnoff->setObjectName(QStringLiteral("btn_turnoff"));
    btn_turnoff->setGeometry(692, 316, 25, 28);
    btn_turnoff->setCheckable(true);
    btn_turnoff->setFocusPolicy(Qt::NoFocus);
    btn_turnoff->setStyleSheet(checkButtonStyle(appDirPrefix, 12, "#ACCD04", "Images/light.png", "Images/light_off.png"));
    connect(btn_turnoff, &QPushButton::released, this, &HalvoDezuXView::pushTurnOff);

    slider_Light = new QSlider(Qt::Horizontal, this);
    slider_Light->setObjectName(QStringLiteral("slider_Light"));
    slider_Light->setGeometry(560, 362, 147, 17);
    slider_Light->setRange(0, 10);
    slider_Light->setSingleStep(1);
    slider_Light->setPageStep(1);
    // Set before the connect below, so changeSliderLight does not run during construction. 10 is
    // the top of the range and goes with the brightness of 1.0 the constructor gives each LED.
    slider_Light->setValue(10);
    slider_Light->setStyleSheet(
        brightnessStyle(appDirPrefix, QStringLiteral("%1,%2,%3").arg(ledR[0]).arg(ledG[0]).arg(ledB[0])));
    connect(slider_Light, &QSlider::valueChanged, this, &HalvoDezuXView::changeSliderLight);
    brightnessCaption = textLabel(this, QRect(440, 362, 110, 14), captionStyle(10), tr("LED BRIGHTNESS"),
                                  Qt::AlignRight | Qt::AlignVCenter);

    label_MonitorMask = new QLabel(this);
    label_MonitorMask->setObjectName(QStringLiteral("label_MonitorMask"));
    label_MonitorMask->setGeometry(0, 0, PageWidth, PageHeight);
    label_MonitorMask->setStyleSheet(QStringLiteral("QLabel#label_MonitorMask{background: rgba(0, 0, 0, 1); "
                                                    "border-radius:20px; border:2px solid rgba(0,0,0, 1);}"));
    // Starts hidden. It covers the whole page once shown, and the raise calls below decide what
    // stays above it.
    label_MonitorMask->hide();
    buildTopBar();
    // buildTopBar also makes the fan name widgets, which land above the mask because they are
    // newer. Raising the mask puts it back over them, and raising the top bar afterwards keeps the
    // fan type list and close_Monitor above it. The two calls must stay in this order.
    label_MonitorMask->raise();
    topBar->raise();

    // A child of the mask, so it can appear only while the mask is shown, and the explicit hide
    // keeps it from coming up along with the mask.
    warningIcon = pictureLabel(label_MonitorMask, QRect(334, 171, 81, 70),
                               pictureUrl(appDirPrefix, QStringLiteral("Images/warning.png")));
    warningIcon->hide();
    // Made after the raise calls, so when shown it lies over the top bar too. Its child
    // deviceTypeLabel appears and disappears with it.
    backgroundLabel = new QLabel(this);
    backgroundLabel->setObjectName(QStringLiteral("backgroundLabel"));
    backgroundLabel->setGeometry(0, 0, PageWidth, PageHeight);
    backgroundLabel->setStyleSheet(QStringLiteral("QLabel#backgroundLabel{background: rgba(100, 100, 100, 0.8); "
                                                  "border-radius:20px; border:2px solid rgba(180,180,180, 0.5);}"));
    backgroundLabel->hide();
    deviceTypeLabel = textLabel(backgroundLabel, QRect(540, 10, 200, 20),
                                QStringLiteral("QLabel#deviceTypeLabel{font-family: Arial; font-size:14px; "
                                               "color:rgb(180,180,180);}"),
                                QStringLiteral("Fan %1").arg(fanNumber + 1), Qt::AlignRight | Qt::AlignVCenter);
    // The label's style selects it by this name, so the font and colour apply only while the two
    // match.
    deviceTypeLabel->setObjectName(QStringLiteral("deviceTypeLabel"));
}

void HalvoDezuXView::buildLedButtons()
{
    // Both sizes must be set before the loop, which uses them for the geometry and the style. The
    // checked size has to stay the larger one for the centring in setBtnLedChecked.
    ledSize = QSize(20, 20);
    ledCheckedSize = QSize(30, 30);
    QFont font(QStringLiteral("Arial"), 6);
    font.setWeight(75);
    for (int i = 0; i < LedButtons; ++i) {
        auto* led = new QPushButton(this);
        // The text counts from 1 for the user, but the object name is the index from 0.
        // setBtnLedChecked parses the name to find the LED, so it must stay a plain number.
        led->setText(QString::number(i + 1));
        led->setObjectName(QString::number(i));
        led->setCheckable(true);
        led->setFocusPolicy(Qt::NoFocus);
        // The top left corner of the button when unchecked. The checked position is worked out
        // from it, so it must never hold a checked button's corner.
        m_ledBase[i] = ledBasePosition(i, ThreeRings);
        led->setGeometry(QRect(m_ledBase[i], ledSize));
        led->setFont(font);
        led->setStyleSheet(ledButtonStyle(ledR[i], ledG[i], ledB[i], ledSize, ledCheckedSize));
        // clicked comes from a user's click and not from setChecked, so setBtnLedChecked can
        // change the state without running selectLedBtn again.
        connect(led, &QPushButton::clicked, this, &HalvoDezuXView::selectLedBtn);
        btn_Led[i] = led;
    }
}

// The gauge picture is made first so that the speed, unit, bar and mode text are drawn over it.
// The starting state agrees throughout: Performance and PWM checked, both sliders at their top,
// and the text reading "Performance" with 100 %.
void HalvoDezuXView::buildFanGroup()
{
    rpmGauge = pictureLabel(this, QRect(27, 56, 126, 126), pictureUrl(appDirPrefix, QStringLiteral("Images/View.png")));
    const QString black = QStringLiteral("font-family: Arial; background:transparent; color:black;");
    rpmLabel = textLabel(this, QRect(27, 85, 126, 35), black, QStringLiteral("0"));
    rpmLabel->setFont(QFont(QStringLiteral("Arial"), 30));
    rpmUnit = textLabel(this, QRect(47, 125, 86, 12), black, QStringLiteral("RPM"));
    rpmUnit->setFont(QFont(QStringLiteral("Arial"), 10));
    rpmBar = pictureLabel(this, QRect(47, 141, 86, 3), pictureUrl(appDirPrefix, QStringLiteral("Images/Viewbar.png")));
    speedModeLabel = textLabel(this, QRect(47, 146, 86, 29), QString(), QString());
    showSpeedModeText(tr("Performance") + QStringLiteral("\n100 %"));

    // Five steps from Silent on the left to Performance on the right; the percentage slider below
    // has ten. Both slots are connected only after the starting value is set.
    slider_FanSpeed_Per = speedSlider(this, "slider_FanSpeed_Per", QRect(168, 113, 103, 12), 5);
    connect(slider_FanSpeed_Per, &QSlider::valueChanged, this, &HalvoDezuXView::changeSliderFanSpeedPer);
    const QString sliderCaption = captionStyle(12);
    silentCaption = textLabel(this, QRect(160, 128, 60, 14), sliderCaption, tr("Silent"),
                              Qt::AlignLeft | Qt::AlignVCenter);
    performanceCaption = textLabel(this, QRect(220, 128, 90, 14), sliderCaption, tr("Performance"));
    slider_FanSpeed_Num = speedSlider(this, "slider_FanSpeed_Num", QRect(168, 149, 103, 12), 10);
    connect(slider_FanSpeed_Num, &QSlider::valueChanged, this, &HalvoDezuXView::changeSliderFanSpeedNum);
    zeroCaption = textLabel(this, QRect(160, 165, 60, 14), sliderCaption, QStringLiteral("0 %"),
                            Qt::AlignLeft | Qt::AlignVCenter);
    fullCaption = textLabel(this, QRect(220, 165, 90, 14), sliderCaption, QStringLiteral("100 %"));

    // Nothing here makes the Performance and Silent buttons exclusive, so Qt does not uncheck one
    // when the other is pressed. That is up to the code that handles them.
    btn_performance = flatButton(this, QStringLiteral("btn_performance"), QRect(153, 61, 42, 42), QString());
    btn_performance->setCheckable(true);
    btn_performance->setChecked(true);
    btn_performance->setText(tr("Perfor-mance"));
    connect(btn_performance, &QPushButton::released, this, &HalvoDezuXView::pushPerformance);
    btn_silent = flatButton(this, QStringLiteral("btn_silent"), QRect(201, 61, 42, 42), QString());
    btn_silent->setCheckable(true);
    btn_silent->setText(tr("Silent"));
    connect(btn_silent, &QPushButton::released, this, &HalvoDezuXView::pushSilent);
    btn_pwm = new QPushButton(this);
    btn_pwm->setObjectName(QStringLiteral("btn_pwm"));
    btn_pwm->setGeometry(249, 61, 42, 42);
    btn_pwm->setCheckable(true);
    btn_pwm->setChecked(true);
    btn_pwm->setFocusPolicy(Qt::NoFocus);
    btn_pwm->setText(tr("PWM"));
    connect(btn_pwm, &QPushButton::released, this, &HalvoDezuXView::pushPWM);
}

// Makes twelve widgets for each ring with empty geometry, then lets placeRingRow position them, so
// the coordinates live in one place. The names shown come from the ring's current modes, which is
// why the name lists must be filled first.
void HalvoDezuXView::buildRingRows()
{
    const QString left = arrowStyle(appDirPrefix, true);
    const QString right = arrowStyle(appDirPrefix, false);
    for (int r = 0; r < RingCount; ++r) {
        const QString n = QString::number(r + 1);
        btn_LightModeLeft[r] = flatButton(this, QStringLiteral("btn_LightModeLeft") + n, QRect(), left);
        btn_LightModeRight[r] = flatButton(this, QStringLiteral("btn_LightModeRight") + n, QRect(), right);
        lightModeLabel[r] = textLabel(this, QRect(), nameStyle(appDirPrefix, 9, false), lightModeName(r));
        lightModeCaption[r] = textLabel(this, QRect(), captionStyle(10), tr("Light Mode"));
        btn_ColorModeLeft[r] = flatButton(this, QStringLiteral("btn_ColorModeLeft") + n, QRect(), left);
        btn_ColorModeRight[r] = flatButton(this, QStringLiteral("btn_ColorModeRight") + n, QRect(), right);
        colorModeLabel[r] = textLabel(this, QRect(), nameStyle(appDirPrefix, 12, false), colorModeName(r));
        colorModeCaption[r] = textLabel(this, QRect(), captionStyle(10), tr("Color Mode"));
        btn_LightSpeedLeft[r] = flatButton(this, QStringLiteral("btn_LightSpeedLeft") + n, QRect(), left);
        btn_LightSpeedRight[r] = flatButton(this, QStringLiteral("btn_LightSpeedRight") + n, QRect(), right);
        lightSpeedLabel[r] = textLabel(this, QRect(), nameStyle(appDirPrefix, 12, false), lightSpeedName(r));
        lightSpeedCaption[r] = textLabel(this, QRect(), captionStyle(10), tr("Light Speed"));
        // Each slot serves all rings and the signal carries no ring number. The senders differ
        // only by their pointer and by the ring number, from 1, at the end of their object name.
        connect(btn_LightModeLeft[r], &QPushButton::released, this, &HalvoDezuXView::lightModeLeft);
        connect(btn_LightModeRight[r], &QPushButton::released, this, &HalvoDezuXView::lightModeRight);
        connect(btn_ColorModeLeft[r], &QPushButton::released, this, &HalvoDezuXView::colorModeLeft);
        connect(btn_ColorModeRight[r], &QPushButton::released, this, &HalvoDezuXView::colorModeRight);
        connect(btn_LightSpeedLeft[r], &QPushButton::released, this, &HalvoDezuXView::lightSpeedLeft);
        connect(btn_LightSpeedRight[r], &QPushButton::released, this, &HalvoDezuXView::lightSpeedRight);
        // Starts in the three-ring arrangement, like the LED buttons and the first entry of the
        // fan type list.
        placeRingRow(r, ThreeRingX0 + RingPitch * r);
    }
}

// Sets positions only; showing and hiding is done by the layout methods. A row is 86 wide. For x0
// = 17 the left arrow covers 17 to 29, the name 27 to 93 and the right arrow 91 to 103, so the
// name runs 2 pixels under each arrow and the caption spans the full width.
void HalvoDezuXView::placeRingRow(int r, int x0)
{
    QPushButton* lefts[3] = {btn_LightModeLeft[r], btn_ColorModeLeft[r], btn_LightSpeedLeft[r]};
    QPushButton* rights[3] = {btn_LightModeRight[r], btn_ColorModeRight[r], btn_LightSpeedRight[r]};
    QLabel* names[3] = {lightModeLabel[r], colorModeLabel[r], lightSpeedLabel[r]};
    QLabel* captions[3] = {lightModeCaption[r], colorModeCaption[r], lightSpeedCaption[r]};
    for (int row = 0; row < 3; ++row) {
        lefts[row]->setGeometry(x0, NameRowY[row], 12, 20);
        rights[row]->setGeometry(x0 + 74, NameRowY[row], 12, 20);
        names[row]->setGeometry(x0 + 10, NameRowY[row], 66, 20);
        captions[row]->setGeometry(x0, CaptionRowY[row], 86, 20);
    }
}

void HalvoDezuXView::buildColorWidget()
{
    colorWidget = new QLabel(this);
    colorWidget->setObjectName(QStringLiteral("colorMaskLabel"));
    // Covers the whole page, so while it is shown it darkens everything beneath it. The panel and
    // its fields are its descendants and need no show or hide of their own.
    colorWidget->setGeometry(0, 0, PageWidth, PageHeight);
    colorWidget->setStyleSheet(QStringLiteral("QLabel#colorMaskLabel { background-color:rgba(0,0,0,0.9); "
                                              "border-radius:20px;}"));
    colorWidget->hide();
    // The panel's picture is scoped to the panel: unscoped, it would be
    // every child's border image too and hide the preview's colour.
    colorPanel = new QLabel(colorWidget);
    colorPanel->setObjectName(QStringLiteral("colorPanel"));
    // Written as centre minus half the size: 322 by 228 around the point (375, 206).
    colorPanel->setGeometry(375 - 161, 206 - 114, 322, 228);
    colorPanel->setStyleSheet(QStringLiteral("QLabel#colorPanel {border-image: %1;}")
                                  .arg(pictureUrl(appDirPrefix, QStringLiteral("Images/colorWidget.png"))));
    colorTitle = textLabel(colorPanel, QRect(10, 13, 302, 24),
                           QStringLiteral("font-family: Arial; font-size:16px; color:#505050; font-weight: bold;"),
                           QStringLiteral("RGB Color Code"));
    // One validator serves all three fields. It still lets unfinished text through while typing,
    // such as an empty field or 999, so showTypedColour can be called with text that is not a
    // number from 0 to 255.
    m_colorValidator = new QIntValidator(0, 255, this);
    const char* colours[3] = {"red", "green", "blue"};
    const char* letters[3] = {"R", "G", "B"};
    const int rows[3] = {70, 108, 145};
    // Pointers to the member fields, so that one loop can fill all three. Rows, letters and
    // colours share the index: 0 red, 1 green, 2 blue.
    QLineEdit** edits[3] = {&colorEditR, &colorEditG, &colorEditB};
    for (int i = 0; i < 3; ++i) {
        auto* edit = new QLineEdit(colorPanel);
        edit->setGeometry(58, rows[i], 66, 21);
        edit->setAlignment(Qt::AlignCenter);
        edit->setStyleSheet(QStringLiteral("border-image: %1;")
                                .arg(pictureUrl(appDirPrefix, QStringLiteral("Images/Value.png"))));
        edit->setValidator(m_colorValidator);
        // textChanged also fires when code sets the text, so filling the fields from the program
        // updates the preview just as typing does.
        connect(edit, &QLineEdit::textChanged, this, &HalvoDezuXView::showTypedColour);
        *edits[i] = edit;
        textLabel(colorPanel, QRect(30, rows[i], 21, 21),
                  QStringLiteral("font-family: Arial; color:%1; font-weight: bold;").arg(QLatin1String(colours[i])),
                  QLatin1String(letters[i]));
    }
    btn_colorLabel_OK = flatButton(colorPanel, QStringLiteral("btn_colorLabel_OK"), QRect(43, 182, 30, 30), QString());
    btn_colorLabel_OK->setText(tr("OK"));
    connect(btn_colorLabel_OK, &QPushButton::released, this, &HalvoDezuXView::pushChangeColor);
    btn_colorLabel_Cancel = flatButton(colorPanel, QStringLiteral("btn_colorLabel_Cancel"), QRect(80, 182, 30, 30),
                                       QString());
    btn_colorLabel_Cancel->setText(tr("Cancel"));
    connect(btn_colorLabel_Cancel, &QPushButton::released, this, &HalvoDezuXView::pushHideColorWidget);
    colorPreview = new QLabel(colorPanel);
    // A radius of 83 is half of 166, which makes the square a circle. The inner label is 144 wide
    // and set in by (166 - 144) / 2 = 11 on each side, hence 146 and 51, so the two share a
    // centre.
    colorPreview->setGeometry(135, 40, 166, 166);
    colorPreview->setAutoFillBackground(true);
    colorPreview->setStyleSheet(QStringLiteral("background-color:white; border-radius:83px;"));
    colorPreviewRing = new QLabel(colorPanel);
    colorPreviewRing->setGeometry(146, 51, 144, 144);
    colorPreviewRing->setAutoFillBackground(true);
    colorPreviewRing->setStyleSheet(QStringLiteral("background-color:white; border-radius:72;"));
}

void HalvoDezuXView::buildTopBar()
{
    // A button used as a container: the fan number, the type list and close_Monitor are its
    // children, so raising it in buildWidgets lifts them all above the mask. No slot is connected
    // to the bar itself here.
    topBar = new QPushButton(this);
    topBar->setObjectName(QStringLiteral("btn_fanNum"));
    topBar->setGeometry(60, 14, 200, 20);
    topBar->setFocusPolicy(Qt::NoFocus);
    topBar->setStyleSheet(QStringLiteral("QPushButton#btn_fanNum {font-family: Arial; border-image: %1; "
                                         "color:white; font-size:14px; text-align:left;}")
                              .arg(pictureUrl(appDirPrefix, QStringLiteral("Images/top_bar.png"))));
    fanNumberLabel = textLabel(topBar, QRect(50, 0, 10, 20),
                               QStringLiteral("font-family: Arial; color:white; font-size:14px; text-align:center;"),
                               QString::number(fanNumber + 1));
    deviceTypeCombo = new QComboBox(topBar);
    deviceTypeCombo->setObjectName(QStringLiteral("SelectType"));
    deviceTypeCombo->setGeometry(60, 0, 130, 20);
    deviceTypeCombo->setFocusPolicy(Qt::NoFocus);
    const QString bar = pictureUrl(appDirPrefix, QStringLiteral("Images/selectTypeBar.png"));
    // The bar picture as a border image, as on the Zora pages: drawn the
    // same, and a missing picture is no warning.
    deviceTypeCombo->setStyleSheet(
        QStringLiteral("QComboBox#SelectType {font-family: Arial; color:white; font-size:14px; text-align:left; "
                       "border: 0px solid gray; border-image:%1;}QComboBox#SelectType::down-arrow {image: %2;}"
                       "QComboBox#SelectType::drop-down {border: none;}QComboBox QAbstractItemView "
                       "{border: 1px solid #32435E; selection-background-color: rgb(28,79,253); "
                       "background:rgb(137,137,137)}")
            .arg(bar, pictureUrl(appDirPrefix, QStringLiteral("Images/Select.png"))));
    // The order is the contract with applyTypeLayout: entry 0 is laid out with three rings, entry
    // 1 with two. Adding to an empty list also makes entry 0 current.
    deviceTypeCombo->addItems({QStringLiteral("Halvo Ternal"), QStringLiteral("Halvo Pelk")});
    // activated fires only when the user picks an entry, so code can call setCurrentIndex without
    // running currentDeviceIndex.
    connect(deviceTypeCombo, QOverload<int>::of(&QComboBox::activated), this, &HalvoDezuXView::currentDeviceIndex);
    close_Monitor = flatButton(topBar, QStringLiteral("close_Monitor"), QRect(35, 3, 14, 14), monitorButtonStyle);
    // On a click Qt flips the checked state before it emits released, so pushMonitor already sees
    // the new state.
    close_Monitor->setCheckable(true);
    connect(close_Monitor, &QPushButton::released, this, &HalvoDezuXView::pushMonitor);

    const QString pen = pictureUrl(appDirPrefix, QStringLiteral("Images/editFanNanePen.png"));
    nameLine = new QLabel(this);
    nameLine->setObjectName(QStringLiteral("label_editFanNameLine"));
    nameLine->setGeometry(113, 54, 95, 1);
    nameLine->setStyleSheet(QStringLiteral("QLabel#label_editFanNameLine {border-image: %1;}")
                                .arg(pictureUrl(appDirPrefix, QStringLiteral("Images/fanNameLine.png"))));
    penPicture = new QLabel(this);
    // This label and the button below carry the same object name. Their styles stay apart because
    // each selector also names the widget type, so keep the QLabel and QPushButton parts. Looking
    // the name up needs the type as well.
    penPicture->setObjectName(QStringLiteral("btn_editFanName"));
    penPicture->setGeometry(113, 40, 12, 12);
    penPicture->setStyleSheet(QStringLiteral("QLabel#btn_editFanName {border-image: %1;}").arg(pen));
    btn_editFanName = new QPushButton(this);
    btn_editFanName->setObjectName(QStringLiteral("btn_editFanName"));
    btn_editFanName->setGeometry(207, 40, 12, 12);
    btn_editFanName->setCheckable(true);
    btn_editFanName->setFocusPolicy(Qt::NoFocus);
    btn_editFanName->setStyleSheet(QStringLiteral("QPushButton#btn_editFanName {border-image: %1;}").arg(pen));
    connect(btn_editFanName, &QPushButton::released, this, &HalvoDezuXView::pushEditFanNameBtn);
    // Made after the pen picture and covering the same left edge, so it stacks above it. It ends
    // at y 54, where the underline starts.
    labelFanName = new FanNameLineEdit(this);
    labelFanName->setGeometry(113, 39, 95, 15);
    connect(labelFanName, &FanNameLineEdit::focussed, this, &HalvoDezuXView::finishEditFanName);
}

// The rubber band is made on the first drag: a page that is never dragged
// on needs no overlay picture.
Palette_draw_rect* HalvoDezuXView::overlay()
{
    // selectionOverlay stays null until the first call, so code that only wants to hide or test
    // the overlay has to check the pointer, or it creates one by calling this.
    if (!selectionOverlay) {
        selectionOverlay = new Palette_draw_rect(this);
        selectionOverlay->setGeometry(QRect(selectionOrigin(), QSize(SelectionSize, SelectionSize)));
        // Mouse events pass through to the page and buttons below, so a drag goes on reaching them
        // while the band is on top.
        selectionOverlay->setAttribute(Qt::WA_TransparentForMouseEvents);
        selectionOverlay->hide();
    }
    return selectionOverlay;
}

// --- LED buttons and layouts -------------------------------------------------------

void HalvoDezuXView::setBtnLedChecked(QPushButton* led, bool checked)
{
    // A null button is ignored, so callers may pass the result of a lookup that found nothing.
    if (!led)
        return;
    qCDebug(lcViews) << "setBtnLedChecked ==" << checked;
    bool ok = false;
    const int i = led->objectName().toInt(&ok);
    // The index goes straight into m_ledBase and btn_Led, so a name that is not a number or is out
    // of range has to stop here, before anything is changed.
    if (!ok || i < 0 || i >= LedButtons) {
        qCWarning(lcViews) << "Ternal page: no LED button named" << led->objectName();
        return;
    }
    led->setChecked(checked);
    // Half the growth, so the button keeps its centre: (30 - 20) / 2 = 5. A base of (100, 100)
    // gives a checked button at (95, 95), 30 wide, and both are centred on (110, 110). Starting
    // from the stored base and not the current position means repeated calls can't make the button
    // drift.
    const int d = (ledCheckedSize.width() - ledSize.width()) / 2;
    if (checked)
        led->setGeometry(QRect(m_ledBase[i] - QPoint(d, d), ledCheckedSize));
    else
        led->setGeometry(QRect(m_ledBase[i], ledSize));
    restyleLed(i);
}

// In RGB mode an LED shows its own colour, in single mode the colour of its whole ring. In any
// other mode the style is left alone, so the button keeps the look it last had.
void HalvoDezuXView::restyleLed(int i)
{
    const int ring = ringOf(i);
    if (colorMode[ring] == ColorRGB)
        btn_Led[i]->setStyleSheet(ledButtonStyle(ledR[i], ledG[i], ledB[i], ledSize, ledCheckedSize));
    else if (colorMode[ring] == ColorSingle)
        btn_Led[i]->setStyleSheet(
            ledButtonStyle(singleR[ring], singleG[ring], singleB[ring], ledSize, ledCheckedSize));
}

// Recomputes the base positions before moving anything, because setBtnLedChecked will use them for
// the new layout from then on. Only the position changes here: a checked button keeps its larger
// size and is shifted by the same 5 pixels as there.
void HalvoDezuXView::arrangeLedRings(Layout layout)
{
    m_layout = layout;
    const int d = (ledCheckedSize.width() - ledSize.width()) / 2;
    for (int i = 0; i < LedButtons; ++i) {
        m_ledBase[i] = ledBasePosition(i, layout);
        QPushButton* led = btn_Led[i];
        if (led->isChecked())
            led->move(m_ledBase[i] - QPoint(d, d));
        else
            led->move(m_ledBase[i]);
        // An LED that the layout does not use is hidden but keeps its checked state, so code that
        // goes through the checked buttons can still meet it.
        led->setVisible(ledShown(i, layout));
    }
}

void HalvoDezuXView::setFanGroupVisible(bool visible)
{
    QWidget* group[] = {btn_pwm,     btn_silent,      btn_performance,     silentCaption, performanceCaption,
                        zeroCaption, fullCaption,     slider_FanSpeed_Per, slider_FanSpeed_Num,
                        rpmBar,      speedModeLabel,  rpmUnit,             rpmLabel,      rpmGauge};
    for (QWidget* w : group)
        w->setVisible(visible);
}

// Undoes everything layoutTwoRings changes: ring 2's number goes back outside, ring 3's number,
// row and panel return, and the columns and panels take their wider spread. It sets absolute
// positions, so calling it twice does no harm.
void HalvoDezuXView::layoutThreeRings()
{
    arrangeLedRings(ThreeRings);
    ringNumberLabel[1]->setGeometry(675, 13, 44, 62);
    ringNumberLabel[2]->show();
    for (int r = 0; r < RingCount; ++r) {
        QWidget* row[] = {btn_LightModeLeft[r],  btn_LightModeRight[r], lightModeLabel[r],    lightModeCaption[r],
                          btn_ColorModeLeft[r],  btn_ColorModeRight[r], colorModeLabel[r],    colorModeCaption[r],
                          btn_LightSpeedLeft[r], btn_LightSpeedRight[r], lightSpeedLabel[r], lightSpeedCaption[r]};
        for (QWidget* w : row)
            w->show();
        placeRingRow(r, ThreeRingX0 + RingPitch * r);
        ringPanel[r]->setGeometry(12 + RingPitch * r, 185, 94, 174);
    }
    ringPanel[2]->show();
    setFanGroupVisible(true);
}

// Ring 2 takes over the inner circle, so its number moves to where ring 3's was. Whatever is moved
// or hidden here must also be restored in layoutThreeRings, or it stays wrong after switching
// back.
void HalvoDezuXView::layoutTwoRings()
{
    arrangeLedRings(TwoRings);
    ringNumberLabel[1]->setGeometry(555, 138, 44, 62);
    ringNumberLabel[2]->hide();
    for (int r = 0; r < RingCount; ++r) {
        QWidget* row[] = {btn_LightModeLeft[r],  btn_LightModeRight[r], lightModeLabel[r],    lightModeCaption[r],
                          btn_ColorModeLeft[r],  btn_ColorModeRight[r], colorModeLabel[r],    colorModeCaption[r],
                          btn_LightSpeedLeft[r], btn_LightSpeedRight[r], lightSpeedLabel[r], lightSpeedCaption[r]};
        // Only the third ring's controls are hidden. They keep their old position, which
        // layoutThreeRings sets again when it shows them.
        for (QWidget* w : row)
            w->setVisible(r < 2);
        if (r < 2)
            placeRingRow(r, TwoRingX0 + RingPitch * r);
    }
    ringPanel[2]->hide();
    // The panels of 94 are centred closer together at 59 and 159, each 5 pixels left of its
    // controls at 64 and 164.
    ringPanel[0]->setGeometry(59, 185, 94, 174);
    ringPanel[1]->setGeometry(159, 185, 94, 174);
    setFanGroupVisible(true);
}

// Takes the layout from the list's current entry, so the entry has to be set before the call. With
// nothing selected the index is -1, which lands in the default case and leaves the present layout
// standing.
void HalvoDezuXView::applyTypeLayout()
{
    switch (deviceTypeCombo->currentIndex()) {
    case 0:
        layoutThreeRings();
        break;
    case 1:
        layoutTwoRings();
        break;
    default:
        qCDebug(lcViews) << "Ternal page: no layout for fan type entry" << deviceTypeCombo->currentIndex();
        break;
    }
}

// Nothing needs drawing here: with autoFillBackground on, Qt fills the page with the palette's
// picture before this is called, and the child widgets paint themselves.
void HalvoDezuXView::paintEvent(QPaintEvent*) {}
