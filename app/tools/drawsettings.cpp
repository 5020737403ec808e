// The pictures of the main view's PIN pad: the dimming mask, the panel, the
// key faces and the line under each digit.

#include "drawsettings.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor accent(2, 160, 234);

QImage blank(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// One colour over the whole image. The colour's alpha is stored as well, which lets the mask dim
// what lies under it: 170 of 255 covers about two thirds.
QImage filled(int w, int h, const QColor& colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

QImage panel(int w, int h)
{
    QImage image = blank(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 200, 200), 2));
    p.setBrush(QColor(245, 246, 248));
    // The pen is 2 wide and centred on a rectangle inset by 1, so the border just touches the
    // image edge.
    p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 18, 18);
    return image;
}

// A round key; the OK key carries a tick, the clear key a back arrow.
QImage key(int size, int kind)
{
    QImage image = blank(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(190, 190, 196), 2));
    // Kind 0 is the plain digit key, 1 the OK key and 2 the clear key. OK alone gets the blue
    // face, so its white tick stands out.
    p.setBrush(kind == 1 ? accent : QColor(255, 255, 255));
    p.drawEllipse(QRectF(2, 2, size - 4, size - 4));
    const qreal s = size;
    if (kind == 1) {
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath tick;
        tick.moveTo(s * 0.3, s * 0.52);
        tick.lineTo(s * 0.45, s * 0.66);
        tick.lineTo(s * 0.72, s * 0.36);
        p.drawPath(tick);
    } else if (kind == 2) {
        p.setPen(QPen(QColor(120, 120, 128), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The shaft and the two strokes of the head share the left end as the arrow's tip.
        p.drawLine(QPointF(s * 0.3, s * 0.5), QPointF(s * 0.7, s * 0.5));
        p.drawLine(QPointF(s * 0.3, s * 0.5), QPointF(s * 0.45, s * 0.35));
        p.drawLine(QPointF(s * 0.3, s * 0.5), QPointF(s * 0.45, s * 0.65));
    }
    return image;
}

} // namespace

bool drawSettingsImages(const QString& folder)
{
    const QString keyboard = folder + QStringLiteral("/keyboard");
    // Creates the main folder too, if it is missing, which the panel's picture needs.
    QDir().mkpath(keyboard);
    // The mask has the size of the main view's background, 999 x 606, and must follow it to cover
    // the whole view.
    const QList<QPair<QString, QImage>> images = {
        {keyboard + QStringLiteral("/passwordMask.png"), filled(999, 606, QColor(0, 0, 0, 170))},
        {folder + QStringLiteral("/blankImage.png"), panel(299, 388)},
        {keyboard + QStringLiteral("/keyboard.png"), key(57, 0)},
        {keyboard + QStringLiteral("/password_ok.png"), key(57, 1)},
        {keyboard + QStringLiteral("/password_return.png"), key(57, 2)},
        {keyboard + QStringLiteral("/LINE.png"), filled(39, 1, QColor(120, 120, 128))},
    };
    bool ok = true;
    for (const auto& image : images)
        ok = image.second.save(image.first) && ok;
    return ok;
}
