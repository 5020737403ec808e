// The Zora port page's LED buttons, palette colour picking, brightness, the
// RGB entry panel, the device-type layouts and the selection ring.

#include "rainbowfan.h"

#include "zoradevicelayouts.h"
#include "zorapagerules.h"
#include "ui/common/widgetlook.h"

#include "settings/globals.h"
#include "settings/logcategories.h"
#include "settings/types.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

using namespace ZoraPageRules;
namespace Layouts = ZoraDeviceLayouts;

namespace {

// True just for full white; the callers pass the result on as the rim argument of setLedFace.
bool isWhite(int r, int g, int b)
{
    return r == 255 && g == 255 && b == 255;
}

// The value of ledMask when no LED is selected: one character per LED, in index order, 0 for
// unselected and 1 for selected. Senders compare with it to stay silent when nothing is selected.
const QString emptyMask(RainbowFan::LedCount, QLatin1Char('0'));

} // namespace

// ---- LED buttons ----

void RainbowFan::buildLedButtons()
{
    QFont font(QStringLiteral("Arial"), 6);
    font.setBold(true);
    for (int i = 0; i < LedCount; ++i) {
        auto* b = new QPushButton(QString::number(i + 1), this);
        // The object name carries the zero-based index, which selectLedBtn parses back to find out
        // which LED was clicked; the visible text is one higher. Changing the name would break the
        // selection.
        b->setObjectName(QString::number(i));
        // A checkable button toggles before it emits clicked, so selectLedBtn already sees the new
        // state.
        b->setCheckable(true);
        b->setFont(font);
        b->setFocusPolicy(Qt::NoFocus);
        // A starting place taken from one device type, in the unselected position; placeLedButtons
        // moves the buttons when a layout is applied.
        const QPoint at = Layouts::ledPosition(DFT_HalvoZora, i, false, paletteX, paletteY);
        b->setGeometry(QRect(at, ledSize));
        // Has to be stored before setLedFace, which reaches the button through this array.
        btn_Led[i] = b;
        setLedFace(i, ledR[i], ledG[i], ledB[i], false, isWhite(ledR[i], ledG[i], ledB[i]));
        connect(b, &QPushButton::clicked, this, &RainbowFan::selectLedBtn);
    }
}

// Gives the colour an LED shows: the shared colour in Single, its own in the other modes. The
// index is not checked, so callers pass one from 0 to LedCount - 1.
void RainbowFan::displayColor(int led, int& red, int& green, int& blue) const
{
    if (colorMode == CM_Single) {
        red = singleR;
        green = singleG;
        blue = singleB;
    } else {
        red = ledR[led];
        green = ledG[led];
        blue = ledB[led];
    }
}

// Decides the rim by the colour that is shown, whereas setLedColors_V2 decides it by the LED's own
// colour.
void RainbowFan::paintDisplayFace(int led)
{
    int r, g, b;
    displayColor(led, r, g, b);
    setLedFace(led, r, g, b, colorMode == CM_Single, isWhite(r, g, b));
}

// The slider and its groove can show one LED's values at a time, so the lowest selected one speaks
// for the whole selection. Returns -1 when nothing is selected; callers must test that before
// using it as an index.
int RainbowFan::lowestSelectedLed() const
{
    for (int i = 0; i < LedCount; ++i)
        if (btn_Led[i]->isChecked())
            return i;
    return -1;
}

void RainbowFan::setSliderShown(float brightness)
{
    // A move made by the page itself is not a user's choice: without the
    // blocker the brightness handler would write this value into every
    // selected LED and send it to the controller.
    const QSignalBlocker blocker(slider_Light);
    slider_Light->setValue(shownBrightness(brightness));
}

void RainbowFan::showBrightnessInForce()
{
    // The effects light the single colour at its brightness in Single, and
    // each LED at its own otherwise.
    if (colorMode == CM_Single) {
        setSliderShown(singleBrightness);
        return;
    }
    // Without a selection LED 0 stands in, since -1 would index outside the array.
    const int led = lowestSelectedLed();
    setSliderShown(ledBrightness[led < 0 ? 0 : led]);
}

void RainbowFan::grooveForLed(int led)
{
    if (colorMode == CM_Single)
        applySliderGroove(colorText(singleR, singleG, singleB));
    else
        applySliderGroove(colorText(ledR[led], ledG[led], ledB[led]));
}

// Works as a slot: sender() names the clicked button. A direct call has no sender, leaves n at -1
// and ends in the warning.
void RainbowFan::selectLedBtn()
{
    auto* button = qobject_cast<QPushButton*>(sender());
    bool ok = false;
    const int n = button ? button->objectName().toInt(&ok) : -1;
    if (!ok || n < 0 || n >= LedCount) {
        qCWarning(lcPlusViews) << "selectLedBtn: not an LED button";
        return;
    }
    // Records the toggled state first; the branches below overwrite it again where the mode
    // refuses the click.
    ledMask[n] = button->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    // Copy and Thermal refuse a selection. setChecked does not emit clicked, so undoing the toggle
    // does not start this slot again, and as nothing has been resized yet the geometry needs no
    // correction.
    if ((lightMode == LM_CopyColor || lightMode == LM_Thermal) && button->isChecked()) {
        button->setChecked(false);
        ledMask[n] = QLatin1Char('0');
    } else {
        // With the colours off no LED can be selected, so the click is undone here too.
        if (colorMode == CM_Off) {
            button->setChecked(false);
            ledMask[n] = QLatin1Char('0');
        } else {
            if (colorMode == CM_RGB) {
                // The button has toggled already: grow or shrink it round its centre.
                resizeLed(n, button->isChecked());
            }
            // Repaints the LED and makes its colour the chosen one, which updateRing below
            // compares with the ring already drawn.
            paintDisplayFace(n);
            displayColor(n, chosenR, chosenG, chosenB);
            // In Single the whole set stays selected, so a click cannot deselect an LED. The size
            // needs no repair, because the resize above is limited to RGB.
            if (colorMode == CM_Single) {
                button->setChecked(true);
                ledMask[n] = QLatin1Char('1');
            }
        }
        // The groove and slider follow the lowest selected LED, not the clicked one. In RGB with
        // LED 2 selected, clicking LED 6 puts LED 6's colour in the ring while the slider still
        // shows LED 2's brightness.
        const int i = lowestSelectedLed();
        if (i >= 0) {
            grooveForLed(i);
            slider_Light->setEnabled(true);
            setSliderShown(ledBrightness[i]);
            setColorButtonAvailable(true);
        } else {
            // With nothing selected, the slider and the Color button would have no LED to act on,
            // so both are disabled.
            applySliderGroove(QStringLiteral("gray"));
            slider_Light->setEnabled(false);
            setColorButtonAvailable(false);
        }
    }
    updateRing();
    // Also sent after a refused click, with the mask as corrected above.
    emit sendData({QStringLiteral("selectLEDBtn"), QString::number(fanNumber), ledMask});
}

// Selects or deselects from code, with the same mode rules for RGB, Single and Off as a click, but
// without sending a message or touching the ring.
void RainbowFan::setLedChecked(int led, bool checked)
{
    if (led < 0 || led >= LedCount || !btn_Led[led]) {
        qCWarning(lcPlusViews) << "setLedChecked: no LED" << led;
        return;
    }
    QPushButton* button = btn_Led[led];
    // Needed because resizeLed shifts the button relative to where it is: growing one that is
    // already grown would move it a second time.
    if (button->isChecked() == checked)
        return;
    button->setChecked(checked);
    // Copy undoes a selection and leaves at once, before the button has been resized or repainted.
    if (lightMode == LM_CopyColor && checked) {
        button->setChecked(false);
        ledMask[led] = QLatin1Char('0');
        return;
    }
    if (colorMode == CM_Off) {
        button->setChecked(false);
    } else {
        if (colorMode == CM_RGB) {
            resizeLed(led, checked);
        }
        paintDisplayFace(led);
        if (colorMode == CM_Single)
            button->setChecked(true);
    }
    // Rebuilt from the buttons rather than from the argument, since Off and Single may have
    // overruled it just above.
    for (int i = 0; i < LedCount; ++i)
        ledMask[i] = btn_Led[i]->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    const int i = lowestSelectedLed();
    if (i >= 0) {
        grooveForLed(i);
        setSliderShown(ledBrightness[i]);
    }
}

// ---- Brightness ----

void RainbowFan::changeSliderLight(int value)
{
    // One slider step is a tenth: position 7 is stored as 0.7.
    const float brightness = float(value) / 10.0f;
    if (colorMode == CM_Single) {
        // Entry 12 of the arrays mirrors the single colour and its brightness, so both places must
        // be written together.
        ledBrightness[12] = brightness;
        singleBrightness = brightness;
    } else {
        for (int i = 0; i < LedCount; ++i)
            if (btn_Led[i]->isChecked())
                ledBrightness[i] = brightness;
    }
    // The values are stored before this test; with no LED selected they are just not sent.
    if (ledMask == emptyMask)
        return;
    QStringList values;
    for (float b : ledBrightness)
        values << brightnessText(b);
    emit sendData({QStringLiteral("slider_Light"), QString::number(fanNumber), QString::number(lightMode),
                   QString::number(lightSpeed), QString::number(colorMode), values.join(QLatin1Char(',')),
                   brightnessText(singleBrightness)});
}

// ---- Colour lists ----

void RainbowFan::emitColorLists()
{
    // The four lists run in parallel over entries 0 to 12, so position k describes the same LED in
    // each and position 12 is where the single colour's copy is kept.
    QStringList r, g, b, brightness;
    for (int k = 0; k < 13; ++k) {
        r << QString::number(ledR[k]);
        g << QString::number(ledG[k]);
        b << QString::number(ledB[k]);
        brightness << brightnessText(ledBrightness[k]);
    }
    emit sendRGBData_V2(r, g, b, brightness, fanNumber, ledMask, singleR, singleG, singleB, singleBrightness);
}

// ---- Palette ----

QString RainbowFan::currentFanTypeName() const
{
    return pageComboBox ? pageComboBox->currentText() : QString();
}

bool RainbowFan::isInsidePalette(int x, int y) const
{
    const int type = Layouts::typeOf(currentFanTypeName());
    return Layouts::insidePalette(type, x, y, paletteX, paletteY, paletteLabel->geometry());
}

// Reads the colour from the picture file, scaled to the label's size, and not from the screen.
// Returns false without touching the three outputs when the picture is missing or the point lies
// beyond it, so callers must check the result before using them.
bool RainbowFan::colorUnder(int x, int y, int& red, int& green, int& blue) const
{
    const bool wide = currentFanTypeName() == Layouts::nameOf(DFT_GravikZora);
    const QString path = appDirPrefix
        + (wide ? QStringLiteral("Images/GravikDezu/Gravik_Palette.png") : QStringLiteral("Images/palette.png"));
    const QImage picture(path);
    if (picture.isNull()) {
        qCWarning(lcPlusViews) << "palette picture missing:" << path;
        return false;
    }
    // Fast scaling picks existing pixels instead of blending neighbours, so a colour from the
    // picture is returned unmixed. Keeping the aspect ratio can leave the result smaller than the
    // label, which is why the point is tested below.
    const QImage scaled =
        picture.scaled(paletteLabel->width(), paletteLabel->height(), Qt::KeepAspectRatio, Qt::FastTransformation);
    // Turns page coordinates into picture coordinates: with the palette at (100, 40), a press at
    // (150, 100) reads pixel (50, 60).
    const QPoint at(x - paletteX, y - paletteY);
    if (!scaled.valid(at))
        return false;   // inside the hit area, outside the picture: no colour there
    const QColor c = scaled.pixelColor(at);
    red = c.red();
    green = c.green();
    blue = c.blue();
    return true;
}

// Gives the colour under the point to the selected LEDs, for presses and drags alike, then
// repaints and sends. A point without a colour changes nothing.
void RainbowFan::pickColor(int x, int y)
{
    int r, g, b;
    if (!colorUnder(x, y, r, g, b))
        return;
    for (int i = 0; i < LedCount; ++i) {
        if (!btn_Led[i]->isChecked())
            continue;
        // In Single the shared colour and its copy in entry 12 change, while the LEDs' own colours
        // are kept for the other modes.
        if (colorMode == CM_Single) {
            ledR[12] = singleR = r;
            ledG[12] = singleG = g;
            ledB[12] = singleB = b;
        } else {
            ledR[i] = r;
            ledG[i] = g;
            ledB[i] = b;
        }
        // The chosen colour must be set before updateRing, which schedules no repaint if it finds
        // area and colour unchanged.
        chosenR = r;
        chosenG = g;
        chosenB = b;
        updateRing();
        applySliderGroove(colorText(r, g, b));
        // The LED also takes the slider's present position, so slider 8 stores 0.8 and the lists
        // sent below carry the brightness the user sees.
        ledBrightness[i] = float(slider_Light->value()) / 10.0f;
    }
    // Repaints unselected LEDs as well; in Single they all show the shared colour.
    for (int i = 0; i < LedCount; ++i)
        paintDisplayFace(i);
    // Without a selection nothing is sent and the turned-off state stays as it is.
    if (ledMask == emptyMask)
        return;
    emitColorLists();
    emit sendData({QStringLiteral("btn_done"), QString::number(fanNumber), QString::number(lightMode),
                   QString::number(lightSpeed), QString::number(colorMode)});
    // Picking a colour ends the turned-off state, so flag and button are reset together.
    isTurnOffLed = false;
    btn_turnoff->setChecked(false);
}

void RainbowFan::mousePressEvent(QMouseEvent* event)
{
    if (!m_built)
        return;
    const int x = event->pos().x(), y = event->pos().y();
    const bool inside = isInsidePalette(x, y);
    // For these two locations a press anywhere on the page, with whichever mouse button, becomes a
    // direction message, and the palette is not consulted. The test therefore comes before the
    // guards below.
    if (fanLocation == 3 || fanLocation == 4) {
        emit sendData({fanLocation == 3 ? QStringLiteral("clockwise") : QStringLiteral("counterClockwise"),
                       QString::number(fanNumber)});
        return;
    }
    // isHidden tells whether the overlay itself was hidden and does not depend on the page being
    // on screen, as isVisible would.
    if (lightMode == LM_CopyColor || lightMode == LM_Thermal || event->button() != Qt::LeftButton || !inside
        || colorMode == CM_Off || !isMonitor || !fanCloseOverlay->isHidden())
        return;
    pickColor(x, y);
}

void RainbowFan::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_built)
        return;
    const int x = event->pos().x(), y = event->pos().y();
    // Dragging picks colours in Single alone; in RGB a press is needed. By default Qt delivers
    // moves just while a mouse button is held, and no button is tested here. An accepted move runs
    // the whole of pickColor, including loading the picture and sending.
    if (!isInsidePalette(x, y) || lightMode == LM_CopyColor || lightMode == LM_Thermal || colorMode != CM_Single
        || !isMonitor || !fanCloseOverlay->isHidden())
        return;
    pickColor(x, y);
}

// ---- RGB entry panel ----

void RainbowFan::pushShowColorWidget()
{
    // The panel opens with the colour of the lowest selected LED and does not open without a
    // selection.
    const int i = lowestSelectedLed();
    if (i < 0)
        return;
    WidgetLook::setStyle(colorPreviewRing, QStringLiteral("background-color:rgb(%1,%2,%3); border-radius:83px;")
                                               .arg(ledR[i])
                                               .arg(ledG[i])
                                               .arg(ledB[i]));
    colorEditR->setText(QString::number(ledR[i]));
    colorEditG->setText(QString::number(ledG[i]));
    colorEditB->setText(QString::number(ledB[i]));
    colorWidgetBackdrop->show();
    // Brings the backdrop above sibling widgets, which a layout change may have raised since.
    colorWidgetBackdrop->raise();
}

void RainbowFan::pushHideColorWidget()
{
    colorWidgetBackdrop->hide();
}

void RainbowFan::pushChangeColor()
{
    WidgetLook::setStyle(colorPreview, QStringLiteral("background-color:white; border-radius:72px;"));
    const int r = colorEditValue(colorEditR);
    const int g = colorEditValue(colorEditG);
    const int b = colorEditValue(colorEditB);
    // In RGB the typed colour goes to the selected LEDs. In Single it replaces the shared colour
    // and entry 12, so all faces need repainting. In Off no stored colour changes.
    if (colorMode == CM_RGB) {
        for (int i = 0; i < LedCount; ++i) {
            if (!btn_Led[i]->isChecked())
                continue;
            ledR[i] = r;
            ledG[i] = g;
            ledB[i] = b;
            paintDisplayFace(i);
        }
    } else if (colorMode == CM_Single) {
        ledR[12] = singleR = r;
        ledG[12] = singleG = g;
        ledB[12] = singleB = b;
        for (int i = 0; i < LedCount; ++i)
            paintDisplayFace(i);
    }
    colorWidgetBackdrop->hide();
    // In Copy the colour is kept on the page and nothing is sent.
    if (lightMode == LM_CopyColor)
        return;
    emitColorLists();
    emit sendData({QStringLiteral("btn_done"), QString::number(fanNumber), QString::number(lightMode),
                   QString::number(lightSpeed), QString::number(colorMode)});
}

// ---- Refresh from the controller ----

void RainbowFan::setLedColors_V2(int* r, int* g, int* b, float* brightness, int sR, int sG, int sB, float sBright)
{
    // Tested before a member is written, so a bad call leaves the old colours whole. Each array
    // must hold at least 13 entries, which the loop below reads.
    if (!r || !g || !b || !brightness) {
        qCWarning(lcPlusViews) << "setLedColors_V2: no colour arrays";
        return;
    }
    singleR = sR;
    singleG = sG;
    singleB = sB;
    singleBrightness = sBright;
    for (int k = 0; k < 13; ++k) {
        ledR[k] = r[k];
        ledG[k] = g[k];
        ledB[k] = b[k];
        ledBrightness[k] = brightness[k];
    }
    // The values are kept even before the widgets exist, and buildLedButtons then paints its first
    // faces from them.
    if (!m_built)
        return;
    for (int i = 0; i < LedCount; ++i) {
        // The rim follows the LED's own colour, whatever colour shows.
        const bool rim = isWhite(ledR[i], ledG[i], ledB[i]);
        // Copy and Thermal show grey instead of the stored colours. The local r, g and b hide the
        // parameters of the same names, whose contents have been copied by now.
        const bool grey = lightMode == LM_CopyColor || lightMode == LM_Thermal;
        int r = 80, g = 80, b = 80;
        if (!grey)
            displayColor(i, r, g, b);
        setLedFace(i, r, g, b, grey || colorMode == CM_Single, rim);
    }
    if (colorMode == CM_RGB)
        setSliderShown(ledBrightness[0]);
    else
        setSliderShown(singleBrightness);
    // Has to come before updateRing, which draws its conclusions from the chosen colour.
    chooseModeColour();
    updateRing();
}

// ---- Device types ----

void RainbowFan::refreshFanTypeCombo()
{
    if (!pageComboBox)
        return;
    // Clearing and filling change the current entry; the blocker keeps that from reaching
    // listeners as if a user had chosen a type.
    const QSignalBlocker blocker(pageComboBox);
    pageComboBox->clear();
    // Other boxes are left with an empty list, for which currentFanTypeName returns an empty text.
    if (boxType == BoxTypeDezu)
        pageComboBox->addItems(Layouts::typeNames());
}

// Finds the type by the entry's text; the index is just logged, so the list's order need not match
// the type numbers. An unknown name gives -1, which changes no layout and is sent as 0.
void RainbowFan::currentIndex(int index)
{
    const QString name = currentFanTypeName();
    qCDebug(lcPlusViews) << "currentIndex" << index << name;
    const int type = Layouts::typeOf(name);
    if (type >= 0)
        applyLayout(type);
    emit sendData({QStringLiteral("selectFanType"), QString::number(fanNumber), QString::number(qMax(type, 0))});
}

void RainbowFan::setFanType(int type)
{
    if (!m_built)
        return;
    const QString name = Layouts::nameOf(type);
    {
        // The inner scope ends the blocking as soon as the entry is set, so later changes of the
        // combo box are reported again.
        const QSignalBlocker blocker(pageComboBox);
        const int entry = pageComboBox->findText(name);
        pageComboBox->setCurrentIndex(entry >= 0 && !name.isEmpty() ? entry : 0);
    }
    if (name.isEmpty()) {
        qCWarning(lcPlusViews) << "setFanType: no device type" << type;
        return;
    }
    applyLayout(type);
}

// These entries apply a fixed type directly: the combo box keeps its entry and no message is sent.
void RainbowFan::layoutHalvoDezu() { applyLayout(DFT_HalvoZora); }
void RainbowFan::layoutFrennel() { applyLayout(DFT_FrennelHalvoRGB); }
void RainbowFan::layoutKV440() { applyLayout(DFT_KV440Zora); }
void RainbowFan::layoutMZ31Q7() { applyLayout(DFT_MZ31Q7Zora); }
void RainbowFan::layoutN6() { applyLayout(DFT_N6Zora); }
void RainbowFan::layoutGravik() { applyLayout(DFT_GravikZora); }
void RainbowFan::layoutVelu() { applyLayout(DFT_VeluZora); }
void RainbowFan::layoutSorn() { applyLayout(DFT_SornZora); }

void RainbowFan::setFanGroupVisible(bool visible)
{
    // The list's element type is spelled out because the pointers have different classes and none
    // could be deduced from them.
    for (QWidget* w : std::initializer_list<QWidget*>{
             btn_performance, btn_silent, btn_pwm, slider_FanSpeed_Per, silentCaption, performanceCaption,
             slider_FanSpeed_Num, zeroPercentCaption, fullPercentCaption, gaugeLabel, rpmLabel, rpmCaption,
             viewBarLabel, speedModeLabel})
        w->setVisible(visible);
}

// Places the three name rows in one of two arrangements: at the left with the caption 20 px above
// its name, or centred with caption and name on one line.
void RainbowFan::placeModeRows(bool centred)
{
    struct Row {
        QLabel* caption;
        QLabel* label;
        QPushButton* left;
        QPushButton* right;
        int fanY;
        int deviceY;
    };
    const Row rows[] = {{lightModeCaption, lightModeLabel, btn_LightModeLeft, btn_LightModeRight, 228, 323},
                        {colorModeCaption, colorModeLabel, btn_ColorModeLeft, btn_ColorModeRight, 274, 355},
                        {lightSpeedCaption, lightSpeedLabel, btn_LightSpeedLeft, btn_LightSpeedRight, 321, 387}};
    for (const Row& r : rows) {
        if (centred) {
            // With PageWidth 320, x is 127: the left arrow covers 117 to 129, the name 127 to 193
            // and the right arrow starts at 191. The arrows thus overlap the name by 2 px, as they
            // do in the other arrangement.
            const int x = (PageWidth - 66) / 2;
            r.left->setGeometry(x - 10, r.deviceY, 12, 20);
            r.label->setGeometry(x, r.deviceY, 66, 20);
            r.right->setGeometry(x + 64, r.deviceY, 12, 20);
            r.caption->setGeometry(27, r.deviceY, 86, 20);
        } else {
            r.left->setGeometry(17, r.fanY, 12, 20);
            r.label->setGeometry(27, r.fanY, 66, 20);
            r.right->setGeometry(91, r.fanY, 12, 20);
            r.caption->setGeometry(17, r.fanY - 20, 86, 20);
        }
    }
}

// Sets absolute places from the layout tables, so running it twice does no harm, unlike resizeLed.
// Palette origin and LED sizes must already be those of the new type.
void RainbowFan::placeLedButtons(int type)
{
    for (int i = 0; i < LedCount; ++i) {
        QPushButton* b = btn_Led[i];
        const bool checked = b->isChecked();
        b->setGeometry(QRect(Layouts::ledPosition(type, i, checked, paletteX, paletteY),
                             checked ? ledCheckedSize : ledSize));
        b->setVisible(Layouts::ledShown(type, i));
        b->setText(Layouts::ledText(type, i));
    }
}

namespace {

void showPicture(QLabel* label, const Layouts::Picture& picture)
{
    // An empty path means the device type has no such picture, so one left from the previous type
    // is hidden.
    if (picture.path.isEmpty()) {
        label->hide();
        return;
    }
    label->setGeometry(picture.rect);
    WidgetLook::setPicture(label, appDirPrefix + picture.path);
    label->show();
}

} // namespace

// Rearranges the whole page for a device type. Types with a fan get the gauge and speed controls;
// the others get pictures in their place. The shared end then moves palette, LEDs and ring.
void RainbowFan::applyLayout(int type)
{
    if (!m_built)
        return;
    const Layouts::Layout l = Layouts::layout(type);
    if (l.fan) {
        logoLabel->hide();
        setFanGroupVisible(true);
        slider_Light->setGeometry(141, 397, 147, 17);
        brightnessCaption->setGeometry(30, 397, 110, 14);
        placeModeRows(false);
        btn_done->setGeometry(26, 355, 30, 30);
        btn_default->setGeometry(64, 355, 30, 30);
        btn_showColor->setGeometry(102, 355, 30, 30);
        btn_turnoff->setGeometry(276, 362, 25, 28);
        curveLabel->setGeometry(11, 171, 301, 44);
    } else {
        // When isMonitor is false, the overlay covers the page. It is raised before the icon,
        // which would otherwise lie beneath it.
        if (isMonitor) {
            warningIcon->hide();
            fanCloseOverlay->hide();
        } else {
            fanCloseOverlay->setGeometry(0, 0, PageWidth, PageHeight);
            fanCloseOverlay->show();
            warningIcon->show();
            fanCloseOverlay->raise();
            warningIcon->raise();
        }
        // The order of raising is the stacking order: the fan button goes above the overlay and
        // the shade above the fan button.
        btn_fanNum->raise();
        backgroundShade->raise();
        sideLabel->show();
        showPicture(deviceIconLabel, l.icon);
        showPicture(mainBodyLabel, l.body);
        showPicture(logoLabel, l.logo);
        setFanGroupVisible(false);
        placeModeRows(true);
        btn_done->setGeometry(210, 350, 30, 30);
        btn_default->setGeometry(245, 350, 30, 30);
        btn_showColor->setGeometry(280, 350, 30, 30);
        curveLabel->setGeometry(11, 287, 301, 44);
        slider_Light->setGeometry(141, l.brightnessY, 147, 17);
        brightnessCaption->setGeometry(30, l.brightnessY, 110, 14);
        btn_turnoff->setGeometry(l.turnOff.x(), l.turnOff.y(), 25, 28);
    }
    // The palette's origin is also what hit testing, colour picking and the ring count from, so it
    // is set before anything below uses it.
    paletteX = l.palette.rect.x();
    paletteY = l.palette.rect.y();
    paletteLabel->setGeometry(l.palette.rect);
    WidgetLook::setPicture(paletteLabel, appDirPrefix + l.palette.path);
    ledSize = l.led;
    ledCheckedSize = l.ledChecked;
    placeLedButtons(type);
    // Comes after placeLedButtons because the face styles contain the new sizes, and because
    // selecting an LED grows it from the place it has just been given.
    refreshColorMode();
    if (l.fan) {
        sideLabel->hide();
        mainBodyLabel->hide();
    }
    updateRing();
}

// Schedules a repaint of the ring if its place or colour has changed, so repeated calls during a
// drag over one colour cost little.
void RainbowFan::updateRing()
{
    const int side = boxType == BoxTypeDezu && pageComboBox ? Layouts::ringSide(pageComboBox->currentIndex()) : 0;
    // The pen is 7 px wide and antialiased.
    const QRect area = side == 0 ? QRect() : QRect(paletteX - 5, paletteY - 5, side, side).adjusted(-5, -5, 5, 5);
    const QRgb colour = qRgb(chosenR, chosenG, chosenB);
    // Without a ring the colour does not matter, so a null area that stays null is enough to stop
    // here.
    if (area == m_ringArea && (area.isNull() || colour == m_ringColour))
        return;
    // The old area is repainted too, or a ring that moved or vanished would leave its trace
    // behind. An empty rectangle is ignored by update.
    update(m_ringArea);
    update(area);
    m_ringArea = area;
    m_ringColour = colour;
}

// Draws the ring with the same offset and side as updateRing computes; a change to one must be
// made in the other, or parts of the ring would not be repainted.
void RainbowFan::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    if (boxType != BoxTypeDezu || !pageComboBox)
        return;
    const int side = Layouts::ringSide(pageComboBox->currentIndex());
    if (side == 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(chosenR, chosenG, chosenB), 7));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(paletteX - 5, paletteY - 5, side, side);
}
