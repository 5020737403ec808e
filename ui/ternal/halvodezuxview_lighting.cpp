// The Ternal fan page's lighting edits: the per-ring mode, colour-mode and
// speed arrows with the rules that bind the rings together, LED selection by
// click and by drag, palette and typed colours, and the LED brightness.

#include "halvodezuxview.h"

#include "settings/globals.h"
#include "settings/logcategories.h"
#include "ui/common/palettedrawrect.h"
#include "ui/common/widgetlook.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>

#include <cmath>

using namespace TernalPageRules;

namespace {
// Radius in pixels of the palette's active disc, measured from the centre of paletteLabel; the
// press handler tests for strictly less.
constexpr int PaletteReach = 73;
// One value for all three channels, used only for the look of a button whose ring is in ColorOff.
// The stored LED colours are left alone, so they come back when the ring leaves that mode.
constexpr int OffGrey = 80;
} // namespace

// --- Helpers -------------------------------------------------------------------------

int HalvoDezuXView::ringOfSender(const char* what) const
{
    // The ring number is the last character of the sender's object name and counts from 1, so a
    // name ending in "2" gives index 1. A call without a sender, or a name that doesn't end in a
    // valid ring digit, falls back to index 0.
    const QString name = sender() ? sender()->objectName() : QString();
    const int n = name.isEmpty() ? 0 : name.right(1).toInt();
    if (n < 1 || n > RingCount) {
        qCDebug(lcViews) << "Ternal page:" << what << "from" << name << "acts on ring 1";
        return 0;
    }
    return n - 1;
}

bool HalvoDezuXView::ledInUse(int led) const
{
    return ledShown(led, m_layout);
}

void HalvoDezuXView::ledColour(int led, int& r, int& g, int& b) const
{
    // A ring in ColorSingle has one colour for all its LEDs. Every other mode reads the LED's own
    // entry, including ColorOff, where the result is the stored colour and not the grey on the
    // button.
    const int ring = ringOf(led);
    if (colorMode[ring] == ColorSingle) {
        r = singleR[ring];
        g = singleG[ring];
        b = singleB[ring];
    } else {
        r = ledR[led];
        g = ledG[led];
        b = ledB[led];
    }
}

int HalvoDezuXView::firstCheckedLed() const
{
    for (int i = 0; i < LedButtons; ++i)
        if (btn_Led[i]->isChecked())
            return i;
    return -1;
}

void HalvoDezuXView::applyGroove()
{
    // With several LEDs checked, the lowest index gives the groove its colour. With none checked
    // the slider keeps its last look.
    const int led = firstCheckedLed();
    if (led < 0)
        return;
    int r, g, b;
    ledColour(led, r, g, b);
    WidgetLook::setStyle(slider_Light, brightnessStyle(appDirPrefix, QStringLiteral("%1, %2, %3").arg(r).arg(g).arg(b)));
}

void HalvoDezuXView::updateRingLabels(int ring)
{
    lightModeLabel[ring]->setText(lightModeName(ring));
    colorModeLabel[ring]->setText(colorModeName(ring));
    lightSpeedLabel[ring]->setText(lightSpeedName(ring));
}

void HalvoDezuXView::setColorArrows(int ring, bool enabled, bool grey)
{
    // The grey state is remembered because checkWholeFanMode copies it from ring 0 to a ring that
    // falls back to ring 0's settings.
    m_colorNameGrey[ring] = grey;
    WidgetLook::setStyle(colorModeLabel[ring], nameStyle(appDirPrefix, 12, grey));
    btn_ColorModeLeft[ring]->setEnabled(enabled);
    btn_ColorModeRight[ring]->setEnabled(enabled);
}

void HalvoDezuXView::setSpeedArrows(int ring, bool enabled, bool grey)
{
    m_speedNameGrey[ring] = grey;
    WidgetLook::setStyle(lightSpeedLabel[ring], nameStyle(appDirPrefix, 12, grey));
    btn_LightSpeedLeft[ring]->setEnabled(enabled);
    btn_LightSpeedRight[ring]->setEnabled(enabled);
}

// --- Ring rules ------------------------------------------------------------------------

void HalvoDezuXView::applyColorModeRule(int ring)
{
    // This overwrites the ring's colour mode with the one that belongs to the light mode just
    // stepped to. checkLightMode replaces it only for modes with a fixed one, so a colour mode the
    // user chose survives that check.
    const ColorRule rule = stepColorRule(lightMode[ring]);
    colorMode[ring] = rule.colorMode;
    colorModeLabel[ring]->setText(colorModeName(ring));
    setColorArrows(ring, !rule.fixed, rule.fixed);
}

void HalvoDezuXView::checkLightMode(int ring)
{
    // A negative result means that the light mode leaves the colour mode to the user.
    const int fixed = fixedColorMode(lightMode[ring]);
    if (fixed >= 0) {
        colorMode[ring] = fixed;
        setColorArrows(ring, false, true);
    } else {
        // A mode whose colour mode is the user's choice gets its arrows back,
        // also after a refresh from a fixed mode.
        setColorArrows(ring, true, false);
    }
    // The order matters. The ring's speed arrows are first set from its own mode, then
    // checkSameModeSpeed may lock them again, which the other order would undo. The LEDs are
    // painted last, once the whole-fan check has settled the modes.
    checkLightSpeed(ring);
    checkSameModeSpeed();
    checkWholeFanMode();
    checkColorMode(ring);
}

void HalvoDezuXView::checkLightSpeed(int ring)
{
    const bool fixed = speedFixed(lightMode[ring]);
    setSpeedArrows(ring, !fixed, fixed);
}

void HalvoDezuXView::checkSameModeSpeed()
{
    // One ring that neither shares ring 0's mode nor copies is enough to leave all speeds alone.
    // Otherwise ring 0 leads: equal modes with speeds 1, 2, 2 end as 1, 1, 1, and the arrows of
    // the other two rings are locked and greyed.
    for (int ring = 1; ring < RingCount; ++ring)
        if (lightMode[ring] != lightMode[0] && lightMode[ring] != CopyColor)
            return;
    for (int ring = 1; ring < RingCount; ++ring) {
        lightSpeed[ring] = lightSpeed[0];
        lightSpeedLabel[ring]->setText(lightSpeedName(ring));
        setSpeedArrows(ring, false, true);
    }
}

void HalvoDezuXView::checkWholeFanMode()
{
    // A whole-fan mode on ring 0 spreads to the other rings, except those set to CopyColor. Only
    // the mode and its label are written here; colour mode and speed stay as they are.
    if (wholeFanMode(lightMode[0])) {
        for (int ring = 1; ring < RingCount; ++ring) {
            if (lightMode[ring] != CopyColor) {
                lightMode[ring] = lightMode[0];
                lightModeLabel[ring]->setText(lightModeName(ring));
            }
        }
        return;
    }
    // Ring 0 is not in a whole-fan mode here, so no other ring may stay in one. Such a ring takes
    // over ring 0's mode, colour mode and speed together.
    for (int ring = 1; ring < RingCount; ++ring) {
        if (!wholeFanMode(lightMode[ring]))
            continue;
        lightMode[ring] = lightMode[0];
        colorMode[ring] = colorMode[0];
        lightSpeed[ring] = lightSpeed[0];
        updateRingLabels(ring);
        // The arrow state is read from ring 0's buttons, so these must already be up to date.
        // checkLightMode(0) ensures this by setting them before it gets here.
        setColorArrows(ring, btn_ColorModeLeft[0]->isEnabled(), m_colorNameGrey[0]);
        setSpeedArrows(ring, btn_LightSpeedLeft[0]->isEnabled(), m_speedNameGrey[0]);
        checkColorMode(ring);
        checkLightSpeed(ring);
    }
}

void HalvoDezuXView::checkColorMode(int ring)
{
    const int first = ring * LedsPerRing;
    // Capped at LedButtons so that the walk can't run past the last button when a ring's slots do.
    const int last = qMin(first + LedsPerRing, LedButtons);
    for (int i = first; i < last; ++i) {
        if (!ledInUse(i))
            continue;
        QPushButton* led = btn_Led[i];
        switch (colorMode[ring]) {
        // The LEDs share one colour, so the whole ring is checked and later edits act on it as a
        // unit.
        case ColorSingle:
            setBtnLedChecked(led, true);
            break;
        // An LED that is off can't be edited, so it loses its check as well as its colour.
        case ColorOff:
            if (led->isChecked())
                setBtnLedChecked(led, false);
            WidgetLook::setStyle(led, ledButtonStyle(OffGrey, OffGrey, OffGrey, ledSize, ledCheckedSize));
            break;
        default:
            WidgetLook::setStyle(led, ledButtonStyle(ledR[i], ledG[i], ledB[i], ledSize, ledCheckedSize));
            break;
        }
    }
}

void HalvoDezuXView::setRingsToCopy()
{
    // Both modes are written before either check runs, because checkLightMode compares all the
    // rings and would otherwise see a half-changed fan.
    for (int ring = 1; ring < RingCount; ++ring) {
        lightMode[ring] = CopyColor;
        lightModeLabel[ring]->setText(lightModeName(ring));
    }
    checkLightMode(1);
    checkLightMode(2);
}

// --- Arrows ----------------------------------------------------------------------------

void HalvoDezuXView::stepLightMode(bool left)
{
    const int k = ringOfSender("light-mode arrow");
    lightMode[k] = lightModeArrow(fanNumber, k, lightMode[k], lightMode[0], left);
    lightModeLabel[k]->setText(lightModeName(k));
    // While ring 0 is in CopyColor the others must be too, so a step made on ring 1 or 2 is
    // overwritten here.
    if (lightMode[0] == CopyColor)
        setRingsToCopy();
    applyColorModeRule(k);
    checkLightMode(k);
    // sendChangeMode reads this button for the off flag. It has to be released first, or the new
    // mode would go out with the LEDs still marked as off.
    if (btn_turnoff->isChecked())
        btn_turnoff->setChecked(false);
    // Colours go out ahead of the mode command; a ring that copies sends none.
    if (lightMode[k] != CopyColor)
        emitColors();
    sendChangeMode();
    resetFontSize(MainSettings::Language);
}

void HalvoDezuXView::lightModeLeft()
{
    stepLightMode(true);
}

void HalvoDezuXView::lightModeRight()
{
    stepLightMode(false);
}

void HalvoDezuXView::stepColorMode(bool left)
{
    const int k = ringOfSender("colour-mode arrow");
    colorMode[k] = colorModeArrow(lightMode[k], colorMode[k], left);
    colorModeLabel[k]->setText(colorModeName(k));
    // The ring is repainted from colour arrays that haven't changed, so the mode command alone is
    // enough.
    checkColorMode(k);
    sendChangeMode();
}

void HalvoDezuXView::colorModeLeft()
{
    stepColorMode(true);
}

void HalvoDezuXView::colorModeRight()
{
    stepColorMode(false);
}

void HalvoDezuXView::stepLightSpeed(bool left)
{
    const int k = ringOfSender("light-speed arrow");
    lightSpeed[k] = lightSpeedArrow(lightSpeed[k], left);
    lightSpeedLabel[k]->setText(lightSpeedName(k));
    sendChangeMode();
}

void HalvoDezuXView::lightSpeedLeft()
{
    stepLightSpeed(true);
}

void HalvoDezuXView::lightSpeedRight()
{
    stepLightSpeed(false);
}

// --- LED selection ---------------------------------------------------------------------

void HalvoDezuXView::selectLedBtn()
{
    auto* led = qobject_cast<QPushButton*>(sender());
    bool ok = false;
    // LED buttons carry their index as object name. A sender that is no button, or whose name is
    // not a number in range, is ignored.
    const int i = led ? led->objectName().toInt(&ok) : -1;
    if (!ok || i < 0 || i >= LedButtons)
        return;
    const int ring = ringOf(i);
    // The button has already toggled itself by now, so its check is taken back.
    if (colorMode[ring] == ColorOff) {
        led->setChecked(false);
        return;
    }
    const bool checked = led->isChecked();
    setBtnLedChecked(led, checked);
    // A single-colour ring is selected as one: a click on one of its LEDs gives the rest the same
    // state, checked or unchecked.
    if (colorMode[ring] == ColorSingle) {
        const int first = ring * LedsPerRing;
        for (int j = first; j < qMin(first + LedsPerRing, LedButtons); ++j)
            if (j != i && ledInUse(j))
                setBtnLedChecked(btn_Led[j], checked);
    }
    applyGroove();
    update();
}

void HalvoDezuXView::pushDone()
{
    // Runs over every button, shown in the current layout or not, so that no hidden LED stays
    // checked.
    for (int i = 0; i < LedButtons; ++i)
        if (btn_Led[i]->isChecked())
            setBtnLedChecked(btn_Led[i], false);
}

void HalvoDezuXView::mousePressEvent(QMouseEvent* event)
{
    if (fanLocation > 0) {
        isSelecting = false;
        return;
    }
    const QPoint p = event->pos();
    const QPoint centre(paletteX + paletteLabel->width() / 2, paletteY + paletteLabel->height() / 2);
    const int dx = p.x() - centre.x();
    const int dy = p.y() - centre.y();
    // The distance is cut to a whole number: an offset of 50, 53 is 72.86 pixels, becomes 72 and
    // hits the palette, while 73, 0 misses.
    if (int(std::sqrt(double(dx * dx + dy * dy))) < PaletteReach) {
        // Scaled to the label so that a position in the label is also a pixel in the picture. Fast
        // scaling doesn't blend neighbours, so the colour picked is one the picture contains.
        // Keeping the aspect ratio can leave the picture smaller than the label, hence the bounds
        // test below.
        const QImage picture = QImage(appDirPrefix + QStringLiteral("Images/palette.png"))
                                   .scaled(paletteLabel->size(), Qt::KeepAspectRatio, Qt::FastTransformation);
        const QPoint at(p.x() - paletteX, p.y() - paletteY);
        if (picture.isNull() || !picture.rect().contains(at)) {
            qCWarning(lcViews) << "Ternal page: no palette colour at" << at << "- the colours stay";
            return;
        }
        const QColor c = picture.pixelColor(at);
        bool any = false;
        for (int i = 0; i < LedButtons; ++i) {
            if (!btn_Led[i]->isChecked() || !ledInUse(i))
                continue;
            any = true;
            const int ring = ringOf(i);
            if (colorMode[ring] == ColorRGB) {
                ledR[i] = c.red();
                ledG[i] = c.green();
                ledB[i] = c.blue();
            } else if (colorMode[ring] == ColorSingle) {
                singleR[ring] = c.red();
                singleG[ring] = c.green();
                singleB[ring] = c.blue();
            }
            restyleLed(i);
        }
        applyGroove();
        // With no usable LED checked, a palette press changes nothing and sends nothing.
        if (any) {
            emitColors();
            sendChangeMode();
        }
        return;
    }
    // A press only records where a drag would start, relative to the selection area: x 500 on the
    // page becomes 500 - 410 = 90. Selecting begins with the first move.
    if (p.x() > width() - SelectionSize && p.x() < width() && p.y() > 0 && p.y() < SelectionSize
        && backgroundLabel->isHidden()) {
        allselect_start_x = p.x() - selectionOrigin().x();
        allselect_start_y = p.y() - selectionOrigin().y();
    }
}

void HalvoDezuXView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->pos();
    const bool inArea = p.x() > width() - SelectionSize && p.x() < width() && p.y() > 0 && p.y() < SelectionSize;
    // A drag can't start while a cover is shown. Once started it goes on outside the area too,
    // with its end held to the edges: page x 380 gives -30, which becomes 0.
    if (inArea && backgroundLabel->isHidden() && label_MonitorMask->isHidden() && fanLocation == 0)
        isSelecting = true;
    if (!isSelecting)
        return;
    Palette_draw_rect* band = overlay();
    band->show();
    band->raise();
    allselect_end_x = qBound(0, p.x() - selectionOrigin().x(), SelectionSize);
    allselect_end_y = qBound(0, p.y() - selectionOrigin().y(), SelectionSize);
    // Width and height are negative when the drag runs left or up; the release handler sorts the
    // corners itself.
    band->setRect(allselect_start_x, allselect_start_y, allselect_end_x - allselect_start_x,
                              allselect_end_y - allselect_start_y);
}

void HalvoDezuXView::mouseReleaseEvent(QMouseEvent*)
{
    if (selectionOverlay)
        selectionOverlay->hide();
    // A plain click never sets isSelecting, so it selects nothing here.
    if (isSelecting) {
        const int left = qMin(allselect_start_x, allselect_end_x);
        const int right = qMax(allselect_start_x, allselect_end_x);
        const int top = qMin(allselect_start_y, allselect_end_y);
        const int bottom = qMax(allselect_start_y, allselect_end_y);
        for (int i = 0; i < LedButtons; ++i) {
            QPushButton* led = btn_Led[i];
            // LEDs already checked are passed over, so a drag adds to the selection and never
            // clears it.
            if (!ledInUse(i) || led->isChecked() || colorMode[ringOf(i)] == ColorOff)
                continue;
            // The button's top-left corner decides, not its centre, and it must lie strictly
            // inside. A drag from 90, 120 to 150, 40 takes an LED at page position 510, 60, which
            // is 100, 60 in the area.
            const QPoint at = led->pos() - selectionOrigin();
            if (at.x() > left && at.x() < right && at.y() > top && at.y() < bottom)
                setBtnLedChecked(led, true);
        }
    }
    isSelecting = false;
    update();
}

// --- Colour-code editor and brightness -------------------------------------------------

void HalvoDezuXView::pushShowColorWidget()
{
    // The editor opens with the colour of the first checked LED whose ring is not off, and stays
    // closed if there is none.
    for (int i = 0; i < LedButtons; ++i) {
        if (!btn_Led[i]->isChecked() || colorMode[ringOf(i)] == ColorOff)
            continue;
        int r, g, b;
        ledColour(i, r, g, b);
        colorEditR->setText(QString::number(r));
        colorEditG->setText(QString::number(g));
        colorEditB->setText(QString::number(b));
        showTypedColour();
        colorWidget->show();
        colorWidget->raise();
        return;
    }
}

namespace {

int fieldValue(const QLineEdit* edit)
{
    // Empty or unreadable text counts as 0, and 300 is cut to 255.
    return qBound(0, edit->text().toInt(), 255);
}

} // namespace

void HalvoDezuXView::showTypedColour()
{
    if (!colorPreview || !colorEditR || !colorEditG || !colorEditB)
        return;   // still being built
    // Only the preview follows the typing; the LEDs keep their colour until pushChangeColor.
    WidgetLook::setStyle(colorPreview, QStringLiteral("background-color:rgb(%1,%2,%3); border-radius:83px;")
                                    .arg(fieldValue(colorEditR))
                                    .arg(fieldValue(colorEditG))
                                    .arg(fieldValue(colorEditB)));
}

void HalvoDezuXView::pushChangeColor()
{
    const int r = fieldValue(colorEditR);
    const int g = fieldValue(colorEditG);
    const int b = fieldValue(colorEditB);
    WidgetLook::setStyle(colorPreviewRing, QStringLiteral("background-color:white; border-radius:72px;"));
    for (int ring = 0; ring < RingCount; ++ring) {
        if (colorMode[ring] == ColorOff)
            continue;
        const int first = ring * LedsPerRing;
        const int last = qMin(first + LedsPerRing, LedButtons);
        bool any = false;
        for (int i = first; i < last; ++i) {
            if (!btn_Led[i]->isChecked() || !ledInUse(i))
                continue;
            any = true;
            if (colorMode[ring] == ColorRGB) {
                ledR[i] = r;
                ledG[i] = g;
                ledB[i] = b;
                restyleLed(i);
            }
        }
        // The shared colour is written once per ring, after the loop has found a checked LED, and
        // before restyling so that the buttons pick up the new value.
        if (any && colorMode[ring] == ColorSingle) {
            singleR[ring] = r;
            singleG[ring] = g;
            singleB[ring] = b;
            for (int i = first; i < last; ++i)
                if (btn_Led[i]->isChecked())
                    restyleLed(i);
        }
    }
    colorWidget->hide();
    update();
    emitColors();
    sendChangeMode();
}

void HalvoDezuXView::pushHideColorWidget()
{
    colorWidget->hide();
}

void HalvoDezuXView::changeSliderLight(int value)
{
    // Slider steps are tenths: 10 is full brightness, 5 is 0.5.
    const float brightness = value / 10.0f;
    for (int i = 0; i < LedButtons; ++i) {
        if (!btn_Led[i]->isChecked() || !ledInUse(i))
            continue;
        const int ring = ringOf(i);
        // The value goes where the ring's colour is kept, per LED or once for the ring. A ring
        // that is off keeps its brightness.
        if (colorMode[ring] == ColorRGB)
            ledBrightness[i] = brightness;
        else if (colorMode[ring] == ColorSingle)
            singleBrightness[ring] = brightness;
    }
    emitColors();
    sendChangeMode();
}
