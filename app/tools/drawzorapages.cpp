// Draws the pictures of the Zora port pages: the page background and
// overlays, buttons, sliders, the gauge, the colour palettes (a hue wheel
// and a hue bar, which the pages read colours from) and the device
// pictures of the eight device types.

#include "drawcanvas.h"
#include "drawzorapages.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace {

using DrawCanvas::navy;
using DrawCanvas::cyan;
// The lower end of the open page's gradient.
const QColor page(236, 239, 244);

using DrawCanvas::canvas;
using DrawCanvas::Painter;

// A round button of `colour`; filled when `lit`.
QImage roundButton(int size, const QColor& colour, bool lit)
{
    QImage image = canvas(size, size);
    Painter p(&image);
    p.setPen(QPen(colour, 2));
    p.setBrush(lit ? colour : QColor(255, 255, 255, 230));
    // The 2 pixel pen reaches 1 pixel beyond the ellipse, so the inset of 1.5 leaves half a pixel
    // for the smoothed edge.
    p.drawEllipse(QRectF(1.5, 1.5, size - 3, size - 3));
    return image;
}

// A paging arrow, dark at rest and cyan while pressed. The right-hand one, turned and shrunk, also
// serves as the drop-down mark.
QImage arrow(bool left, bool pressed)
{
    QImage image = canvas(12, 20);
    Painter p(&image);
    p.setPen(Qt::NoPen);
    p.setBrush(pressed ? cyan : navy);
    QPainterPath path;
    if (left) {
        path.moveTo(10, 3);
        path.lineTo(2, 10);
        path.lineTo(10, 17);
    } else {
        path.moveTo(2, 3);
        path.lineTo(10, 10);
        path.lineTo(2, 17);
    }
    path.closeSubpath();
    p.drawPath(path);
    return image;
}

// Hue round the centre (0 degrees to the right, counter-clockwise),
// saturation from white in the middle to full at the rim.
QImage hueWheel(int size)
{
    QImage image = canvas(size, size);
    const double c = size / 2.0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // dy is taken upwards, against the image's y, which makes the hue run
            // counter-clockwise: straight above the centre is 90. The palette in drawmainview.cpp
            // runs the other way, so a mapping from angle to hue cannot be shared between the two.
            const double dx = x + 0.5 - c, dy = c - (y + 0.5);
            const double r = std::sqrt(dx * dx + dy * dy) / c;
            // Pixels outside the circle keep the canvas's transparency, and their colour carries
            // no hue.
            if (r > 1.0)
                continue;
            double hue = qRadiansToDegrees(std::atan2(dy, dx));
            // atan2 returns -180 to 180 degrees, while fromHsvF needs a share of a full turn from
            // 0 to 1.
            if (hue < 0)
                hue += 360;
            // The factor 1.15 brings full saturation in before the rim, from about 0.87 of the
            // radius: 63 of 72 pixels at size 144. Half way out it is 0.575. The limit holds the
            // rest at 1.
            image.setPixelColor(x, y, QColor::fromHsvF(hue / 360.0, qMin(1.0, r * 1.15), 1.0));
        }
    }
    return image;
}

// Hue from left to right, saturation from full at the top to white.
QImage hueBar(int w, int h)
{
    QImage image = canvas(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelColor(x, y, QColor::fromHsvF(double(x) / w * 0.999, 1.0 - 0.85 * y / h, 1.0));
    return image;
}

// A plain rounded plate for overlays, bars and fields. Leaving out the border, or passing an
// invalid colour, draws the filling alone.
QImage panel(int w, int h, const QColor& fill, int radius, const QColor& border = QColor())
{
    QImage image = canvas(w, h);
    Painter p(&image);
    p.setPen(border.isValid() ? QPen(border, 1) : Qt::NoPen);
    p.setBrush(fill);
    // The half pixel offset puts a 1 pixel border on the centres of the outermost pixels, so its
    // straight sides stay sharp.
    p.drawRoundedRect(QRectF(0.5, 0.5, w - 1, h - 1), radius, radius);
    return image;
}

// The port page's card, light when open. The closed one is dark and slightly transparent, with a
// stopped fan in the middle.
QImage pageBackground(bool closed)
{
    QImage image = canvas(322, 427);
    Painter p(&image);
    QLinearGradient g(0, 0, 0, 427);
    g.setColorAt(0, closed ? QColor(90, 96, 108, 235) : QColor(248, 250, 252));
    g.setColorAt(1, closed ? QColor(60, 64, 74, 235) : page);
    p.setPen(QPen(QColor(200, 206, 216), 1));
    p.setBrush(g);
    p.drawRoundedRect(QRectF(0.5, 0.5, 321, 426), 14, 14);
    if (closed) {
        // A stopped fan: three blades in grey.
        p.translate(161, 213);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 155, 165));
        for (int i = 0; i < 3; ++i) {
            p.drawEllipse(QRectF(-14, -70, 28, 62));
            // The turns add up here, unlike in errorCard of drawmainview.cpp. Three of 120 degrees
            // make a full circle, so the painter is back where it began.
            p.rotate(120);
        }
        p.setBrush(QColor(110, 115, 125));
        // Still relative to the shifted origin, so this is the middle of the fan. The hub's radius
        // of 16 hides the blades' inner ends, which start at 8.
        p.drawEllipse(QPointF(0, 0), 16, 16);
    }
    return image;
}

QImage gauge()
{
    QImage image = canvas(126, 126);
    Painter p(&image);
    p.setPen(QPen(QColor(210, 214, 222), 8, Qt::SolidLine, Qt::RoundCap));
    // Angles count in sixteenths of a degree, counter-clockwise from the right. The arc runs from
    // the lower right over the top to the lower left and leaves the lowest 90 degrees open.
    p.drawArc(QRectF(8, 8, 110, 110), -45 * 16, 270 * 16);
    // The gradient turns about the arc's centre (8 + 55 = 63) and starts at the same -45 degrees.
    // The 270 degrees of the arc are three quarters of a turn, which is why the last stop is 0.75.
    // Cyan at 0.5 falls on the upper left.
    QConicalGradient g(63, 63, -45);
    g.setColorAt(0, QColor(227, 1, 127));
    g.setColorAt(0.5, cyan);
    g.setColorAt(0.75, QColor(172, 205, 4));
    p.setPen(QPen(QBrush(g), 4, Qt::SolidLine, Qt::RoundCap));
    // The same arc with a pen of 4 over one of 8, which leaves a grey edge of 2 pixels on both
    // sides. Both calls must keep the same rectangle and angles.
    p.drawArc(QRectF(8, 8, 110, 110), -45 * 16, 270 * 16);
    return image;
}

QImage curve()
{
    QImage image = canvas(301, 44);
    Painter p(&image);
    QPainterPath path;
    path.moveTo(0, 30);
    // The curve cannot leave the range of its end and control points, y from 4 to 40, so with its
    // pen it fits the height of 44.
    path.cubicTo(90, 40, 200, 4, 301, 14);
    p.setPen(QPen(QColor(190, 198, 212), 2));
    p.drawPath(path);
    return image;
}

// A bulb with its socket, yellow when the light is on, grey and struck through when it is off.
QImage lightSwitch(bool off)
{
    QImage image = canvas(25, 28);
    Painter p(&image);
    p.setPen(QPen(off ? QColor(150, 150, 150) : QColor(248, 147, 31), 2));
    p.setBrush(off ? QColor(220, 220, 220) : QColor(255, 214, 80));
    p.drawEllipse(QRectF(4, 2, 17, 17));
    p.drawRect(QRectF(9, 20, 7, 5));
    if (off) {
        p.setPen(QPen(QColor(90, 90, 90), 2));
        p.drawLine(3, 25, 22, 3);
    }
    return image;
}

QImage warningSign()
{
    QImage image = canvas(81, 70);
    Painter p(&image);
    QPainterPath t;
    t.moveTo(40.5, 3);
    t.lineTo(78, 67);
    t.lineTo(3, 67);
    t.closeSubpath();
    // Round joins extend the corners by just half the pen, 1.5 pixels, so the outline ends at 68.5
    // of the 70 pixels.
    p.setPen(QPen(QColor(120, 60, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 196, 0));
    p.drawPath(t);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 30, 0));
    p.drawRoundedRect(QRectF(37, 22, 7, 28), 3, 3);
    p.drawEllipse(QPointF(40.5, 58), 4, 4);
    return image;
}

QImage fanIcon(bool open)
{
    QImage image = canvas(14, 14);
    Painter p(&image);
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(open ? QColor(51, 215, 255) : QColor(120, 120, 120));
    p.drawEllipse(QRectF(1, 1, 12, 12));
    // The closed state is struck through as well as grey, so it does not rest on colour alone.
    if (!open)
        p.drawLine(3, 3, 11, 11);
    return image;
}

// A device seen from the front: a rounded body with a ring of LEDs and an
// open middle at `hole`, where the page shows its palette and the ring
// round it.
QImage ringBody(int w, int h, const QColor& body, int ledCount, bool square, QPointF hole)
{
    QImage image = canvas(w, h);
    Painter p(&image);
    p.setPen(QPen(QColor(70, 76, 90), 2));
    p.setBrush(body);
    const QRectF r(2, 2, w - 4, h - 4);
    if (square)
        p.drawRoundedRect(r, 18, 18);
    else
        p.drawEllipse(r);
    p.setPen(Qt::NoPen);
    const QPointF c(w / 2.0, h / 2.0);
    for (int i = 0; i < ledCount; ++i) {
        const double a = 2 * M_PI * i / ledCount;
        // Multiplying before dividing keeps the hue steps in whole numbers: 60 degrees for 6 LEDs
        // and 30 for 12.
        p.setBrush(QColor::fromHsv((i * 360 / ledCount) % 360, 140, 255));
        // Width and height give separate radii, so in a body that is not square the LEDs follow an
        // ellipse.
        p.drawEllipse(c + QPointF(std::cos(a) * (w / 2.0 - 10), std::sin(a) * (h / 2.0 - 10)), 3, 3);
    }
    // The hole is 10 pixels wider in radius than the 144 pixel hue wheel, which leaves space for
    // the ring round it.
    constexpr double HoleRadius = 82;
    // Clear mode erases what the shape covers, whatever the brush's colour; the brush just has to
    // fill. It must come last, as anything painted later in this mode would be erased too.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setBrush(Qt::black);
    p.drawEllipse(hole, HoleRadius, HoleRadius);
    return image;
}

QImage stripBody(int w, int h, const QColor& body)
{
    QImage image = canvas(w, h);
    Painter p(&image);
    p.setPen(QPen(QColor(70, 76, 90), 2));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(2, 2, w - 4, h - 4), 8, 8);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 12; ++i) {
        p.setBrush(QColor::fromHsv(i * 30, 140, 255));
        // Dividing by 11, one less than the number of LEDs, puts the first 14 pixels from the left
        // edge and the last 14 from the right. In a body 278 wide they stand about 22.7 apart.
        p.drawEllipse(QPointF(14 + (w - 28) * i / 11.0, h - 12.0), 3, 3);
    }
    return image;
}

QImage sideIcon(int w, int h, const QColor& colour)
{
    QImage image = canvas(w, h);
    Painter p(&image);
    p.setPen(QPen(colour.darker(150), 1.5));
    p.setBrush(colour);
    // The corner radius is a quarter of the shorter side, so narrow icons keep their shape: 9.25
    // for 37 x 70, but 2 for 8 x 49.
    p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), qMin(w, h) / 4.0, qMin(w, h) / 4.0);
    return image;
}

QImage pen()
{
    QImage image = canvas(12, 12);
    Painter p(&image);
    p.setPen(QPen(QColor(110, 110, 110), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(2, 10, 10, 2);
    p.setPen(QPen(QColor(110, 110, 110), 1));
    p.drawLine(1, 11, 4, 11);
    return image;
}

// A slider knob, filled in its colour with a white rim, the reverse of the one in
// drawmainview.cpp.
QImage handle(int size, const QColor& colour)
{
    QImage image = canvas(size, size);
    Painter p(&image);
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(colour);
    p.drawEllipse(QRectF(1, 1, size - 2, size - 2));
    return image;
}

QImage logo()
{
    QImage image = canvas(45, 36);
    Painter p(&image);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        p.setBrush(QColor::fromHsv(190 + i * 40, 200, 255));
        // The discs are 14 wide and 12 apart, so neighbours overlap by 2. The last ends at 42 of
        // the 45 pixels.
        p.drawEllipse(QRectF(4 + i * 12, 10, 14, 14));
    }
    return image;
}

} // namespace

bool drawZoraPageImages(const QString& folder)
{
    struct Item {
        const char* name;
        QImage image;
    };
    // Building the array draws the pictures at once, before any is written. For Select.png the
    // right-hand arrow is turned clockwise to point down; the turn makes it 20 x 12, and scaling
    // to 10 x 6 keeps its proportions.
    const Item items[] = {
        {"profile_area.png", pageBackground(false)},
        {"profile_area_close.png", pageBackground(true)},
        {"profile_area_h.png", panel(322, 427, QColor(20, 24, 32, 150), 14)},
        {"other_back.png", panel(340, 340, QColor(40, 44, 52), 24)},
        {"top_bar.png", panel(200, 20, navy, 10)},
        {"selectTypeBar.png", panel(130, 20, QColor(52, 70, 104), 10)},
        {"Select.png", arrow(false, false).transformed(QTransform().rotate(90)).scaled(10, 6)},
        {"btn_openFan.png", fanIcon(true)},
        {"btn_closeFan.png", fanIcon(false)},
        {"fanNameLine.png", panel(95, 1, QColor(170, 170, 170), 0)},
        {"editFanNanePen.png", pen()},
        {"View.png", gauge()},
        {"Viewbar.png", panel(86, 3, cyan, 1)},
        {"btn_performance.png", roundButton(42, QColor(227, 1, 127), false)},
        {"btn_performance_h.png", roundButton(42, QColor(227, 1, 127), true)},
        {"btn_silent.png", roundButton(42, QColor(172, 205, 4), false)},
        {"btn_silent_h.png", roundButton(42, QColor(172, 205, 4), true)},
        {"btn_pwm.png", roundButton(42, QColor(248, 147, 31), false)},
        {"btn_pwm_h.png", roundButton(42, QColor(248, 147, 31), true)},
        {"btn_done.png", roundButton(30, cyan, false)},
        {"btn_done_h.png", roundButton(30, cyan, true)},
        {"adjust.png", handle(12, cyan)},
        {"adjust_h.png", handle(12, QColor(180, 180, 180))},
        {"bar_bright.png", handle(15, QColor(250, 250, 250)).convertToFormat(QImage::Format_ARGB32)},
        {"curve.png", curve()},
        {"switching_area.png", panel(66, 20, navy, 4)},
        {"Click.png", arrow(true, false)},
        {"Click_h.png", arrow(true, true)},
        {"Click-1.png", arrow(false, false)},
        {"Click-1_h.png", arrow(false, true)},
        {"palette.png", hueWheel(144)},
        {"light.png", lightSwitch(false)},
        {"light_off.png", lightSwitch(true)},
        {"warning.png", warningSign()},
        {"colorWidget.png", panel(322, 228, QColor(250, 251, 253), 16, QColor(200, 206, 216))},
        {"Value.png", panel(66, 21, Qt::white, 4, QColor(170, 176, 190))},
        {"KeskDezu/palette.png", hueWheel(144)},
        {"KeskDezu/mainBody.png", ringBody(188, 188, QColor(58, 62, 72), 6, false, QPointF(94, 94))},
        {"KeskDezu/Kesk_Icon.png", sideIcon(37, 70, QColor(96, 110, 140))},
        {"KeskDezu/logo.png", logo()},
        {"TornelDezu/mainBody.png", stripBody(278, 53, QColor(58, 62, 72))},
        {"TornelDezu/TornelDezu_Icon.png", sideIcon(37, 70, QColor(120, 96, 150))},
        {"VessikDezu/VessikDezu_Icon.png", sideIcon(37, 70, QColor(90, 140, 120))},
        {"N6Dezu/mainBody.png", ringBody(171, 171, QColor(64, 68, 80), 12, true, QPointF(86, 85))},
        {"N6Dezu/N6_Icon.png", sideIcon(37, 70, QColor(150, 120, 90))},
        {"GravikDezu/Gravik_Palette.png", hueBar(215, 90)},
        {"GravikDezu/mainBody.png", stripBody(240, 146, QColor(58, 62, 72))},
        {"GravikDezu/Gravik_Icon.png", sideIcon(32, 15, QColor(96, 130, 170))},
        {"VeluDezu/Side.png", panel(37, 71, QColor(214, 220, 230), 8)},
        {"VeluDezu/mainBody.png", ringBody(212, 158, QColor(58, 62, 72), 12, true, QPointF(106, 107))},
        {"VeluDezu/VeluIcon.png", sideIcon(8, 49, QColor(51, 215, 255))},
    };
    bool ok = true;
    for (const Item& item : items) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(item.name);
        // A name may carry a subfolder, so the folder is taken from the full path of each picture
        // and created before the save, which would fail without it.
        QDir().mkpath(QFileInfo(path).absolutePath());
        // Saving before the && keeps the loop writing the other pictures after a failure, while ok
        // stays false.
        ok = item.image.save(path, "PNG") && ok;
    }
    return ok;
}
