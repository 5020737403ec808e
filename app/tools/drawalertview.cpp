// The fan-stop alert panel's picture: a dark rounded plate with a blue
// outline and a yellow warning sign above the texts. Outside the rounded
// corners it is transparent, so the window takes that shape.

#include "drawalertview.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

bool drawAlertViewImages(const QString& folder)
{
    constexpr int w = 428;
    constexpr int h = 248;
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient fill(0, 0, 0, h);
    fill.setColorAt(0, QColor(48, 52, 64));
    fill.setColorAt(1, QColor(22, 24, 30));
    p.setPen(QPen(QColor(2, 160, 234), 3));
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(1.5, 1.5, w - 3, h - 3), 18, 18);

    // The warning sign, centred over the title.
    QPainterPath sign;
    sign.moveTo(w / 2.0, 18);
    sign.lineTo(w / 2.0 + 46, 100);
    sign.lineTo(w / 2.0 - 46, 100);
    sign.closeSubpath();
    p.setPen(QPen(QColor(255, 200, 0), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(255, 200, 0));
    p.drawPath(sign);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 32, 40));
    p.drawRoundedRect(QRectF(w / 2.0 - 5, 44, 10, 34), 4, 4);
    p.drawEllipse(QPointF(w / 2.0, 89), 6, 6);
    p.end();
    return image.save(folder + QStringLiteral("/warn_background.png"), "PNG");
}
