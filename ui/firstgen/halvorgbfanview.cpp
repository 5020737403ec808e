/*
 * Builds a fan control page of buttons, sliders and painted shapes and turns user actions into
 * command lists. Control takes two ways through the same widgets: the set methods show a state
 * handed in and send nothing, while the push, change and mouse handlers update the page and then
 * send. Base colour, brightness, light mode and fan duty are kept as members that both ways write
 * and that the painting, the style sheets and the speed text read.
 */
#include "halvorgbfanview.h"

#include "ui/common/viewstyle.h"

#include "ui/common/captionfit.h"

#include "settings/globals.h"
#include "settings/logcategories.h"
#include "settings/temperaturecurve.h"

#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QtMath>

#include <algorithm>
#include <iterator>

namespace {

// At 20 per cent a level, level 5 is a duty of 100 %; the slider's range and the Performance
// short-cut both end here.
constexpr int TopLevel = 5;
constexpr int LanguageCount = 7;

// How far a round button's caption keeps in from the button's edge: within
// the inner edge of the drawn ring (3.25 px in) with room to spare.
constexpr double RingMarginPx = 4.0;

// The palette disc: centre and radius of the pick circle in page
// coordinates, and the picture's top-left corner.
constexpr int PaletteCentreX = 88;
constexpr int PaletteCentreY = 325;
constexpr int PaletteRadius = 75;
// The pick circle's box starts at the picture's corner: 88 - 75 = 13 across and 325 - 75 = 250
// down. The circle is 150 px wide but the picture's label only 140, so a press inside the circle
// can still miss the picture.
constexpr int PaletteLeft = 13;
constexpr int PaletteTop = 250;

// Font sizes per language: five captions, then blink, performance, silent.
struct LanguageFonts {
    // The first four follow the order of the captions array in applyFonts; the fifth is for the
    // speed text.
    int caption[5];
    int blink;
    int performance;
    int silent;
};
// The language number given to resetMutiLange picks the row. Raising LanguageCount without adding
// a row would leave sizes of 0.
constexpr LanguageFonts languageFonts[LanguageCount] = {
    {{12, 12, 12, 12, 14}, 14, 12, 14},  // en
    {{12, 12, 12, 12, 14}, 14, 12, 14},  // tc
    {{12, 12, 12, 12, 14}, 14, 12, 14},  // cn
    {{12, 12, 12, 12, 14}, 13, 12, 14},  // de
    {{9, 10, 10, 10, 12}, 10, 12, 10},   // fr
    {{10, 8, 10, 10, 14}, 14, 12, 12},   // jp
    {{12, 8, 8, 12, 12}, 8, 8, 8},       // th
};

QString captionStyle(int px)
{
    return QStringLiteral("font-family: Arial; font-size:%1px;").arg(px);
}

// Six significant digits drop the noise of the float: 0.67f goes out as 0.67, not as 0.67000002.
QString brightnessText(float value)
{
    return QString::number(double(value), 'g', 6);
}

QLabel* label(QWidget* parent, const QRect& geometry, Qt::Alignment alignment, const QString& style = QString())
{
    auto* l = new QLabel(parent);
    l->setGeometry(geometry);
    l->setAlignment(alignment);
    if (!style.isEmpty())
        l->setStyleSheet(style);
    return l;
}

} // namespace

HalvoRGBFanView::HalvoRGBFanView(QWidget* parent)
    : QWidget(parent)
{
    setGeometry(0, 0, PageWidth, PageHeight);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    const QString pictureStyle = QStringLiteral("border-image: url(%1);");
    auto button = [this](const QString& name, const QRect& geometry, bool checkable, bool flat) {
        auto* b = new QPushButton(this);
        b->setObjectName(name);
        b->setGeometry(geometry);
        b->setCheckable(checkable);
        b->setFlat(flat);
        return b;
    };

    monitorToggle = button(QString(), QRect(width() / 3, 10, 20, 20), true, false);
    monitorToggle->setStyleSheet(ViewStyle::button(12, false, QStringLiteral("white"), QStringLiteral("white"),
                                                   QStringLiteral("Images/Halvo/btn_closeFan.png"),
                                                   QStringLiteral("Images/Halvo/btn_openFan.png")));
    // setChecked does not emit released, so the set methods can change a button without sending.
    // On a click the check state has already flipped when the signal arrives, so the handlers read
    // isChecked() as the new state.
    connect(monitorToggle, &QPushButton::released, this, &HalvoRGBFanView::pushMonitor);

    fanLabel = label(this, QRect(width() / 3 + 25, 10, 2 * width() / 3 - 25, 20), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("color:white; font-family: Arial; font-size:14px;"));

    rgbButton = button(QStringLiteral("RGB"), QRect(173, 246, 55, 55), true, true);
    rgbButton->setStyleSheet(ViewStyle::button(12, false, QStringLiteral("white"), QStringLiteral("white"),
                                               QStringLiteral("Images/Halvo/btn_RGB_Mode.png"),
                                               QStringLiteral("Images/Halvo/btn_RGB_Mode_h.png"),
                                               QStringLiteral("Images/Halvo/btn_RGB_Mode.png")));
    connect(rgbButton, &QPushButton::released, this, &HalvoRGBFanView::pushLightMode);

    // Caption and style sheet depend on the language and come from applyFonts, as for the
    // Performance and Silent buttons.
    blinkButton = button(QStringLiteral("Blink"), QRect(173, 306, 55, 55), true, true);
    connect(blinkButton, &QPushButton::released, this, &HalvoRGBFanView::pushLightMode);

    turnOffButton = button(QStringLiteral("Off"), QRect(233, 246, 55, 55), true, true);
    turnOffButton->setStyleSheet(ViewStyle::button(12, false, QStringLiteral("white"), QStringLiteral("white"),
                                                   QStringLiteral("Images/Halvo/btn_turnOn.png"),
                                                   QStringLiteral("Images/Halvo/btn_turnOff.png"),
                                                   QStringLiteral("Images/Halvo/btn_turnOn.png")));
    connect(turnOffButton, &QPushButton::released, this, &HalvoRGBFanView::pushTurnOff);

    copyButton = button(QStringLiteral("btn_Copy"), QRect(233, 306, 55, 55), false, true);
    copyButton->setStyleSheet(pictureStyle.arg(ViewStyle::picture(QStringLiteral("Images/Halvo/btn_copyRGB.png"))));
    connect(copyButton, &QPushButton::released, this, &HalvoRGBFanView::pushLightMode);

    performanceButton = button(QStringLiteral("Performance"), QRect(173, 52, 55, 55), true, false);
    connect(performanceButton, &QPushButton::released, this, &HalvoRGBFanView::pushFanSpeed);
    silentButton = button(QStringLiteral("Silent"), QRect(233, 52, 55, 55), true, false);
    connect(silentButton, &QPushButton::released, this, &HalvoRGBFanView::pushFanSpeed);

    pwmButton = button(QStringLiteral("PWM"), QRect(173, 112, 55, 55), true, true);
    pwmButton->setText(QStringLiteral("PWM"));
    pwmButton->setStyleSheet(ViewStyle::button(12, true, QStringLiteral("#F8931F"), QStringLiteral("#FFFFFF"),
                                               QStringLiteral("Images/Halvo/btn_pwm.png"),
                                               QStringLiteral("Images/Halvo/btn_pwm_h.png")));
    connect(pwmButton, &QPushButton::released, this, &HalvoRGBFanView::pushPWM);

    blankButton = button(QString(), QRect(233, 112, 55, 55), false, false);
    blankButton->setStyleSheet(pictureStyle.arg(ViewStyle::picture(QStringLiteral("Images/Halvo/btn_blank.png"))));

    slider_RPM_Fan = new QSlider(Qt::Horizontal, this);
    slider_RPM_Fan->setObjectName(QStringLiteral("slider_RPM_Fan"));
    slider_RPM_Fan->setGeometry(168, 196, 125, 20);
    slider_RPM_Fan->setRange(0, TopLevel);
    slider_RPM_Fan->setSingleStep(1);
    slider_RPM_Fan->setPageStep(1);
    slider_RPM_Fan->setStyleSheet(
        QStringLiteral("QSlider::groove:horizontal{height:4px; border:1px solid #999999;}"
                       "QSlider::sub-page:horizontal{background:rgba(109, 139, 199, 255);}"
                       "QSlider::handle:horizontal{width:20px; height:20px; margin:-8px 0;"
                       " border-image:url(%1);}")
            .arg(ViewStyle::picture(QStringLiteral("Images/Halvo/bar-button.png"))));
    connect(slider_RPM_Fan, &QSlider::valueChanged, this, &HalvoRGBFanView::changeSliderFanSpeed);

    levelCaption = label(this, QRect(173, 176, 115, 20), Qt::AlignCenter);
    silentCaption = label(this, QRect(168, 216, 60, 20), Qt::AlignLeft | Qt::AlignVCenter);
    performanceCaption = label(this, QRect(226, 216, 70, 20), Qt::AlignRight | Qt::AlignVCenter);

    slider_Light_Fan = new QSlider(Qt::Horizontal, this);
    slider_Light_Fan->setObjectName(QStringLiteral("slider_Light_Fan"));
    slider_Light_Fan->setGeometry(168, 386, 125, 30);
    slider_Light_Fan->setRange(0, 100);
    // The value is the dimming (0 full, 100 dark); drawn and worked the other
    // way round, so that the handle goes right and up for more light, as on
    // every other brightness slider of the program.
    slider_Light_Fan->setInvertedAppearance(true);
    slider_Light_Fan->setInvertedControls(true);
    connect(slider_Light_Fan, &QSlider::valueChanged, this, &HalvoRGBFanView::changeSliderLight);
    dimmingCaption = label(this, QRect(173, 366, 115, 20), Qt::AlignCenter);

    // A plain QLabel ignores mouse presses and Qt hands them on to the page, where mousePressEvent
    // turns the position into a colour.
    paletteLabel = label(this, QRect(PaletteLeft, PaletteTop, 140, 140), Qt::AlignCenter,
                         pictureStyle.arg(ViewStyle::picture(QStringLiteral("Images/Halvo/palette.png"))));
    rpmLabel = label(this, QRect(13, 96, 144, 50), Qt::AlignCenter,
                     QStringLiteral("font-family: Arial; font-size:48px;"));
    rpmLabel->setText(QStringLiteral("0"));
    auto* unit = label(this, QRect(13, 136, 144, 50), Qt::AlignCenter, captionStyle(14));
    unit->setText(QStringLiteral("RPM"));
    label(this, QRect(48, 171, 75, 3), Qt::AlignCenter,
          pictureStyle.arg(ViewStyle::picture(QStringLiteral("Images/Halvo/rpm_bar.png"))));
    speedLabel = label(this, QRect(13, 166, 144, 50), Qt::AlignCenter);
    speedLabel->setText(QStringLiteral("0"));

    // The two card-sized labels are made last because later siblings lie on top: when shown they
    // cover what is below pageTop, and the monitor cover lies above the error picture.
    const QRect card(0, pageTop, PageWidth, PageHeight - pageTop);
    fanErrorPicture = label(this, card, Qt::AlignCenter,
                            pictureStyle.arg(ViewStyle::picture(QStringLiteral("Images/Halvo/Fan_Error3.png"))));
    fanErrorPicture->hide();
    monitorCover = label(this, card, Qt::AlignCenter,
                         pictureStyle.arg(ViewStyle::picture(QStringLiteral("Images/Halvo/blankImage_h.png"))));
    monitorCover->hide();

    updateBrightnessStyle();
    applyFonts();
}

QColor HalvoRGBFanView::baseColor() const
{
    return QColor(baseRed, baseGreen, baseBlue);
}

// A null value leaves the third entry out. For the second fan and the value 3 the list is the
// word, "1", "3": the index goes out counted from 0, although the caption counts from 1.
void HalvoRGBFanView::send(const QString& word, const QString& value)
{
    QStringList list{word, QString::number(m_fanIndex)};
    if (!value.isNull())
        list << value;
    emit sendData(list);
}

void HalvoRGBFanView::buildStyles()
{
    // The table's sizes, smaller where a caption would reach its button's
    // ring, whose inner edge lies 3.25 px in from the button's edge.
    const auto fitted = [](const QString& text, const QPushButton* button, int preferredPx) {
        // The button is 55 px wide, so the caption's farthest corner may lie 27.5 - 4 = 23.5 px
        // from the centre. When no size down to the smallest fits, the table's size comes back
        // unchanged.
        return CaptionFit::boldPixelSizeInCircle(text, button->width(), preferredPx, RingMarginPx);
    };
    blinkButton->setStyleSheet(ViewStyle::button(fitted(tr("Blink"), blinkButton, blinkFont), true,
                                                 QStringLiteral("#02A0EA"), QStringLiteral("#FFFFFF"),
                                                 QStringLiteral("Images/Halvo/btn_blink.png"),
                                                 QStringLiteral("Images/Halvo/btn_blink_h.png"),
                                                 QStringLiteral("Images/Halvo/btn_blink.png")));
    // The text measured must be the one applyFonts shows, so a changed string has to be changed in
    // both places.
    const int performancePx = fitted(tr("Perfor-mance"), performanceButton, performanceFont);
    const int silentPx = fitted(tr("Silent"), silentButton, silentFont);
    performanceButton->setStyleSheet(ViewStyle::button(performancePx, true, QStringLiteral("#E3017F"),
                                                       QStringLiteral("#FFFFFF"),
                                                       QStringLiteral("Images/Halvo/btn_performance.png"),
                                                       QStringLiteral("Images/Halvo/btn_performance_h.png")));
    silentButton->setStyleSheet(ViewStyle::button(silentPx, true, QStringLiteral("#ACCD04"),
                                                  QStringLiteral("#FFFFFF"), QStringLiteral("Images/Halvo/btn_silent.png"),
                                                  QStringLiteral("Images/Halvo/btn_silent_h.png")));
}

// tr() gives the translation in force at the time of the call, so this has to run again after a
// change of language.
void HalvoRGBFanView::applyFonts()
{
    buildStyles();
    blinkButton->setText(tr("Blink"));
    performanceButton->setText(tr("Perfor-mance"));
    silentButton->setText(tr("Silent"));
    // The order has to match both texts and the first four entries of captionFont.
    QLabel* captions[4] = {levelCaption, silentCaption, performanceCaption, dimmingCaption};
    const QString texts[4] = {tr("FAN MODE"), tr("Silent"), tr("Performance"), tr("LED BRIGHTNESS")};
    for (int i = 0; i < 4; ++i) {
        captions[i]->setStyleSheet(captionStyle(captionFont[i]));
        captions[i]->setText(texts[i]);
    }
    speedLabel->setStyleSheet(captionStyle(captionFont[4]));
    updateSpeedText();
}

// The base colour is written into the sheet as numbers, so this must run again after each change
// of it. The groove goes from black on the left to the full colour on the right, in step with the
// inverted slider.
void HalvoRGBFanView::updateBrightnessStyle()
{
    // The path is filled in last, so that a percent sign in it cannot be taken for one of the
    // colour markers.
    slider_Light_Fan->setStyleSheet(
        QStringLiteral("QSlider::groove:horizontal{height:6px; border-radius:3px;"
                       " background:qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgb(0, 0, 0),"
                       " stop:1 rgb(%1, %2, %3));}"
                       "QSlider::handle:horizontal{width:20px; height:20px; margin:-7px 0; border-image:url(%4);}")
            .arg(baseRed)
            .arg(baseGreen)
            .arg(baseBlue)
            .arg(ViewStyle::picture(QStringLiteral("Images/Halvo/bar_bright.png"))));
}

// The speed text shows the duty the fan gets: the one the service last gave
// it, or before it says, the duty of the level (with PWM its cap on the
// temperature duty).
void HalvoRGBFanView::updateSpeedText()
{
    const int level = slider_RPM_Fan->value();
    // A negative m_fanDuty means that no duty is known. Without PWM, level 3 then reads 3 * 20 =
    // 60 %; a known duty of 45 is shown whatever the level.
    const int percent = m_fanDuty >= 0 ? m_fanDuty
                        : pwmButton->isChecked() ? TemperatureCurve::levelCap(level)
                                                 : level * 20;
    const QString number = QString::number(percent) + QStringLiteral(" %");
    // The word goes by the slider's level and the number by the duty, so level 0 with a known duty
    // of 35 reads "Silent  35 %".
    if (level == TopLevel)
        speedLabel->setText(tr("Performance") + QLatin1Char('\n') + number);
    else if (level == 0)
        speedLabel->setText(tr("Silent") + QStringLiteral("  ") + number);
    else
        speedLabel->setText(number);
}

// Levels 1 to 4 leave both short-cuts unchecked.
void HalvoRGBFanView::showLevelButtons(int level)
{
    performanceButton->setChecked(level == TopLevel);
    silentButton->setChecked(level == 0);
}

void HalvoRGBFanView::setFanIndex(int fan)
{
    m_fanIndex = fan;
    copyButton->setVisible(fan != 0);
    fanLabel->setText(fanCaption());
}

QString HalvoRGBFanView::fanCaption() const
{
    return tr("FAN") + QLatin1Char(' ') + QString::number(m_fanIndex + 1);
}

void HalvoRGBFanView::resetMutiLange(int language)
{
    // An unknown number keeps the font sizes in force, but the texts below are still translated
    // anew.
    if (language >= 0 && language < LanguageCount) {
        const LanguageFonts& f = languageFonts[language];
        std::copy(std::begin(f.caption), std::end(f.caption), std::begin(captionFont));
        blinkFont = f.blink;
        performanceFont = f.performance;
        silentFont = f.silent;
    } else {
        qCWarning(lcViews) << "first-generation page: no fonts for language" << language;
    }
    applyFonts();
    fanLabel->setText(fanCaption());
}

void HalvoRGBFanView::setFanRpm(int rpm)
{
    rpmLabel->setText(QString::number(rpm));
}

// Uses the numbers that pushLightMode sends: 0 for neither button, 1 for RGB, 2 for Blink. Another
// number is stored but leaves both buttons as they were.
void HalvoRGBFanView::setLightMode(int mode)
{
    halvoLightMode = mode;
    switch (mode) {
    case 0:
        rgbButton->setChecked(false);
        blinkButton->setChecked(false);
        break;
    case 1:
        rgbButton->setChecked(true);
        blinkButton->setChecked(false);
        break;
    case 2:
        rgbButton->setChecked(false);
        blinkButton->setChecked(true);
        break;
    default:
        break;
    }
}

void HalvoRGBFanView::setMonitor(bool on)
{
    monitorToggle->setChecked(on);
    monitorCover->setVisible(!on);
}

void HalvoRGBFanView::setPwm(bool on)
{
    pwmButton->setChecked(on);
    updateSpeedText();
}

void HalvoRGBFanView::setColor(int r, int g, int b, float value)
{
    baseRed = qBound(0, r, 255);
    baseGreen = qBound(0, g, 255);
    baseBlue = qBound(0, b, 255);
    // Held within 0 to 1, so that the products in paintEvent stay valid colour parts.
    brightness = qBound(0.0f, value, 1.0f);
    updateBrightnessStyle();
    {
        // A refresh shows the controller's state; it must not send it back.
        // Rounded, so that a stored 0.33 shows 67 and not 66.
        const QSignalBlocker blocker(slider_Light_Fan);
        slider_Light_Fan->setValue(qRound((1.0f - brightness) * 100.0f));
    }
    update();
}

void HalvoRGBFanView::setFanSpeedValue(int level)
{
    {
        const QSignalBlocker blocker(slider_RPM_Fan);
        slider_RPM_Fan->setValue(level);
    }
    updateSpeedText();
    // The blocked signal would have updated the text and the buttons, so both are done here. The
    // level is read back because the slider pulls it into its range: 9 becomes 5 and checks
    // Performance.
    showLevelButtons(slider_RPM_Fan->value());
}

void HalvoRGBFanView::setTurnOff(bool off)
{
    turnOffButton->setChecked(off);
}

void HalvoRGBFanView::setFanError(bool error)
{
    fanErrorPicture->setVisible(error);
}

void HalvoRGBFanView::setFanDuty(int duty)
{
    // 0 is a real duty, so -1 stands for an unknown one. A value such as 120 also becomes -1, and
    // the text falls back to the level.
    m_fanDuty = duty >= 0 && duty <= 100 ? duty : -1;
    updateSpeedText();
}

void HalvoRGBFanView::changeSliderFanSpeed(int value)
{
    qCDebug(lcViews) << "first-generation fan" << m_fanIndex << "speed level" << value;
    // Without PWM the level's duty goes out at once; with it the level caps
    // the temperature duty from the next reading on, and the fan keeps its
    // duty until then.
    if (!pwmButton->isChecked())
        m_fanDuty = -1;
    // Comes after the duty is forgotten, or the text would go on showing the old number without
    // PWM.
    updateSpeedText();
    showLevelButtons(value);
    send(QStringLiteral("changeSliderFanSpeed"), QString::number(value));
}

void HalvoRGBFanView::pushFanSpeed()
{
    // sender() is null unless a signal led here, so a direct call does nothing.
    auto* pressed = qobject_cast<QPushButton*>(sender());
    if (!pressed)
        return;
    const bool performance = pressed == performanceButton;
    // The click has already flipped the button: unchecked here means that it was chosen before, so
    // it is checked again and nothing is sent.
    if (!pressed->isChecked()) {
        // A short-cut stays chosen until the level moves away from it.
        pressed->setChecked(true);
        return;
    }
    (performance ? silentButton : performanceButton)->setChecked(false);
    // A level that really changes runs changeSliderFanSpeed before this call returns. From level
    // 2, Performance thus sends changeSliderFanSpeed with 5 and then btn_performance; from level 5
    // only the second goes out.
    slider_RPM_Fan->setValue(performance ? TopLevel : 0);
    send(performance ? QStringLiteral("btn_performance") : QStringLiteral("btn_silent"));
    const int level = slider_RPM_Fan->value();
    if (level == TopLevel || level == 0)
        updateSpeedText();
}

void HalvoRGBFanView::pushLightMode()
{
    auto* pressed = qobject_cast<QPushButton*>(sender());
    if (!pressed)
        return;
    if (pressed == rgbButton) {
        if (blinkButton->isChecked())
            blinkButton->setChecked(false);
        // Unchecking Off this way sends no btn_turnoff; the receiver gets only the btn_done below.
        if (turnOffButton->isChecked())
            turnOffButton->setChecked(false);
        // The brightness slider is locked while RGB is on; a second click, which unchecks RGB,
        // frees it.
        slider_Light_Fan->setEnabled(!rgbButton->isChecked());
    } else if (pressed == blinkButton) {
        if (rgbButton->isChecked())
            rgbButton->setChecked(false);
        if (turnOffButton->isChecked())
            turnOffButton->setChecked(false);
        slider_Light_Fan->setEnabled(true);
    } else {
        slider_Light_Fan->setEnabled(true);
    }
    // Read after the other buttons were cleared. Clicking a checked Blink leaves both unchecked
    // and gives 0.
    halvoLightMode = blinkButton->isChecked() ? 2 : rgbButton->isChecked() ? 1 : 0;
    send(pressed == copyButton ? QStringLiteral("btn_copy") : QStringLiteral("btn_done"),
         QString::number(halvoLightMode));
}

void HalvoRGBFanView::pushTurnOff()
{
    send(QStringLiteral("btn_turnoff"), turnOffButton->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void HalvoRGBFanView::pushPWM()
{
    if (!pwmButton->isChecked())
        m_fanDuty = -1;   // the level's duty is on its way
    // Once PWM is switched off the duty is unknown and level 3 reads 60 %; when it is switched on,
    // a known duty stays on show.
    updateSpeedText();
    send(QStringLiteral("btn_pwm"), pwmButton->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void HalvoRGBFanView::changeSliderLight(int value)
{
    // The slider counts dimming: 33 gives 1 - 0.33 = 0.67, which setColor turns back into 33.
    brightness = float(1.0 - value * 0.01);
    // Only the painted ring depends on the brightness; the slider's groove shows the base colour
    // and keeps its sheet.
    update();
    send(QStringLiteral("changeSliderLight"), brightnessText(brightness));
}

void HalvoRGBFanView::pushMonitor()
{
    monitorCover->setVisible(!monitorToggle->isChecked());
    send(QStringLiteral("pushMonitor"), monitorToggle->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void HalvoRGBFanView::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    const int x = event->pos().x();
    const int y = event->pos().y();
    // The root is cut to whole pixels: a press 60 right of and 46 below the centre is 75.6 away,
    // counts as 75 and is taken.
    const int distance = int(qSqrt(qreal((PaletteCentreX - x) * (PaletteCentreX - x)
                                         + (PaletteCentreY - y) * (PaletteCentreY - y))));
    if (distance > PaletteRadius)
        return;
    // From page to picture coordinates: the centre (88, 325) becomes (75, 75).
    const QColor colour = shownPaletteColour(QPoint(x - PaletteLeft, y - PaletteTop));
    if (!colour.isValid()) {
        qCDebug(lcViews) << "palette press beside the picture ignored";
        return;
    }
    baseRed = colour.red();
    baseGreen = colour.green();
    baseBlue = colour.blue();
    updateBrightnessStyle();
    rgbButton->setChecked(false);
    turnOffButton->setChecked(false);
    // A picked colour ends RGB mode, but Blink stays checked and its mode 2 is sent on with the
    // new colour.
    if (halvoLightMode == 1)
        halvoLightMode = 0;
    slider_Light_Fan->setEnabled(true);
    update();
    emit sendRGBData(baseRed, baseGreen, baseBlue, brightness, m_fanIndex);
    send(QStringLiteral("btn_done"), QString::number(halvoLightMode));
}

QColor HalvoRGBFanView::shownPaletteColour(const QPoint& at) const
{
    // The label shows the picture stretched to its own size, drawn smooth:
    // the colour is looked up in the picture drawn the same way.
    const QImage picture(ViewStyle::picture(QStringLiteral("Images/Halvo/palette.png")));
    if (picture.isNull()) {
        qCWarning(lcViews) << "palette picture missing; press ignored";
        return QColor();
    }
    QImage shown(paletteLabel->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; without the fill, the clear parts of the picture would
    // not read as alpha 0 below.
    shown.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&shown);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(shown.rect(), picture);
    }
    // The range check has to come first, as pixel() needs a point inside the image. (145, 75) lies
    // in the pick circle but beside the 140 px label, and gives no colour.
    if (!shown.valid(at) || qAlpha(shown.pixel(at)) == 0)
        return QColor();
    QColor colour = shown.pixelColor(at);
    // A half-transparent pixel at the rim still counts as a full, opaque colour.
    colour.setAlpha(255);
    return colour;
}

void HalvoRGBFanView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor base(baseRed, baseGreen, baseBlue);
    painter.setPen(base);
    painter.setBrush(base);
    painter.drawEllipse(13, 72, 144, 144);
    // The ring shows the dimmed colour, the disc above the full one. Parts are cut to whole
    // numbers: 255 at 0.5 gives 127.
    painter.setPen(QPen(QColor(int(baseRed * brightness), int(baseGreen * brightness), int(baseBlue * brightness)), 4));
    painter.setBrush(Qt::NoBrush);
    // Child widgets are painted over the page, so the ring must stay clear of the palette label:
    // the 4 px pen along x = 9 reaches to 11, and the label starts at 13.
    painter.drawEllipse(9, 246, 149, 149);
}
