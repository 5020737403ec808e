// The pictures of the main view's frame and box bar and of the
// first-generation fan page: plain shapes at the sizes the widgets show them.

#include "drawmainview.h"

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace {

const QColor accent(2, 160, 234);     // the blue of the frame
const QColor panel(38, 42, 52);
const QColor panelLight(64, 70, 86);

QImage blank(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it must be cleared before shapes are painted on part
    // of it.
    image.fill(Qt::transparent);
    return image;
}

// A rounded plate with an optional outline.
QImage plate(int w, int h, const QColor& fill, const QColor& outline, qreal radius)
{
    QImage image = blank(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // An invalid colour, as QColor() gives, means no outline.
    p.setPen(outline.isValid() ? QPen(outline, 1.5) : Qt::NoPen);
    p.setBrush(fill);
    // The inset of 1 leaves room for the outer half of the 1.5 pixel pen. It also thins flat
    // plates: the 75 x 3 bar becomes a strip 73 wide and 1 high.
    p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), radius, radius);
    return image;
}

// A round button face: a ring in the button's colour, filled when chosen.
QImage roundFace(int size, const QColor& colour, bool chosen)
{
    QImage image = blank(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 2.5));
    p.setBrush(chosen ? colour : QColor(255, 255, 255));
    // Half the pen, 1.25 pixels, lies outside the ellipse. The inset of 2 therefore keeps the ring
    // 0.75 pixels clear of the image edge, and it is not clipped.
    p.drawEllipse(QRectF(2, 2, size - 4, size - 4));
    return image;
}

// The RGB mode button: a grey roundFace with twelve dots of the colour wheel painted over it. The
// chosen face has a dark grey filling, the other a white one.
QImage rgbFace(int size, bool chosen)
{
    QImage image = roundFace(size, chosen ? QColor(90, 90, 90) : QColor(180, 180, 180), chosen);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(size / 2.0, size / 2.0);
    for (int i = 0; i < 12; ++i) {
        const qreal angle = qDegreesToRadians(i * 30.0);
        p.setPen(Qt::NoPen);
        // The hue follows the dot's angle, from 0 to 330 in steps of 30, which stays inside the 0
        // to 359 that fromHsv accepts.
        p.setBrush(QColor::fromHsv(i * 30, 230, 255));
        // The dots reach 0.37 of the size from the centre. At 55 pixels that is about 20, inside
        // the ring's radius of 25.5.
        p.drawEllipse(centre + QPointF(qCos(angle), qSin(angle)) * size * 0.3, size * 0.07, size * 0.07);
    }
    return image;
}

// The power button. The off state is passed to roundFace as "chosen", so off is a filled grey disc
// with a white symbol, and on is a white disc with a blue one.
QImage powerFace(int size, bool off)
{
    const QColor colour = off ? QColor(150, 150, 150) : QColor(2, 160, 234);
    QImage image = roundFace(size, colour, off);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(off ? Qt::white : colour, 3, Qt::SolidLine, Qt::RoundCap));
    const QRectF arc(size * 0.3, size * 0.3, size * 0.4, size * 0.4);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
    // Running from 120 over 300 degrees ends at 420, that is 60, which leaves a gap of 60 degrees
    // centred on the top for the stroke below.
    p.drawArc(arc, 120 * 16, 300 * 16);
    p.drawLine(QPointF(size / 2.0, size * 0.24), QPointF(size / 2.0, size * 0.48));
    return image;
}

// The copy button: two overlapping sheets on an unfilled blue ring.
QImage copyFace(int size)
{
    QImage image = roundFace(size, QColor(2, 160, 234), false);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(2, 160, 234), 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(size * 0.28, size * 0.24, size * 0.3, size * 0.36), 3, 3);
    // Drawn second and filled white, this sheet hides the corner of the first one, so it appears
    // to lie in front.
    p.drawRoundedRect(QRectF(size * 0.42, size * 0.4, size * 0.3, size * 0.36), 3, 3);
    return image;
}

// The monitor toggle: a closed and an open eye.
QImage eye(int size, bool open)
{
    QImage image = blank(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = open ? QColor(172, 205, 4) : QColor(170, 170, 170);
    p.setPen(QPen(colour, 1.6));
    QPainterPath lid;
    lid.moveTo(1, size / 2.0);
    // The curve's middle lies halfway between the corners' height and the control point. At size
    // 20 the open lid rises to y = 5, while the closed one sags to y = 14.
    lid.quadTo(size / 2.0, open ? 0 : size * 0.9, size - 1, size / 2.0);
    // The open eye needs a lower lid: this curve leads back to the left corner through y = 15 at
    // size 20.
    if (open)
        lid.quadTo(size / 2.0, size, 1, size / 2.0);
    p.drawPath(lid);
    if (open) {
        // The brush is set after the lids are drawn, so they stay outlines and just the pupil is
        // filled.
        p.setBrush(colour);
        p.drawEllipse(QPointF(size / 2.0, size / 2.0), size * 0.15, size * 0.15);
    }
    return image;
}

// A slider knob: a white disc with a coloured rim.
QImage handle(int size, const QColor& colour)
{
    QImage image = blank(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 2));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(2, 2, size - 4, size - 4));
    return image;
}

// The colour palette: hue round the circle, saturation from the centre out.
// Every pixel of the square has a colour, so a pick near the rim always
// finds one; the corners are transparent.
QImage palette(int size)
{
    // No clearing is needed here, because the loops write each pixel of the image.
    QImage image(size, size, QImage::Format_ARGB32);
    const qreal radius = size / 2.0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The half pixel measures from the pixel's centre, which keeps the wheel symmetrical
            // for an even size.
            const qreal dx = x + 0.5 - radius;
            const qreal dy = y + 0.5 - radius;
            const qreal distance = qSqrt(dx * dx + dy * dy);
            qreal hue = qRadiansToDegrees(qAtan2(dy, dx));
            // qAtan2 yields -180 to 180 degrees, but fromHsvF wants a hue from 0 to 1, so negative
            // angles move up a full turn. With dy growing downwards the hue runs clockwise:
            // straight below the centre is 90.
            if (hue < 0)
                hue += 360;
            // In the corners the distance exceeds the radius, about 105 against 75 at size 150.
            // Without the limit the saturation would be 1.4 and the colour invalid.
            QColor colour = QColor::fromHsvF(hue / 360.0, qMin(1.0, distance / radius), 1.0);
            // Just the alpha is cleared: this format does not premultiply, so a transparent corner
            // pixel keeps its red, green and blue. The extra pixel of radius keeps the rim opaque
            // up to 76 at size 150.
            colour.setAlpha(distance > radius + 1 ? 0 : 255);
            image.setPixelColor(x, y, colour);
        }
    }
    return image;
}

// A paging arrow, blue at rest and white while pressed. The tip lies at half the height, 9.5 of
// 19, so the left and right arrows mirror each other.
QImage arrow(bool left, bool pressed)
{
    QImage image = blank(15, 19);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(pressed ? QColor(255, 255, 255) : accent);
    QPolygonF shape;
    if (left)
        shape << QPointF(13, 2) << QPointF(2, 9.5) << QPointF(13, 17);
    else
        shape << QPointF(2, 2) << QPointF(13, 9.5) << QPointF(2, 17);
    p.drawPolygon(shape);
    return image;
}

// A title bar symbol on a transparent ground. Kinds 0 and 1 are tested for, and any other value
// gives the settings wheel.
QImage windowButton(int kind)
{
    QImage image = blank(22, 22);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(220, 224, 232), 2, Qt::SolidLine, Qt::RoundCap));
    if (kind == 0) {  // close
        p.drawLine(6, 6, 16, 16);
        p.drawLine(16, 6, 6, 16);
    } else if (kind == 1) {  // minimise
        p.drawLine(6, 14, 16, 14);
    } else {  // settings: a toothed wheel
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(11, 11), 3.5, 3.5);
        for (int i = 0; i < 8; ++i) {
            const qreal a = qDegreesToRadians(i * 45.0);
            // Eight short teeth, 45 degrees apart, from 6 to 8.5 pixels off the centre. With the
            // pen's half width they end 9.5 from it, inside the 22 pixel image.
            p.drawLine(QPointF(11 + 6 * qCos(a), 11 + 6 * qSin(a)), QPointF(11 + 8.5 * qCos(a), 11 + 8.5 * qSin(a)));
        }
    }
    return image;
}

QImage background(int w, int h)
{
    // RGB32 has no transparency, so the window's background is opaque, and the gradient fill below
    // covers the whole image without a clearing step.
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient shade(0, 0, 0, h);
    shade.setColorAt(0, QColor(28, 31, 40));
    shade.setColorAt(1, QColor(14, 16, 22));
    p.fillRect(image.rect(), shade);
    p.setPen(QPen(QColor(2, 160, 234, 90), 1));
    // A half-transparent divider that blends with the gradient, 20 pixels short of either side.
    p.drawLine(20, 100, w - 20, 100);
    return image;
}

// The title bar's ground with a blue line along its lower edge. It is saved as a JPEG, which
// cannot hold transparency, hence the opaque format.
QImage titleStrip(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(10, 11, 15));
    QPainter p(&image);
    p.setPen(QPen(accent, 2));
    p.drawLine(0, h - 1, w, h - 1);
    return image;
}

// The program's mark: three coloured discs and a wordless bar.
QImage logo(int w, int h)
{
    QImage image = blank(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QColor colours[3] = {QColor(255, 60, 60), QColor(60, 220, 90), QColor(40, 140, 255)};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(colours[i]);
        // At a height of 28 the discs have radius 8.4 and stand 12.6 apart, so each later one
        // overlaps the one before it.
        p.drawEllipse(QPointF(h * 0.5 + i * h * 0.45, h / 2.0), h * 0.3, h * 0.3);
    }
    p.setBrush(QColor(200, 204, 214));
    // The bar starts at 1.7 heights, exactly where the third disc ends (1.4 + 0.3). Its width
    // leaves 0.2 heights free on the right, so the image must be wider than 1.9 heights.
    p.drawRoundedRect(QRectF(h * 1.7, h * 0.38, w - h * 1.9, h * 0.24), 3, 3);
    return image;
}

// A card as large as the page's white card, in one colour.
QImage card(int w, int h, const QColor& colour)
{
    QImage image = blank(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // Without a pen nothing reaches past the rectangle, so the card can fill the image to its
    // edges.
    p.drawRoundedRect(QRectF(0, 0, w, h), 45, 45);
    return image;
}

// The card shown for a fan error. The nearly opaque white card is the base, and the fan and the
// bar are painted over it.
QImage errorCard(int w, int h)
{
    QImage image = card(w, h, QColor(255, 255, 255, 235));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // A stopped fan: a grey hub with three blades, and a red warning bar.
    const QPointF centre(w / 2.0, h * 0.42);
    p.setBrush(QColor(150, 150, 150));
    for (int i = 0; i < 3; ++i) {
        // Saving and restoring the painter makes each blade turn from the upright position.
        // Otherwise the shifts and turns would add up.
        p.save();
        p.translate(centre);
        p.rotate(i * 120);
        p.drawEllipse(QRectF(-14, -70, 28, 62));
        p.restore();
    }
    p.setBrush(QColor(110, 110, 110));
    // The blades begin 8 pixels from the centre, so the hub of radius 18 has to come after them to
    // cover their inner ends.
    p.drawEllipse(centre, 18, 18);
    p.setBrush(QColor(227, 1, 60));
    p.drawRoundedRect(QRectF(w * 0.2, h * 0.75, w * 0.6, 12), 6, 6);
    return image;
}

} // namespace

bool drawMainViewImages(const QString& folder)
{
    const QString halvo = folder + QStringLiteral("/Halvo");
    const QString sync = folder + QStringLiteral("/Sync");
    QDir().mkpath(halvo);
    // QImage::save creates no folders, so both must exist before the loop below. mkpath also
    // creates the missing parent folder.
    QDir().mkpath(sync);

    const QColor blink(2, 160, 234);
    // The Zora pages' buttons in drawzorapages.cpp repeat these three colours as numbers; a change
    // here alone makes the pages differ.
    const QColor performance(227, 1, 127);
    const QColor silent(172, 205, 4);
    const QColor pwm(248, 147, 31);
    // The pictures are drawn while this list is built, before the first one is written. A name
    // ending in _h holds the highlighted face of the same button and has the same size, so one can
    // replace the other in place.
    const QList<QPair<QString, QImage>> images = {
        {folder + QStringLiteral("/background.png"), background(999, 606)},
        {folder + QStringLiteral("/product_name.jpg"), titleStrip(999, 28)},
        {folder + QStringLiteral("/LOGO.png"), logo(168, 28)},
        {folder + QStringLiteral("/btn_profile.png"), plate(57, 34, panel, panelLight, 6)},
        {folder + QStringLiteral("/btn_profile_h.png"), plate(57, 34, accent, QColor(), 6)},
        {folder + QStringLiteral("/btn_save.png"), plate(102, 25, panel, accent, 12)},
        {folder + QStringLiteral("/btn_save_h.png"), plate(102, 25, accent, QColor(), 12)},
        {folder + QStringLiteral("/btn_arrowLeft.png"), arrow(true, false)},
        {folder + QStringLiteral("/btn_arrowLeft_h.png"), arrow(true, true)},
        {folder + QStringLiteral("/btn_arrowRight.png"), arrow(false, false)},
        {folder + QStringLiteral("/btn_arrowRight_h.png"), arrow(false, true)},
        {folder + QStringLiteral("/device.png"), plate(38, 28, panel, panelLight, 5)},
        {folder + QStringLiteral("/device_h.png"), plate(38, 28, accent, QColor(), 5)},
        {folder + QStringLiteral("/device_r.png"), plate(38, 28, QColor(200, 30, 40), QColor(), 5)},
        {folder + QStringLiteral("/btn_close.png"), windowButton(0)},
        {folder + QStringLiteral("/btn_min.png"), windowButton(1)},
        {folder + QStringLiteral("/btn_setting.png"), windowButton(2)},
        {sync + QStringLiteral("/btn_sync.png"), plate(38, 28, panel, silent, 5)},
        {sync + QStringLiteral("/btn_sync_h.png"), plate(38, 28, silent, QColor(), 5)},
        {sync + QStringLiteral("/rgb_icon.png"), rgbFace(21, false)},
        {halvo + QStringLiteral("/btn_RGB_Mode.png"), rgbFace(55, false)},
        {halvo + QStringLiteral("/btn_RGB_Mode_h.png"), rgbFace(55, true)},
        {halvo + QStringLiteral("/btn_blink.png"), roundFace(55, blink, false)},
        {halvo + QStringLiteral("/btn_blink_h.png"), roundFace(55, blink, true)},
        {halvo + QStringLiteral("/btn_turnOn.png"), powerFace(55, false)},
        {halvo + QStringLiteral("/btn_turnOff.png"), powerFace(55, true)},
        {halvo + QStringLiteral("/btn_performance.png"), roundFace(55, performance, false)},
        {halvo + QStringLiteral("/btn_performance_h.png"), roundFace(55, performance, true)},
        {halvo + QStringLiteral("/btn_silent.png"), roundFace(55, silent, false)},
        {halvo + QStringLiteral("/btn_silent_h.png"), roundFace(55, silent, true)},
        {halvo + QStringLiteral("/btn_pwm.png"), roundFace(55, pwm, false)},
        {halvo + QStringLiteral("/btn_pwm_h.png"), roundFace(55, pwm, true)},
        {halvo + QStringLiteral("/btn_copyRGB.png"), copyFace(55)},
        {halvo + QStringLiteral("/btn_blank.png"), roundFace(55, QColor(220, 220, 220), false)},
        {halvo + QStringLiteral("/btn_closeFan.png"), eye(20, false)},
        {halvo + QStringLiteral("/btn_openFan.png"), eye(20, true)},
        {halvo + QStringLiteral("/bar-button.png"), handle(20, QColor(109, 139, 199))},
        {halvo + QStringLiteral("/bar_bright.png"), handle(20, QColor(120, 120, 120))},
        {halvo + QStringLiteral("/palette.png"), palette(150)},
        {halvo + QStringLiteral("/rpm_bar.png"), plate(75, 3, accent, QColor(), 1)},
        {halvo + QStringLiteral("/Fan_Error3.png"), errorCard(302, 390)},
        {halvo + QStringLiteral("/blankImage_h.png"), card(302, 390, QColor(40, 40, 40, 150))},
    };
    bool ok = true;
    // No format is passed, so save chooses it from the file's suffix: .jpg gives a JPEG, .png a
    // PNG. A failed write does not stop the remaining ones.
    for (const auto& image : images)
        ok = image.second.save(image.first) && ok;
    return ok;
}
